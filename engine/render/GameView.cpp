#include "engine/render/GameView.h"

#include "engine/model/DrawList.h"
#include "engine/model/RenderWorld.h"
#include "engine/render/HudRenderer.h"
#include "engine/render/SceneRenderer.h"

struct GameView::Impl {
  SceneRenderer scene;
  HudRenderer hud;
  DrawList list;
};

GameView::GameView() : m(std::make_unique<Impl>()) {}
GameView::~GameView() = default;

bool GameView::Init(std::string& error) {
  return m->hud.Init(error) && m->scene.Init(error);
}

void GameView::Render(Scene& scene, int width, int height) {
  RenderWorld::Collect(scene, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f,
                       m->list);
  m->scene.Draw(m->list, width, height);
  m->hud.Draw(scene, m->list.camera, width, height);
}

const DrawList& GameView::lastDrawList() const {
  return m->list;
}
int GameView::lastDrawCalls() const {
  return m->scene.drawCalls();
}
