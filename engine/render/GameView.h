// What the player sees of a scene in one frame: the 3D world through the active camera, then
// the HUD canvases on top. Both the window front end and the frame bench draw through this.
#pragma once

#include <memory>
#include <string>

class PictureBook;
class Scene;
struct AdvertCard;
struct DrawList;

class GameView {
 public:
  GameView();
  ~GameView();
  GameView(const GameView&) = delete;
  GameView& operator=(const GameView&) = delete;

  /// Needs a current GL context. Finds the font too: a missing CJK font fails here, clearly.
  /// `programCacheDir` (empty: none) keeps the linked shader programs for the next start.
  bool Init(std::string& error, const std::string& programCacheDir = {});
  /// The pictures the HUD draws sprite names as (see HudRenderer::SetPictures).
  void SetPictures(PictureBook book);
  /// Multisampling of the world (0 or 1 turns it off); clamped to what the driver offers.
  void SetSamples(int samples);
  /// True when GL runs on the CPU (Mesa's llvmpipe or softpipe): smooth edges cost a core there.
  static bool SoftwareRenderer();
  /// Draws `scene` for a window of `width` x `height` pixels: the world and the HUD go into a
  /// multisampled buffer (or straight into the window when the driver has none).
  void Render(Scene& scene, int width, int height);
  /// Draws the advert card over the last Render (call between Render and Present).
  void DrawAdvert(const AdvertCard& card, int width, int height);
  /// Copies the last Render into the window's back buffer; call before reading pixels or swapping.
  void Present();

  const DrawList& lastDrawList() const;
  int lastDrawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
