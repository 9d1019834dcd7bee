#include "engine/render/GameView.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/model/CameraBlend.h"
#include "engine/model/DrawList.h"
#include "engine/model/RenderWorld.h"
#include "engine/render/HudRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Picture.h"

namespace {
// Smooth edges for the world: it is drawn into a multisampled buffer and resolved into the
// window. (A multisampled window itself costs a fifth of a second to open on Mesa.)
constexpr int kSamples = 4;
}  // namespace

struct GameView::Impl {
  SceneRenderer scene;
  HudRenderer hud;
  DrawList list;
  CameraBlend blend;
  GLuint fbo = 0, color = 0, depth = 0;
  int fboWidth = 0, fboHeight = 0, samples = 0;
  bool resolvePending = false;
  bool worldDrawn = false;

  ~Impl() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
  }

  /// Binds the multisampled buffer of this size (made on first use and on resize); false when
  /// the driver has none, and the world goes straight into the window.
  bool BindMultisample(int w, int h) {
    if (samples <= 0) return false;
    if (w != fboWidth || h != fboHeight) {
      if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
      }
      glBindRenderbuffer(GL_RENDERBUFFER, color);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
      glBindFramebuffer(GL_FRAMEBUFFER, fbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        samples = 0;
        return false;
      }
      fboWidth = w;
      fboHeight = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return true;
  }
};

GameView::GameView() : m(std::make_unique<Impl>()) {}
GameView::~GameView() = default;

bool GameView::Init(std::string& error, const std::string& programCacheDir) {
  if (!m->hud.Init(error, programCacheDir) || !m->scene.Init(error, programCacheDir)) return false;
  SetSamples(kSamples);
  return true;
}

void GameView::SetPictures(PictureBook book) {
  m->hud.SetPictures(std::move(book));
}

void GameView::SetSamples(int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  int n = std::clamp(samples, 0, static_cast<int>(maxSamples));
  if (n <= 1) n = 0;
  if (n != m->samples) m->fboWidth = m->fboHeight = 0;  // storage is made again at the next Render
  m->samples = n;
}

bool GameView::SoftwareRenderer() {
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::string name = r ? r : "";
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("Software") != std::string::npos;
}

void GameView::Render(Scene& scene, int width, int height) {
  m->resolvePending = false;
  if (width <= 0 || height <= 0) return;  // a window shrunk to nothing shows nothing
  CameraView target = RenderWorld::ActiveView(scene, static_cast<float>(width) / static_cast<float>(height));
  RenderWorld::CollectFor(scene, m->blend.Update(target, scene.time()), m->list);
  m->resolvePending = m->BindMultisample(width, height);
  // Behind a full-screen opaque picture (the loading screen) no pixel of the world shows: it is
  // not drawn, which spares the first frames the world's shaders and thousands of hidden triangles.
  m->worldDrawn = !m->hud.CoversWindow(scene, width, height);
  if (m->worldDrawn) {
    m->scene.Draw(m->list, width, height);
  } else {
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  m->hud.Draw(scene, m->list.camera, width, height, !m->worldDrawn);
}

void GameView::DrawAdvert(const AdvertCard& card, int width, int height) {
  m->hud.DrawAdvert(card, width, height);
}

void GameView::Present() {
  if (!m->resolvePending) return;
  m->resolvePending = false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m->fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m->fboWidth, m->fboHeight, 0, 0, m->fboWidth, m->fboHeight, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

const DrawList& GameView::lastDrawList() const {
  return m->list;
}
int GameView::lastDrawCalls() const {
  return (m->worldDrawn ? m->scene.drawCalls() : 0) + m->hud.drawCalls();
}
