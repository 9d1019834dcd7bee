// One run of the game's core on a save directory: a scene whose store is backed by the
// directory's file, the shared game-data record, the save store, and (optionally) a game manager
// wired to small stand-in objects. Destroying a run and making a new one on the same directory
// is a restart.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Scene.h"
#include "engine/model/LineRenderer.h"
#include "engine/model/ParticleBurst.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/SaveAndLoad.h"
#include "game/core/ShopSounds.h"

/// Counts how often its object became active (cameras, panels).
struct EnableCounter : Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class CoreRun {
 public:
  explicit CoreRun(const std::filesystem::path& saveDir) : scene(7) {
    scene.System<StoreSystem>().Open(saveDir);
  }
  ~CoreRun() { scene.Quit(); }

  /// Builds the save store (and the manager) and runs the first tick, so every start hook ran.
  /// `beforeStart` runs after the components are created and awoken, before their start hooks.
  void Start(bool withManager = true, const std::function<void(CoreRun&)>& beforeStart = {}) {
    {
      auto batch = scene.Batch();
      save = &scene.CreateObject("SaveAndLoad").AddComponent<SaveAndLoad>();
      save->gameData = &data;
      if (withManager) BuildManager();
    }
    if (beforeStart) beforeStart(*this);
    scene.Tick();
  }

  GameObject& Obj(const char* name, bool active = false) {
    GameObject& o = scene.CreateObject(name);
    o.SetActive(active);
    return o;
  }
  int Enables(GameObject* o) const { return o->GetComponent<EnableCounter>()->enables; }
  const std::string& CoinText() const { return gm->Coin_Text->text(); }

  Scene scene;
  GameData data = GameDataDefaults::BuiltIn();
  SaveAndLoad* save = nullptr;
  GameManager* gm = nullptr;
  /// Clip names the manager played so far (they reach the recorder at the end of a tick).
  std::vector<std::string> Sounds() { return scene.System<AudioSystem>().recorder().PlayedNames(); }

 private:
  void BuildManager() {
    GameObject& root = scene.CreateObject("GameManager");
    gm = &root.AddComponent<GameManager>();
    gm->Data = &data;
    gm->MoneyPrefeb = [this]() -> GameObject& { return scene.CreateObject("Money"); };
    gm->Ch_moneyPrefeb = [this]() -> GameObject& { return scene.CreateObject("Ch_money"); };
    gm->Play_Sound = &root.AddComponent<AudioSource>();
    const ClipLibrary& clips = ShopSounds::Library();
    gm->Bad_Sound = &clips.Get(ShopSounds::kBedBought);
    gm->Achivment_Sound = &clips.Get(ShopSounds::kAchievement);
    gm->Button_Clip = &clips.Get(ShopSounds::kClick);
    gm->Money_GiveClip = &clips.Get(ShopSounds::kMoneyGive);
    gm->Player = &scene.CreateObject("Player");
    gm->Coin_Text = &scene.CreateObject("Coin_Text").AddComponent<Text>();
    for (GameObject** cam :
         {&gm->Main_Cam, &gm->SecondTable_Cam, &gm->TheirdCam, &gm->Bath_Cam, &gm->hairCam, &gm->Map2Cam,
          &gm->Cam_upgrade, &gm->Cam, &gm->Casher_Hire_Cam, &gm->Assesten_HireCam}) {
      *cam = &Obj("cam");
      (*cam)->AddComponent<EnableCounter>();
    }
    gm->Main_Cam->SetActive(true);
    for (GameObject** thing :
         {&gm->Second_Table, &gm->Theird_Table, &gm->Bath_Tub, &gm->HairTub, &gm->Prize_Object_Map2,
          &gm->Upgrade_Table, &gm->Free_Hire, &gm->Arrow, &gm->Demo_Uprade_Arrow, &gm->Dog_Area}) {
      *thing = &Obj("thing");
      (*thing)->AddComponent<EnableCounter>();
    }
    gm->Joy_object = &Obj("Joy", true);
    GameObject& line = Obj("Line", true);
    gm->Line = &line.AddComponent<LineRenderer>();
    gm->Line->SetEnabled(false);
    GameObject& point = Obj("Upgrade_point", true);
    point.transform().SetPosition({100, 0, 0});
    gm->Upgrade_point = &point.transform();
    gm->Upgrade_Particle = &Obj("Upgrade_Particle", true).AddComponent<ParticleBurst>();
  }
};
