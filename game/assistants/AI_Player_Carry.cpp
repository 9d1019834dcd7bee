// The assistant's hands: its item and pet stacks, loading at a supply counter's pick-up trigger
// (tag "Counter", the counter on the trigger's parent) and delivering at a bed's trigger (tag
// "DogPlace"). A bed changes state before the 0.3 s move to it ends, so a second contact during the
// move does not deliver twice.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/AiPlayerHandle.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/objects/Counter_Object.h"
#include "game/objects/Object_Disable.h"
#include "game/player/CarryStackLayout.h"

namespace {
constexpr const char* kCounterTag = "Counter";
constexpr const char* kBedTag = "DogPlace";

Counter_Object* CounterOf(Collider& trigger) {
  Transform* parent = trigger.transform().Parent();
  return parent ? parent->gameObject().GetComponent<Counter_Object>() : nullptr;
}
}  // namespace

// Stacks --------------------------------------------------------------------------------------

void AI_Player::Take_Item(GameObject& Item) {
  if (Capacity <= 0) return;
  if (!Dish) {
    Log::Warning("AI_Player '", gameObject().name(), "': no item root to stack on");
    return;
  }
  CarryStackLayout::HopOnItem(Item, *Dish, ItemList);
  ItemList.push_back(&Item);
  Capacity -= 1;
}

void AI_Player::Take_Dog(GameObject& Dog) {
  if (DogCapacity <= 0 || getType != ItemGetType::Dog) return;
  if (!Temp_Dish) {
    Log::Warning("AI_Player '", gameObject().name(), "': no pet root to stack on");
    return;
  }
  Transform& t = Dog.transform();
  t.SetParent(Temp_Dish, true);
  Tween::LocalMove(t, {0, CarryStackLayout::NextPetHeight(Dog_List, Dog), 0}, kTakeSeconds)
      .SetEase(Ease::Linear);
  if (std::find(Dog_List.begin(), Dog_List.end(), &Dog) == Dog_List.end()) Dog_List.push_back(&Dog);
  DogCapacity -= 1;
}

GameObject* AI_Player::Serch_FoodItem(int M) const {
  for (GameObject* item : ItemList) {
    const auto* d = item->GetComponent<Object_Disable>();
    if (d && d->Food_Id == M) return item;
  }
  return nullptr;
}

bool AI_Player::Check_Item_List(int Id) const {
  return Serch_FoodItem(Id) != nullptr;
}

void AI_Player::Short_DogList() {
  CarryStackLayout::RelayPets(Dog_List);
}

void AI_Player::Short_Food_Item() {
  CarryStackLayout::RelayItems(ItemList, CarryStackLayout::Tilt::Local);
}

// Deliveries ----------------------------------------------------------------------------------

void AI_Player::GiveDog_To_Bad(int /*M*/, GameObject& Bad) {
  if (Dog_List.empty()) return;
  GameObject* pet = Dog_List.back();
  DogBad_Data* bed = Bad.GetComponent<DogBad_Data>();
  if (!bed || !pet) return;
  Dog_Handle* dog = pet->GetComponent<Dog_Handle>();

  pet->transform().SetParent(nullptr, true);
  bed->current_state = CurrentState::Full;
  bed->My_Dog = pet;
  if (dog) {
    dog->Target = &Bad.transform();
    dog->DogBad = &Bad;
  }
  Dog_List.pop_back();
  // A bed freed again while this assistant still had it as its target may have been queued anew;
  // it is full now.
  if (AiPlayerHandle::Instance) AiPlayerHandle::Instance->Forget_Bad(Bad, bed->Map_No);

  pet->transform().SetEulerAngles({0, 180, 0});
  const Vector3 at = Bad.transform().Position();
  GameObject* served = Show_Target;
  Tween::Move(pet->transform(), {at.x, kLayHeight, at.z}, kGiveSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([this, dog, served] {
        // The pet's own routine: it asks for its item even if this assistant is hidden meanwhile.
        if (dog) dog->StartRoutine(dog->DogNeedItem());
        Short_DogList();
        if (served && AiPlayerHandle::Instance) AiPlayerHandle::Instance->RemoveFood(*served, this, Map_No);
        Change_Task();
        DogCapacity += 1;
      });
}

void AI_Player::GiveFoodToDog(int M, Transform* OtherObject) {
  GameObject* item = Serch_FoodItem(M);
  if (!item) return;
  const Vector3 to = OtherObject ? OtherObject->Position() : item->transform().Position();
  // The job served is the one of this moment: the pet's own report may start the next job before
  // the item lands.
  GameObject* served = Show_Target;
  Tween::Move(item->transform(), to, kGiveSeconds).SetEase(Ease::Linear).OnComplete([this, item, served] {
    item->transform().SetParent(nullptr, true);
    ItemList.erase(std::remove(ItemList.begin(), ItemList.end(), item), ItemList.end());
    if (auto* flight = item->GetComponent<Object_Disable>()) flight->Set_Object_Parent();
    Short_Food_Item();
    if (served && AiPlayerHandle::Instance) AiPlayerHandle::Instance->RemoveFood(*served, this, Map_No);
    if (Show_Target == served) Show_Target = nullptr;
    Change_Task();
    Capacity += 1;
  });
}

// Triggers ------------------------------------------------------------------------------------

const Counter_Object* AI_Player::CounterHere() const {
  if (!m_counter || scene().tick() - m_counterTick > 1 || m_counter->getType != getType) return nullptr;
  return m_counter;
}

bool AI_Player::Ai_Moving() const {
  // Outside every pick-up trigger it counts as walking for a counter, so a loading pass that still
  // holds it stops handing items across the shop.
  return Ai_move || scene().tick() - m_counterTick > 1;
}

void AI_Player::OnTriggerEnter(Collider& other) {
  GameObject& obj = other.gameObject();
  if (obj.CompareTag(kCounterTag)) {
    m_counterTick = scene().tick();
    m_counter = CounterOf(other);
    Is_MoneyMove = true;
    Ai_move = false;
  } else if (obj.CompareTag(kBedTag)) {
    Bed_Contact(other, true);
  }
}

void AI_Player::OnTriggerStay(Collider& other) {
  GameObject& obj = other.gameObject();
  if (obj.CompareTag(kCounterTag)) {
    m_counterTick = scene().tick();
    m_counter = CounterOf(other);
    Log::Debug("AI_Player '", gameObject().name(), "' at counter: Is_MoneyMove ", Is_MoneyMove, " Ai_move ",
               Ai_move);
    if (Is_MoneyMove && !Ai_move) {
      if (Counter_Object* counter = CounterOf(other))
        StartRoutine(counter->Give_ObjectAi(&transform(), this));
      Is_MoneyMove = false;
    }
  } else if (obj.CompareTag(kBedTag)) {
    Bed_Contact(other, false);
  }
}

void AI_Player::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag(kCounterTag)) Is_MoneyMove = false;
}

void AI_Player::Bed_Contact(Collider& other, bool entering) {
  if (!Show_Target) return;
  DogBad_Data* bed = other.gameObject().GetComponent<DogBad_Data>();
  if (!bed) return;
  // Pooled pets share their template's name, so a job is matched by its object, not its name.
  if (bed->current_state == CurrentState::Empty) {
    if (&bed->gameObject() != Show_Target) return;
    if (!entering || (!Dog_List.empty() && !Ai_move)) GiveDog_To_Bad(0, bed->gameObject());
  } else if (bed->current_state == CurrentState::Food) {
    if (ItemList.empty() || !Check_Item_List(bed->Dog_ReqItemNo) || bed->My_Dog != Show_Target) return;
    GiveFoodToDog(bed->Dog_ReqItemNo, bed->Food_Item);
    bed->After_FoodGet();
  }
}
