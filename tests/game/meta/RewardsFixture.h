// The meta layer's run with the reward side built on top: router, welcome-back panel, timed
// gift, free-coin button, offer popups and rate prompt from RewardsUi, the player's stack and
// mover on the manager's player, and the tamper-resistant clock reading a hand-moved clock.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/platform/SecureClock.h"
#include "game/meta/Free_Gift.h"
#include "game/meta/Free_VideoAD.h"
#include "game/meta/MaxADManager.h"
#include "game/meta/Rate_Us.h"
#include "game/meta/RewardsUi.h"
#include "game/meta/WelCome_Back.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "tests/game/meta/MetaFixture.h"

class RewardsRun {
 public:
  /// `clock` must outlive the run.
  explicit RewardsRun(ManualClock& clock, const std::filesystem::path& saveDir = {}) : run(saveDir) {
    run.scene.System<SecureClock>().SetSources(clock.Sources());
  }

  /// `prepare` runs once everything is made, before the start hooks.
  void Start(std::function<void(RewardsRun&)> prepare = {}, bool tutorialDone = true) {
    MetaOptions o;
    o.tutorialDone = tutorialDone;
    o.missions = {Mission(3, 1000, 50)};
    o.beforeStart = [this, prepare] {
      GameObject& player = *run.gm->Player;
      mover = &player.AddComponent<Player_Movment>();
      stack = &player.AddComponent<PlayerData>();
      hover = &run.scene.CreateObject("HowerCarft", &player.transform());
      hover->SetActive(false);
      mover->HowerCarft = hover;
      objects = RewardsUi::Build(run.scene, *run.canvas, *run.gm, run.missions, nullptr);
      if (prepare) prepare(*this);
    };
    run.Start(o);
  }

  /// The loading screen's hand-over on a later start.
  void ShowWelcome() { objects.welcomeObject->SetActive(true); }

  int Money() const { return run.data.Money; }

  MetaRun run;
  RewardsUi::Objects objects;
  Player_Movment* mover = nullptr;
  PlayerData* stack = nullptr;
  GameObject* hover = nullptr;
};
