// Plays the rewarded adverts of every offer and pays the reward of a watched one. Offers pass no
// callback: each raises its own pending flag in the preferences (and writes its amounts into the
// fields below) before it asks for the video, and a success pays the first pending flag in a fixed
// order. So a reward owed by a failed advert survives restarts and is paid by a later success.
// One per scene, reached through `instance`.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Free_Gift;
class GameData;
class GameObject;
class WelCome_Back;

class MaxADManager : public Component {
 public:
  static MaxADManager* instance;

  /// Coins for the free-coin offer or the mission double reward; written by the offer before the
  /// advert, not persisted.
  int Free_coin = 0;
  /// Power-up number and duration (seconds) for the offer pickups; written before the advert.
  int Count_Id = 0;
  float Gift_Time = 0;
  Free_Gift* Gift = nullptr;
  WelCome_Back* Welcome = nullptr;
  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;
  /// Refreshes the hire panel after a free assistant was given; the scene's `UiManager.Check_Hired`
  /// while unset.
  std::function<void()> Check_Hired;

  // Interstitial countdown display: kept for the scene's bindings, nothing in the game calls it.
  int Time_Count = 0;
  GameObject* Img = nullptr;
  GameObject* Canvas = nullptr;

  ~MaxADManager() override;
  void Awake() override;

  /// Asks the advert facade for a rewarded video; a watched one runs GetReward.
  void ShowRewardedVideo();
  /// Pays the first pending reward ("Free_Hire" is paid besides the next one).
  void GetReward();
  /// Interstitials are the facade's own business; the game manager's countdown still calls this.
  void ShowInterstitialAd() {}
  void ShowInterstitial();
  Routine StartAdsShow();

 private:
  Routine CountDown();
  GameData* Record() const;
};
