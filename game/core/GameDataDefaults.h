// The values the game-data record ships with: what a fresh install starts from before anything is
// stored, and the lists a short stored price list is padded from. The price lists and hire prices
// come from the "record" section of shop.json; the first-run column (capacities, speeds, flags)
// stays here beside the start branches that write it, because a save is repaired and started over
// from it by the record's own rules, whatever the shop's data says.
#pragma once

#include "game/core/GameData.h"

class ShopData;

namespace GameDataDefaults {

/// The shipped record of this start's reading of shop.json (the last one taken, else a fresh
/// one): `isGameInstallFirstTime` true, the first-run values, the price lists and hire prices.
/// Never re-reads the file once a start has read it, so play never waits on or fails at the file.
const GameData& BuiltIn();

/// The shipped record of `data`; throws ShopDataError naming the member of "record" at fault.
GameData Read(const ShopData& data);

/// The built-in entries of one price list.
const std::vector<int>& Prices(PriceList list);

/// The first-run column: what FirstData writes (it leaves prices, levels and counters alone).
void ApplyFirstRun(GameData& data);

/// The per-note customer payout every start resets `ExtraMony` to.
inline constexpr int kStartExtraMony = 3;

/// The counter assistants' speed (AiAssistan_Speed1..3) and pause (AiAssistan_WaitTime1..3, in
/// seconds): their first-run values, and the values after the last level of their upgrade station.
/// A slot's values never leave this range.
inline constexpr int kAiAssistanSpeedFirst = 35;
inline constexpr int kAiAssistanSpeedTop = 49;
inline constexpr float kAiAssistanWaitTimeFirst = 2.5f;
inline constexpr float kAiAssistanWaitTimeTop = 0.4f;

}  // namespace GameDataDefaults
