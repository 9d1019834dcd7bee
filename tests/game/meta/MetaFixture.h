// One run of the meta layer: a scene (optionally on a save directory), the channel setting, the
// save store with the shared record, a game manager with a joystick, a screen canvas, and the
// mission panel, tutorial and loading screen with their default UI. Destroying a run and making
// a new one on the same directory is a restart.
#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Reachability.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/SaveAndLoad.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Loading.h"
#include "game/meta/MetaSceneData.h"
#include "game/meta/MetaUi.h"
#include "game/meta/Target_UI.h"
#include "services/DesktopChannelSdk.h"
#include "services/GameSetting.h"
#include "services/SDKManager.h"

struct MetaOptions {
  /// A finished tutorial (a later start) or a first run.
  bool tutorialDone = true;
  std::vector<TargetData> missions;
  bool withDemo = false;
  bool withLoading = false;
  /// Runs after the objects are made and awoken, before their start hooks.
  std::function<void()> beforeStart;
};

class MetaRun {
 public:
  explicit MetaRun(const std::filesystem::path& saveDir = {}) : scene(7) {
    if (!saveDir.empty()) scene.System<StoreSystem>().Open(saveDir);
    SDKManager::SetConnectivityProbe({});
    Reachability::SetMode(NetworkMode::Online);
  }
  ~MetaRun() {
    scene.Quit();
    Reachability::SetMode(NetworkMode::Online);
  }
  MetaRun(const MetaRun&) = delete;
  MetaRun& operator=(const MetaRun&) = delete;

  void Start(MetaOptions o) {
    data = GameDataDefaults::BuiltIn();
    if (o.tutorialDone) {
      // A record as a finished first run left it; the save store then takes the normal branch.
      data.isGameInstallFirstTime = false;
      data.IS_Demo = true;
    }
    {
      auto batch = scene.Batch();
      scene.CreateObject("GameSetting").AddComponent<GameSetting>();
      save = &scene.CreateObject("SaveAndLoad").AddComponent<SaveAndLoad>();
      save->gameData = &data;
      GameObject& root = scene.CreateObject("GameManager");
      gm = &root.AddComponent<GameManager>();
      gm->Data = &data;
      GameObject& canvasObject = scene.CreateObject("Canvas");
      canvasObject.AddComponent<Canvas>();
      canvas = &canvasObject.transform();
      GameObject& joy = scene.CreateObject("Joy_object", canvas);
      joy.AddComponent<UiRect>();
      joystick = &joy.AddComponent<Joystick>();
      gm->Joy_object = &joy;
      gm->Player = &scene.CreateObject("Player");

      GameObject& panelObject = scene.CreateObject("Target_UI", canvas);
      missions = &panelObject.AddComponent<Target_UI>();
      missions->Target_Data = o.missions;
      MetaUi::BuildTargetUi(*missions, *canvas);
      missions->ConnectTo(*gm);

      if (o.withDemo) {
        GameObject& demoObject = scene.CreateObject("DemoGame");
        demoObject.SetActive(false);
        demo = &demoObject.AddComponent<DemoGame>();
        demo->Player = gm->Player;
        MetaUi::BuildDemoUi(*demo, *canvas, MetaSceneData::Load().tutorial);
        gm->Demo = demo;
      }
      if (o.withLoading) {
        GameObject& loadingObject = scene.CreateObject("Loading");
        loading = &loadingObject.AddComponent<Loading>();
        MetaUi::BuildLoadingUi(*loading, *canvas);
        welcome = &scene.CreateObject("WelCome_Object", canvas);
        welcome->SetActive(false);
        loading->WelCome_Object = welcome;
      }
    }
    if (o.beforeStart) o.beforeStart();
    scene.Tick();
  }

  SDKManager& facade() { return SDKManager::Instance(); }
  DesktopChannelSdk& channel() {
    facade().sdk();
    return *facade().desktop();
  }

  Scene scene;
  GameData data;
  SaveAndLoad* save = nullptr;
  GameManager* gm = nullptr;
  Transform* canvas = nullptr;
  Joystick* joystick = nullptr;
  Target_UI* missions = nullptr;
  DemoGame* demo = nullptr;
  Loading* loading = nullptr;
  GameObject* welcome = nullptr;
};

inline TargetData Mission(int kind, int count, int reward, const char* text = "任务") {
  TargetData t;
  t.Item_ID = kind;
  t.TargetCount = count;
  t.RewaredMoney = reward;
  t.TargetStringList = text;
  return t;
}
