// Scenario queries over hired staff: the workers by map and slot, and the dispatcher's queues.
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
#include "game/assistants/AiPlayerHandle.h"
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

// assistant MAP SLOT kind|jobs|items|pets|capacity|petcapacity|target|moving|registered, or by
// name: assistant NAME ... (slots 1 to 4 carry pets, food, water, milk).
std::optional<ScenarioValue> AssistantQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                            std::string& error) {
  static const char* kUsage =
      "usage: assistant MAP SLOT|NAME kind|jobs|items|pets|capacity|petcapacity|target|moving|registered";
  // Both stay 0 in the by-name form, where they are not used.
  int map = 0, slot = 0;
  // The argument count tells the two forms apart: "assistant 1 2 jobs" has three words with two
  // leading integers, "assistant NAME jobs" has two. Three words whose first two are not both
  // integers fit neither form and get the usage text. The size test comes first so that a[0] and
  // a[1] are read only when they exist.
  const bool bySlot = a.size() == 3 && Int(a[0], map) && Int(a[1], slot);
  if (!bySlot && a.size() != 2) {
    error = kUsage;
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  GameObject* worker = nullptr;
  if (bySlot) {
    // A map other than 1 or 2 leaves the list null, so no worker is picked and the lookup ends in
    // the "no assistant" error below.
    const std::vector<GameObject*>* list = map == 1   ? &shop->assistants
                                           : map == 2 ? &shop->assistantsMap2
                                                      : nullptr;
    // Slots count from 1 and the vector from 0, so slot 3 reads index 2. The lower bound must be
    // checked before the cast to size_t, because slot 0 would otherwise wrap to a huge index.
    if (list && slot >= 1 && slot <= static_cast<int>(list->size()))
      worker = (*list)[static_cast<size_t>(slot - 1)];
  } else {
    // The search covers both maps and does not stop at a match, so if two workers share a name the
    // last one found wins, with map 2 taking precedence over map 1.
    for (auto* list : {&shop->assistants, &shop->assistantsMap2})
      for (GameObject* o : *list)
        if (o->name() == a[0]) worker = o;
  }
  // A worker that was not found and an object without an AI_Player component both become null here
  // and share one error.
  const AI_Player* ai = worker ? worker->GetComponent<AI_Player>() : nullptr;
  if (!ai) {
    error = "no assistant " + Joined(a) + " (" + kUsage + ")";
    return std::nullopt;
  }
  // The field is the last word in both forms: index 2 after a map and slot, index 1 after a name.
  const std::string& what = a.back();
  if (what == "kind") {
    // Indexed by the numeric value of getType, so the order must match that enum and its values
    // must stay within 0 to 3. It is not the slot order: milk comes before water here, while slot
    // 3 is water and slot 4 is milk.
    static const char* kKinds[] = {"pets", "food", "milk", "water"};
    return ScenarioValue::Of(std::string(kKinds[static_cast<int>(ai->getType)]));
  }
  if (what == "jobs") return ScenarioValue::Of(static_cast<double>(ai->Own_List().size()));
  if (what == "items") return ScenarioValue::Of(static_cast<double>(ai->ItemList.size()));
  if (what == "pets") return ScenarioValue::Of(static_cast<double>(ai->Dog_List.size()));
  if (what == "capacity") return ScenarioValue::Of(static_cast<double>(ai->Capacity));
  if (what == "petcapacity") return ScenarioValue::Of(static_cast<double>(ai->DogCapacity));
  // A worker without a target yields an empty string rather than an error, so a scenario can still
  // compare the result.
  if (what == "target") return ScenarioValue::Of(ai->Show_Target ? ai->Show_Target->name() : std::string());
  if (what == "moving") return ScenarioValue::Of(ai->Ai_move);
  // Registration is looked up by pointer in both of the dispatcher's lists, so the answer does not
  // say which of them holds the worker. Without a dispatcher the result is false, whereas
  // DispatcherQuery reports an error in that case.
  if (what == "registered") {
    const AiPlayerHandle* d = AiPlayerHandle::Instance;
    bool in = false;
    if (d)
      for (const auto* list : {&d->Ai_player, &d->Ai_player_Medical})
        in = in || std::find(list->begin(), list->end(), ai) != list->end();
    return ScenarioValue::Of(in);
  }
  // Reached when the worker exists but the field word is not one of those above.
  error = kUsage;
  return std::nullopt;
}

// dispatcher MAP beds|food|water|milk: the work the dispatcher holds for the map's assistants.
std::optional<ScenarioValue> DispatcherQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                             std::string& error) {
  int map = 0;
  // Refusing maps other than 1 and 2 here lets the queue choice below treat "not map 1" as map 2.
  if (a.size() != 2 || !Int(a[0], map) || (map != 1 && map != 2)) {
    error = "usage: dispatcher MAP beds|food|water|milk";
    return std::nullopt;
  }
  // The dispatcher is reached through its static Instance and not through the Shop, so the start
  // check is made directly here.
  if (!runner.RequireStarted(error)) return std::nullopt;
  const AiPlayerHandle* d = AiPlayerHandle::Instance;
  // A missing dispatcher is an error and not a count of 0, which keeps it distinct from an empty
  // queue.
  if (!d) {
    error = "the shop has no dispatcher";
    return std::nullopt;
  }
  const bool one = map == 1;
  // The word picks the kind of work and the map picks between the plain and the Medical queue:
  // "dispatcher 2 water" reads FoodDog_Medical_Water. An unknown word leaves the pointer null and
  // gets the usage text.
  const std::vector<GameObject*>* queue =
      a[1] == "beds"    ? (one ? &d->Ai_Empty_Bad : &d->Ai_Empty_Bad_Medical)
      : a[1] == "food"  ? (one ? &d->FoodDog : &d->FoodDog_Medical)
      : a[1] == "water" ? (one ? &d->FoodDog_Water : &d->FoodDog_Medical_Water)
      : a[1] == "milk"  ? (one ? &d->FoodDog_Milk : &d->FoodDog_Medical_Milk)
                        : nullptr;
  if (!queue) {
    error = "usage: dispatcher MAP beds|food|water|milk";
    return std::nullopt;
  }
  return ScenarioValue::Of(static_cast<double>(queue->size()));
}

// Each entry holds the query word, its arguments, an example line, a help text and the function
// that answers it. A field added to a function above has to be added to these texts by hand as
// well.
const ScenarioQueryEntry kQueries[] = {
    {"assistant", "MAP SLOT kind|jobs|items|pets|capacity|petcapacity|target|moving|registered",
     "expect assistant 1 1 registered == 1",
     "a hired worker by map and slot (1 pets, 2 food, 3 water, 4 milk) or by name: its kind, work held, what "
     "it carries, its room, target, whether it walks, whether the dispatcher knows it",
     AssistantQuery},
    {"dispatcher", "MAP beds|food|water|milk", "expect dispatcher 1 beds == 0",
     "the work queued for the map's assistants: empty beds, pets asking for food, water, milk",
     DispatcherQuery},
};

}  // namespace

// The table sits in the unnamed namespace, which is why the stations file can have its own
// kQueries. The group is defined outside it and carries the table out.
const ScenarioGroup kStaffGroup = {"staff", {}, kQueries};

}  // namespace scenario_game
