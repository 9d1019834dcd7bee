// The values the game-data record ships with: what a fresh install starts from before anything is
// stored, and the lists a short stored price list is padded from. Every built-in number of the
// record lives in GameDataDefaults.cpp and nowhere else.
#pragma once

#include "game/core/GameData.h"

namespace GameDataDefaults {

/// The shipped record: `isGameInstallFirstTime` true, the first-run values, the price lists and
/// hire prices.
const GameData& BuiltIn();

/// The built-in entries of one price list.
const std::vector<int>& Prices(PriceList list);

/// The first-run column: what FirstData writes (it leaves prices, levels and counters alone).
void ApplyFirstRun(GameData& data);

/// The per-note customer payout every start resets `ExtraMony` to.
inline constexpr int kStartExtraMony = 3;

}  // namespace GameDataDefaults
