// The game's scenario commands and queries come in groups, one file each, by what they look at:
// player, stations, customers, staff, meta (the runner, the save, progress) and platform.
// ScenarioGame.cpp lists the groups; these are the helpers they share.
#pragma once

#include <optional>
#include <string>

#include "app/Scenario.h"

class Shop;
struct Vector3;

namespace scenario_game {

extern const ScenarioGroup kPlayerGroup;
extern const ScenarioGroup kStationsGroup;
extern const ScenarioGroup kCustomersGroup;
extern const ScenarioGroup kStaffGroup;
extern const ScenarioGroup kMetaGroup;
extern const ScenarioGroup kPlatformGroup;

/// The started game's shop (the game is started on demand); nullptr with `error` set.
Shop* ShopOf(ScenarioRunner& runner, std::string& error);
/// A whole number that fits an int (bed, map, slot and pool numbers).
bool Int(const std::string& word, int& out);
/// Where the player should stand for a station (`counter MAP ID`, `bed MAP ID`, `point X Z`...).
bool StationPoint(Shop& shop, const ScenarioArgs& a, Vector3& out, std::string& error);
/// A query's arguments as one text ("assistant 1 2 jobs"), for error lines.
std::string Joined(const ScenarioArgs& words, size_t from = 0);

}  // namespace scenario_game
