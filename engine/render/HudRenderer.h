// Draws the scene's UI canvases: world-space ones (price signs, need bubbles) as camera-facing
// cards over the 3D view, far to near, then the screen-space HUD in its 1080 x 1920 reference
// canvas scaled into the window. Images have no picture files: a sprite name picks procedural art
//
//   name contains      drawn as
//   "coin"             a gold coin            "cash", "money", "note"   a green bill
//   "circle", "dot",   a disc                 "ring"                    a ring
//     "round", "knob"                         "star"                    a star
//   "close", "cross"   an X                   "arrow", "triangle"       an up arrow
//   "shadow"           a soft shadow          anything else / Sliced    a rounded panel
//   "" (no sprite)     a plain rectangle (full-screen dims, bars)
//
// Filled images draw their visible part (bars, radial pies); an image on a Joystick object is
// the stick's base, the joystick's knob rect a shaded disc; images on Buttons get a lip below.
#pragma once

#include <memory>
#include <string>

class Scene;
struct CameraView;

class HudRenderer {
 public:
  HudRenderer();
  ~HudRenderer();
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;

  /// Needs a current GL context; fails when no CJK-capable font can be found.
  bool Init(std::string& error);
  /// Draws every active canvas of `scene` over the bound framebuffer.
  void Draw(Scene& scene, const CameraView& camera, int width, int height);
  int drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
