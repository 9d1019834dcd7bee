// Batched 2D drawing in window pixels for the HUD: rounded rectangles, circles, rings, pies and
// a few signed-distance icons (coin, note, star, cross, arrow, gear), all anti-aliased in the shader,
// plus textured quads for text. One draw call per texture change.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"

enum class Shape2D { Rect, Circle, Ring, Coin, Note, Pie, Star, Cross, Triangle, Texture, Gear };

struct Quad2D {
  Vector2 center;      // window pixels, top-left origin
  Vector2 half;        // half width and height in pixels
  float rotation = 0;  // degrees counter-clockwise
  Color color = Color::White();
  Shape2D shape = Shape2D::Rect;
  float radius = 0;    // corner radius (Rect), ring thickness (Ring)
  float softness = 0;  // pixels of blur at the edge (drop shadows); 0 = crisp
  /// Lighter top, darker bottom by this fraction: the glossy look of buttons and bars.
  float shade = 0;
  float a = 0, b = 0;  // Pie: start and sweep in radians (counter-clockwise from +x)
  unsigned texture = 0;
  Vector2 uv0{0, 0}, uv1{1, 1};
};

class Canvas2D {
 public:
  Canvas2D();
  ~Canvas2D();
  Canvas2D(const Canvas2D&) = delete;
  Canvas2D& operator=(const Canvas2D&) = delete;

  bool Init(std::string& error);
  /// Starts a frame for a framebuffer of `width` x `height` pixels.
  void Begin(int width, int height);
  void Draw(const Quad2D& q);
  /// Draws after this call show only inside the rectangle (window pixels, top-left origin);
  /// ClearClip lifts it. End lifts it too.
  void SetClip(Vector2 min, Vector2 max);
  void ClearClip();
  /// Sends what is batched.
  void End();
  int drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
