// Scenario queries over customers: the reception, the checkout, owners, pets and their money piles.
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
#include "game/customers/Charecter_Handle.h"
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
#include "game/objects/Charecter_Money.h"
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

// reception MAP waiting: pets standing at its points, ready to be taken.
std::optional<ScenarioValue> ReceptionQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                            std::string& error) {
  int map = 0;
  // A query's words come without its name: `reception 1 waiting` arrives here as {"1", "waiting"}.
  // The count is tested first so that a[0] and a[1] exist when they are read, and the whole check
  // comes before the shop is looked up, so a malformed line gets the usage message whatever the
  // game is doing.
  if (a.size() != 2 || !Int(a[0], map) || a[1] != "waiting") {
    error = "usage: reception MAP waiting";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  // The null is passed on without writing a message here, so the reason a script sees has to come
  // from ShopOf through the shared error string.
  if (!shop) return std::nullopt;
  Dog_Manager* reception = shop->Reception(map);
  if (!reception) {
    error = "no reception on map " + a[0];
    return std::nullopt;
  }
  // What is counted is points marked Full, not pet objects. A point without a Bad_Area_Call is
  // skipped, so four points of which two are Full and one lacks the component give 2.
  int waiting = 0;
  for (Transform* p : reception->Dog_Point)
    if (auto* point = p->gameObject().GetComponent<Bad_Area_Call>())
      waiting += point->currentstats == Current_Stats::Full ? 1 : 0;
  // The cast picks the overload: an int converts equally well to double and to bool, so passing it
  // bare to ScenarioValue::Of would be ambiguous and not compile.
  return ScenarioValue::Of(static_cast<double>(waiting));
}

// checkout queue|notes|value: owners waiting in its queue, notes on its table and what they are worth.
std::optional<ScenarioValue> CheckoutQuery(ScenarioRunner& runner, const ScenarioArgs& a,
                                           std::string& error) {
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // A shop without a checkout, a wrong number of words and an unknown word all fall through to the
  // end, where one line picks the message. That is why the shop is looked up before the words are
  // checked here, unlike in the other queries.
  if (shop->checkout && a.size() == 1) {
    if (a[0] == "queue") return ScenarioValue::Of(static_cast<double>(shop->checkout->LineCharecter.size()));
    if (a[0] == "notes") return ScenarioValue::Of(static_cast<double>(shop->checkout->CashCount));
    if (a[0] == "value") return ScenarioValue::Of(static_cast<double>(shop->checkout->Table_Money));
  }
  error = shop->checkout ? "usage: checkout queue|notes|value" : "the shop has no checkout";
  return std::nullopt;
}

// The N-th object (from 1) of two pools taken one after the other, as a script counts owners and
// pets: the normal pool first, the VIP one after it.
GameObject* PoolAt(const std::vector<GameObject*>& first, const std::vector<GameObject*>& second, int n) {
  // Numbers past the first pool are shifted down by its size and tried on the second. With pools
  // of 10 and 3, 10 is the last of the first, 11 becomes 1 and gives second[0], and 14 becomes 4
  // and gives nullptr; 0 becomes -10 and fails both tests. The sizes are read on each call, so the
  // numbers of the second pool move when the first one grows.
  if (n >= 1 && n <= static_cast<int>(first.size())) return first[static_cast<size_t>(n - 1)];
  n -= static_cast<int>(first.size());
  if (n >= 1 && n <= static_cast<int>(second.size())) return second[static_cast<size_t>(n - 1)];
  return nullptr;
}

// pile N coins|notes|vip: the N-th money pile of the pool, whatever its state.
std::optional<ScenarioValue> PileQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int n = 0;
  // The second word is settled here, so the code below can take anything that is neither vip nor
  // notes to mean coins.
  if (a.size() != 2 || !Int(a[0], n) || (a[1] != "coins" && a[1] != "notes" && a[1] != "vip")) {
    error = "usage: pile N coins|notes|vip";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // The manager is tested first because the list is reached through it. Both failures read as a
  // missing pile to the script.
  if (!shop->manager || n < 1 || n > static_cast<int>(shop->manager->Ch_money_List.size())) {
    error = "no pile " + a[0];
    return std::nullopt;
  }
  const GameObject& pile = shop->manager->Ch_money_List[static_cast<size_t>(n - 1)]->gameObject();
  const Charecter_Money* money = pile.GetComponent<Charecter_Money>();
  if (!money) {
    error = "pile " + a[0] + " holds no money";
    return std::nullopt;
  }
  // Answered before the pile's active state is looked at, so it also holds for a pile that is
  // switched off. The bool becomes 1 or 0, which is what a script compares with.
  if (a[1] == "vip") return ScenarioValue::Of(money->Is_Vip);
  // An inactive pile gives 0 without its notes being looked at. Otherwise only the notes still
  // active are counted, from Gold for a VIP pile and from Money for the rest; empty slots are
  // passed over.
  double notes = 0;
  if (pile.activeInHierarchy())
    for (const Transform* note : money->Is_Vip ? money->Gold : money->Money)
      if (note && note->gameObject().activeInHierarchy()) notes += 1;
  // Coins are worked out from the notes still active, not read from a stored total: 4 notes at a
  // CoinPrize of 5 give 20, and 3 notes give 15.
  return ScenarioValue::Of(a[1] == "notes" ? notes : notes * money->CoinPrize);
}

// owner N state|speed|x|z: an owner of the pool; state is DogTake, Cash_counter, Home or inactive.
std::optional<ScenarioValue> OwnerQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int n = 0;
  // Only the count and the number are checked here. An unknown second word is caught at the end,
  // so for an owner that does not exist the script hears about the owner, not about the word.
  if (a.size() != 2 || !Int(a[0], n)) {
    error = "usage: owner N state|speed|x|z";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // No spawner, a number outside both pools and an object without a Charecter_Handle all leave
  // owner null and end in the same message.
  GameObject* o =
      shop->spawner ? PoolAt(shop->spawner->CharecterClone, shop->spawner->CharecterVIpClone, n) : nullptr;
  const Charecter_Handle* owner = o ? o->GetComponent<Charecter_Handle>() : nullptr;
  if (!owner) {
    error = "no owner " + a[0];
    return std::nullopt;
  }
  if (a[1] == "state") {
    // Indexed by the value of charecterState, so the names must stay in the enum's order, one for
    // each value.
    static const char* kStates[] = {"DogTake", "Cash_counter", "Home"};
    // Tested before the state because charecterState still holds some value while the object is
    // switched off. The std::string wrapper matters: a bare literal would convert to bool ahead of
    // std::string and the answer would be 1.
    if (!o->activeInHierarchy()) return ScenarioValue::Of(std::string("inactive"));
    return ScenarioValue::Of(std::string(kStates[static_cast<int>(owner->charecterState)]));
  }
  // Speed and position are answered for inactive owners too; a script that needs one in play has
  // to check state as well. An owner without an agent has speed 0.
  if (a[1] == "speed")
    return ScenarioValue::Of(static_cast<double>(owner->Agent ? owner->Agent->speed : 0.0f));
  if (a[1] == "x") return ScenarioValue::Of(static_cast<double>(o->transform().Position().x));
  if (a[1] == "z") return ScenarioValue::Of(static_cast<double>(o->transform().Position().z));
  error = "usage: owner N state|speed|x|z";
  return std::nullopt;
}

// pet N kind|vip|need|state: a pet of the pool; state is none, First, Set, Food, AfterFood, Parent
// or inactive.
std::optional<ScenarioValue> PetQuery(ScenarioRunner& runner, const ScenarioArgs& a, std::string& error) {
  int n = 0;
  if (a.size() != 2 || !Int(a[0], n)) {
    error = "usage: pet N kind|vip|need|state";
    return std::nullopt;
  }
  Shop* shop = ShopOf(runner, error);
  if (!shop) return std::nullopt;
  // Numbered like the owners, but over the pet pools, so pet 3 and owner 3 are linked by nothing
  // in this lookup.
  GameObject* o =
      shop->spawner ? PoolAt(shop->spawner->Puppy_Clone, shop->spawner->PuppyVIP_Clone, n) : nullptr;
  const Dog_Handle* pet = o ? o->GetComponent<Dog_Handle>() : nullptr;
  if (!pet) {
    error = "no pet " + a[0];
    return std::nullopt;
  }
  if (a[1] == "kind") return ScenarioValue::Of(std::string(pet->PetType == Pet_Type::cat ? "cat" : "dog"));
  // Read from the pet's own Dog_Type and not from the pool its number falls in.
  if (a[1] == "vip") return ScenarioValue::Of(pet->Dog_Type == DogType::Vip);
  // The raw DogFood_Id, given whatever step the pet is at and even when it is inactive.
  if (a[1] == "need") return ScenarioValue::Of(static_cast<double>(pet->DogFood_Id));
  if (a[1] == "state") {
    // Indexed by the value of Dogstats, so none is 0, First is 1 and Parent is 5. A step added to
    // the enum needs its name at the same place here.
    static const char* kSteps[] = {"none", "First", "Set", "Food", "AfterFood", "Parent"};
    if (!o->activeInHierarchy()) return ScenarioValue::Of(std::string("inactive"));
    return ScenarioValue::Of(std::string(kSteps[static_cast<int>(pet->Dogstats)]));
  }
  error = "usage: pet N kind|vip|need|state";
  return std::nullopt;
}

// Each row repeats in args and help the words its function compares by hand, and nothing ties the
// two together. Renaming or adding a word in a function means changing its row, and the usage text
// in the function, as well.
const ScenarioQueryEntry kQueries[] = {
    {"reception", "MAP waiting", "expect reception 1 waiting >= 1",
     "pets waiting at the map's reception to be taken", ReceptionQuery},
    {"checkout", "queue|notes|value", "expect checkout queue == 0",
     "owners queueing at the till, notes on its table and what they are worth", CheckoutQuery},
    {"pile", "N coins|notes|vip", "expect pile 1 notes == 0",
     "the N-th money pile of the pool: coins and notes still lying there, whether VIP gold", PileQuery},
    {"owner", "N state|speed|x|z", "expect owner 1 state == inactive",
     "the N-th owner of the pool (normal ones first): DogTake, Cash_counter, Home or inactive; walking "
     "speed; where",
     OwnerQuery},
    {"pet", "N kind|vip|need|state", "expect pet 1 kind == dog",
     "the N-th pet of the pool (normal ones first): dog or cat, VIP, the item it needs, its step (none First "
     "Set Food AfterFood Parent) or inactive",
     PetQuery},
};

}  // namespace

// This group only inspects, so its command span is empty. The query span takes its length from the
// array, and it stays valid because kQueries lives as long as the program.
const ScenarioGroup kCustomersGroup = {"customers", {}, kQueries};

}  // namespace scenario_game
