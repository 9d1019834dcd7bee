// One mission of the mission chain, as the scene data lists it. A plain record: the mission panel
// reads it and sets `Complite` when a coin mission completes.
#pragma once

#include <string>

struct TargetData {
  /// The mission kind: the number stations report to Target_UI::Set_Target_Data (1..11).
  int Item_ID = 1;
  /// Set when a coin mission (kind 3) completes; nothing reads it.
  bool Complite = false;
  /// The string-table key of the mission text on the bar and the popups; "{0}" in it is the count.
  std::string TargetStringList;
  /// Events needed (coins, for kind 3).
  int TargetCount = 1;
  /// Reward in coins.
  int RewaredMoney = 0;
};

/// Mission kinds, as the stations report them.
namespace TargetKind {
inline constexpr int PetServed = 1;
inline constexpr int BedBought = 2;
inline constexpr int CoinsEarned = 3;
inline constexpr int AssistantHired = 4;
inline constexpr int TableBought = 5;
inline constexpr int AreaOpened = 6;
inline constexpr int PlayerCapacity = 7;
inline constexpr int PlayerSpeed = 8;
inline constexpr int TubBought = 9;
inline constexpr int AssistantSpeed = 10;
inline constexpr int AssistantCapacity = 11;
inline constexpr int First = PetServed;
inline constexpr int Last = AssistantCapacity;
}  // namespace TargetKind
