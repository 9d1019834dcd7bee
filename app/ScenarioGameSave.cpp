// Scenario commands and queries over the save: preference keys, the game record, money, time away.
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

// The stored record before start: what the save holds, or a fresh player's record.
nlohmann::json StoredRecord(PreferenceStore& store) {
  std::string text = store.GetString(std::string(PrefKeys::TuftwickAndroid));
  GameData record = GameDataDefaults::BuiltIn();
  if (text.empty()) {
    GameDataDefaults::ApplyFirstRun(record);
    record.isGameInstallFirstTime = false;
  } else {
    record.FromJson(text);
  }
  return nlohmann::json::parse(record.ToJson());
}

std::optional<ScenarioValue> JsonValue(const nlohmann::json& v) {
  if (v.is_boolean()) return ScenarioValue::Of(v.get<bool>());
  if (v.is_number()) return ScenarioValue::Of(v.get<double>());
  if (v.is_string()) return ScenarioValue::Of(v.get<std::string>());
  return ScenarioValue::Of(v.dump());
}

}  // namespace

namespace scenario_game {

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

// `away HOURS` (between quit and start): the stored moment of leaving moves HOURS back, as if the
// player had stayed away that long; a negative HOURS is a clock set back.
bool AwayCommand(ScenarioRunner& runner, const ScenarioArgs& words, std::string& error) {
  double hours = 0;
  if (words.size() != 2 || !ScenarioRunner::ParseDouble(words[1], hours) || runner.app()) {
    error = "usage: away HOURS (between quit and start)";
    return false;
  }
  PreferenceStore store;
  store.Open(*runner.options().saveDir);
  const long long left = std::atoll(store.GetString(PrefKeys::unbiasedTimer, "0").c_str());
  if (left == 0) {
    error = "away: no moment of leaving is stored yet (start and quit first)";
    return false;
  }
  const DateTime earlier = DateTime::FromBinary(left) - TimeSpan::FromHours(hours);
  store.SetString(PrefKeys::unbiasedTimer, std::to_string(earlier.ToBinary()));
  store.Commit();
  return true;
}

std::optional<ScenarioValue> PrefQuery(ScenarioRunner& runner, const ScenarioArgs& args, std::string& error) {
  if (args.size() != 1) {
    error = "usage: pref KEY";
    return std::nullopt;
  }
  auto read = [&](PreferenceStore& store) {
    switch (store.KindOf(args[0])) {
      case PrefKind::Int:
        return ScenarioValue::Of(static_cast<double>(store.GetInt(args[0])));
      case PrefKind::String:
        return ScenarioValue::Of(store.GetString(args[0]));
      case PrefKind::None:
        break;
    }
    return ScenarioValue::Of(std::string("<none>"));
  };
  if (runner.app()) return read(PlayerPrefs::Store());
  PreferenceStore store;
  store.Open(*runner.options().saveDir);
  return read(store);
}

// `record set FIELD VALUE`: VALUE is JSON (5, 2.5, true, [1, 2]); before start it is written into the
// save (a fresh save gets a first-run record, so a script that sets IS_Demo true starts past the
// tutorial), after start into the running record, which is saved.
bool RecordCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 4 || w[1] != "set") {
    error = "usage: record set FIELD VALUE";
    return false;
  }
  nlohmann::json value = nlohmann::json::parse(w[3], nullptr, false);
  if (value.is_discarded()) value = w[3];
  auto apply = [&](nlohmann::json& record) {
    auto it = record.find(w[2]);
    if (it == record.end()) {
      error = "the record has no field '" + w[2] + "'";
      return false;
    }
    if (it->type() != value.type() && !(it->is_number() && value.is_number())) {
      error = "field '" + w[2] + "' holds " + it->type_name() + ", not " + value.type_name();
      return false;
    }
    *it = value;
    return true;
  };
  if (Shop* shop = runner.app() ? Shop::Of(runner.app()->scene()) : nullptr) {
    nlohmann::json record = nlohmann::json::parse(shop->record.ToJson());
    if (!apply(record)) return false;
    shop->record.FromJson(record.dump());
    if (shop->save) shop->save->SaveData();
    return true;
  }
  PreferenceStore store;
  store.Open(*runner.options().saveDir);
  nlohmann::json record = StoredRecord(store);
  if (!apply(record)) return false;
  store.SetString(std::string(PrefKeys::TuftwickAndroid), record.dump());
  store.Commit();
  return true;
}

std::optional<ScenarioValue> RecordQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: record FIELD";
    return std::nullopt;
  }
  nlohmann::json record;
  if (Shop* shop = runner.app() ? Shop::Of(runner.app()->scene()) : nullptr) {
    record = nlohmann::json::parse(shop->record.ToJson());
  } else {
    PreferenceStore store;
    store.Open(*runner.options().saveDir);
    record = StoredRecord(store);
  }
  auto it = record.find(a[0]);
  if (it == record.end()) {
    error = "the record has no field '" + a[0] + "'";
    return std::nullopt;
  }
  return JsonValue(*it);
}

std::optional<ScenarioValue> MoneyQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (!a.empty()) {
    error = "usage: money";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  return ScenarioValue::Of(static_cast<double>(shop->record.Money));
}

// `wait_pref KEY VALUE within SECONDS`: plays on until the preference key holds VALUE (the
// moment a one-time hint fires, say), failing when it has not within the time.
bool WaitPrefCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double value = 0, seconds = 0;
  if (w.size() != 5 || w[3] != "within" || !ScenarioRunner::ParseDouble(w[2], value) ||
      !ScenarioRunner::ParseDouble(w[4], seconds)) {
    error = "usage: wait_pref KEY VALUE within SECONDS";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  const long long ticks = std::llround(seconds / kTickSeconds);
  for (long long t = 0; PlayerPrefs::GetInt(w[1]) != static_cast<int>(value); ++t) {
    if (t >= ticks) {
      error = "pref " + w[1] + " is " + std::to_string(PlayerPrefs::GetInt(w[1])) + ", not " + w[2] +
              ", after " + w[4] + " s";
      runner.MarkFailed();
      return false;
    }
    runner.RunTicks(1);
  }
  return true;
}

}  // namespace scenario_game
