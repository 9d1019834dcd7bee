// A small shop for the hired assistants, on top of the customer fixture (save store, game manager,
// spawner, one reception with four points, beds on demand, the player standing aside): the
// dispatcher with its pick-up point in the reception zone and one approach point per item id, a
// bought food counter whose slots the test stocks, and assistants built hidden, as hire slots are
// before they are hired.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/assistants/AI_Player.h"
#include "game/assistants/AiHire.h"
#include "game/assistants/AiPlayerHandle.h"
#include "game/objects/Counter_Object.h"
#include "tests/game/customers/CustomerFixture.h"

namespace assistants_test {

using namespace customers_test;

/// The reception zone spans x -87.5..42.5, z -170..-130; pets wait on z = -150.
inline const Vector3 kTakePoint{-22.5f, 0, -135};
inline const Vector3 kCounterAt{-150, 0, 100};
/// Inside the counter's pick-up trigger (40 x 40 around the counter).
inline const Vector3 kCounterApproach{-150, 0, 85};
inline const Vector3 kCarrierPost{0, 0, -60};
inline const Vector3 kFeederPost{-60, 0, 60};
inline const Vector3 kBed1{100, 0, -40};
inline const Vector3 kBed2{100, 0, 40};

struct Counter {
  Counter_Object* counter = nullptr;
  std::vector<GameObject*> slots;
  int Ready() const { return counter->ReadyCount(); }
};

class AssistantRun {
 public:
  explicit AssistantRun(const std::filesystem::path& dir) : run(dir) {}

  /// The customer shop without beds (the test adds bought ones), the dispatcher and a bought food
  /// counter with `slots` hidden slots. With `reception` false no pet is called.
  void Start(bool reception = true, int slots = 6) {
    run.Start({.beds = 0, .reception = reception});
    run.core.data.OpneTable = 1;  // one counter open: every pet asks for food
    Scene& s = run.core.scene;
    {
      auto batch = s.Batch();
      GameObject& h = s.CreateObject("AiPlayerHandle");
      handle = &h.AddComponent<AiPlayerHandle>();
      handle->Dog_Take_Point = {&run.Point("Dog_Take_Point", kTakePoint)};
      handle->Dog_Take_Point_Medical = {&run.Point("Dog_Take_Point_Medical", kTakePoint)};
      Transform& approach = run.Point("TableID_Target", kCounterApproach);
      handle->TableID_Target = {&approach, &approach, &approach};
      handle->TableID_Target_Medical = handle->TableID_Target;
      BuildCounter(slots);
    }
    run.player->transform().SetPosition({250, 10, 250});
    s.Tick();
  }

  void BuildCounter(int slots) {
    Scene& s = run.core.scene;
    GameObject& root = s.CreateObject("FoodCounter");
    root.transform().SetPosition(kCounterAt);
    food.counter = &root.AddComponent<Counter_Object>();
    food.counter->Data = &run.core.data;
    food.counter->Map_No = 1;
    food.counter->ID = 1;
    food.counter->Prize = 0;
    food.counter->getType = ItemGetType::Food;
    // Slots sit under a row object: an item finds its counter on its home parent's parent.
    GameObject& row = s.CreateObject("Slots", &root.transform());
    for (int k = 0; k < slots; ++k) {
      GameObject& item = s.CreateObject("FoodItem", &row.transform());
      item.transform().SetLocalPosition({static_cast<float>(k) * 4 - 10, 12, 0});
      auto& d = item.AddComponent<Object_Disable>();
      d.Is_DogItem = true;
      d.food_Type = FoodType::Food;
      d.Food_Id = NeedCode::Food;
      d.IS_DogFood = true;  // food vanishes at the pet and goes back to its slot
      d.Local_Scale = Vector3::One() * 2.0f;
      item.SetActive(false);
      food.slots.push_back(&item);
      food.counter->Table_Object.push_back(&item);
    }
    GameObject& pickUp = s.CreateObject("PickUp", &root.transform());
    pickUp.SetTag("Counter");
    food.counter->Box_Trriget = &pickUp.AddComponent<BoxCollider>();
    food.counter->Box_Trriget->SetSize({40, 20, 40});
    food.counter->Box_Trriget->SetIsTrigger(true);
  }

  /// A hidden assistant of `kind` on map `map` with its post at `post`; shown when hired.
  AI_Player& Assistant(ItemGetType kind, int id, Vector3 post, int pets = 1, int map = 1) {
    Scene& s = run.core.scene;
    auto batch = s.Batch();
    GameObject& a = s.CreateObject("Assistant" + std::to_string(id));
    a.SetActive(false);
    a.SetTag("Ai_Player");
    a.transform().SetPosition(post + Vector3{0, 0, 20});
    a.AddComponent<Animator>("Idel");
    auto& agent = a.AddComponent<NavAgent>();
    agent.stoppingDistance = 1;
    agent.radius = 3;
    a.AddComponent<Rigidbody>();
    auto& body = a.AddComponent<CapsuleCollider>();
    body.SetIsTrigger(true);
    body.SetRadius(4);
    body.SetHeight(20);
    body.SetCenter({0, 10, 0});
    AI_Player& ai = a.AddComponent<AI_Player>();
    ai.Data = &run.core.data;
    ai.Map_No = map;
    ai.AI_Type = map == 2 ? AiType::Map2 : AiType::Map1;
    ai.getType = kind;
    ai.Ai_playerID = id;
    ai.First_Point = &run.Point(("Post" + std::to_string(id)).c_str(), post);
    ai.DogCapacity = pets;
    GameObject& dish = s.CreateObject("Dish", &a.transform());
    dish.transform().SetLocalPosition({0, 12, -6});
    ai.Dish = &dish.transform();
    GameObject& pets_root = s.CreateObject("Temp_Dish", &a.transform());
    pets_root.transform().SetLocalPosition({0, 12, 6});
    ai.Temp_Dish = &pets_root.transform();
    assistants.push_back(&ai);
    return ai;
  }

  /// Hires slot `slot` of map 1 in the record (and saves it), then shows the slot's assistant as
  /// the hire panel does.
  void Hire(int slot, AI_Player& ai) {
    *AiHire::Flag(run.core.data, 1, slot) = true;
    run.core.save->SaveData();
    AiHire::Show_Slot(run.core.data, 1, slot, &ai.gameObject());
  }

  /// Shows `n` more slots of the food counter.
  void Stock(int n) {
    for (int k = 0; k < n; ++k) food.counter->ActiveObject();
  }

  /// A pet taken from the pool and put straight on the reception point `i` as if it had walked in.
  Dog_Handle& PetAtReception(int i) {
    Dog_Handle* pet = nullptr;
    for (GameObject* o : run.spawner->Puppy_Clone)
      if (!o->activeSelf()) {
        pet = o->GetComponent<Dog_Handle>();
        break;
      }
    pet->gameObject().SetActive(true);
    if (pet->Agent) pet->Agent->SetEnabled(false);  // settled, as on arrival
    pet->Map_No = 1;
    pet->Dogstats = Dog_Stap::First;
    pet->transform().SetPosition(ReceptionPoint(i));
    run.points[static_cast<std::size_t>(i)]->Dog = &pet->gameObject();
    run.points[static_cast<std::size_t>(i)]->currentstats = Current_Stats::Full;
    return *pet;
  }

  /// The first waiting pet, laid on `bed` as a carrier would leave it and asking for its item.
  Dog_Handle& PetAskingOnBed(DogBad_Data& bed, int map = 1) {
    Dog_Handle& pet = PetAtReception(0);
    pet.Map_No = map;
    const Vector3 at = bed.transform().Position();
    pet.transform().SetPosition({at.x, 2, at.z});
    bed.current_state = CurrentState::Full;
    bed.My_Dog = &pet.gameObject();
    pet.DogBad = &bed.gameObject();
    pet.Target = &bed.transform();
    run.points[0]->Give_Dog();
    pet.StartRoutine(pet.DogNeedItem());
    return pet;
  }

  float FlatDistance(const AI_Player& ai, Vector3 to) const {
    const Vector3 at = ai.transform().Position();
    return Vector3::Distance({at.x, 0, at.z}, {to.x, 0, to.z});
  }

  Scene& scene() { return run.core.scene; }
  GameData& data() { return run.core.data; }
  template <class Pred>
  bool RunUntil(Pred pred, double seconds) {
    return run.RunUntil(pred, seconds);
  }

  CustomerRun run;
  AiPlayerHandle* handle = nullptr;
  Counter food;
  std::vector<AI_Player*> assistants;
};

}  // namespace assistants_test
