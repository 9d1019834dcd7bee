// Scenario commands over what the platform does: adverts, the channel SDK's answers, the network,
// screenshots.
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

namespace scenario_game {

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

}  // namespace scenario_game
