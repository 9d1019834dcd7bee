// Scenario queries over the shop's stations: counters, beds, rooms, the door, upgrade stations, the
// gifts.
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
namespace {

// counter MAP ID price|bought|items|ready
std::optional<ScenarioValue> CounterQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int map = 0, id = 0;
  // The count is tested first, so the later reads of a[0], a[1] and a[2] stay within the
  // arguments. Int also fills map and id as it succeeds.
  if (a.size() != 3 || !Int(a[0], map) || !Int(a[1], id)) {
    error = "usage: counter MAP ID price|bought|items|ready|shown|assistant_speed|assistant_pause";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  ShopCounter* c = shop->Counter(map, id);
  // Both the shop's entry and the counter component it points to must exist, since the price,
  // bought and item fields read through the second pointer.
  if (!c || !c->counter) {
    error = "no counter " + a[0] + " " + a[1];
    return std::nullopt;
  }
  const std::string& what = a[2];
  if (what == "price") return ScenarioValue::Of(static_cast<double>(c->counter->Prize));
  if (what == "bought") return ScenarioValue::Of(c->counter->IsBought());
  // Two words for the same number: both return ReadyCount().
  if (what == "items" || what == "ready")
    return ScenarioValue::Of(static_cast<double>(c->counter->ReadyCount()));
  if (what == "shown") return ScenarioValue::Of(c->root->activeInHierarchy());
  // The assistant is optional. Without one, or without its Ai_Assesten component, ai is null and
  // the two assistant fields fall through to the usage error, while the fields above still work.
  const Ai_Assesten* ai = c->assistant ? c->assistant->GetComponent<Ai_Assesten>() : nullptr;
  if (ai && what == "assistant_speed") return ScenarioValue::Of(static_cast<double>(ai->Speed));
  if (ai && what == "assistant_pause") return ScenarioValue::Of(static_cast<double>(ai->WaitTime));
  error = "usage: counter MAP ID price|bought|items|ready|shown|assistant_speed|assistant_pause";
  return std::nullopt;
}

// Reports whether a gift was taken by checking that its object has been switched off; no separate
// record of the pickup is read.
std::optional<ScenarioValue> GiftQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  // gift [N] collected
  int n = 1;
  // Two forms are accepted. "gift collected" leaves n at 1 and so asks about the first gift, while
  // "gift 3 collected" sets n to 3.
  if (!((a.size() == 1 && a[0] == "collected") || (a.size() == 2 && Int(a[0], n) && a[1] == "collected"))) {
    error = "usage: gift [N] collected";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // Gifts are numbered from 1. This check must come before the n - 1 index below: with two gifts,
  // 1 and 2 pass, while 0 and 3 are refused.
  if (n < 1 || n > static_cast<int>(shop->gifts.size())) {
    error = "no gift " + std::to_string(n);
    return std::nullopt;
  }
  // Reads the gift's own active flag, unlike the "shown" fields of counters, beds and rooms, which
  // ask for the state in the hierarchy.
  return ScenarioValue::Of(!shop->gifts[n - 1]->activeSelf());
}

// bed MAP ID state|price|bought: state is Empty, Full, Food or AfterFood.
std::optional<ScenarioValue> BedQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int map = 0, id = 0;
  // Map and ID are only parsed here. Whether such a bed exists is left to the lookup in the shop,
  // which answers with null when there is none.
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
  // A reference, so the fields below read the live bed and not a copy.
  const DogBad_Data& bed = *b->bed;
  if (a[2] == "state") {
    // Indexed by the numeric value of current_state, so the order must follow that enum: value 1
    // gives "Full", the word a scenario compares with in "expect bed 1 1 state == Full". A new
    // state needs a new name here, or the index would run past the table.
    static const char* kStates[] = {"Empty", "Full", "Food", "AfterFood"};
    return ScenarioValue::Of(std::string(kStates[static_cast<int>(bed.current_state)]));
  }
  if (a[2] == "price") return ScenarioValue::Of(static_cast<double>(bed.Bad_Prize));
  if (a[2] == "bought") return ScenarioValue::Of(bed.Is_Buy);
  if (a[2] == "shown") return ScenarioValue::Of(b->root->activeInHierarchy());
  // The needed item is returned as its number, not as a name.
  if (a[2] == "need") return ScenarioValue::Of(static_cast<double>(bed.Dog_ReqItemNo));
  error = "usage: bed MAP ID state|price|bought|shown|need";
  return std::nullopt;
}

// Takes the count from the shop's record instead of walking the beds and testing Is_Buy, so it
// shows what the record holds.
std::optional<ScenarioValue> BedsBoughtQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                             std::string& error) {
  int map = 0;
  // The map must be 1 or 2 because the choice below has two branches, and any other number would
  // be answered with map 2's count.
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
  // The shop holds a single room of this kind, so there is no lookup by ID. The given map and ID
  // are compared with the room's own numbers instead, and any other pair is reported as "no room".
  const Room_Buy* room = shop->map2Room;
  // The null test has to stay first, as the other two read through the pointer.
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

// door open: whether the door to the second map stands open (or is swinging).
std::optional<ScenarioValue> DoorQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  // The shop is fetched before the arguments are looked at, so without a shop even a misspelled
  // door query reports the shop's error.
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // The door pointer is tested in the same condition, so a shop without a door falls through to
  // the error below instead of being read.
  if (a.size() == 1 && a[0] == "open" && shop->door) return ScenarioValue::Of(shop->door->Is_Open);
  // A missing door takes precedence: the usage text appears only when there is a door and the
  // words were wrong.
  error = shop->door ? "usage: door open" : "the shop has no door";
  return std::nullopt;
}

// map current: the map the player is on.
std::optional<ScenarioValue> MapQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  // As in DoorQuery, a missing shop is reported before a wrong argument.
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
  // The pointers form a chain in which each is null when the one before it is, so no early returns
  // are needed. Wrong arguments skip ShopOf and leave error untouched, which the last step of this
  // function relies on.
  Shop* shop = a.size() == 3 && Int(a[0], map) && Int(a[1], id) ? ShopOf(runner, error) : nullptr;
  ShopCounter* c = shop ? shop->Counter(map, id) : nullptr;
  // The station and the assistant are looked up separately, since a counter may have one without
  // the other.
  const Workerupdate* st = c && c->upgradeStation ? c->upgradeStation->GetComponent<Workerupdate>() : nullptr;
  const Ai_Assesten* ai = c && c->assistant ? c->assistant->GetComponent<Ai_Assesten>() : nullptr;
  // Empty when the argument count is wrong, which keeps a[2] from being read out of range.
  const std::string what = a.size() == 3 ? a[2] : "";
  if (st && what == "level") return ScenarioValue::Of(static_cast<double>(st->Level_no));
  if (st && what == "price") return ScenarioValue::Of(static_cast<double>(st->Level_Prize));
  // The caption fields return the text held by the UI element, while "level" and "price" return
  // the station's numbers, so a scenario can check that the two agree. A caption without a text
  // element gives an empty string.
  if (st && what == "level_caption") return ScenarioValue::Of(st->Lvl_Text ? st->Lvl_Text->text() : "");
  if (st && what == "price_caption")
    return ScenarioValue::Of(st->Prize_Level_text ? st->Prize_Level_text->text() : "");
  // Speed and pause need both the station and the assistant. They are the same Speed and WaitTime
  // that CounterQuery returns as assistant_speed and assistant_pause, which do not require a
  // station.
  if (st && ai && what == "speed") return ScenarioValue::Of(static_cast<double>(ai->Speed));
  if (st && ai && what == "pause") return ScenarioValue::Of(static_cast<double>(ai->WaitTime));
  // Keeps a message already set by ShopOf and fills in the usage text otherwise. That covers wrong
  // arguments, an unknown counter, a missing station or assistant, and an unknown field. It
  // depends on the caller passing in an empty error string.
  if (error.empty())
    error = "usage: upgrade_station MAP ID level|price|level_caption|price_caption|speed|pause";
  return std::nullopt;
}

// The order inside an entry matters: query word, arguments, example, help text, then the function.
// The query word is what a scenario writes after "expect", as the example lines show.
const ScenarioQueryEntry kQueries[] = {
    {"counter", "MAP ID price|bought|items|ready|shown|assistant_speed|assistant_pause",
     "expect counter 1 1 bought == 1",
     "a supply counter: its price, whether bought, items ready, whether shown; its counter assistant's speed "
     "and pause",
     CounterQuery},
    {"bed", "MAP ID state|price|bought|shown|need", "expect bed 1 1 state == Full",
     "a pet bed: Empty, Full, Food or AfterFood; price; bought; shown; the item its pet needs", BedQuery},
    {"beds_bought", "MAP", "expect beds_bought 1 >= 2", "beds bought on the map", BedsBoughtQuery},
    {"room", "MAP ID price|bought|shown", "expect room 2 1 bought == 0",
     "the purchase zone that buys into the second map", RoomQuery},
    {"door", "open", "expect door open == 1", "whether the door to the second map stands open", DoorQuery},
    {"map", "current", "expect map current == 2", "the map the player is on", MapQuery},
    {"upgrade_station", "MAP ID level|price|level_caption|price_caption|speed|pause",
     "expect upgrade_station 1 1 level == 2",
     "what a counter's upgrade station shows and what its assistant was handed", UpgradeStationQuery},
    {"gift", "[N] collected", "expect gift 1 collected == 1", "whether the N-th gift on the floor was taken",
     GiftQuery},
};

}  // namespace

// Built from this file's own kQueries, which the unnamed namespace keeps apart from the staff
// file's table of the same name.
const ScenarioGroup kStationsGroup = {"stations", {}, kQueries};

}  // namespace scenario_game
