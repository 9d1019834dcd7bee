// The reward for time spent away: remembers when the game was last paused or closed, on the
// tamper-resistant clock, and on a later start after at least a whole hour away shows a panel with
// the prize: collect it, or watch a rewarded advert for three times as much. The coins fly as
// images across the panel; together they pay exactly the prize shown. Also times play periods for
// the analytics counters.
//
// The component sits on the object the loading screen switches on at every start after the
// tutorial, so its start step runs only then. UI references are plain pointers the scene sets
// (RewardsUi builds a default set); a step that needs a missing one skips it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "services/AnalyticsClock.h"

class GameObject;
class ParticleBurst;
class Text;
class Transform;

class WelCome_Back : public Component, public AnalyticsClock {
 public:
  static constexpr int kPrizePerHour = 10;
  static constexpr int kMaxPrizeHours = 12;
  static constexpr int kMaxPrize = 120;
  static constexpr int kAdvertFactor = 3;
  static constexpr float kOpenDelay = 2.0f;
  static constexpr float kButtonDelay = 1.2f;
  static constexpr float kCloseDelay = 1.3f;
  static constexpr float kCoinEvery = 0.12f;
  static constexpr float kCoinFlight = 0.24f;
  /// A resume with nothing stored counts as this much after now.
  static constexpr double kResumeDefaultSeconds = 60;

  DateTime unbiasedTimerEndTimestamp;
  /// The prize of this visit, in coins.
  int GetMoney = 0;
  DateTime StartTimeAnalytics;
  std::string EndTimeAnalytics;

  /// The panel; carries a CanvasGroup for its fade.
  GameObject* Main_Ui = nullptr;
  Text* Cash_Prize = nullptr;
  Text* Video_Cash_Prize = nullptr;
  ParticleBurst* Cash_Particle = nullptr;
  GameObject* Ad_Button = nullptr;
  GameObject* JoyCanvas = nullptr;
  GameObject* SettingButton = nullptr;
  std::vector<GameObject*> Cash_Imge;
  Transform* Start_point = nullptr;
  Transform* End_point = nullptr;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// Advert button: raises the welcome flag and asks the router for a video.
  void Watch_Ad();
  /// Collect button.
  void No_Thanks_Click();
  /// The router's payment of a watched advert: three times the prize.
  void After_Ad();

  void Analytics_StartTime() override;
  void Analytics_EndTime() override;

  /// The stored packed moment; "0", absent or unreadable text gives `defaultValue`.
  static DateTime ReadTimestamp(std::string_view key, DateTime defaultValue);
  static void WriteTimestamp(std::string_view key, DateTime time);
  /// The prize for whole hours away: 10 an hour, 120 from 12 hours on.
  static int PrizeFor(int THours);
  /// Whole hours from `stored` to `now` (days count as 24 hours each); 0 when `now` is not later
  /// than `stored`.
  static int HoursAway(DateTime stored, DateTime now);
  /// What coin image `i` of `n` pays out of `total`: equal shares, the last one carrying the
  /// remainder, so the images add up to the prize on the panel.
  static int CoinShare(int total, int n, int i);

  void Open_UI();
  void AD_buttonOpen();
  void Close_Ui();
  Routine SetPrize(int THours);
  Routine Move_MoneyImg();

  /// The panel is open (shown and not yet closing).
  bool IsOpen() const { return m_open; }

 private:
  /// Keeps the tamper-resistant clock's anchor for the next run.
  void KeepClockAnchor();
  DateTime Now();
  void StartPayout();

  Tween m_adPulse;
  int m_flight = 0;  // the flight loop's counter, shared with the landing step
  bool m_open = false;
};
