// Draws the scene's UI canvases: world-space ones (price signs, need bubbles) as camera-facing
// cards over the 3D view, far to near, then the screen-space HUD in its 1080 x 1920 reference
// canvas scaled into the window. Images have no picture files: a sprite name picks procedural art
// from a `PictureBook` (engine/ui/Picture.h), the engine's plain shapes unless the game gives its
// own book. An image without a sprite is a plain rectangle (full-screen dims, bars).
//
// Filled images draw their visible part (bars, radial pies); an image on a Joystick object is
// the stick's base, the joystick's knob rect a shaded disc; images on Buttons get a lip below.
#pragma once

#include <memory>
#include <string>

class PictureBook;
class Scene;
struct CameraView;

/// The full-screen card shown while an advert "plays" (the desktop stand-in for the channel
/// SDK's video): a countdown, a progress bar and a close button.
struct AdvertCard {
  std::string caption;    // the line under the video, in the player's language
  bool rewarded = true;   // a video that pays when watched to the end
  float secondsLeft = 0;  // until it ends by itself
  float length = 1;       // seconds in all
  /// The close button, in window pixels (top-left origin), for a window of `width` x `height`.
  static void CloseButton(int width, int height, float& x, float& y, float& radius);
};

class HudRenderer {
 public:
  HudRenderer();
  ~HudRenderer();
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;

  /// Needs a current GL context; fails when no CJK-capable font can be found. `programCacheDir`
  /// as for GameView::Init.
  bool Init(std::string& error, const std::string& programCacheDir = {});
  /// The pictures sprite names are drawn from; the engine's plain shapes until a game sets its own.
  void SetPictures(PictureBook book);
  /// Draws every active canvas of `scene` over the bound framebuffer; `worldHidden` leaves out
  /// the world-space cards (see CoversWindow).
  void Draw(Scene& scene, const CameraView& camera, int width, int height, bool worldHidden = false);
  /// True when a screen-space image of `scene` will cover the whole `width` x `height` window with
  /// an opaque square-cornered picture (a loading screen): nothing of the world would show.
  bool CoversWindow(Scene& scene, int width, int height);
  /// Draws the advert card over everything (after Draw, same frame).
  void DrawAdvert(const AdvertCard& card, int width, int height);
  int drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
