// Draws a DrawList with OpenGL 3.3: instanced flat-shaded meshes under one warm key light,
// blob shadows, camera-facing ribbons and particles. Needs a current GL context; no SDL here.
#pragma once

#include <memory>
#include <string>

struct DrawList;

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Builds meshes and shaders; false with a message when the GL context cannot run them.
  /// `programCacheDir` as for GameView::Init.
  bool Init(std::string& error, const std::string& programCacheDir = {});
  /// Clears to the camera's background and draws the list into the bound framebuffer.
  void Draw(const DrawList& list, int width, int height);

  /// GL draw calls of the last Draw (for the frame bench).
  int drawCalls() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m;
};
