// Every loose preference key of the game, by name. Each key text is typed here once; every
// component reads and writes its keys through these names, so a key written by one station is
// read back by another under exactly the same text.
//
// Integer keys read 0 when absent; markers hold 0 until done and 123 once done, except where noted.
// Composed keys are a prefix followed directly by the map number and/or the station id in decimal
// ("BadPrize" + 1 + 3 -> "BadPrize13").
#pragma once

#include <string>
#include <string_view>

#include "services/ServiceKeys.h"

namespace PrefKeys {

// Values of the once-only markers.
inline constexpr int kDone = 123;
/// "Update_Hire" marks the popped-up upgrade table with 132, not 123.
inline constexpr int kUpdateHireShown = 132;
/// Pending-advert flags hold 1 while the reward is owed.
inline constexpr int kPending = 1;

// Game-data record -----------------------------------------------------------------------------
inline constexpr std::string_view TuftwickAndroid = "TuftwickAndroid";
/// A stored record that could not be parsed is kept here rather than overwritten and lost.
inline constexpr std::string_view TuftwickAndroid_unreadable = "TuftwickAndroid.unreadable";

// Game manager: staged unlocks and hints --------------------------------------------------------
inline constexpr std::string_view First_User = "First_User";
inline constexpr std::string_view SecondTable_Open = "SecondTable_Open";
inline constexpr std::string_view TheirdTable_Open = "TheirdTable_Open";
inline constexpr std::string_view Bath_TubeFirstOpen = "Bath_TubeFirstOpen";
inline constexpr std::string_view Hair_TubeFirstOpen = "Hair_TubeFirstOpen";
inline constexpr std::string_view Seconde_Map_Open = "Seconde_Map_Open";
inline constexpr std::string_view Update_Hire = "Update_Hire";
inline constexpr std::string_view Free_hireOpen = "Free_hireOpen";
inline constexpr std::string_view Drwa_Linr = "Drwa_Linr";
inline constexpr std::string_view No_Bill = "No_Bill";
inline constexpr std::string_view Demo_upgrade = "Demo_upgrade";

// Settings --------------------------------------------------------------------------------------
inline constexpr std::string_view First_Uim = "First_Uim";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Vibe = "Vibe";
/// Our own string key: "zh" or "en", the language the player chose in the settings. It is a
/// setting, not progress: the start-over wipe keeps it.
inline constexpr std::string_view Tuftwick_Language = "Tuftwick_Language";

// Map-2 tables ----------------------------------------------------------------------------------
inline constexpr std::string_view Map2Open_Table2 = "Map2Open_Table2";
inline constexpr std::string_view Map2Open_Table3 = "Map2Open_Table3";
inline constexpr std::string_view Map2_upgradeTable = "Map2_upgradeTable";

// Upgrades --------------------------------------------------------------------------------------
inline constexpr std::string_view PuppySpeed = "PuppySpeed";
inline constexpr std::string_view Player_StackCapacity = "Player_StackCapacity";
inline constexpr std::string_view ExtraMoneyup = "ExtraMoneyup";
inline constexpr std::string_view Temp_upgrade = "Temp_upgrade";

// Pending adverts -------------------------------------------------------------------------------
/// 1 while the free-assistant advert is pending, 123 once given; never back to 0.
inline constexpr std::string_view Free_Hire = "Free_Hire";
inline constexpr std::string_view AD_Type = "AD_Type";
inline constexpr std::string_view Free_ad_ = "Free_ad_";
/// 1 while pending, 0 (not 123) once paid.
inline constexpr std::string_view AD_Type_welcome = "AD_Type_welcome";
inline constexpr std::string_view Target_Ad = "Target_Ad";

// Welcome-back, missions, rating ----------------------------------------------------------------
/// String key; "0" (its default) means no moment stored.
inline constexpr std::string_view unbiasedTimer = "unbiasedTimer";
inline constexpr std::string_view unbiasedTimerDefault = "0";
/// Our own key beside "unbiasedTimer": the tamper-resistant clock's anchor (wall reading, boot
/// clock, boot id), so winding the device clock forward between two runs in one boot is caught.
inline constexpr std::string_view unbiasedTimerClock = "unbiasedTimerClock";
inline constexpr std::string_view CurrentTargetNo = "CurrentTargetNo";
inline constexpr std::string_view Complited_TargetNo = "Complited_TargetNo";
inline constexpr std::string_view Target_LastMoney = "Target_LastMoney";
/// Walks through 123 (offered), 2 (remind later) and 124.
inline constexpr std::string_view Rate_Us = "Rate_Us";

// Advert pacing and usage counters (owned by the platform services, which type the texts) ------
inline constexpr std::string_view BuyCompleteCount = service_keys::kBuyCompleteCount;
/// String key, "yyyy/MM/dd".
inline constexpr std::string_view LastDay = service_keys::kLastDay;
inline constexpr std::string_view GameRound = service_keys::kGameRound;
inline constexpr std::string_view Reward_Count = service_keys::kReward_Count;
inline constexpr std::string_view Taget_count = service_keys::kTaget_count;
inline constexpr std::string_view IntAd_count = service_keys::kIntAd_count;

// Prefixes of the composed keys -----------------------------------------------------------------
namespace Prefix {
inline constexpr std::string_view First = "First";
inline constexpr std::string_view Room_First = "Room_First";
inline constexpr std::string_view RoomBuyPrize = "RoomBuyPrize";
inline constexpr std::string_view BuyFirst = "BuyFirst";
inline constexpr std::string_view AssitancePrize = "AssitancePrize";
inline constexpr std::string_view Assistance_LvL = "Assistance_LvL";
inline constexpr std::string_view Opne_counter = "Opne_counter";
inline constexpr std::string_view BadPrize = "BadPrize";
inline constexpr std::string_view Bad_SliderMax = "Bad_SliderMax";
inline constexpr std::string_view Bad_SliderMin = "Bad_SliderMin";
inline constexpr std::string_view First_BuyBad = "First_BuyBad";
inline constexpr std::string_view First_BathTube = "First_BathTube";
inline constexpr std::string_view Bath_tube = "Bath_tube";
inline constexpr std::string_view Bath_tubeBuy = "Bath_tubeBuy";
inline constexpr std::string_view WorkerLvL = "WorkerLvL";
inline constexpr std::string_view Ai_Assestence_Speed = "Ai_Assestence_Speed";
inline constexpr std::string_view Ai_Assistence_StackCapacity = "Ai_Assistence_StackCapacity";
inline constexpr std::string_view Ai_Player = "Ai_Player";
}  // namespace Prefix

/// prefix + a in decimal.
std::string Compose(std::string_view prefix, int a);
/// prefix + a + b in decimal, no separator.
std::string Compose(std::string_view prefix, int a, int b);

// Composed keys: map first, then the station's id.
inline std::string First(int map, int bed) {
  return Compose(Prefix::First, map, bed);
}
inline std::string Room_First(int map, int zone) {
  return Compose(Prefix::Room_First, map, zone);
}
inline std::string RoomBuyPrize(int map, int zone) {
  return Compose(Prefix::RoomBuyPrize, map, zone);
}
inline std::string BuyFirst(int map, int counter) {
  return Compose(Prefix::BuyFirst, map, counter);
}
inline std::string AssitancePrize(int map, int counter) {
  return Compose(Prefix::AssitancePrize, map, counter);
}
inline std::string Assistance_LvL(int map, int counter) {
  return Compose(Prefix::Assistance_LvL, map, counter);
}
inline std::string Opne_counter(int map, int counter) {
  return Compose(Prefix::Opne_counter, map, counter);
}
inline std::string BadPrize(int map, int bed) {
  return Compose(Prefix::BadPrize, map, bed);
}
inline std::string Bad_SliderMax(int map, int bed) {
  return Compose(Prefix::Bad_SliderMax, map, bed);
}
inline std::string Bad_SliderMin(int map, int bed) {
  return Compose(Prefix::Bad_SliderMin, map, bed);
}
inline std::string First_BuyBad(int map, int bed) {
  return Compose(Prefix::First_BuyBad, map, bed);
}
inline std::string First_BathTube(int tub) {
  return Compose(Prefix::First_BathTube, tub);
}
inline std::string Bath_tube(int tub) {
  return Compose(Prefix::Bath_tube, tub);
}
inline std::string Bath_tubeBuy(int tub) {
  return Compose(Prefix::Bath_tubeBuy, tub);
}
inline std::string WorkerLvL(int station) {
  return Compose(Prefix::WorkerLvL, station);
}
inline std::string Ai_Assestence_Speed(int map) {
  return Compose(Prefix::Ai_Assestence_Speed, map);
}
inline std::string Ai_Assistence_StackCapacity(int map) {
  return Compose(Prefix::Ai_Assistence_StackCapacity, map);
}
inline std::string Ai_Player(int assistant) {
  return Compose(Prefix::Ai_Player, assistant);
}

}  // namespace PrefKeys
