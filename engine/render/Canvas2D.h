// Batched 2D drawing in window pixels for the HUD: rounded rectangles, circles, rings, pies and
// a few signed-distance icons (medal, ticket, star, cross, arrow, gear), all anti-aliased in the shader,
// plus textured quads for text. One draw call per texture change.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Picture.h"

class Canvas2D {
 public:
  Canvas2D();
  ~Canvas2D();
  Canvas2D(const Canvas2D&) = delete;
  Canvas2D& operator=(const Canvas2D&) = delete;

  /// Needs a current GL context; `programCacheDir` as for GameView::Init.
  bool Init(std::string& error, const std::string& programCacheDir = {});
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
