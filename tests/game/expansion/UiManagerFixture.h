// The HUD panels on a small shop: the expansion run (store on a save directory, record, game
// manager, a player body that walks by being placed), a screen canvas with the default panels,
// a player stack on the body, stand-in assistant and cashier objects, and listeners for every
// report the panels send. Destroying a run and making a new one on the same directory restarts.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/model/ParticleBurst.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ShopSounds.h"
#include "game/expansion/Free_Assisten_Hire.h"
#include "game/expansion/UiManager.h"
#include "game/expansion/UiManager_Ui.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "services/DesktopChannelSdk.h"
#include "services/GameSetting.h"
#include "services/SDKManager.h"
#include "tests/game/expansion/ExpansionFixture.h"

/// One report the panels sent: which hook and its number.
struct PanelReport {
  std::string hook;
  int value;
  bool operator==(const PanelReport&) const = default;
  friend void PrintTo(const PanelReport& r, std::ostream* os) { *os << r.hook << "(" << r.value << ")"; }
};

struct PanelsOptions {
  /// A finished tutorial (a later start) or a first run.
  bool tutorialDone = true;
  int money = 0;
  int map = 1;
  bool freeHire = false;
  /// Runs after the objects are made and awoken, before their start hooks.
  std::function<void(class PanelsRun&)> beforeStart;
};

class PanelsRun : public ExpansionRun {
 public:
  explicit PanelsRun(const std::filesystem::path& saveDir) : ExpansionRun(saveDir) {
    SDKManager::SetConnectivityProbe({});
    Reachability::SetMode(NetworkMode::Online);
  }
  ~PanelsRun() { Reachability::SetMode(NetworkMode::Online); }

  void StartPanels(const PanelsOptions& o = {}) {
    if (o.tutorialDone) {
      // A record as a finished first run left it; the save store then takes the normal branch.
      data.isGameInstallFirstTime = false;
      data.IS_Demo = true;
    }
    data.Money = o.money;
    Start(true, [&](CoreRun&) {
      scene.CreateObject("GameSetting").AddComponent<GameSetting>();
      GameObject& canvasObject = scene.CreateObject("HUD");
      canvasObject.AddComponent<Canvas>();
      canvas = &canvasObject.transform();
      GameObject& uiObject = scene.CreateObject("UiManager", canvas);
      ui = &uiObject.AddComponent<UiManager>();
      ui->Current_Map = o.map;
      PanelsUi::BuildPanels(*ui, *canvas);
      ui->ConnectTo(*gm);
      ui->Report.Set_Target_Data = [this](int kind) { reports.push_back({"mission", kind}); };
      ui->Report.OpenAssisten_Analytics = [this](int n) { reports.push_back({"OpenAssisten", n}); };
      ui->Report.Player_Speed_Analytics = [this](int n) { reports.push_back({"Player_Speed", n}); };
      ui->Report.Player_Stack_Analytics = [this](int n) { reports.push_back({"Player_Stack", n}); };
      ui->Report.Assisten_Speed_Analytics = [this](int n) { reports.push_back({"Assisten_Speed", n}); };
      ui->Report.Assisten_Stack_Analytics = [this](int n) { reports.push_back({"Assisten_Stack", n}); };
      ui->Target = &scene.CreateObject("Target", canvas);

      // The player: a stack on the walking body; the mover waits inactive with its speed-up puff.
      GameObject& body = PlayerBody();
      stack = &body.AddComponent<PlayerData>();
      gm->Player = &body;
      GameObject& moverObject = Obj("Mover");
      mover = &moverObject.AddComponent<Player_Movment>();
      mover->UpDate_Speed_particle = &Obj("Speed_Particle", true).AddComponent<ParticleBurst>();
      ui->Player_Move = mover;

      GameObject** slots[] = {
          &ui->Assisten1_Player,         &ui->Assisten2_Player,         &ui->Assisten3_Player,
          &ui->Assisten4_Player,         &ui->Assisten1_Player_Medical, &ui->Assisten2_Player_Medical,
          &ui->Assisten3_Player_Medical, &ui->Assisten4_Player_Medical, &ui->Casher_Player};
      for (GameObject** s : slots) *s = &Obj("Assistant");

      if (o.freeHire) offer = &PanelsUi::BuildFreeHire(*canvas);
      if (offer) offer->ConnectTo(*gm);
      if (o.beforeStart) o.beforeStart(*this);
    });
  }

  /// The advert facade with its simulated channel; its adverts are ready after RunFor(2.5).
  DesktopChannelSdk& channel() {
    SDKManager::Instance().sdk();
    return *SDKManager::Instance().desktop();
  }

  /// A button's label as a reader sees it.
  static std::string LabelOf(Button* b) {
    Text* t = b ? b->gameObject().GetComponentInChildren<Text>(true) : nullptr;
    return t ? t->PlainText() : std::string("<no label>");
  }
  static int PipsShown(const std::vector<GameObject*>& pips) {
    return static_cast<int>(
        std::count_if(pips.begin(), pips.end(), [](GameObject* p) { return p->activeSelf(); }));
  }
  static float Alpha(GameObject* panel) { return panel->GetComponent<CanvasGroup>()->alpha(); }
  static float ScaleOf(GameObject* o) { return o->transform().LocalScale().x; }

  int Clicks() {
    std::vector<std::string> s = Sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), std::string(ShopSounds::kClick)));
  }
  std::vector<PanelReport> TakeReports() { return std::exchange(reports, {}); }

  Transform* canvas = nullptr;
  UiManager* ui = nullptr;
  PlayerData* stack = nullptr;
  Player_Movment* mover = nullptr;
  Free_Assisten_Hire* offer = nullptr;
  std::vector<PanelReport> reports;
};
