// The game's scenario commands and queries. Each subsystem adds the stations and state it needs
// to inspect here, so scripts can drive and check it.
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
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/Camera.h"
#include "engine/model/ParticleBurst.h"
#include "engine/model/TrailRenderer.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Reachability.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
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
#include "game/expansion/Workerupdate.h"
#include "game/expansion/UiManager.h"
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

std::optional<ScenarioValue> ObjectQuery(ScenarioRunner& runner, const ScenarioArgs& args,
                                         std::string& error) {
  // object NAME active|exists
  if (args.size() != 2) {
    error = "usage: object NAME active|exists|x|z";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  GameObject* object = runner.app()->scene().Find(args[0]);
  if (args[1] == "exists") return ScenarioValue::Of(object != nullptr);
  if (args[1] == "active" || args[1] == "x" || args[1] == "z") {
    if (!object) {
      error = "no object named '" + args[0] + "'";
      return std::nullopt;
    }
    if (args[1] == "x") return ScenarioValue::Of(static_cast<double>(object->transform().Position().x));
    if (args[1] == "z") return ScenarioValue::Of(static_cast<double>(object->transform().Position().z));
    return ScenarioValue::Of(object->activeInHierarchy());
  }
  error = "usage: object NAME active|exists|x|z";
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

// The shop and its stations ------------------------------------------------------------------------

Shop* ShopOf(ScenarioRunner& runner, std::string& error) {
  if (!runner.RequireStarted(error)) return nullptr;
  Shop* shop = Shop::Of(runner.app()->scene());
  if (!shop) error = "the game has no shop";
  return shop;
}

bool Int(const std::string& word, int& out) {
  double d = 0;
  if (!ScenarioRunner::ParseDouble(word, d) || d != std::floor(d)) return false;
  out = static_cast<int>(d);
  return true;
}

// Station names a script walks to: `counter MAP ID`, `upgrade_station [MAP] ID`, `dustbin [MAP]`,
// `gift [N]`, `pile N` (the N-th pile of the pool, wherever a customer left it), `start`,
// `point X Z`. Fills where the player should stand.
bool StationPoint(Shop& shop, const ScenarioArgs& a, Vector3& out, std::string& error) {
  auto number = [&](size_t i, int& v) {
    if (i < a.size() && Int(a[i], v)) return true;
    error = "station '" + (a.empty() ? std::string() : a[0]) + "' needs a whole number at word " +
            std::to_string(i + 1);
    return false;
  };
  if (a.empty()) {
    error = "no station named";
    return false;
  }
  const std::string& kind = a[0];
  if (kind == "counter" || kind == "upgrade_station") {
    int map = 1, id = 0;
    if (kind == "counter" || a.size() == 3) {
      if (!number(1, map) || !number(2, id)) return false;
    } else if (!number(1, id)) {
      return false;
    }
    ShopCounter* c = shop.Counter(map, id);
    if (!c) {
      error = "no counter " + std::to_string(map) + " " + std::to_string(id);
      return false;
    }
    out = kind == "counter" ? c->standPoint : c->upgradeStandPoint;
    return true;
  }
  if (kind == "bed") {
    int map = 0, id = 0;
    if (!number(1, map) || !number(2, id)) return false;
    ShopBed* b = shop.Bed(map, id);
    if (!b) {
      error = "no bed " + std::to_string(map) + " " + std::to_string(id);
      return false;
    }
    out = b->standPoint;
    return true;
  }
  if (kind == "reception") {
    int map = 1;
    if (a.size() > 1 && !number(1, map)) return false;
    if (!shop.Reception(map)) {
      error = "no reception on map " + std::to_string(map);
      return false;
    }
    out = map == 1 ? shop.receptionStandPoint : shop.receptionMap2StandPoint;
    return true;
  }
  if (kind == "room") {
    // room MAP ID: a purchase zone; the one there is buys into the second map.
    int map = 2, id = 1;
    if (a.size() == 3 && (!number(1, map) || !number(2, id))) return false;
    if (!shop.map2Room || shop.map2Room->MapNo != map || shop.map2Room->Room_ID != id) {
      error = "no room " + std::to_string(map) + " " + std::to_string(id);
      return false;
    }
    out = shop.map2RoomStandPoint;
    return true;
  }
  if (kind == "offer") {
    // offer N: the timed gift's pickup of power-up N (1 unlimited stack, 2 speed, 3 double money,
    // 4 piggy bank), wherever the gift put it.
    int n = 0;
    if (!number(1, n)) return false;
    GameObject* pickup = shop.gameObject().scene().Find("Offer_Item" + std::to_string(n));
    if (!pickup || !pickup->activeInHierarchy()) {
      error = "offer " + std::to_string(n) + " is not out";
      return false;
    }
    out = pickup->transform().Position();
    return true;
  }
  if (kind == "checkout") {
    if (!shop.checkout) {
      error = "the shop has no checkout";
      return false;
    }
    out = shop.checkoutStandPoint;
    return true;
  }
  if (kind == "tub") {
    int id = 0;
    if (!number(1, id)) return false;
    for (const Shop::Tub& t : shop.tubs)
      if (t.id == id) {
        out = t.standPoint;
        return true;
      }
    error = "no tub " + std::to_string(id);
    return false;
  }
  if (kind == "upgrade_table") {
    int map = 1;
    if (a.size() > 1 && !number(1, map)) return false;
    GameObject* table = map == 1 ? shop.upgradeTable : map == 2 ? shop.upgradeTableMap2 : nullptr;
    if (!table) {
      error = "the shop has no upgrade table on map " + std::to_string(map);
      return false;
    }
    out = map == 1 ? shop.upgradeTableStandPoint : shop.upgradeTableMap2StandPoint;
    return true;
  }
  if (kind == "door") {
    if (!shop.door) {
      error = "the shop has no door";
      return false;
    }
    out = shop.doorStandPoint;
    return true;
  }
  if (kind == "dustbin") {
    if (!shop.dustbin) {
      error = "the shop has no dustbin";
      return false;
    }
    out = shop.dustbinStandPoint;
    return true;
  }
  if (kind == "gift") {
    int n = 1;
    if (a.size() > 1 && !number(1, n)) return false;
    if (n < 1 || n > static_cast<int>(shop.gifts.size())) {
      error = "no gift " + std::to_string(n);
      return false;
    }
    out = shop.gifts[n - 1]->transform().Position();
    return true;
  }
  if (kind == "pile") {
    int n = 0;
    if (!number(1, n)) return false;
    if (!shop.manager || n < 1 || n > static_cast<int>(shop.manager->Ch_money_List.size())) {
      error = "no pile " + std::to_string(n);
      return false;
    }
    out = shop.manager->Ch_money_List[n - 1]->Position();
    return true;
  }
  if (kind == "start") {
    out = {shop.layout.map1.playerStart.x, 0, shop.layout.map1.playerStart.y};
    return true;
  }
  if (kind == "point") {
    double x = 0, z = 0;
    if (a.size() != 3 || !ScenarioRunner::ParseDouble(a[1], x) || !ScenarioRunner::ParseDouble(a[2], z)) {
      error = "usage: point X Z";
      return false;
    }
    out = {static_cast<float>(x), 0, static_cast<float>(z)};
    return true;
  }
  error = "unknown station '" + kind + "'";
  return false;
}

// `joystick X Y [for SECONDS]`: hold the stick (released again after SECONDS when given).
bool JoystickCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double x = 0, y = 0, seconds = 0;
  const bool timed = w.size() == 5 && w[3] == "for";
  if ((w.size() != 3 && !timed) || !ScenarioRunner::ParseDouble(w[1], x) ||
      !ScenarioRunner::ParseDouble(w[2], y) ||
      (timed && (!ScenarioRunner::ParseDouble(w[4], seconds) || seconds < 0))) {
    error = "usage: joystick X Y [for SECONDS]";
    return false;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  shop->joystick->SetAxes(static_cast<float>(x), static_cast<float>(y));
  if (timed) {
    runner.RunSeconds(seconds);
    if (runner.app()) shop->joystick->SetAxes(0, 0);
  }
  return true;
}

bool ReleaseCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  shop->joystick->SetAxes(0, 0);
  if (w.size() == 1) return true;
  // `stand SECONDS`: let go and wait there.
  double seconds = 0;
  if (w.size() != 2 || !ScenarioRunner::ParseDouble(w[1], seconds) || seconds < 0) {
    error = "usage: " + w[0] + (w[0] == "stand" ? " SECONDS" : "");
    return false;
  }
  runner.RunSeconds(seconds);
  return true;
}

// `walk_to STATION...`: steer along the mesh to the station and let go there. A walk that takes
// more than twice the path at walking speed (plus a margin) fails the script.
bool WalkToCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  Vector3 goal;
  if (!StationPoint(*shop, ScenarioArgs(w.begin() + 1, w.end()), goal, error)) return false;
  Pilot pilot(runner.app()->scene(), shop->player->transform(), *shop->joystick);
  if (!pilot.Go(goal)) {
    error = "no walkable way to the station";
    return false;
  }
  const float speed = std::max(10, shop->record.PlayerSpeed);
  const double limit = 2.0 * pilot.pathLength() / speed + 3.0;
  const long long ticks = std::llround(limit * kTicksPerSecond);
  for (long long t = 0; t < ticks && runner.app(); ++t) {
    if (pilot.Steer()) return true;
    if (!pilot.walking()) break;
    runner.RunTicks(1);
  }
  pilot.Stop();
  const Vector3 at = shop->player->transform().Position();
  char where[96];
  std::snprintf(where, sizeof where, "(%.1f, %.1f), goal (%.1f, %.1f)", at.x, at.z, goal.x, goal.z);
  error = "did not arrive within " + std::to_string(static_cast<int>(limit)) + " s; the player stands at " +
          where + (shop->manager && !shop->manager->IS_Game_Start ? " (the input gate is closed)" : "");
  runner.MarkFailed();
  return false;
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

// The record ----------------------------------------------------------------------------------------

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

std::optional<ScenarioValue> JsonValue(const nlohmann::json& v) {
  if (v.is_boolean()) return ScenarioValue::Of(v.get<bool>());
  if (v.is_number()) return ScenarioValue::Of(v.get<double>());
  if (v.is_string()) return ScenarioValue::Of(v.get<std::string>());
  return ScenarioValue::Of(v.dump());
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

std::optional<ScenarioValue> GiftQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  // gift [N] collected
  int n = 1;
  if (!((a.size() == 1 && a[0] == "collected") || (a.size() == 2 && Int(a[0], n) && a[1] == "collected"))) {
    error = "usage: gift [N] collected";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  if (n < 1 || n > static_cast<int>(shop->gifts.size())) {
    error = "no gift " + std::to_string(n);
    return std::nullopt;
  }
  return ScenarioValue::Of(!shop->gifts[n - 1]->activeSelf());
}

// counter MAP ID price|bought|items|ready
std::optional<ScenarioValue> CounterQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int map = 0, id = 0;
  if (a.size() != 3 || !Int(a[0], map) || !Int(a[1], id)) {
    error = "usage: counter MAP ID price|bought|items|ready";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  ShopCounter* c = shop->Counter(map, id);
  if (!c || !c->counter) {
    error = "no counter " + a[0] + " " + a[1];
    return std::nullopt;
  }
  const std::string& what = a[2];
  if (what == "price") return ScenarioValue::Of(static_cast<double>(c->counter->Prize));
  if (what == "bought") return ScenarioValue::Of(c->counter->IsBought());
  if (what == "items" || what == "ready")
    return ScenarioValue::Of(static_cast<double>(c->counter->ReadyCount()));
  if (what == "shown") return ScenarioValue::Of(c->root->activeInHierarchy());
  error = "usage: counter MAP ID price|bought|items|ready|shown";
  return std::nullopt;
}

// player items|pets|capacity|moving|x|z
std::optional<ScenarioValue> PlayerQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: player items|pets|capacity|moving|x|z";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  const PlayerData* stack = shop->player->GetComponent<PlayerData>();
  const Player_Movment* mover = shop->player->GetComponent<Player_Movment>();
  const Vector3 at = shop->player->transform().Position();
  const std::string& what = a[0];
  if (what == "x") return ScenarioValue::Of(static_cast<double>(at.x));
  if (what == "z") return ScenarioValue::Of(static_cast<double>(at.z));
  if (what == "moving" && mover) return ScenarioValue::Of(mover->Is_moving);
  if (stack) {
    if (what == "items") return ScenarioValue::Of(static_cast<double>(stack->Item_list.size()));
    if (what == "pets") return ScenarioValue::Of(static_cast<double>(stack->Dog_List.size()));
    if (what == "capacity") return ScenarioValue::Of(static_cast<double>(stack->Capacity));
  }
  error = "usage: player items|pets|capacity|moving|x|z";
  return std::nullopt;
}

// `dump FILE`: the state the queries see, as one JSON object.
bool DumpCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2) {
    error = "usage: dump FILE";
    return false;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return false;
  nlohmann::json out;
  out["time"] = runner.app()->scene().time();
  out["money"] = shop->record.Money;
  out["record"] = nlohmann::json::parse(shop->record.ToJson());
  const Vector3 at = shop->player->transform().Position();
  nlohmann::json player = {{"x", at.x}, {"z", at.z}};
  if (const PlayerData* stack = shop->player->GetComponent<PlayerData>()) {
    player["items"] = stack->Item_list.size();
    player["pets"] = stack->Dog_List.size();
    player["capacity"] = stack->Capacity;
  }
  if (const Player_Movment* mover = shop->player->GetComponent<Player_Movment>())
    player["moving"] = mover->Is_moving;
  out["player"] = player;
  for (const ShopCounter& c : shop->counters) {
    if (!c.counter) continue;
    out["counters"].push_back({{"map", c.map},
                               {"id", c.id},
                               {"kind", c.kind},
                               {"price", c.counter->Prize},
                               {"bought", c.counter->IsBought()},
                               {"ready", c.counter->ReadyCount()},
                               {"shown", c.root->activeInHierarchy()},
                               {"slots",
                                [&c] {
                                  nlohmann::json slots = nlohmann::json::array();
                                  for (GameObject* slot : c.slots) {
                                    Transform* parent = slot->transform().Parent();
                                    slots.push_back({{"active", slot->activeSelf()},
                                                     {"parent", parent ? parent->gameObject().name() : ""},
                                                     {"x", slot->transform().Position().x},
                                                     {"z", slot->transform().Position().z}});
                                  }
                                  return slots;
                                }()},
                               {"assistant",
                                [&c] {
                                  nlohmann::json a = {{"active", c.assistant->activeInHierarchy()},
                                                      {"x", c.assistant->transform().Position().x},
                                                      {"z", c.assistant->transform().Position().z}};
                                  if (const auto* ai = c.assistant->GetComponent<Ai_Assesten>()) {
                                    a["moving"] = ai->IsMove;
                                    a["carrying"] = ai->Is_Take;
                                    a["speed"] = ai->Speed;
                                    a["pause"] = ai->WaitTime;
                                    if (ai->Agent) {
                                      a["agentOn"] = ai->Agent->enabled();
                                      a["left"] = ai->Agent->remainingDistance();
                                    }
                                  }
                                  return a;
                                }()}});
  }
  if (shop->spawner) {
    for (auto* pool : {&shop->spawner->Puppy_Clone, &shop->spawner->PuppyVIP_Clone})
      for (GameObject* o : *pool) {
        if (!o->activeSelf()) continue;
        const Dog_Handle* pet = o->GetComponent<Dog_Handle>();
        const Vector3 p = o->transform().Position();
        out["pets"].push_back({{"name", o->name()},
                               {"x", p.x},
                               {"z", p.z},
                               {"map", pet ? pet->Map_No : 0},
                               {"step", pet ? static_cast<int>(pet->Dogstats) : -1},
                               {"target", pet && pet->Target ? pet->Target->gameObject().name() : ""}});
      }
  }
  for (GameObject* a : shop->assistants) {
    const Vector3 p = a->transform().Position();
    nlohmann::json worker = {{"name", a->name()}, {"active", a->activeInHierarchy()}, {"x", p.x}, {"z", p.z}};
    if (const AI_Player* ai = a->GetComponent<AI_Player>()) {
      worker["pets"] = ai->Dog_List.size();
      worker["items"] = ai->ItemList.size();
      worker["petRoom"] = ai->DogCapacity;
      worker["jobs"] = ai->Own_List().size();
      worker["target"] = ai->Show_Target ? ai->Show_Target->name() : "";
    }
    out["staff"].push_back(worker);
  }
  for (const ShopBed& b : shop->beds) {
    if (!b.bed->Is_Buy) continue;
    static const char* kStates[] = {"Empty", "Full", "Food", "AfterFood"};
    out["beds"].push_back({{"map", b.map},
                           {"id", b.id},
                           {"state", kStates[static_cast<int>(b.bed->current_state)]},
                           {"need", b.bed->Dog_ReqItemNo}});
  }
  if (shop->checkout)
    out["checkout"] = {{"queue", shop->checkout->LineCharecter.size()},
                       {"notes", shop->checkout->CashCount},
                       {"value", shop->checkout->Table_Money},
                       {"serving", shop->checkout->IsCasher}};
  if (Target_UI* missions = Target_UI::Instance) {
    const TargetData* current = missions->Current();
    out["mission"] = {{"index", missions->CurrentTargetNo},
                      {"completed", missions->Complited_TargetNo},
                      {"on", missions->IS_On},
                      {"kind", current ? current->Item_ID : 0},
                      {"count", current ? current->TargetCount : 0},
                      {"popup", missions->TargetPopupOpen()},
                      {"achievement", missions->AchivementOpen()}};
  }
  if (shop->reception) {
    for (Transform* t : shop->reception->Dog_Point)
      if (auto* point = t->gameObject().GetComponent<Bad_Area_Call>())
        out["reception"].push_back(static_cast<int>(point->currentstats));
  }
  if (shop->receptionMap2) {
    for (Transform* t : shop->receptionMap2->Dog_Point)
      if (auto* point = t->gameObject().GetComponent<Bad_Area_Call>())
        out["receptionMap2"].push_back(static_cast<int>(point->currentstats));
  }
  for (GameObject* a : shop->assistantsMap2) {
    const Vector3 p = a->transform().Position();
    nlohmann::json worker = {{"name", a->name()}, {"active", a->activeInHierarchy()}, {"x", p.x}, {"z", p.z}};
    if (const AI_Player* ai = a->GetComponent<AI_Player>()) {
      worker["pets"] = ai->Dog_List.size();
      worker["items"] = ai->ItemList.size();
    }
    out["staffMap2"].push_back(worker);
  }
  for (size_t i = 0; i < shop->gifts.size(); ++i)
    out["gifts"].push_back({{"n", i + 1}, {"collected", !shop->gifts[i]->activeSelf()}});
  std::ofstream file(w[1]);
  file << out.dump(2) << "\n";
  if (!file) {
    error = "cannot write " + w[1];
    return false;
  }
  return true;
}

// tutorial step|done|waiting: the step awaited (-1 during the introductions), whether it is over,
// whether the current step listens for its event yet.
std::optional<ScenarioValue> TutorialQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                           std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  const DemoGame* demo = shop->manager ? shop->manager->Demo : nullptr;
  if (a.size() == 1 && a[0] == "done") return ScenarioValue::Of(shop->record.IS_Demo);
  if (a.size() == 1 && a[0] == "step" && demo)
    return ScenarioValue::Of(static_cast<double>(demo->CurrentStep()));
  if (a.size() == 1 && a[0] == "waiting" && demo) return ScenarioValue::Of(demo->IS_Call);
  error = demo ? "usage: tutorial step|done|waiting" : "the shop has no tutorial";
  return std::nullopt;
}

// bed MAP ID state|price|bought: state is Empty, Full, Food or AfterFood.
std::optional<ScenarioValue> BedQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int map = 0, id = 0;
  if (a.size() != 3 || !Int(a[0], map) || !Int(a[1], id)) {
    error = "usage: bed MAP ID state|price|bought|need";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  ShopBed* b = shop->Bed(map, id);
  if (!b) {
    error = "no bed " + a[0] + " " + a[1];
    return std::nullopt;
  }
  const DogBad_Data& bed = *b->bed;
  if (a[2] == "state") {
    static const char* kStates[] = {"Empty", "Full", "Food", "AfterFood"};
    return ScenarioValue::Of(std::string(kStates[static_cast<int>(bed.current_state)]));
  }
  if (a[2] == "price") return ScenarioValue::Of(static_cast<double>(bed.Bad_Prize));
  if (a[2] == "bought") return ScenarioValue::Of(bed.Is_Buy);
  if (a[2] == "shown") return ScenarioValue::Of(b->root->activeInHierarchy());
  if (a[2] == "need") return ScenarioValue::Of(static_cast<double>(bed.Dog_ReqItemNo));
  error = "usage: bed MAP ID state|price|bought|shown|need";
  return std::nullopt;
}

// reception MAP waiting: pets standing at its points, ready to be taken.
std::optional<ScenarioValue> ReceptionQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                            std::string& error) {
  int map = 0;
  if (a.size() != 2 || !Int(a[0], map) || a[1] != "waiting") {
    error = "usage: reception MAP waiting";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  Dog_Manager* reception = shop->Reception(map);
  if (!reception) {
    error = "no reception on map " + a[0];
    return std::nullopt;
  }
  int waiting = 0;
  for (Transform* p : reception->Dog_Point)
    if (auto* point = p->gameObject().GetComponent<Bad_Area_Call>())
      waiting += point->currentstats == Current_Stats::Full ? 1 : 0;
  return ScenarioValue::Of(static_cast<double>(waiting));
}

// assistant NAME pets|jobs: the pets a hired assistant carries, the work in its list.
std::optional<ScenarioValue> AssistantQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  if (a.size() == 2 && (a[1] == "pets" || a[1] == "jobs"))
    for (auto* list : {&shop->assistants, &shop->assistantsMap2})
      for (GameObject* o : *list)
        if (const AI_Player* ai = o->name() == a[0] ? o->GetComponent<AI_Player>() : nullptr)
          return ScenarioValue::Of(static_cast<double>(a[1] == "pets" ? ai->Dog_List.size() : ai->Own_List().size()));
  error = "usage: assistant NAME pets|jobs (a hired assistant's name)";
  return std::nullopt;
}

std::optional<ScenarioValue> BedsBoughtQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                             std::string& error) {
  int map = 0;
  if (a.size() != 1 || !Int(a[0], map) || (map != 1 && map != 2)) {
    error = "usage: beds_bought MAP";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  return ScenarioValue::Of(
      static_cast<double>(map == 1 ? shop->record.DogBadopen : shop->record.DogBadopen2));
}

// room MAP ID price|bought|shown: the purchase zone that buys into the second map.
std::optional<ScenarioValue> RoomQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int map = 0, id = 0;
  if (a.size() != 3 || !Int(a[0], map) || !Int(a[1], id)) {
    error = "usage: room MAP ID price|bought|shown";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  const Room_Buy* room = shop->map2Room;
  if (!room || room->MapNo != map || room->Room_ID != id) {
    error = "no room " + a[0] + " " + a[1];
    return std::nullopt;
  }
  if (a[2] == "price") return ScenarioValue::Of(static_cast<double>(room->Prize));
  if (a[2] == "bought") return ScenarioValue::Of(room->Bought());
  if (a[2] == "shown") return ScenarioValue::Of(room->gameObject().activeInHierarchy());
  error = "usage: room MAP ID price|bought|shown";
  return std::nullopt;
}

// mission index|progress
std::optional<ScenarioValue> MissionQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  Target_UI* missions = Target_UI::Instance;
  if (missions && a.size() == 1 && a[0] == "index")
    return ScenarioValue::Of(static_cast<double>(missions->CurrentTargetNo));
  if (missions && a.size() == 1 && a[0] == "progress")
    return ScenarioValue::Of(static_cast<double>(missions->Complited_TargetNo));
  error = missions ? "usage: mission index|progress" : "the shop has no missions";
  return std::nullopt;
}

// `tap NAME`: a finger on the button of the named object, as a player taps a pop-up's button.
bool TapCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  if (w.size() != 2) {
    error = "usage: tap OBJECT";
    return false;
  }
  if (!runner.RequireStarted(error)) return false;
  GameObject* target = nullptr;
  for (const auto& o : runner.app()->scene().objects())
    if (o->name() == w[1] && o->activeInHierarchy() && o->GetComponent<Button>()) target = o.get();
  if (!target) {
    error = "no button named '" + w[1] + "' on screen";
    return false;
  }
  if (!target->GetComponent<Button>()->Press()) {
    error = "button '" + w[1] + "' does not take taps now";
    return false;
  }
  return true;
}

// checkout queue|notes|value: owners waiting in its queue, notes on its table and what they are worth.
std::optional<ScenarioValue> CheckoutQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                           std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  if (shop->checkout && a.size() == 1) {
    if (a[0] == "queue") return ScenarioValue::Of(static_cast<double>(shop->checkout->LineCharecter.size()));
    if (a[0] == "notes") return ScenarioValue::Of(static_cast<double>(shop->checkout->CashCount));
    if (a[0] == "value") return ScenarioValue::Of(static_cast<double>(shop->checkout->Table_Money));
  }
  error = shop->checkout ? "usage: checkout queue|notes|value" : "the shop has no checkout";
  return std::nullopt;
}

// door open: whether the door to the second map stands open (or is swinging).
std::optional<ScenarioValue> DoorQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  if (a.size() == 1 && a[0] == "open" && shop->door) return ScenarioValue::Of(shop->door->Is_Open);
  error = shop->door ? "usage: door open" : "the shop has no door";
  return std::nullopt;
}

// map current: the map the player is on.
std::optional<ScenarioValue> MapQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  if (a.size() == 1 && a[0] == "current") return ScenarioValue::Of(static_cast<double>(shop->currentMap));
  error = "usage: map current";
  return std::nullopt;
}

// upgrade_station MAP ID level|price|level_caption|price_caption|speed|pause: what the counter's
// upgrade station shows and what its counter assistant was handed.
std::optional<ScenarioValue> UpgradeStationQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                                 std::string& error) {
  int map = 0, id = 0;
  Shop* shop = a.size() == 3 && Int(a[0], map) && Int(a[1], id) ? ShopOf(runner, error) : nullptr;
  ShopCounter* c = shop ? shop->Counter(map, id) : nullptr;
  const Workerupdate* st = c && c->upgradeStation ? c->upgradeStation->GetComponent<Workerupdate>() : nullptr;
  const Ai_Assesten* ai = c && c->assistant ? c->assistant->GetComponent<Ai_Assesten>() : nullptr;
  const std::string what = a.size() == 3 ? a[2] : "";
  if (st && what == "level") return ScenarioValue::Of(static_cast<double>(st->Level_no));
  if (st && what == "price") return ScenarioValue::Of(static_cast<double>(st->Level_Prize));
  if (st && what == "level_caption") return ScenarioValue::Of(st->Lvl_Text ? st->Lvl_Text->text() : "");
  if (st && what == "price_caption")
    return ScenarioValue::Of(st->Prize_Level_text ? st->Prize_Level_text->text() : "");
  if (st && ai && what == "speed") return ScenarioValue::Of(static_cast<double>(ai->Speed));
  if (st && ai && what == "pause") return ScenarioValue::Of(static_cast<double>(ai->WaitTime));
  if (error.empty())
    error = "usage: upgrade_station MAP ID level|price|level_caption|price_caption|speed|pause";
  return std::nullopt;
}

// What the last `autoplay` run did, for the `autoplay` query.
struct BotStats {
  int purchases = 0;
  int failedWalks = 0;
  int earnedMap2 = 0;
};
BotStats g_bot;

// `autoplay SECONDS`: the bot plays for that long, printing its progress line every minute.
bool AutoplayCommand(ScenarioRunner& runner, const ScenarioArgs& w, std::string& error) {
  double seconds = 0;
  if (w.size() != 2 || !ScenarioRunner::ParseDouble(w[1], seconds) || seconds < 0) {
    error = "usage: autoplay SECONDS";
    return false;
  }
  if (!ShopOf(runner, error)) return false;
  Autoplay bot(*runner.app(), [](const std::string& line) { std::printf("%s\n", line.c_str()); });
  bot.Run(std::llround(seconds * kTicksPerSecond));
  g_bot = {bot.player().purchases(), bot.player().failedWalks(), bot.player().earnedMap2()};
  std::printf("%s\n", bot.player().Progress().c_str());
  return true;
}

std::optional<ScenarioValue> AutoplayQuery(ScenarioRunner&, const ScenarioArgs& a, std::string& error) {
  if (a.size() == 1 && a[0] == "purchases") return ScenarioValue::Of(static_cast<double>(g_bot.purchases));
  if (a.size() == 1 && a[0] == "failed_walks")
    return ScenarioValue::Of(static_cast<double>(g_bot.failedWalks));
  if (a.size() == 1 && a[0] == "earned_map2") return ScenarioValue::Of(static_cast<double>(g_bot.earnedMap2));
  error = "usage: autoplay purchases|failed_walks|earned_map2";
  return std::nullopt;
}


// path STATION...: the walk there across the navigation mesh from where the player stands, as
// "x z x z ..." (the station's stand point last); the window tests steer along it by hand.
std::optional<ScenarioValue> PathQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  Vector3 goal;
  if (!StationPoint(*shop, a, goal, error)) return std::nullopt;
  std::vector<Vector3> points;
  NavWorld& nav = runner.app()->scene().System<NavWorld>();
  if (!nav.FindPath(shop->player->transform().Position(), goal, points)) {
    error = "no walkable way to the station";
    return std::nullopt;
  }
  points.push_back(goal);
  std::string text;
  char xz[64];
  for (const Vector3& p : points) {
    std::snprintf(xz, sizeof xz, "%s%.2f %.2f", text.empty() ? "" : " ", p.x, p.z);
    text += xz;
  }
  return ScenarioValue::Of(text);
}

// screen OBJECT|PARENT/CHILD: the window pixel at the middle of a drawn HUD element, "x y" (a finger's tap).
std::optional<ScenarioValue> ScreenQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 1) {
    error = "usage: screen OBJECT";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  Scene& scene = runner.app()->scene();
  // PARENT/CHILD picks one of several buttons of the same name (every offer has its "Close").
  const size_t slash = a[0].find('/');
  GameObject* object = scene.Find(a[0].substr(0, slash));
  if (object && slash != std::string::npos) {
    Transform* child = object->transform().Find(std::string_view(a[0]).substr(slash + 1));
    object = child ? &child->gameObject() : nullptr;
  }
  const std::optional<Rect2D> drawn = object ? UiSystem::DrawnRect(*object) : std::nullopt;
  if (!drawn) {
    error = "'" + a[0] + "' is not on the screen";
    return std::nullopt;
  }
  const Vector2 p = scene.System<UiSystem>().viewport().CanvasToScreen(drawn->Center());
  char xy[64];
  std::snprintf(xy, sizeof xy, "%.0f %.0f", p.x, p.y);
  return ScenarioValue::Of(std::string(xy));
}

// panel open|back: the upgrade-and-hire panel's own flag, and which pop-up the back key closes
// (0 none, 1 settings, 2 upgrade and hire, 3 no internet).
std::optional<ScenarioValue> PanelQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (!runner.RequireStarted(error)) return std::nullopt;
  const UiManager* ui = UiManager::Instance;
  if (!ui || a.size() != 1 || (a[0] != "open" && a[0] != "back")) {
    error = ui ? "usage: panel open|back" : "the shop has no HUD manager";
    return std::nullopt;
  }
  return a[0] == "open" ? ScenarioValue::Of(ui->Is_open) : ScenarioValue::Of(static_cast<double>(ui->Back));
}
}  // namespace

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

// `effect NAME shown|particles|trail`: over every active object called NAME (NAME* for a prefix):
// how many are shown, the live particles of their bursts, or the most points one of their trails
// draws.
std::optional<ScenarioValue> EffectQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  if (a.size() != 2 || (a[1] != "shown" && a[1] != "particles" && a[1] != "trail")) {
    error = "usage: effect NAME shown|particles|trail";
    return std::nullopt;
  }
  if (!runner.RequireStarted(error)) return std::nullopt;
  const bool prefix = !a[0].empty() && a[0].back() == '*';
  const std::string name = prefix ? a[0].substr(0, a[0].size() - 1) : a[0];
  double value = 0;
  for (const auto& o : runner.app()->scene().objects()) {
    if (!o->activeInHierarchy() || (prefix ? o->name().rfind(name, 0) != 0 : o->name() != name)) continue;
    if (a[1] == "shown") {
      value += 1;
    } else if (a[1] == "particles") {
      if (auto* p = o->GetComponent<ParticleBurst>()) value += static_cast<double>(p->Particles().size());
    } else if (auto* t = o->GetComponent<TrailRenderer>(); t && t->enabled()) {
      value = std::max(value, static_cast<double>(t->Samples().size()));
    }
  }
  return ScenarioValue::Of(value);
}

void RegisterGameScenario(ScenarioRunner& runner) {
  runner.AddCommand("pref", PrefCommand);
  runner.AddQuery("pref", PrefQuery);
  runner.AddCommand("away", AwayCommand);
  runner.AddQuery("object", ObjectQuery);
  runner.AddCommand("advert", AdvertCommand);
  runner.AddQuery("advert", AdvertQuery);
  runner.AddCommand("channel_message", ChannelMessageCommand);
  runner.AddCommand("network", NetworkCommand);
  runner.AddCommand("joystick", JoystickCommand);
  runner.AddCommand("release", ReleaseCommand);
  runner.AddCommand("stand", ReleaseCommand);
  runner.AddCommand("walk_to", WalkToCommand);
  runner.AddCommand("record", RecordCommand);
  runner.AddQuery("record", RecordQuery);
  runner.AddQuery("money", MoneyQuery);
  runner.AddQuery("gift", GiftQuery);
  runner.AddQuery("counter", CounterQuery);
  runner.AddQuery("player", PlayerQuery);
  runner.AddCommand("dump", DumpCommand);
  runner.AddCommand("autoplay", AutoplayCommand);
  runner.AddQuery("tutorial", TutorialQuery);
  runner.AddCommand("tap", TapCommand);
  // `frames N`: N ticks of 1/60 s (the runner's `ticks` under the name the scripts use for frames).
  runner.AddCommand("frames", [](ScenarioRunner& r, const ScenarioArgs& w, std::string& error) {
    double n = 0;
    if (w.size() != 2 || !ScenarioRunner::ParseDouble(w[1], n) || n < 0 || n != std::floor(n)) {
      error = "usage: frames N";
      return false;
    }
    if (!r.RequireStarted(error)) return false;
    r.RunTicks(static_cast<long long>(n));
    return true;
  });
  runner.AddQuery("door", DoorQuery);
  runner.AddQuery("checkout", CheckoutQuery);
  runner.AddQuery("map", MapQuery);
  runner.AddQuery("bed", BedQuery);
  runner.AddQuery("reception", ReceptionQuery);
  runner.AddQuery("assistant", AssistantQuery);
  runner.AddQuery("room", RoomQuery);
  runner.AddQuery("beds_bought", BedsBoughtQuery);
  runner.AddQuery("mission", MissionQuery);
  runner.AddQuery("autoplay", AutoplayQuery);
  runner.AddCommand("screenshot", ScreenshotCommand);
  runner.AddCommand("wait_pref", WaitPrefCommand);
  runner.AddQuery("effect", EffectQuery);
  runner.AddQuery(
      "camera",
      [](ScenarioRunner& r, const ScenarioArgs&, std::string& error) -> std::optional<ScenarioValue> {
        if (!r.RequireStarted(error)) return std::nullopt;
        Camera* cam = Camera::Active(r.app()->scene());
        return ScenarioValue::Of(cam ? cam->gameObject().name() : std::string("none"));
      });
  runner.AddQuery("upgrade_station", UpgradeStationQuery);
  runner.AddQuery("path", PathQuery);
  runner.AddQuery("screen", ScreenQuery);
  runner.AddQuery("panel", PanelQuery);
  runner.AddQuery(
      "time", [](ScenarioRunner& r, const ScenarioArgs&, std::string& error) -> std::optional<ScenarioValue> {
        if (!r.RequireStarted(error)) return std::nullopt;
        return ScenarioValue::Of(static_cast<double>(r.app()->scene().time()));
      });
}
