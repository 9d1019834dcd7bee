// Scenario commands and queries over what the platform does: the clocks, the store channel, adverts,
// the channel SDK's answers, the network, screenshots, sound and vibration.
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
#include "engine/audio/AudioSystem.h"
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
#include "engine/platform/Haptics.h"
#include "engine/platform/Reachability.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Strings.h"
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
#include "services/ChannelType.h"
#include "services/DesktopChannelSdk.h"
#include "services/SDKCallback.h"
#include "services/SDKManager.h"

namespace scenario_game {
namespace {

// `away HOURS` (between runs): at the next start the wall clock and the tamper-resistant clock both
// read HOURS later, as after a player's real absence. `clock back|forward HOURS`: only the wall
// clock moves, as when a player sets the phone's clock by hand.
bool AwayCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error) {
  const bool clock = words[0] == "clock";
  const size_t n = clock ? 3 : 2;
  double hours = 0;
  // A century in all: the boot clock counts nanoseconds in 64 bits, which last 292 years.
  constexpr double kMostHours = 24.0 * 365 * 100;
  double& total = clock ? runner.wallShiftHours() : runner.hoursAway();
  if (words.size() != n || (clock && words[1] != "back" && words[1] != "forward") ||
      !ScenarioRunner::ParseDouble(words[n - 1], hours) || !(hours >= 0 && hours <= kMostHours) ||
      std::fabs(total + (clock && words[1] == "back" ? -hours : hours)) > kMostHours) {
    error = clock ? "usage: clock back|forward HOURS (HOURS from 0, a century in all)"
                  : "usage: away HOURS (HOURS from 0, a century in all)";
    return false;
  }
  if (runner.started() || runner.observing()) {
    error = words[0] + " comes between runs: after quit, before start";
    return false;
  }
  total += clock && words[1] == "back" ? -hours : hours;
  return true;
}

// `channel NAME` (before start): the store channel the next start plays, as `--channel` picks.
// Before start the run's language (as --lang picks it); after it, the language shown from now on.
bool LangCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  const auto language = w.size() == 2 ? Strings::ParseLanguage(w[1]) : std::nullopt;
  if (!language) {
    error = "usage: lang zh|en";
    return false;
  }
  runner.options().lang = w[1];
  Strings::SetLanguage(*language);
  return true;
}

bool ChannelCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2 || !ParseChannel(w[1])) {
    error = "usage: channel XiaoMi|Oppo|Vivo|TikTaok|_233|Ios|Huawei|HuaweiTest|NoAd";
    return false;
  }
  if (runner.started() || runner.observing()) {
    error = "channel comes before start";
    return false;
  }
  runner.options().channel = w[1];
  return true;
}

// `advert watched|skipped|unavailable` sets how adverts end; `advert result CODE` answers the
// advert on screen; `advert close` closes it early as a player would.
bool AdvertCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error) {
  if (words.size() == 2 && ParseAdvertOutcome(words[1])) {
    runner.options().advert = words[1];
    if (runner.app())
      if (auto* sdk = SDKManager::Instance().desktop()) sdk->SetOutcome(*ParseAdvertOutcome(words[1]));
    return true;
  }
  if (!runner.RequireStarted(error)) return false;
  DesktopChannelSdk* sdk = SDKManager::Instance().desktop();
  if (!sdk) {
    error = "this channel shows no adverts";
    return false;
  }
  if (words.size() == 3 && words[1] == "result") {
    if (!sdk->AnswerPending(words[2])) {
      error = "no advert is playing";
      return false;
    }
    return true;
  }
  if (words.size() == 2 && words[1] == "close") {
    if (!sdk->CloseEarly()) {
      error = "no advert is playing";
      return false;
    }
    return true;
  }
  error = "usage: advert watched|skipped|unavailable | advert result CODE | advert close";
  return false;
}

// `channel_message TEXT` hands TEXT to the channel SDK's receiver as the native side would.
bool ChannelMessageCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error) {
  if (words.size() != 2) {
    error = "usage: channel_message TEXT";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  SDKCallback* receiver = SDKCallback::Instance();
  if (!receiver) {
    error = "no channel SDK receiver";
    return false;
  }
  receiver->recieveMessageFromAndroid(words[1]);
  return true;
}

std::optional<ScenarioValue> AdvertQuery(ScenarioRunner& runner, const ScenarioArgs& args,
                                         std::string& error) {
  // advert playing|banner|bignative
  if (!runner.RequireStarted(error)) return std::nullopt;
  DesktopChannelSdk* sdk = SDKManager::Instance().desktop();
  if (args.size() == 1 && sdk) {
    if (args[0] == "playing") return ScenarioValue::Of(sdk->IsPlaying());
    if (args[0] == "banner") return ScenarioValue::Of(sdk->bannerShown());
    if (args[0] == "bignative") return ScenarioValue::Of(sdk->bigNativeShown());
  }
  error = sdk ? "usage: advert playing|banner|bignative" : "this channel shows no adverts";
  return std::nullopt;
}

// `network online|offline|auto`: how the game sees the connection (before or after start).
bool NetworkCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  NetworkMode mode = NetworkMode::Auto;
  if (w.size() != 2 || !Reachability::ParseMode(w[1], mode)) {
    error = "usage: network online|offline|auto";
    return false;
  }
  runner.options().network = w[1];
  if (runner.app()) Reachability::SetMode(mode);
  return true;
}

// `screenshot FILE`: the scene as it stands, in a window of its own, written under the folder that
// TUFTWICK_SHOTS names (run under Xvfb where there is no screen). Without it, or without a display,
// the scenario only says so and goes on: test runs open no windows.
bool ScreenshotCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2) {
    error = "usage: screenshot FILE";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  const char* dir = std::getenv("TUFTWICK_SHOTS");
  if (!dir || !*dir) {
    Log::Info("screenshot ", w[1], " not taken (TUFTWICK_SHOTS names no folder)");
    return true;
  }
#if TUFTWICK_HAS_WINDOW
  WindowFrontEnd window(*runner.app());
  std::string why;
  const std::string path = std::string(dir) + "/" + w[1];
  if (!window.Open(why) || !window.Snapshot(path, why))
    Log::Info("screenshot ", w[1], " not taken: ", why);
  else
    Log::Info("screenshot: ", path);
#else
  Log::Info("screenshot ", w[1], " not taken (built without a window)");
#endif
  return true;
}

// sound last|count [CLIP]: the last clip the player heard ("none" before any), and how often CLIP
// (any clip without one) played since start.
std::optional<ScenarioValue> SoundQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (!((a.size() == 1 && (a[0] == "last" || a[0] == "count")) || (a.size() == 2 && a[0] == "count"))) {
    error = "usage: sound last | sound count [CLIP]";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  const std::vector<std::string> played =
      runner.app()->scene().System<AudioSystem>().recorder().PlayedNames();
  if (a[0] == "last") return ScenarioValue::Of(played.empty() ? std::string("none") : played.back());
  if (a.size() == 1) return ScenarioValue::Of(static_cast<double>(played.size()));
  return ScenarioValue::Of(static_cast<double>(std::count(played.begin(), played.end(), a[1])));
}

// haptic last|count: the last vibration felt ("none" before any) and how many since start.
std::optional<ScenarioValue> HapticQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1 || (a[0] != "last" && a[0] != "count")) {
    error = "usage: haptic last|count";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  const auto& played = runner.app()->scene().System<Haptics>().played();
  if (a[0] == "count") return ScenarioValue::Of(static_cast<double>(played.size()));
  return ScenarioValue::Of(std::string(played.empty() ? "none" : HapticName(played.back().type)));
}

// interstitial count, push last: adverts shown between plays, the last cross-promotion push.
std::optional<ScenarioValue> SdkCountQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                           std::string& error) {
  if (!runner.RequireStarted(error)) return std::nullopt;
  const DesktopChannelSdk* sdk = SDKManager::Instance().desktop();
  if (!sdk) {
    error = "this channel shows no adverts";
    return std::nullopt;
  }
  if (a.size() == 1 && a[0] == "count")
    return ScenarioValue::Of(static_cast<double>(sdk->interstitialsShown()));
  if (a.size() == 1 && a[0] == "last") return ScenarioValue::Of(static_cast<double>(sdk->lastPush()));
  error = "usage: interstitial count | push last";
  return std::nullopt;
}

const ScenarioCommandEntry kCommands[] = {
    {"away", "HOURS", "away 48",
     "between runs: the wall and tamper-resistant clocks read HOURS later at the next start", AwayCommand},
    {"clock", "back|forward HOURS", "clock back 30",
     "between runs: the wall clock alone is set HOURS back or forward, as a player sets it by hand",
     AwayCommand},
    {"channel", "NAME", "channel Oppo", "the store channel of the next start, as `--channel` picks it",
     ChannelCommand},
    {"lang", "zh|en", "lang en",
     "the language of the shop's texts: before `start` as `--lang`, after it from now on", LangCommand},
    {"network", "online|offline|auto", "network offline", "how the game sees the connection", NetworkCommand},
    {"advert", "watched|skipped|unavailable|result CODE|close", "advert result 1",
     "how adverts end; answer or close the one on screen", AdvertCommand},
    {"channel_message", "TEXT", "channel_message \"{\\\"type\\\":7,\\\"msg\\\":\\\"1\\\"}\"",
     "hand a raw answer to the channel SDK's receiver", ChannelMessageCommand},
    {"screenshot", "FILE", "screenshot hint.png",
     "the scene as it stands, as a PNG in the folder `TUFTWICK_SHOTS` names (try `xvfb-run -a`); without it "
     "a log line only",
     ScreenshotCommand},
};

const ScenarioQueryEntry kQueries[] = {
    {"advert", "playing|banner|bignative", "expect advert playing == 0",
     "whether an advert plays, the banner and the big native advert show", AdvertQuery},
    {"sound", "last|count [CLIP]", "expect sound count Coin == 0",
     "the last clip played (`none` before any); how often CLIP (or any clip) played since start", SoundQuery},
    {"haptic", "last|count", "expect haptic count == 0",
     "the last vibration (`LightImpact`, `SoftImpact`, `none`); how many since start", HapticQuery},
    {"interstitial", "count", "expect interstitial count == 0", "adverts shown between plays since start",
     SdkCountQuery},
    {"push", "last", "expect push last == 0", "the last cross-promotion push the game asked for (0 none)",
     SdkCountQuery},
};

}  // namespace

const ScenarioGroup kPlatformGroup = {"platform", kCommands, kQueries};

}  // namespace scenario_game
