// Scenario command that lets the autoplay bot play a while, and the query over what it did.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Scenario.h"
#if TUFTWICK_HAS_WINDOW
#include "app/WindowFrontEnd.h"
#endif
#include "app/ScenarioGameParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/Camera.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/TrailRenderer.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Reachability.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/Ai_Assesten.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/Dog_Manager.h"
#include "game/customers/SpwnePuppy.h"
#include "game/expansion/Door_Open.h"
#include "game/expansion/Room_Buy.h"
#include "game/expansion/UiManager.h"
#include "game/expansion/Workerupdate.h"
#include "game/meta/DemoGame.h"
#include "game/meta/Target_UI.h"
#include "game/objects/Counter_Object.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "scene/Pilot.h"
#include "scene/Shop.h"
#include "services/DesktopChannelSdk.h"
#include "services/SDKCallback.h"
#include "services/SDKManager.h"

namespace {

// What the last `autoplay` run did, for the `autoplay` query.
struct BotStats {
  // The zeros are what the query answers before any `autoplay` has run. The fields are filled by
  // position in AutoplayCommand, so their order must match the list there.
  int purchases = 0;
  int failedWalks = 0;
  int earnedMap2 = 0;
};

// One copy for the whole process, not one per runner: each `autoplay` that gets as far as playing
// replaces it, and one that fails its checks leaves the earlier figures in place.
BotStats g_bot;

}  // namespace

namespace scenario_game {

// `autoplay SECONDS`: the bot plays for that long, printing its progress line every minute.
bool AutoplayCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double seconds = 0;
  // Fractions of a second are accepted, as the length is rounded to ticks below. So is 0, which
  // plays nothing but still replaces the figures.
  if (w.size() != 2 || !ScenarioRunner::ParseDouble(w[1], seconds) || seconds < 0) {
    error = "usage: autoplay SECONDS";
    return false;
  }
  // The shop itself is not used; the check turns a game that cannot give one into an error before
  // runner.app() is dereferenced.
  if (!ShopOf(runner, error)) return false;
  // The bot hands its progress lines to this callback. They go through "%s" so that a percent sign
  // in the text is printed and not taken as a format.
  Autoplay bot(*runner.app(), [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  // Rounds to the nearest tick instead of cutting off: at 60 ticks a second, 1.5 seconds are 90
  // ticks and 0.01 seconds (0.6 of a tick) are 1.
  bot.Run(std::llround(seconds * kTicksPerSecond));
  // Copied out now because the bot is local and gone when the command returns, while the query is
  // asked on a later line.
  g_bot = {bot.player().purchases(), bot.player().failedWalks(), bot.player().earnedMap2()};
  // A closing line with the final state, so a run too short for a regular progress line still
  // prints one.
  std::printf("%s\n", bot.player().Progress().c_str());
  return true;
}

// Answers from the stored figures alone and leaves the runner unused, so it needs no running game.
std::optional<ScenarioValue> AutoplayQuery(ScenarioRunner&, const ScenarioArgs& a, std::string& error) {
  if (a.size() == 1 && a[0] == "purchases") return ScenarioValue::Of(static_cast<double>(g_bot.purchases));
  if (a.size() == 1 && a[0] == "failed_walks")
    return ScenarioValue::Of(static_cast<double>(g_bot.failedWalks));
  if (a.size() == 1 && a[0] == "earned_map2") return ScenarioValue::Of(static_cast<double>(g_bot.earnedMap2));
  error = "usage: autoplay purchases|failed_walks|earned_map2";
  return std::nullopt;
}

}  // namespace scenario_game
