// The player's carry stack and its station triggers. Where the carried things sit, and how the item
// column sways, is CarryStackLayout's, shared with the assistants.
#include "game/player/PlayerData.h"
#include "game/core/GameCalls.h"

#include <limits>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/model/ParticleBurst.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/expansion/Workerupdate.h"
#include "game/objects/Charecter_Money.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/Dustbin.h"
#include "game/objects/Object_Disable.h"
#include "game/player/Player_Movment.h"

// Both hooks start empty. Until Install_DogPlace fills them, Serch_PetType finds nothing and
// Remove_Dog_Stack just deactivates the dropped pets.
PlayerData::PetHooks PlayerData::Pets;

namespace {

// The map is built on the first call, so a registration made during static initialisation works in
// whatever order the files start up. The transparent comparator lets find take a string_view
// without building a string.
std::map<std::string, PlayerData::StationHandler, std::less<>>& Registry() {
  static std::map<std::string, PlayerData::StationHandler, std::less<>> handlers;
  return handlers;
}

}  // namespace

// Assigns the whole handler, so a hook left empty in the new one also drops the earlier hook for
// that tag.
void PlayerData::RegisterStation(std::string tag, StationHandler handler) {
  Registry()[std::move(tag)] = std::move(handler);
}

void PlayerData::UnregisterStation(std::string_view tag) {
  auto& r = Registry();
  if (auto it = r.find(tag); it != r.end()) r.erase(it);
}

// The pointer aims into the registry's map: it stays good while other tags come and go, but not
// after this tag is unregistered.
const PlayerData::StationHandler* PlayerData::HandlerFor(std::string_view tag) const {
  auto& r = Registry();
  auto it = r.find(tag);
  return it == r.end() ? nullptr : &it->second;
}

GameData& PlayerData::Record() {
  return GameCalls::RecordOrFallback(gameData);
}

// The cast only lets this overload share the lookup above; the caller still gets a const
// reference.
const GameData& PlayerData::Record() const {
  return const_cast<PlayerData*>(this)->Record();
}

void PlayerData::Awake() {
  if (!Playermove) Playermove = gameObject().GetComponent<Player_Movment>();
}

// DogCapacity is not read from the record here. It keeps its scene value until Dog_SlotBack or
// Remove_Dog_Stack sets it.
void PlayerData::Start() {
  if (!Playermove) Playermove = gameObject().GetComponent<Player_Movment>();
  Money = Record().Money;
  Capacity = Record().Capacity;
  Player_Infinity = false;
}

// Null when the mover or its dish is missing; Take_Item then refuses the item before any slot or
// list has changed.
Transform* PlayerData::ItemRoot() const {
  return Playermove && Playermove->Player_Dish ? &Playermove->Player_Dish->transform() : nullptr;
}

Transform* PlayerData::DogRoot() const {
  return Playermove && Playermove->Temp_Dish ? &Playermove->Temp_Dish->transform() : nullptr;
}

bool PlayerData::IsMoving() const {
  return Playermove && Playermove->Is_moving;
}

// Stack ---------------------------------------------------------------------------------------------

void PlayerData::Take_Item(GameObject& Item) {
  if (Capacity <= 0) return;
  Transform* root = ItemRoot();
  if (!root) {
    Log::Warning("PlayerData: no item root to stack on");
    return;
  }
  if (GameManager::Instance) GameManager::Instance->Vibration(1);

  // The hop has to come before push_back, because it measures the landing height from the column's
  // current top, which must not be the new item itself.
  CarryStackLayout::HopOnItem(Item, *root, Item_list);
  Item_list.push_back(&Item);
  GameCalls::TutorialStep(DemoEvent::ItemTaken, gameData);
  Sound_play(1);
  // During infinity the slot count stands still, so the check at the top keeps passing however
  // many items are taken.
  if (!Player_Infinity) Capacity -= 1;
}

void PlayerData::Take_Dog(GameObject& Dog) {
  if (DogCapacity <= 0) return;
  Transform* root = DogRoot();
  if (!root) {
    Log::Warning("PlayerData: no pet root to stack on");
    return;
  }
  Transform& t = Dog.transform();
  // Keeping the world place makes the hop start from where the pet stands instead of jumping to
  // the dish first.
  t.SetParent(root, true);
  t.SetLocalEulerAngles({0, 90, 0});
  if (!Dog_List.empty()) {
    GameObject* dog = &Dog;
    // The pet joins the column only once it has landed on top.
    Tween::LocalMove(t, {0, CarryStackLayout::NextPetHeight(Dog_List, Dog), 0}, kTakeSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([this, dog] { Dog_List.push_back(dog); });
  } else {
    // The first pet needs no height from the column: it lands on the root's floor and joins the
    // list at once.
    Tween::LocalMove(t, Vector3::Zero(), kTakeSeconds).SetEase(Ease::Linear);
    Dog_List.push_back(&Dog);
  }
  Sound_play(1);
  // The slot is used up at once, although a pet hopping onto others joins Dog_List only on
  // landing. For kTakeSeconds the counter is therefore one step ahead of the list.
  DogCapacity -= 1;
}

void PlayerData::Remove_Stack() {
  const int max = Record().Capacity;
  while (!Item_list.empty()) {
    GameObject* item = Item_list.back();
    if (auto* d = item->GetComponent<Object_Disable>())
      d->ObjectDisable();
    else
      item->SetActive(false);
    Item_list.pop_back();
    if (Capacity <= max) Capacity += 1;
  }
  // This settles the count whatever the loop added, and also resets it when the column was already
  // empty.
  Capacity = max;
}

void PlayerData::Remove_Dog_Stack() {
  const int max = Record().DogCapacity;
  while (!Dog_List.empty()) {
    GameObject* dog = Dog_List.back();
    // Detached before it is hidden, so the pet does not stay a child of the dish and turn with the
    // player.
    dog->transform().SetParent(nullptr, true);
    if (Pets.Dog_Disable)
      Pets.Dog_Disable(*dog);
    else
      dog->SetActive(false);
    Dog_List.pop_back();
    if (DogCapacity <= max) DogCapacity += 1;
  }
  DogCapacity = max;
}

// Walks from the top down, so with Food_Ids 2, 5, 2 from the bottom, asking for 2 returns the
// third item. Items without an Object_Disable are passed over.
GameObject* PlayerData::Serch_FoodItem(int M) const {
  for (auto it = Item_list.rbegin(); it != Item_list.rend(); ++it) {
    const auto* d = (*it)->GetComponent<Object_Disable>();
    if (d && d->Food_Id == M) return *it;
  }
  return nullptr;
}

GameObject* PlayerData::Serch_PetType(int M) const {
  if (!Pets.Pet_ID) return nullptr;
  for (auto it = Dog_List.rbegin(); it != Dog_List.rend(); ++it)
    if (Pets.Pet_ID(**it) == M) return *it;
  return nullptr;
}

// Closes the gap that a given item leaves, since the match may come from the middle of the column.
// Call it once the item is out of Item_list.
void PlayerData::Short_Food_Item() {
  CarryStackLayout::RelayItems(Item_list, CarryStackLayout::Tilt::World);
}

void PlayerData::Short_DogList() {
  CarryStackLayout::RelayPets(Dog_List);
}

// Call it after the item has left Item_list, or the empty check misses the last delivery. With a
// maximum of 7 and four items carried, giving one takes Capacity from 3 to 4; giving the last one
// sets it to 7.
void PlayerData::Item_SlotBack() {
  const int max = Record().Capacity;
  // A record may hold the top of an int: the slot count stops there rather than wrapping.
  if (Capacity <= max && Capacity < std::numeric_limits<int>::max()) Capacity += 1;
  if (Item_list.empty()) Capacity = max;
}

void PlayerData::Dog_SlotBack() {
  const int max = Record().DogCapacity;
  if (DogCapacity <= max && DogCapacity < std::numeric_limits<int>::max()) DogCapacity += 1;
  if (Dog_List.empty()) DogCapacity = max;
}

// The extra 2 lifts a full stack from 0 to 2, so Take_Item's check passes again; from then on the
// flag keeps the count from falling.
void PlayerData::Infiity_Call() {
  Player_Infinity = true;
  Capacity += 2;
}

// Decides how many slots remain once taking costs slots again. An empty column gets the record's
// full count. With 12 items and Capacity 2, 11 > 2 closes the stack at 0; with 3 items and
// Capacity 6, 2 > 6 fails and the 6 stay.
void PlayerData::After_Infinity() {
  Player_Infinity = false;
  const int n = static_cast<int>(Item_list.size());
  if (n == 0)
    Capacity = Record().Capacity;
  else if (n - 1 > Capacity)
    Capacity = 0;
}

// Sounds --------------------------------------------------------------------------------------------

void PlayerData::Sound_play(int A) {
  // The setting is read on every call, so switching sound on or off takes effect with the next
  // clip.
  if (PlayerPrefs::GetInt(PrefKeys::Sound) != 1) return;
  const AudioClip* clip = nullptr;
  switch (A) {
    case 1:
      clip = Item_collectSound;
      break;
    case 2:
      clip = Item_GiveSound;
      break;
    case 3:
      clip = money_Sound;
      break;
    default:
      return;
  }
  if (player_Item && clip) player_Item->PlayOneShot(*clip);
}

void PlayerData::Run_Sound(int M) {
  if (PlayerPrefs::GetInt(PrefKeys::Sound) != 1) return;
  const AudioClip* clip = M == 1 ? Right_clip : (M == 2 ? Left_clip : nullptr);
  if (Player_Sound && clip) Player_Sound->PlayOneShot(*clip);
}

void PlayerData::Hover_Sound(int /*M*/) {}

// Frame ---------------------------------------------------------------------------------------------

void PlayerData::Update() {
  Sway();
}

// The wave is rebuilt from the public fields each frame, so a changed field shows at once. Is_Left
// follows the stick's horizontal side, written by Player_Movment::Update.
void PlayerData::Sway() {
  const CarryStackLayout::SwayWave wave{amplitude, frequency, movementSpeed, Is_Left};
  CarryStackLayout::Sway(Item_list, wave, IsMoving(), Time::time());
}

// Take_Item lists an item before its hop ends, so while the player walks this also switches off
// the trail of an item still in the air.
void PlayerData::LateUpdate() {
  if (IsMoving() && !Item_list.empty())
    for (GameObject* item : Item_list) CarryStackLayout::HideTrail(*item);
}

// Station triggers ------------------------------------------------------------------------------------

void PlayerData::OnTriggerEnter(Collider& other) {
  GameObject& obj = other.gameObject();
  const std::string& tag = obj.tag();
  if (tag == "Counter") {
    Is_MoneyMove = true;
  } else if (tag == "Dustbin") {
    Is_MoneyMove = true;
    auto* bin = obj.GetComponent<Dustbin>();
    if (bin && bin->Move_Point && !Item_list.empty()) {
      // The collider stays off for the whole dump so that stepping out and in again cannot start a
      // second MoveDustbin on the same column. The routine switches it back on at its end.
      if (Collider* c = bin->BinCollider()) c->SetEnabled(false);
      Is_MoneyMove = false;
      StartRoutine(MoveDustbin(*bin->Move_Point));
    }
  } else if (tag == "Assisten") {
    if (auto* station = obj.GetComponent<Workerupdate>()) station->Scale_Do();
    // Entering while walking opens the gate; OnTriggerStay then waits for the player to stand
    // still before paying.
    if (IsMoving()) Is_MoneyMove = true;
  } else if (tag == "Money") {
    CollectPile(obj);
  } else if (const StationHandler* h = HandlerFor(tag); h && h->enter) {
    // Registered handlers come last, so an enter or stay hook registered for one of the tags
    // tested above is not reached.
    h->enter(*this, other);
  }
}

void PlayerData::OnTriggerStay(Collider& other) {
  GameObject& obj = other.gameObject();
  const std::string& tag = obj.tag();
  if (tag == "Counter") {
    // The trigger is a child object; the counter component sits on its parent.
    Transform* parent = obj.transform().Parent();
    auto* counter = parent ? parent->gameObject().GetComponent<Counter_Object>() : nullptr;
    // Until the tutorial is done, only a counter marked Is_Demo_Buy takes part.
    if (counter && Is_MoneyMove && (counter->Is_Demo_Buy || GameCalls::TutorialDone(gameData)))
      StartRoutine(counter->Give_ObjectPlayer(this));
  } else if (tag == "Dustbin") {
    // The dump starts on entering only.
  } else if (tag == "Assisten") {
    auto* station = obj.GetComponent<Workerupdate>();
    if (station && Is_MoneyMove && !IsMoving() && GameCalls::TutorialDone(gameData)) {
      if (station->Is_First) StartRoutine(station->MoneyGive(MoneyPoint, this, &Out_money));
      // Closed whether or not a payment started, so standing on starts at most one pass for each
      // opening of the gate. Is_First is armed again when the player leaves.
      Is_MoneyMove = false;
    }
  } else if (tag == "Money") {
    CollectPile(obj);
  } else if (const StationHandler* h = HandlerFor(tag); h && h->stay) {
    h->stay(*this, other);
  }
}

void PlayerData::CollectPile(GameObject& obj) {
  auto* pile = obj.GetComponent<Charecter_Money>();
  // Standing in the pile calls this repeatedly, so the IS_Call test is what passes over a pile
  // already being collected.
  if (pile && !pile->IS_Call && MoneyPoint) {
    pile->Player = this;
    StartRoutine(pile->Move_money_Player(MoneyPoint));
  }
}

void PlayerData::OnTriggerExit(Collider& other) {
  GameObject& obj = other.gameObject();
  const std::string& tag = obj.tag();
  if (tag == "Assisten") {
    if (auto* station = obj.GetComponent<Workerupdate>()) {
      station->Scale_End();
      if (station->Particle_Up) station->Particle_Up->Stop();
      // Arms the station again, so the next visit can start a payment.
      station->Is_First = true;
    }
  } else if (const StationHandler* h = HandlerFor(tag); h && h->exit) {
    h->exit(*this, other);
  }
}

// Dump and player level -----------------------------------------------------------------------------

Routine PlayerData::MoveDustbin(Transform& Pos) {
  Is_MoneyMove = false;
  Log::Debug("MoveDustbin: ", Item_list.size(), " items");
  // The bin is found through the point's parent. Without one the items still leave the stack,
  // through For_Infinity instead of Get_Item.
  Transform* binObject = Pos.Parent();
  Dustbin* bin = binObject ? binObject->gameObject().GetComponent<Dustbin>() : nullptr;
  while (!Item_list.empty()) {
    GameObject* top = Item_list.back();
    Tween::Move(top->transform(), Pos.Position(), kDumpFlySeconds).SetEase(Ease::Linear);
    // Waits exactly as long as the flight, so the item is detached and handed over at the bin's
    // point. With the second wait each item takes 0.2 + 0.1 = 0.3 s, and five items take 1.5 s.
    co_await Wait(kDumpFlySeconds);
    top->transform().SetParent(nullptr, true);
    if (bin) {
      bin->Get_Item(top->transform());
    } else if (auto* d = top->GetComponent<Object_Disable>()) {
      d->For_Infinity();
    }
    co_await Wait(kDumpHandSeconds);
    // Tested again because the list can be emptied during the waits, for instance by Remove_Stack,
    // and pop_back on an empty vector is undefined.
    if (!Item_list.empty()) Item_list.pop_back();
    Capacity += 1;
  }
  if (bin) {
    // Undoes the switch-off in OnTriggerEnter; without it the bin would not react to the next
    // visit.
    if (Collider* c = bin->BinCollider()) c->SetEnabled(true);
  }
}

void PlayerData::Player_updateBuy() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  GameData& d = Record();
  // The price is looked up under the level being bought: a player at level 0 pays the entry for 1.
  const int cost = d.PriceAt(PriceList::PlayerUpgrade_Cost, d.Player_Level + 1);
  if (gm->MoneyGet() < cost) return;
  gm->MoneyMinus(cost);
  d.Player_Level += 1;
  // Saved only after both the money and the level have changed, so a save does not hold one
  // without the other.
  if (SaveAndLoad::instance) SaveAndLoad::instance->SaveData();
  PlayerDataSet();
}

void PlayerData::PlayerDataSet() {
  float extraSpeed = 0;
  switch (Record().Player_Level) {
    case 0:
      Capacity = 7;
      break;
    case 1:
      Capacity = 8;
      extraSpeed = 2;
      break;
    case 2:
      Capacity = 9;
      extraSpeed = 3;
      break;
    case 3:
      Capacity = 10;
      extraSpeed = 3;
      break;
    default:
      // A level outside 0 to 3 leaves Capacity and Speed as they are.
      return;
  }
  if (Playermove) Playermove->Speed += extraSpeed;
}
