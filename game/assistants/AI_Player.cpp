// Assistant worker: walk-in, registration, the job cycle and walking. Carrying and the deliveries
// at beds and counters are in AI_Player_Carry.cpp.
#include "game/assistants/AI_Player.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/PlayerPrefs.h"
#include "game/assistants/AiPlayerHandle.h"
#include "game/core/GameCalls.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/Dog_Handle.h"
#include "game/objects/Counter_Object.h"

namespace {
/// A bed still waiting for a pet; false for anything that is not a bed.
bool BedEmpty(const GameObject* obj) {
  const DogBad_Data* bed = obj ? obj->GetComponent<DogBad_Data>() : nullptr;
  return bed && bed->current_state == CurrentState::Empty;
}

/// A pet still waiting to be served; false for anything that is not a pet.
bool PetWaiting(const GameObject* obj) {
  const Dog_Handle* pet = obj ? obj->GetComponent<Dog_Handle>() : nullptr;
  return pet && pet->Dogstats == Dog_Stap::First;
}

void Erase(std::vector<GameObject*>& list, const GameObject* obj) {
  list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

}  // namespace

GameData* AI_Player::Record() const {
  return GameCalls::Record(Data);
}

int AI_Player::RecordSpeed() const {
  const GameData* d = Record();
  if (!d) return static_cast<int>(Speed);
  return Map_No == 2 ? d->Assisten_MedicalPlayerSpeed : d->Assisten_PlayerSpeed;
}

int AI_Player::RecordCapacity() const {
  const GameData* d = Record();
  if (!d) return Capacity;
  return Map_No == 2 ? d->Assisten_MedicalPlayerCapacity : d->Assisten_PlayerCapacity;
}

std::vector<GameObject*>& AI_Player::Own_List() {
  switch (getType) {
    case ItemGetType::Food:
      return Food_Target_List;
    case ItemGetType::Milk:
      return Milk_Target_List;
    case ItemGetType::Water:
      return Water_Target_List_1;
    case ItemGetType::Dog:
      break;
  }
  return DogTargetList;
}

const std::vector<GameObject*>& AI_Player::Own_List() const {
  return const_cast<AI_Player*>(this)->Own_List();
}

bool AI_Player::IsCurrent(const char* state) const {
  return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

void AI_Player::Fire(const char* trigger, bool unlessCurrent) {
  if (!animator || (unlessCurrent && IsCurrent(trigger))) return;
  animator->SetTrigger(trigger);
}

float AI_Player::FlatDistance(const Transform& to) const {
  const Vector3 a = transform().Position();
  const Vector3 b = to.Position();
  return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// Walk-in and registration --------------------------------------------------------------------

void AI_Player::Awake() {
  if (!animator) animator = gameObject().GetComponent<Animator>();
  if (!Agent) Agent = gameObject().GetComponent<NavAgent>();
  AiPlayerHandle::Connect();
}

void AI_Player::OnEnable() {
  Water_Target_List_1.clear();
  m_homeSent = false;
  // A hidden object's routines ended: nothing waits for work any more.
  m_waitingForWork = false;
  const std::string key = PrefKeys::Ai_Player(Ai_playerID);
  if (PlayerPrefs::GetInt(key) != PrefKeys::kDone) {
    if (Agent && First_Point) Agent->SetDestination(First_Point->Position());
    Fire("WalkO", false);
    Invoke([this] { Add_To_AiHandel(); }, kWalkInSeconds);
    PlayerPrefs::SetInt(key, PrefKeys::kDone);
  } else {
    Invoke([this] { Add_To_AiHandel(); }, kRegisterSeconds);
  }
}

void AI_Player::Add_To_AiHandel() {
  if (GameManager::Instance) GameManager::Instance->Close_Ai_Cam();
  if (AiPlayerHandle::Instance)
    AiPlayerHandle::Instance->Register(*this);
  else
    Log::Warning("AI_Player '", gameObject().name(), "': no assistant dispatcher to register with");
  m_registered = true;
  Capacity = RecordCapacity();
  Invoke([this] { Worker_Manage_Work(); }, kFirstJobSeconds);
}

// Job cycle -----------------------------------------------------------------------------------

void AI_Player::Worker_Manage_Work() {
  // Work finished meanwhile by somebody whose report did not reach this list is not started: a
  // job at a bed that needs nothing would keep the assistant standing there.
  std::vector<GameObject*>& own = Own_List();
  while (!own.empty() && !(getType == ItemGetType::Dog ? BedEmpty(own.front()) : PetWaiting(own.front())))
    own.erase(own.begin());
  if (getType == ItemGetType::Dog) {
    // Food_Target_List stays empty for a pet carrier: this asks whether it holds a bed.
    if (DogTargetList.size() > Food_Target_List.size()) {
      Log::Debug("AI_Player '", gameObject().name(), "': bed job '", DogTargetList.front()->name(), "'");
      StartRoutine(Dog_Deliver(DogTargetList.front()));
    } else {
      StartRoutine(Check_Work_On());
    }
    return;
  }
  std::vector<GameObject*>& list = Own_List();
  if (!list.empty()) {
    GameObject* pet = list.front();
    const Dog_Handle* dog = pet->GetComponent<Dog_Handle>();
    const int id = dog ? dog->DogFood_Id : 0;
    Log::Debug("AI_Player '", gameObject().name(), "': item ", id, " for '", pet->name(), "'");
    StartRoutine(ItemDeliver(id, pet));
  } else {
    Log::Debug("AI_Player '", gameObject().name(), "': no work");
    StartRoutine(Check_Work_On());
  }
}

Routine AI_Player::Check_Work_On() {
  // One wait is enough: every caller would choose the same job once work arrives.
  if (m_waitingForWork) co_return;
  m_waitingForWork = true;
  co_await NextFrame();
  co_await Until([this] { return !Own_List().empty(); });
  m_waitingForWork = false;
  Worker_Manage_Work();
}

Routine AI_Player::Dog_Deliver(GameObject* Temp_Target) {
  Is_DogDeliver = true;
  Is_FoodDeliver = false;
  Show_Target = Temp_Target;
  if (Dog_List.empty()) {
    AiPlayerHandle* handle = AiPlayerHandle::Instance;
    const std::vector<Transform*>* points =
        handle ? handle->TakePoints(AI_Type == AiType::Map2 ? 2 : 1) : nullptr;
    if (points && !points->empty())
      Set_Destination(
          (*points)[static_cast<std::size_t>(scene().random().Range(0, static_cast<int>(points->size())))]);
    else
      Log::Warning("AI_Player '", gameObject().name(), "': no pick-up point at the reception");
  } else {
    Set_Destination(&Temp_Target->transform());
  }
  // A wait looks from the next frame on: the delivery that chose this job gives its slot back
  // only after choosing.
  co_await NextFrame();
  // Not a full trip whatever the beds: with fewer beds than slots the carrier would wait at the
  // reception for pets it cannot lay, and carry them about afterwards.
  co_await Until([this] { return DogCapacity == 0 || (!Dog_List.empty() && PetRoomForBeds() == 0); });
  if (Show_Target) Set_Destination(&Show_Target->transform());
}

int AI_Player::PetRoomForBeds() const {
  if (getType != ItemGetType::Dog) return 0;
  const auto beds = static_cast<int>(std::count_if(DogTargetList.begin(), DogTargetList.end(), BedEmpty));
  return std::clamp(beds - static_cast<int>(Dog_List.size()), 0, std::max(DogCapacity, 0));
}

Routine AI_Player::ItemDeliver(int Id, GameObject* Temp_Target) {
  Is_DogDeliver = false;
  Is_FoodDeliver = true;
  Show_Target = Temp_Target;
  if (Check_Item_List(Id)) {
    Set_Destination(&Temp_Target->transform());
  } else {
    AiPlayerHandle* handle = AiPlayerHandle::Instance;
    const std::vector<Transform*>* points =
        handle ? handle->TablePoints(AI_Type == AiType::Map2 ? 2 : 1) : nullptr;
    if (points && Id >= 0 && static_cast<std::size_t>(Id) < points->size() &&
        (*points)[static_cast<std::size_t>(Id)])
      Set_Destination((*points)[static_cast<std::size_t>(Id)]);
    else
      Log::Warning("AI_Player '", gameObject().name(), "': no counter point for item ", Id);
  }
  co_await NextFrame();
  // A full stack, as a rule. But a counter can run dry: holding enough for every job it has, the
  // assistant goes once no item has come for a while, or it would stand there for good. A stack
  // bigger than the counter's row would stand there every trip, since one row can never fill
  // it: that one goes as soon as the row has nothing ready.
  std::size_t held = ItemList.size();
  float lastItemAt = scene().time();
  co_await Until([this, &held, &lastItemAt] {
    if (Capacity == 0) return true;
    if (ItemList.size() != held) {
      held = ItemList.size();
      lastItemAt = scene().time();
    }
    if (ItemList.empty() || ItemList.size() < Own_List().size()) return false;
    if (const Counter_Object* counter = CounterHere()) {
      const std::size_t stack = ItemList.size() + static_cast<std::size_t>(Capacity);
      if (counter->ReadyCount() == 0 && stack > counter->Table_Object.size()) return true;
    }
    return scene().time() - lastItemAt >= kDryCounterSeconds;
  });
  co_await Until([this, Id] { return Check_Item_List(Id); });
  if (Show_Target) Set_Destination(&Show_Target->transform());
}

void AI_Player::Set_Destination(Transform* TempTarget) {
  if (!TempTarget) return;
  Target = TempTarget;
  if (!Agent || !Agent->SetDestination(TempTarget->Position())) {
    Log::Warning("AI_Player '", gameObject().name(), "': cannot walk to '", TempTarget->gameObject().name(),
                 "'");
    return;
  }
  Agent->speed = Speed;
  Agent->isStopped = false;
  m_homeSent = false;
  Fire("WalkO");
  Ai_move = true;
}

void AI_Player::Change_Task() {
  if (Is_DogDeliver && getType == ItemGetType::Dog) {
    if (!DogTargetList.empty() && !BedEmpty(DogTargetList.front()))
      DogTargetList.erase(DogTargetList.begin());
  } else if (Is_FoodDeliver && getType != ItemGetType::Dog) {
    std::vector<GameObject*>& list = Own_List();
    if (!list.empty() && !PetWaiting(list.front())) {
      if (getType == ItemGetType::Water)
        Log::Debug("AI_Player '", gameObject().name(), "': water pet served");
      list.erase(list.begin());
    }
  } else {
    return;
  }
  Worker_Manage_Work();
}

void AI_Player::Ai_SearchTarget() {
  if (Show_Target) Search_Target(Show_Target);
}

void AI_Player::Search_Target(GameObject* Temp_T) {
  if (!Temp_T) return;
  Log::Debug("寻找目标：", Temp_T->name());
  const bool bedTaken = Temp_T->GetComponent<DogBad_Data>() && !BedEmpty(Temp_T);
  const bool petServed = Temp_T->GetComponent<Dog_Handle>() && !PetWaiting(Temp_T);
  if (bedTaken || petServed) Change_Task();
}

void AI_Player::List_Check(GameObject* Remove_obj) {
  if (!Remove_obj) return;
  if (getType == ItemGetType::Dog) {
    if (Remove_obj->GetComponent<DogBad_Data>()) Erase(DogTargetList, Remove_obj);
  } else if (Remove_obj->GetComponent<Dog_Handle>()) {
    Erase(Own_List(), Remove_obj);
  }
}

// Every frame ---------------------------------------------------------------------------------

void AI_Player::Update() {
  if (Target && Ai_move) {
    if (!Target->gameObject().activeInHierarchy()) {
      // The walk is over: its destination left the scene (a pet gone home, say).
      Ai_move = false;
      Change_Task();
    } else {
      Fire(Dog_List.empty() ? "WalkN" : "WalkO");
      if (FlatDistance(*Target) <= Distance + kArriveSlack) {
        Ai_move = false;
        Fire(Dog_List.empty() ? "Idel" : "Hover_O");
      }
    }
  }
  const int speed = RecordSpeed();
  if (static_cast<float>(speed) != Speed) Speed = static_cast<float>(speed);
  if (Own_List().empty()) Idle();
}

void AI_Player::Idle() {
  if (getType != ItemGetType::Dog) Log::Debug("AI_Player '", gameObject().name(), "': idle");
  // Without work the walk to the old target is abandoned: the assistant heads home instead.
  Ai_move = false;
  if (!First_Point) return;
  if (Agent && !m_homeSent) {
    m_homeSent = Agent->SetDestination(First_Point->Position());
    Agent->speed = Speed;
    Agent->isStopped = false;
  }
  if (FlatDistance(*First_Point) <= kPostReach)
    Fire("Idel");
  else
    Fire("WalkN");
}
