/*
 * Keeps analytics counters and a per-day round count in PlayerPrefs and drives the play-period
 * clock. Start schedules the timer and the day check with delays, and a pause closes the period.
 * Each event method ends in Report, whose coroutine just waits a frame, so what lasts from an
 * event is the stored values and not a sent message.
 */
#include "services/FireBaseAnalyticsManager.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "services/AnalyticsClock.h"
#include "services/ServiceKeys.h"

void FireBaseAnalyticsManager::Awake() {
  // The first instance to wake stays registered; later ones leave it alone.
  if (!s_instance) s_instance = this;
}

FireBaseAnalyticsManager::~FireBaseAnalyticsManager() {
  // The check lets a duplicate be destroyed without unregistering the live instance.
  if (s_instance == this) s_instance = nullptr;
}

void FireBaseAnalyticsManager::Start() {
  StartRoutine(SetCountry());
  Log::Info("Call_Country++++++++xc+x+c+x+c++");
  Invoke([this] { StartTimer(); }, 2.0f);
  Invoke([this] { Check_Day(); }, 8.0f);
}

void FireBaseAnalyticsManager::OnApplicationPause(bool paused) {
  // Resuming does nothing here; only the change to paused ends the period.
  if (!paused) return;
  EndTime();
  if (refreshMoney) refreshMoney();
  Report(0);
}

void FireBaseAnalyticsManager::Report(int no) {
  StartRoutine(MyAnalitics(no, 0, ""));
}

Routine FireBaseAnalyticsManager::MyAnalitics(int /*No*/, int /*EventNo*/, std::string /*EventString*/) {
  co_await NextFrame();
}

Routine FireBaseAnalyticsManager::SetCountry() {
  co_await NextFrame();
}

int FireBaseAnalyticsManager::Bump(std::string_view key) {
  const int stored = PlayerPrefs::GetInt(key, 0);
  // A counter at the top of an int (a damaged save) stays there.
  if (stored == INT_MAX) Log::Warning("analytics: counter ", key, " is full");
  // Adding 1 to INT_MAX would be signed overflow, which is undefined behaviour, so a full counter
  // is written back unchanged.
  const int value = stored < INT_MAX ? stored + 1 : stored;
  PlayerPrefs::SetInt(key, value);
  return value;
}

void FireBaseAnalyticsManager::Bad_Data_Analytics(int) {
  Report(1);
}
void FireBaseAnalyticsManager::OpenTable_DataAnalytics(int) {
  Report(2);
}
void FireBaseAnalyticsManager::OpenBath_Analytics(int) {
  Report(3);
}
void FireBaseAnalyticsManager::OpenAssisten_Analytics(int) {
  Report(4);
}
void FireBaseAnalyticsManager::Player_Speed_Analytics(int) {
  Report(5);
}
void FireBaseAnalyticsManager::Player_Stack_Analytics(int) {
  Report(6);
}
void FireBaseAnalyticsManager::Assisten_Speed_Analytics(int) {
  Report(7);
}
void FireBaseAnalyticsManager::Assisten_Stack_Analytics(int) {
  Report(8);
}

void FireBaseAnalyticsManager::RewardedAd_Analytics(const std::string& /*placement*/) {
  // Bump returns the value it has just stored, which keeps the member equal to the saved counter.
  Reward_Count = Bump(service_keys::kReward_Count);
  Report(9);
}

void FireBaseAnalyticsManager::Target_Analytics() {
  Taget_count = Bump(service_keys::kTaget_count);
  Report(10);
}

void FireBaseAnalyticsManager::InterestaialAd_Analytics() {
  IntAd_count = Bump(service_keys::kIntAd_count);
  Report(11);
}

void FireBaseAnalyticsManager::StartTimer() {
  if (GetTime) GetTime->Analytics_StartTime();
}

void FireBaseAnalyticsManager::EndTime() {
  if (GetTime) GetTime->Analytics_EndTime();
  Report(12);
}

void FireBaseAnalyticsManager::Check_Day() {
  device_id = DeviceIdentifier();
  // The today hook, when set, replaces the system date.
  std::string date = today ? today() : LocalDate();
  Log::Info(date, "Dateaaaaaaa");
  int count = PlayerPrefs::GetInt(service_keys::kGameRound, 0);
  // Dates are compared only for equality, so a clock set back also counts as a new day. Checks on
  // one date store 2, 4, 6; the first on another date stores 2 again.
  if (PlayerPrefs::GetString(service_keys::kLastDay, "") != date) {
    PlayerPrefs::SetString(service_keys::kLastDay, date);
    PlayerPrefs::SetInt(service_keys::kGameRound, 0);
    PlayerPrefs::SetInt(service_keys::kGameRound, PlayerPrefs::GetInt(service_keys::kGameRound, 0) + 2);
  } else {
    // The bound is tested before adding, so the sum cannot overflow: INT_MAX - 2 still reaches
    // INT_MAX exactly, and larger counts are clamped to it.
    PlayerPrefs::SetInt(service_keys::kGameRound, count <= INT_MAX - 2 ? count + 2 : INT_MAX);
  }
  Report(13);
}

std::string FireBaseAnalyticsManager::LocalDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format needs 10 characters plus the terminator while the year has four digits.
  char text[16];
  std::strftime(text, sizeof text, "%Y/%m/%d", &local);
  return text;
}

std::string FireBaseAnalyticsManager::DeviceIdentifier() {
  // The machine id is hashed so that nothing we keep or log identifies the machine to others.
  std::ifstream in("/etc/machine-id");
  std::string id;
  std::getline(in, id);
  // A file that cannot be opened also leaves the id empty, so all such machines share this
  // fallback.
  if (id.empty()) return "desktop-unknown";
  char text[24];
  // Zero padding gives at least 16 hex digits. Changing the prefix changes every identifier, and
  // std::hash values may differ between standard libraries, so do not expect them to match across
  // builds.
  std::snprintf(text, sizeof text, "%016zx", std::hash<std::string>{}("tuftwick:" + id));
  return text;
}
