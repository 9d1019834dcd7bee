// Scenario queries over the shop's stations, customers, missions and effects, and the state dump.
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

// Looks one scene object up by name. "exists" answers false for an unknown name, while the other
// properties need the object and turn a missing one into an error. A script can therefore check
// that something is absent without failing the query.
std::optional<ScenarioValue> ObjectQuery(ScenarioRunner& runner, const ScenarioArgs& args,
                                         std::string& error) {
  // object NAME active|exists
  if (args.size() != 2) {
    error = "usage: object NAME active|exists|x|z";
    return std::nullopt;
  }
  // The argument count is checked first, so a malformed query is reported as such whether or not
  // the game runs. After this line app() can be used.
  if (!runner.RequireStarted(error)) return std::nullopt;
  GameObject* object = runner.app()->scene().Find(args[0]);
  if (args[1] == "exists") return ScenarioValue::Of(object != nullptr);
  // The property is recognised before the null check, so a misspelt property gets the usage text
  // below and not a complaint about the object.
  if (args[1] == "active" || args[1] == "x" || args[1] == "z") {
    if (!object) {
      error = "no object named '" + args[0] + "'";
      return std::nullopt;
    }
    // Numbers are cast to double before Of, which also takes booleans and strings; the cast makes
    // the choice of the numeric form explicit.
    if (args[1] == "x") return ScenarioValue::Of(static_cast<double>(object->transform().Position().x));
    if (args[1] == "z") return ScenarioValue::Of(static_cast<double>(object->transform().Position().z));
    // The hierarchy flag is used, so an object under an inactive parent reads as inactive even
    // when its own flag is set.
    return ScenarioValue::Of(object->activeInHierarchy());
  }
  error = "usage: object NAME active|exists|x|z";
  return std::nullopt;
}

// Tells whether a gift has been taken, reading "collected" from the gift object being switched
// off. Gifts are numbered from 1, and leaving the number out means gift 1.
std::optional<ScenarioValue> GiftQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  // gift [N] collected
  int n = 1;
  // The size test comes first in each half, so a[0] and a[1] are read only when they are there.
  // "collected" alone leaves n at 1; "3 collected" parses n as 3.
  if (!((a.size() == 1 && a[0] == "collected") || (a.size() == 2 && Int(a[0], n) && a[1] == "collected"))) {
    error = "usage: gift [N] collected";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // Zero, negative and too large numbers are refused here, which keeps the index n - 1 below
  // inside the list. With two gifts, 1 and 2 pass and 3 gives "no gift 3".
  if (n < 1 || n > static_cast<int>(shop->gifts.size())) {
    error = "no gift " + std::to_string(n);
    return std::nullopt;
  }
  // The gift's own flag is read and not the hierarchy's, so hiding a parent does not make the gift
  // count as collected.
  return ScenarioValue::Of(!shop->gifts[n - 1]->activeSelf());
}

// counter MAP ID price|bought|items|ready
std::optional<ScenarioValue> CounterQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int map = 0, id = 0;
  // Both ids are parsed before the shop is asked for, and the size test guards the indexing that
  // follows it.
  if (a.size() != 3 || !Int(a[0], map) || !Int(a[1], id)) {
    error = "usage: counter MAP ID price|bought|items|ready";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  ShopCounter* c = shop->Counter(map, id);
  // An entry without its counter component counts as missing, so the price, bought and ready reads
  // below can use the pointer unchecked.
  if (!c || !c->counter) {
    error = "no counter " + a[0] + " " + a[1];
    return std::nullopt;
  }
  const std::string& what = a[2];
  // Each property returns at once. An unknown word falls through to the usage error at the end,
  // after the counter itself has been found.
  if (what == "price") return ScenarioValue::Of(static_cast<double>(c->counter->Prize));
  if (what == "bought") return ScenarioValue::Of(c->counter->IsBought());
  if (what == "items" || what == "ready")
    return ScenarioValue::Of(static_cast<double>(c->counter->ReadyCount()));
  // Visibility comes from the counter's root object, so it also depends on the parents of that
  // root being active.
  if (what == "shown") return ScenarioValue::Of(c->root->activeInHierarchy());
  error = "usage: counter MAP ID price|bought|items|ready|shown";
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
  // Starts as JSON null and becomes an object on the first keyed write. The lists below come into
  // being on their first push_back, so a list that received nothing has no key in the file, and a
  // reader must treat an absent key as an empty list.
  nlohmann::json out;
  out["time"] = runner.app()->scene().time();
  out["money"] = shop->record.Money;
  // The record's own serialiser gives text, which is parsed back so that it nests as an object and
  // not as one long quoted string.
  out["record"] = nlohmann::json::parse(shop->record.ToJson());
  const Vector3 at = shop->player->transform().Position();
  nlohmann::json player = {{"x", at.x}, {"z", at.z}};
  // The stack fields and "moving" are written only when the player carries the matching component;
  // a missing key means there was no component, not a zero.
  if (const PlayerData* stack = shop->player->GetComponent<PlayerData>()) {
    player["items"] = stack->Item_list.size();
    player["pets"] = stack->Dog_List.size();
    player["capacity"] = stack->Capacity;
  }
  if (const Player_Movment* mover = shop->player->GetComponent<Player_Movment>())
    player["moving"] = mover->Is_moving;
  out["player"] = player;
  for (const ShopCounter& c : shop->counters) {
    // Same rule as the counter query: entries without a counter component are skipped, so the list
    // can be shorter than shop->counters. Use "map" and "id" to find an entry, not its position.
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
                                  // An explicit array, so a counter with no slots is written as []
                                  // and not as null.
                                  nlohmann::json slots = nlohmann::json::array();
                                  for (GameObject* slot : c.slots) {
                                    // A slot at the top of the scene has no parent, and its
                                    // "parent" is then an empty string. The name shows what a slot
                                    // is attached to at the moment of the dump.
                                    Transform* parent = slot->transform().Parent();
                                    slots.push_back({{"active", slot->activeSelf()},
                                                     {"parent", parent ? parent->gameObject().name() : ""},
                                                     {"x", slot->transform().Position().x},
                                                     {"z", slot->transform().Position().z}});
                                  }
                                  return slots;
                                }()},
                               {"assistant", [&c] {
                                  // Position and active state are always written for the
                                  // assistant. The work fields need its Ai_Assesten component, and
                                  // the two agent fields also need a navigation agent.
                                  nlohmann::json a = {{"active", c.assistant->activeInHierarchy()},
                                                      {"x", c.assistant->transform().Position().x},
                                                      {"z", c.assistant->transform().Position().z}};
                                  if (const auto* ai = c.assistant->GetComponent<Ai_Assesten>()) {
                                    a["moving"] = ai->IsMove;
                                    a["carrying"] = ai->Is_Take;
                                    a["speed"] = ai->Speed;
                                    a["pause"] = ai->WaitTime;
                                    // The agent is a pointer that may be null, so "agentOn" and
                                    // "left" are left out together when there is none.
                                    if (ai->Agent) {
                                      a["agentOn"] = ai->Agent->enabled();
                                      a["left"] = ai->Agent->remainingDistance();
                                    }
                                  }
                                  return a;
                                }()}});
  }
  if (shop->spawner) {
    // Ordinary and VIP pets live in two pools but share the one "pets" list; the name is what
    // tells entries apart.
    for (auto* pool : {&shop->spawner->Puppy_Clone, &shop->spawner->PuppyVIP_Clone})
      for (GameObject* o : *pool) {
        // Objects whose own active flag is off are skipped, so the list holds the pool members
        // switched on at this moment and not the size of the pools.
        if (!o->activeSelf()) continue;
        const Dog_Handle* pet = o->GetComponent<Dog_Handle>();
        const Vector3 p = o->transform().Position();
        // A pooled object without Dog_Handle is still listed, with map 0, step -1 and an empty
        // target. Since "step" is the number behind Dogstats, reordering that enum changes what
        // dumps say.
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
    // An assistant without AI_Player keeps just its name, state and position.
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
    // Beds not yet bought are left out, so a bed missing here may still exist; the bed query
    // answers for those too.
    if (!b.bed->Is_Buy) continue;
    // Indexed by the numeric value of current_state, so the names must stay in the enum's order
    // and cover every value. BedQuery holds the same table, and the two have to change together.
    static const char* kStates[] = {"Empty", "Full", "Food", "AfterFood"};
    out["beds"].push_back({{"map", b.map},
                           {"id", b.id},
                           {"state", kStates[static_cast<int>(b.bed->current_state)]},
                           {"need", b.bed->Dog_ReqItemNo}});
  }
  // Without a checkout the key is absent, not filled with zeros.
  if (shop->checkout)
    out["checkout"] = {{"queue", shop->checkout->LineCharecter.size()},
                       {"notes", shop->checkout->CashCount},
                       {"value", shop->checkout->Table_Money},
                       {"serving", shop->checkout->IsCasher}};
  // Missions are reached through the class's global instance and not through the shop, so the null
  // test here stands apart from the shop check at the top.
  if (Target_UI* missions = Target_UI::Instance) {
    // There may be no current mission. "kind" and "count" are then 0, while the index, the
    // progress and the popup flags are still written.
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
    // Points without a Bad_Area_Call component add nothing, so a position in this array need not
    // equal the index in Dog_Point. The values are raw enum numbers.
    for (Transform* t : shop->reception->Dog_Point)
      if (auto* point = t->gameObject().GetComponent<Bad_Area_Call>())
        out["reception"].push_back(static_cast<int>(point->currentstats));
  }
  if (shop->receptionMap2) {
    for (Transform* t : shop->receptionMap2->Dog_Point)
      if (auto* point = t->gameObject().GetComponent<Bad_Area_Call>())
        out["receptionMap2"].push_back(static_cast<int>(point->currentstats));
  }
  // The second map's staff go under their own key and carry fewer fields than "staff": there is no
  // room, jobs or target here.
  for (GameObject* a : shop->assistantsMap2) {
    const Vector3 p = a->transform().Position();
    nlohmann::json worker = {{"name", a->name()}, {"active", a->activeInHierarchy()}, {"x", p.x}, {"z", p.z}};
    if (const AI_Player* ai = a->GetComponent<AI_Player>()) {
      worker["pets"] = ai->Dog_List.size();
      worker["items"] = ai->ItemList.size();
    }
    out["staffMap2"].push_back(worker);
  }
  // Numbered from 1 and judged by the same flag as the gift query, so "n" can be passed straight
  // to `gift N collected`.
  for (size_t i = 0; i < shop->gifts.size(); ++i)
    out["gifts"].push_back({{"n", i + 1}, {"collected", !shop->gifts[i]->activeSelf()}});
  // Opening the stream empties an existing file of that name, so a second dump to the same path
  // replaces the first.
  std::ofstream file(w[1]);
  file << out.dump(2) << "\n";
  // A failed open leaves the stream in its failed state through the write above, so this one test
  // also catches a path that could not be opened.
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
  // The tutorial hangs off the manager, and either may be missing; demo is null in both cases.
  const DemoGame* demo = shop->manager ? shop->manager->Demo : nullptr;
  // "done" is read from the saved record and needs no DemoGame object, which is why it is the one
  // word that works when demo is null.
  if (a.size() == 1 && a[0] == "done") return ScenarioValue::Of(shop->record.IS_Demo);
  if (a.size() == 1 && a[0] == "step" && demo)
    return ScenarioValue::Of(static_cast<double>(demo->CurrentStep()));
  if (a.size() == 1 && a[0] == "waiting" && demo) return ScenarioValue::Of(demo->IS_Call);
  // The message separates a wrong word from a shop without a tutorial, because "step" and
  // "waiting" fall through to here when demo is null.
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
  // Unlike the dump, this finds beds that are not bought yet, so their price and visibility can be
  // checked before the purchase.
  ShopBed* b = shop->Bed(map, id);
  if (!b) {
    error = "no bed " + a[0] + " " + a[1];
    return std::nullopt;
  }
  const DogBad_Data& bed = *b->bed;
  if (a[2] == "state") {
    // The same table as in DumpCommand, indexed by the enum's number: value 0 reads "Empty" and
    // value 3 reads "AfterFood".
    static const char* kStates[] = {"Empty", "Full", "Food", "AfterFood"};
    return ScenarioValue::Of(std::string(kStates[static_cast<int>(bed.current_state)]));
  }
  if (a[2] == "price") return ScenarioValue::Of(static_cast<double>(bed.Bad_Prize));
  if (a[2] == "bought") return ScenarioValue::Of(bed.Is_Buy);
  // "shown" comes from the bed's root object, while the other answers come from its data
  // component.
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
  // The map number picks the reception; a map without one is an error and not a count of zero.
  Dog_Manager* reception = shop->Reception(map);
  if (!reception) {
    error = "no reception on map " + a[0];
    return std::nullopt;
  }
  int waiting = 0;
  // Only points whose state is Full count, and points without the component are passed over. With
  // states Full, Empty, Full the answer is 2.
  for (Transform* p : reception->Dog_Point)
    if (auto* point = p->gameObject().GetComponent<Bad_Area_Call>())
      waiting += point->currentstats == Current_Stats::Full ? 1 : 0;
  return ScenarioValue::Of(static_cast<double>(waiting));
}

// assistant NAME pets|jobs: the pets a hired assistant carries, the work in its list.
std::optional<ScenarioValue> AssistantQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                            std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // The first map's list is searched before the second's, and the first AI_Player under that name
  // answers. An object with the right name but no such component is passed over and the search
  // goes on, so an unknown name ends in the usage error below.
  if (a.size() == 2 && (a[1] == "pets" || a[1] == "jobs"))
    for (auto* list : {&shop->assistants, &shop->assistantsMap2})
      for (GameObject* o : *list)
        if (const AI_Player* ai = o->name() == a[0] ? o->GetComponent<AI_Player>() : nullptr)
          return ScenarioValue::Of(
              static_cast<double>(a[1] == "pets" ? ai->Dog_List.size() : ai->Own_List().size()));
  error = "usage: assistant NAME pets|jobs (a hired assistant's name)";
  return std::nullopt;
}

std::optional<ScenarioValue> BedsBoughtQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                             std::string& error) {
  int map = 0;
  // The record keeps a separate bed count for each of the two maps, so any other number is refused
  // here; without the test, map 3 would be answered with the second map's count.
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
  // The shop holds a single purchase zone, so the ids select nothing. They must match that zone's
  // own numbers, or the answer is an error.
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
  // The instance may be null even when the shop exists. Both answers test it, and the error text
  // at the end names that case.
  Target_UI* missions = Target_UI::Instance;
  if (missions && a.size() == 1 && a[0] == "index")
    return ScenarioValue::Of(static_cast<double>(missions->CurrentTargetNo));
  if (missions && a.size() == 1 && a[0] == "progress")
    return ScenarioValue::Of(static_cast<double>(missions->Complited_TargetNo));
  error = missions ? "usage: mission index|progress" : "the shop has no missions";
  return std::nullopt;
}

// checkout queue|notes|value: owners waiting in its queue, notes on its table and what they are worth.
std::optional<ScenarioValue> CheckoutQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                           std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // With no checkout or a wrong number of words all three reads are skipped, and the error below
  // picks its text by which of the two it was.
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
  // The door pointer is tested before it is read, so a shop without a door reaches the second
  // error text.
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
  // Each of the next lines yields null as soon as an earlier step fails, so bad arguments, a
  // missing counter and a missing station all end at the single error exit. ShopOf runs only when
  // both ids have parsed.
  Shop* shop = a.size() == 3 && Int(a[0], map) && Int(a[1], id) ? ShopOf(runner, error) : nullptr;
  ShopCounter* c = shop ? shop->Counter(map, id) : nullptr;
  // The station and the assistant are looked up separately: the level, price and captions need the
  // station alone, while speed and pause need both.
  const Workerupdate* st = c && c->upgradeStation ? c->upgradeStation->GetComponent<Workerupdate>() : nullptr;
  const Ai_Assesten* ai = c && c->assistant ? c->assistant->GetComponent<Ai_Assesten>() : nullptr;
  const std::string what = a.size() == 3 ? a[2] : "";
  if (st && what == "level") return ScenarioValue::Of(static_cast<double>(st->Level_no));
  if (st && what == "price") return ScenarioValue::Of(static_cast<double>(st->Level_Prize));
  // A station without a caption object answers with empty text and not with an error.
  if (st && what == "level_caption") return ScenarioValue::Of(st->Lvl_Text ? st->Lvl_Text->text() : "");
  if (st && what == "price_caption")
    return ScenarioValue::Of(st->Prize_Level_text ? st->Prize_Level_text->text() : "");
  if (st && ai && what == "speed") return ScenarioValue::Of(static_cast<double>(ai->Speed));
  if (st && ai && what == "pause") return ScenarioValue::Of(static_cast<double>(ai->WaitTime));
  // A message left by ShopOf is kept, as it says more than the usage text; the usage is filled in
  // when nothing has been reported yet. The caller must therefore pass error in empty.
  if (error.empty())
    error = "usage: upgrade_station MAP ID level|price|level_caption|price_caption|speed|pause";
  return std::nullopt;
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
  // A trailing star is stripped and turns on prefix matching: "Spark*" becomes the prefix "Spark".
  // The star means nothing special elsewhere in the name, and a lone "*" leaves an empty prefix
  // that every name matches.
  const bool prefix = !a[0].empty() && a[0].back() == '*';
  const std::string name = prefix ? a[0].substr(0, a[0].size() - 1) : a[0];
  // Finding no active match leaves this at 0, so an effect that has gone can be checked with == 0
  // and is not an error.
  double value = 0;
  for (const auto& o : runner.app()->scene().objects()) {
    // rfind with position 0 can match only at the very start of the name, which makes it a prefix
    // test that does not scan the rest.
    if (!o->activeInHierarchy() || (prefix ? o->name().rfind(name, 0) != 0 : o->name() != name)) continue;
    if (a[1] == "shown") {
      value += 1;
    } else if (a[1] == "particles") {
      // Particles add up over the matches, while trails below keep the largest. Two bursts of 5
      // and 9 particles give 14; two trails of 5 and 9 points give 9.
      if (auto* p = o->GetComponent<ParticleBurst>()) value += static_cast<double>(p->Particles().size());
    } else if (auto* t = o->GetComponent<TrailRenderer>(); t && t->enabled()) {
      // Reached only for "trail", since the words were checked at the top. A disabled renderer is
      // skipped, so it cannot raise the maximum.
      value = std::max(value, static_cast<double>(t->Samples().size()));
    }
  }
  return ScenarioValue::Of(value);
}

}  // namespace scenario_game
