// The scene's reporting point. Stations and panels call one hook per event; a hook may bump a
// persistent counter and then runs the report routine, the one place an analytics service would be
// fed (none is: the routine waits a frame and sends nothing). Also counts game starts per day.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class AnalyticsClock;

class FireBaseAnalyticsManager : public Component {
 public:
  static FireBaseAnalyticsManager* Instance() { return s_instance; }

  /// The welcome-back panel's clock (set by the scene); skipped while unset.
  AnalyticsClock* GetTime = nullptr;
  std::string device_id;
  int Reward_Count = 0;
  int Taget_count = 0;
  int IntAd_count = 0;

  /// Refreshes the coin text when the game pauses (the game manager's MoneyGet); skipped while unset.
  std::function<void()> refreshMoney;
  /// Today's local date as "yyyy/MM/dd"; tests replace it.
  std::function<std::string()> today;

  void Bad_Data_Analytics(int I);
  void OpenTable_DataAnalytics(int I);
  void OpenBath_Analytics(int I);
  void OpenAssisten_Analytics(int I);
  void Player_Speed_Analytics(int I);
  void Player_Stack_Analytics(int I);
  void Assisten_Speed_Analytics(int I);
  void Assisten_Stack_Analytics(int I);
  void RewardedAd_Analytics(const std::string& placement);
  void Target_Analytics();
  void InterestaialAd_Analytics();

  Routine MyAnalitics(int No, int EventNo, std::string EventString);
  Routine SetCountry();
  void StartTimer();
  void EndTime();
  void Check_Day();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  ~FireBaseAnalyticsManager() override;

  /// The local date of the machine, "yyyy/MM/dd".
  static std::string LocalDate();
  /// A stable identifier of this machine that reveals nothing about it.
  static std::string DeviceIdentifier();

 private:
  void Report(int no);
  int Bump(std::string_view key);

  static inline FireBaseAnalyticsManager* s_instance = nullptr;
};
