// The game's scenario commands and queries. Each subsystem adds the stations and state it needs
// to inspect here, so scripts can drive and check it.
#include <cstdlib>

#include "app/GameApp.h"
#include "app/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "services/DesktopChannelSdk.h"
#include "services/SDKManager.h"

namespace {

// `pref set KEY VALUE`: a whole number is stored as an int, anything else as a string; `pref set KEY
// "12"` stores the string "12". Before `start` the value goes straight into the save file.
bool PrefCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error) {
  if (words.size() < 3) {
    error = "usage: pref set KEY VALUE | pref set_string KEY VALUE | pref delete KEY";
    return false;
  }
  const std::string& verb = words[1];
  const std::string& key = words[2];
  auto apply = [&](PreferenceStore& store) {
    if (verb == "delete") {
      store.DeleteKey(key);
      return true;
    }
    if (words.size() != 4) return false;
    double n = 0;
    if (verb == "set" && ScenarioRunner::ParseDouble(words[3], n) && n == static_cast<int>(n)) {
      store.SetInt(key, static_cast<int>(n));
    } else if (verb == "set" || verb == "set_string") {
      store.SetString(key, words[3]);
    } else {
      return false;
    }
    return true;
  };
  bool ok;
  if (runner.app()) {
    ok = apply(PlayerPrefs::Store());
  } else {
    PreferenceStore store;
    store.Open(*runner.options().saveDir);
    ok = apply(store);
    store.Commit();
  }
  if (!ok) error = "usage: pref set KEY VALUE | pref set_string KEY VALUE | pref delete KEY";
  return ok;
}

std::optional<ScenarioValue> PrefQuery(ScenarioRunner& runner, const ScenarioArgs& args, std::string& error) {
  if (args.size() != 1) {
    error = "usage: pref KEY";
    return std::nullopt;
  }
  auto read = [&](PreferenceStore& store) {
    switch (store.KindOf(args[0])) {
      case PrefKind::Int: return ScenarioValue::Of(static_cast<double>(store.GetInt(args[0])));
      case PrefKind::String: return ScenarioValue::Of(store.GetString(args[0]));
      case PrefKind::None: break;
    }
    return ScenarioValue::Of(std::string("<none>"));
  };
  if (runner.app()) return read(PlayerPrefs::Store());
  PreferenceStore store;
  store.Open(*runner.options().saveDir);
  return read(store);
}

std::optional<ScenarioValue> ObjectQuery(ScenarioRunner& runner, const ScenarioArgs& args, std::string& error) {
  // object NAME active|exists
  if (args.size() != 2) {
    error = "usage: object NAME active|exists";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  GameObject* object = runner.app()->scene().Find(args[0]);
  if (args[1] == "exists") return ScenarioValue::Of(object != nullptr);
  if (args[1] == "active") {
    if (!object) {
      error = "no object named '" + args[0] + "'";
      return std::nullopt;
    }
    return ScenarioValue::Of(object->activeInHierarchy());
  }
  error = "usage: object NAME active|exists";
  return std::nullopt;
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

std::optional<ScenarioValue> AdvertQuery(ScenarioRunner& runner, const ScenarioArgs& args, std::string& error) {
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

}  // namespace

void RegisterGameScenario(ScenarioRunner& runner) {
  runner.AddCommand("pref", PrefCommand);
  runner.AddQuery("pref", PrefQuery);
  runner.AddQuery("object", ObjectQuery);
  runner.AddCommand("advert", AdvertCommand);
  runner.AddQuery("advert", AdvertQuery);
  runner.AddQuery("time", [](ScenarioRunner& r, const ScenarioArgs&, std::string& error) -> std::optional<ScenarioValue> {
    if (!r.RequireStarted(error)) return std::nullopt;
    return ScenarioValue::Of(static_cast<double>(r.app()->scene().time()));
  });
}
