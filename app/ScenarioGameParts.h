// The game's scenario commands and queries, one file per area (save, platform, player, shop, bot);
// ScenarioGame.cpp registers them with the runner.
#pragma once

#include <optional>
#include <string>

#include "app/Scenario.h"

class Shop;
struct Vector3;

namespace scenario_game {

bool PrefCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error);
bool AwayCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error);
std::optional<ScenarioValue> PrefQuery(ScenarioRunner& runner, const ScenarioArgs& args, std::string& error);
bool RecordCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
std::optional<ScenarioValue> RecordQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> MoneyQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
bool WaitPrefCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
bool AdvertCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error);
bool ChannelMessageCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error);
std::optional<ScenarioValue> AdvertQuery(ScenarioRunner& runner, const ScenarioArgs& args,
                                         std::string& error);
bool NetworkCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
bool ScreenshotCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
Shop* ShopOf(ScenarioRunner& runner, std::string& error);
bool Int(const std::string& word, int& out);
bool StationPoint(Shop& shop, const ScenarioArgs& a, Vector3& out, std::string& error);
bool JoystickCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
bool ReleaseCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
bool WalkToCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
std::optional<ScenarioValue> PlayerQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
bool TapCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
std::optional<ScenarioValue> PathQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> ScreenQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> PanelQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> ObjectQuery(ScenarioRunner& runner, const ScenarioArgs& args,
                                         std::string& error);
std::optional<ScenarioValue> GiftQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> CounterQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
bool DumpCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
std::optional<ScenarioValue> TutorialQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> BedQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> ReceptionQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                            std::string& error);
std::optional<ScenarioValue> AssistantQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                            std::string& error);
std::optional<ScenarioValue> BedsBoughtQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                             std::string& error);
std::optional<ScenarioValue> RoomQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> MissionQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> CheckoutQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> DoorQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> MapQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
std::optional<ScenarioValue> UpgradeStationQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                                 std::string& error);
std::optional<ScenarioValue> EffectQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error);
bool AutoplayCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error);
std::optional<ScenarioValue> AutoplayQuery(ScenarioRunner&, const ScenarioArgs& a, std::string& error);

}  // namespace scenario_game
