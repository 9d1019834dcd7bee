// Assistant dispatcher. A pass sees consistent lists: nothing in it waits, and an assistant that
// changes its task meanwhile only starts routines and edits its own lists.
#include "game/assistants/AiPlayerHandle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/assistants/AI_Player.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/expansion/UiManager.h"

AiPlayerHandle* AiPlayerHandle::Instance = nullptr;

namespace {
template <class T>
bool Holds(const std::vector<T*>& list, const T* obj) {
  return std::find(list.begin(), list.end(), obj) != list.end();
}

// Takes out every occurrence of the object and does nothing when it is absent, so callers need not
// check first.
template <class T>
void Erase(std::vector<T*>& list, const T* obj) {
  list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

// A null pet, or one without a Dog_Handle, counts as not waiting, so the map 2 check in
// Need_Assign drops it too.
bool Waiting(const GameObject* pet) {
  const Dog_Handle* dog = pet ? pet->GetComponent<Dog_Handle>() : nullptr;
  return dog && dog->Dogstats == Dog_Stap::First;
}

AI_Player* AssistantOf(GameObject& obj) {
  return obj.GetComponentInParent<AI_Player>();
}
}  // namespace

AiPlayerHandle::~AiPlayerHandle() {
  // Only the current instance clears the pointer: if a second dispatcher has woken since,
  // destroying the older one leaves the newer in place.
  if (Instance == this) Instance = nullptr;
}

void AiPlayerHandle::Awake() {
  Instance = this;
  Connect();
}

void AiPlayerHandle::Start() {
  StartRoutine(Newworker());
  StartRoutine(Newworker_Medical());
}

// The hooks capture nothing and look up Instance on each call, so those that feed the lists do
// nothing once the dispatcher is gone, instead of reaching a destroyed object.
void AiPlayerHandle::Connect() {
  CustomerHooks& hooks = CustomerHooks::Get();
  hooks.Add_Dog = [](GameObject& dog, int map) {
    if (Instance) Instance->Add_Dog(dog, map);
  };
  hooks.Add_Dog_Water = [](GameObject& dog, int map) {
    if (Instance) Instance->Add_Dog_Water(dog, map);
  };
  hooks.Add_Dog_Milk = [](GameObject& dog, int map) {
    if (Instance) Instance->Add_Dog_Milk(dog, map);
  };
  hooks.Remove_Dog = [](GameObject& dog, int map) {
    if (Instance) Instance->Remove_Dog(dog, map);
  };
  hooks.Remove_Bad = [](GameObject& bed, int map) {
    if (Instance) Instance->Remove_Bad(bed, map);
  };
  hooks.Ai_Target_Set = [](GameObject& obj) {
    if (Instance) Instance->Ai_Target_Set(obj);
  };
  hooks.Add_Empty_Bad = [](GameObject& bed, int map) {
    if (Instance) Instance->Add_Empty_Bad(bed, map);
  };
  hooks.Ai_DogCapacity = [](GameObject& assistant) {
    // A feeder keeps its scene pet count but carries no pets: it has no pet slot to offer. A
    // carrier offers only the slots it has beds for.
    const AI_Player* ai = AssistantOf(assistant);
    return ai ? ai->PetRoomForBeds() : 0;
  };
  hooks.Ai_move = [](GameObject& assistant) {
    const AI_Player* ai = AssistantOf(assistant);
    return ai && ai->Ai_move;
  };
  hooks.Ai_Take_Dog = [](GameObject& assistant, GameObject& dog) {
    if (AI_Player* ai = AssistantOf(assistant)) ai->Take_Dog(dog);
  };
}

// Lists by map ---------------------------------------------------------------------------------

std::vector<AI_Player*>* AiPlayerHandle::Assistants(int map) {
  return map == 1 ? &Ai_player : map == 2 ? &Ai_player_Medical : nullptr;
}

std::vector<GameObject*>* AiPlayerHandle::EmptyBeds(int map) {
  return map == 1 ? &Ai_Empty_Bad : map == 2 ? &Ai_Empty_Bad_Medical : nullptr;
}

// Returns nullptr for kind Dog as well as for an unknown map: carriers get their work from the
// empty beds, not from a queue of needs.
std::vector<GameObject*>* AiPlayerHandle::Needs(int map, ItemGetType kind) {
  if (map != 1 && map != 2) return nullptr;
  const bool one = map == 1;
  switch (kind) {
    case ItemGetType::Food:
      return one ? &FoodDog : &FoodDog_Medical;
    case ItemGetType::Milk:
      return one ? &FoodDog_Milk : &FoodDog_Medical_Milk;
    case ItemGetType::Water:
      return one ? &FoodDog_Water : &FoodDog_Medical_Water;
    case ItemGetType::Dog:
      break;
  }
  return nullptr;
}

const std::vector<Transform*>* AiPlayerHandle::TablePoints(int map) {
  return map == 1 ? &TableID_Target : map == 2 ? &TableID_Target_Medical : nullptr;
}

const std::vector<Transform*>* AiPlayerHandle::TakePoints(int map) {
  return map == 1 ? &Dog_Take_Point : map == 2 ? &Dog_Take_Point_Medical : nullptr;
}

void AiPlayerHandle::Register(AI_Player& assistant) {
  // Anything but Map2 counts as map 1, so the list is never nullptr here. Registering twice must
  // not add a second entry, or the assistant would get two turns in one pass.
  std::vector<AI_Player*>* list = Assistants(assistant.AI_Type == AiType::Map2 ? 2 : 1);
  if (!Holds(*list, &assistant)) list->push_back(&assistant);
}

// Dispatch -------------------------------------------------------------------------------------

Routine AiPlayerHandle::Newworker() {
  return Loop(1);
}
Routine AiPlayerHandle::Newworker_Medical() {
  return Loop(2);
}

Routine AiPlayerHandle::Loop(int map) {
  // The references live as long as the routine and are taken without a null check, so map must be
  // 1 or 2.
  std::vector<AI_Player*>& assistants = *Assistants(map);
  std::vector<GameObject*>& beds = *EmptyBeds(map);
  std::vector<GameObject*>& food = *Needs(map, ItemGetType::Food);
  std::vector<GameObject*>& milk = *Needs(map, ItemGetType::Milk);
  std::vector<GameObject*>& water = *Needs(map, ItemGetType::Water);
  // Map 2 looks at water before milk; map 1 the other way round.
  const ItemGetType second = map == 1 ? ItemGetType::Milk : ItemGetType::Water;
  const ItemGetType third = map == 1 ? ItemGetType::Water : ItemGetType::Milk;
  const bool checkStep = map == 2;
  const ItemGetType needs[] = {ItemGetType::Food, second, third};
  for (;;) {
    // Every way round the loop passes this wait. Without it, work that no assistant can take yet
    // would make the loop spin without ever giving the frame back.
    co_await NextFrame();
    co_await Until([&assistants] { return !assistants.empty(); });
    // In this mode a pass serves only the first kind that has work. A bed no carrier can take
    // therefore holds back all the feeders until it leaves the queue.
    if (Feeders_Wait_For_Beds) {
      if (!beds.empty()) {
        Bed_Assign(map);
      } else if (!food.empty()) {
        Need_Assign(map, ItemGetType::Food, checkStep);
      } else if (!(map == 1 ? milk : water).empty()) {
        Need_Assign(map, second, checkStep);
      } else if (!(map == 1 ? water : milk).empty()) {
        Need_Assign(map, third, checkStep);
      } else {
        co_await Wait(map == 1 ? kIdleMap1 : kIdleMap2);
      }
      continue;
    }
    // Work of one kind waits only for assistants of that kind: a bed no carrier can take yet (or a
    // map without one) must not keep the feeders standing while pets ask, nor food the milk
    // feeder. The kinds are still looked at in the same order.
    const bool anyWork = !beds.empty() || !food.empty() || !milk.empty() || !water.empty();
    if (!anyWork) {
      // A need that arrives during this wait is not held up, because Add_Need hands out work
      // itself; a newly emptied bed stays queued until the loop runs again.
      co_await Wait(map == 1 ? kIdleMap1 : kIdleMap2);
      continue;
    }
    if (!beds.empty()) Bed_Assign(map);
    for (ItemGetType kind : needs)
      if (!Needs(map, kind)->empty()) Need_Assign(map, kind, checkStep);
  }
}

// Offers the front bed to one carrier after another, at most one bed each per pass. With two free
// carriers and three beds, the first two beds go out and the third waits for the next pass.
void AiPlayerHandle::Bed_Assign(int map) {
  std::vector<GameObject*>& beds = *EmptyBeds(map);
  for (AI_Player* ai : *Assistants(map)) {
    if (beds.empty()) break;
    if (ai->getType != ItemGetType::Dog) continue;
    GameObject* bed = beds.front();
    if (Holds(ai->DogTargetList, bed)) {
      beds.erase(beds.begin());
    } else if (ai->DogTargetList.size() <= kMostHeld) {
      ai->DogTargetList.push_back(bed);
      beds.erase(beds.begin());
    }
  }
}

void AiPlayerHandle::Need_Assign(int map, ItemGetType kind, bool checkStep) {
  std::vector<GameObject*>& queue = *Needs(map, kind);
  for (AI_Player* ai : *Assistants(map)) {
    if (queue.empty()) break;
    if (ai->getType != kind || ai->Own_List().size() > kMostHeld) continue;
    GameObject* pet = queue.front();
    // On map 2 a pet served before it reached the head is dropped here.
    if (!checkStep || Waiting(pet)) ai->Own_List().push_back(pet);
    // The head leaves the queue whether it was handed over or dropped. A dropped pet uses up this
    // assistant's turn, and the next pet goes to the next assistant of the kind or waits for a
    // later pass.
    queue.erase(queue.begin());
  }
}

void AiPlayerHandle::Add_Need(GameObject& Dog, int Map_No, ItemGetType kind) {
  std::vector<GameObject*>* queue = Needs(Map_No, kind);
  if (!queue || Holds(*queue, &Dog)) return;
  queue->push_back(&Dog);
  // Hands out work at once instead of waiting for the loop. The head goes first, which need not be
  // the pet just added: with A and B queued, C added and one feeder free, A is handed over and B
  // and C stay.
  Need_Assign(Map_No, kind, false);
}

void AiPlayerHandle::Add_Dog(GameObject& Dog, int Map_No) {
  Add_Need(Dog, Map_No, ItemGetType::Food);
}
void AiPlayerHandle::Add_Dog_Milk(GameObject& Dog, int Map_No) {
  Add_Need(Dog, Map_No, ItemGetType::Milk);
}
void AiPlayerHandle::Add_Dog_Water(GameObject& Dog, int Map_No) {
  Add_Need(Dog, Map_No, ItemGetType::Water);
}

void AiPlayerHandle::Add_Empty_Bad(GameObject& bed, int map) {
  std::vector<GameObject*>* beds = EmptyBeds(map);
  if (beds && !Holds(*beds, &bed)) beds->push_back(&bed);
}

// Clears only the queue of beds not yet handed out; beds already on an assistant's list stay
// there.
void AiPlayerHandle::Forget_Bad(GameObject& bed, int map) {
  if (std::vector<GameObject*>* beds = EmptyBeds(map)) Erase(*beds, &bed);
}

// Work done ------------------------------------------------------------------------------------

void AiPlayerHandle::Remove_Dog(GameObject& Dog, int Map_No) {
  std::vector<AI_Player*>* assistants = Assistants(Map_No);
  if (!assistants) return;
  // Works on a copy, so the loop stays valid even if the registered list changes while assistants
  // choose new tasks.
  const std::vector<AI_Player*> each = *assistants;
  for (AI_Player* ai : each) {
    if (ai->Show_Target == &Dog || Holds(ai->Food_Target_List, &Dog) ||
        Holds(ai->Water_Target_List_1, &Dog) || Holds(ai->Milk_Target_List, &Dog))
      ai->Change_Task();
  }
}

void AiPlayerHandle::Remove_Bad(GameObject& Bad, int MapNo) {
  std::vector<AI_Player*>* assistants = Assistants(MapNo);
  if (!assistants) return;
  const std::vector<AI_Player*> each = *assistants;
  for (AI_Player* ai : each) {
    // An assistant heading for this bed must choose a new job, while the others just lose the
    // entry and carry on with what they are doing.
    if (ai->Show_Target == &Bad)
      ai->Change_Task();
    else
      Erase(ai->DogTargetList, &Bad);
  }
}

void AiPlayerHandle::Ai_Target_Set(GameObject& Obj) {
  const bool isBed = Obj.GetComponent<DogBad_Data>() != nullptr;
  const Dog_Handle* pet = Obj.GetComponent<Dog_Handle>();
  // Stays 0 when neither an override, the UI manager nor the object itself gives a map; Assistants
  // then returns nullptr and nothing is changed. Past that check the map is 1 or 2, which is why
  // the queues below are used without a null test.
  int map = 0;
  if (Current_Map)
    map = *Current_Map;
  else if (UiManager::Instance)
    map = UiManager::Instance->Current_Map;
  else if (isBed)
    map = Obj.GetComponent<DogBad_Data>()->Map_No;
  else if (pet)
    map = pet->Map_No;
  std::vector<AI_Player*>* assistants = Assistants(map);
  if (!assistants) return;

  if (isBed) {
    Erase(*EmptyBeds(map), &Obj);
  } else if (pet) {
    for (ItemGetType kind : {ItemGetType::Food, ItemGetType::Milk, ItemGetType::Water})
      Erase(*Needs(map, kind), &Obj);
  }
  const std::vector<AI_Player*> each = *assistants;
  for (AI_Player* ai : each) {
    // The current job is checked before the object is taken off the list, so a Change_Task started
    // here still sees the list as it was. The queue was cleared earlier, so a later pass cannot
    // hand out the old entry.
    ai->Ai_SearchTarget();
    ai->List_Check(&Obj);
    if (isBed && map == 2) Log::Debug("Call_Dog_Remove");
  }
}

// Called with the served job after both kinds of delivery, so Obj can be a bed as well as a pet.
// It makes the other assistants of the map give the job up.
void AiPlayerHandle::RemoveFood(GameObject& Obj, AI_Player* Call_AI, int MapNo_t) {
  std::vector<AI_Player*>* assistants = Assistants(MapNo_t);
  if (!assistants) return;
  const std::vector<AI_Player*> each = *assistants;
  for (AI_Player* ai : each) {
    // The caller is skipped because its delivery runs Change_Task itself right after this call;
    // handling it here as well could make it choose a job twice.
    if (ai == Call_AI) continue;
    ai->Ai_SearchTarget();
    ai->List_Check(&Obj);
  }
}
