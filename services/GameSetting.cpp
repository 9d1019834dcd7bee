#include "services/GameSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

GameSetting& GameSetting::Instance() {
  if (s_instance) return *s_instance;
  Log::Error("GameSetting", "is nothing");
  Scene* scene = Scene::Current();
  auto& object = scene->CreateObject("GameSetting");
  // Awake has run unless a build batch is open; claim the slot either way.
  auto& setting = object.AddComponent<GameSetting>();
  s_instance = &setting;
  return setting;
}

void GameSetting::Awake() {
  if (s_instance && s_instance != this) {
    // Objects are never destroyed during play: a duplicate switches itself off for good instead.
    Log::Warning("GameSetting: a second instance on \"", gameObject().name(), "\" is ignored");
    SetEnabled(false);
    return;
  }
  s_instance = this;
}

GameSetting::~GameSetting() {
  if (s_instance == this) s_instance = nullptr;
}
