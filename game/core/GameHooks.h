// The calls the game manager makes into components of other subsystems (missions, offers, panels,
// adverts). The scene wires each one to the single instance that serves it; a hook left unset is
// skipped with a debug line (the mission hooks fall back to the scene's mission panel first, see
// GameCalls), so the manager runs in a scene that lacks those components.
#pragma once

#include <functional>

struct GameHooks {
  /// Kind of the active mission (`Target_UI.Target_ID`).
  std::function<int()> Target_ID;
  /// Reports an event of that kind to the mission panel (`Target_UI.Set_Target_Data`).
  std::function<void(int kind)> Set_Target_Data;
  /// Whether the mission panel's achievement pop-up (`AchivetargetPopup`) is active.
  std::function<bool()> AchivetargetPopupActive;
  /// Opens the free-hire offer panel (`Free_Assisten_Hire.Open_Ui`).
  std::function<void()> Free_Hire_Open_Ui;
  /// Starts the no-internet panel's close sequence (`NoInternetclose`).
  std::function<void()> NoInternetclose;
  /// Asks the rewarded-advert router for an interstitial (`ShowInterstitialAd`).
  std::function<void()> ShowInterstitialAd;
};
