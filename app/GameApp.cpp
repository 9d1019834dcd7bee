#include "app/GameApp.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

GameApp::GameApp(Options options) : m_options(std::move(options)) {}

GameApp::~GameApp() {
  if (m_scene && !m_quit) Quit();
}

bool GameApp::Init(std::string& /*error*/) {
  m_scene = std::make_unique<Scene>(m_options.seed);
  return true;
}

void GameApp::Begin() { m_scene->Pause(false); }

void GameApp::Tick() { m_scene->Tick(); }

void GameApp::Pause(bool paused) { m_scene->Pause(paused); }

void GameApp::Quit() {
  if (m_quit) return;
  m_quit = true;
  m_scene->Quit();
}

std::int64_t GameApp::ticks() const { return m_scene ? m_scene->tick() : 0; }
