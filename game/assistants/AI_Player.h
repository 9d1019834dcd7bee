// A hired assistant: walks the shop on a navigation agent and does one kind of job over and over.
// A pet carrier (kind Dog) fetches waiting pets from the reception and lays them into empty beds;
// a feeder (Food, Milk or Water) fetches items of its kind from its supply counter and gives them
// to the pets that ask for them. The dispatcher fills its target lists; it works through them.
// Not the counter assistant (Ai_Assesten), which only refills one counter.
//
// Design note: job routines are never cancelled. A new job may start while an older routine still
// waits (for a full stack, say); both then lead to the current Show_Target, so the assistant always
// heads for its newest job. Deliveries happen in the bed triggers, not in the routines.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/objects/ItemGetType.h"
#include "game/player/CarryStackLayout.h"

class Animator;
class Collider;
class Counter_Object;
class GameData;
class GameObject;
class NavAgent;
class Transform;

/// Which of the dispatcher's lists an assistant belongs to.
enum class AiType { Map1 = 0, Map2 = 1 };

class AI_Player : public Component, public AiItemTaker {
 public:
  /// A destination counts as reached within Distance + this.
  static constexpr float kArriveSlack = 5.0f;
  /// The first enable ever walks in to the post and registers this much later.
  static constexpr float kWalkInSeconds = 4.5f;
  /// Later enables register after this.
  static constexpr float kRegisterSeconds = 2.0f;
  /// After registering, the first job is chosen this much later.
  static constexpr float kFirstJobSeconds = 5.0f;
  /// At a counter that has stopped handing items, an assistant holding enough for all its jobs
  /// sets off after this long instead of waiting for a full stack (longer than a counter
  /// assistant's round trip, so a counter still being stocked fills the stack as before). A stack
  /// bigger than the counter's row does not wait at all: it sets off once the row is empty.
  static constexpr float kDryCounterSeconds = 12.0f;
  /// An idle assistant stands within this of its post.
  static constexpr float kPostReach = 1.5f;
  /// Stack moves: taking onto a stack, laying a pet, giving an item.
  static constexpr float kTakeSeconds = CarryStackLayout::kTakeSeconds;
  static constexpr float kGiveSeconds = 0.3f;
  /// A laid pet lies at this absolute height on its bed.
  static constexpr float kLayHeight = 2.0f;
  /// Lying items (milk, water): spacing, and the bottom one's height once re-stacked.
  static constexpr float kLyingSpacing = CarryStackLayout::kLyingSpacing;
  static constexpr float kFirstLyingHeight = CarryStackLayout::kFirstLyingHeight;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;
  /// 1 or 2: selects the record's speed and capacity.
  int Map_No = 1;
  AiType AI_Type = AiType::Map1;
  ItemGetType getType = ItemGetType::Dog;
  /// Names the assistant in its key "Ai_Player" + id.
  int Ai_playerID = 0;
  /// Taken from the own object when left unset.
  Animator* animator = nullptr;
  NavAgent* Agent = nullptr;
  /// The post: walked to the first time and whenever there is no work.
  Transform* First_Point = nullptr;
  /// Arrival slack (see kArriveSlack).
  float Distance = 0;
  /// Walking speed handed to the agent; follows the record's assistant speed of the map.
  float Speed = 35;
  /// Free item slots: set at registration, lowered per item taken, raised per item given.
  int Capacity = 0;
  /// Free pet slots; the scene value is the number of pets carried per trip.
  int DogCapacity = 1;
  /// The current walking destination, and whether it is still being walked to.
  Transform* Target = nullptr;
  bool Ai_move = false;
  /// The bed or pet of the current job.
  GameObject* Show_Target = nullptr;
  bool Is_DogDeliver = false;
  bool Is_FoodDeliver = false;
  /// Work from the dispatcher: beds for a pet carrier, pets for the feeder of that kind.
  std::vector<GameObject*> DogTargetList;
  std::vector<GameObject*> Food_Target_List;
  std::vector<GameObject*> Milk_Target_List;
  std::vector<GameObject*> Water_Target_List_1;

  // Carrying ------------------------------------------------------------------------------------
  /// Carried items and pets, bottom first, on their stack roots.
  std::vector<GameObject*> ItemList;
  std::vector<GameObject*> Dog_List;
  Transform* Dish = nullptr;
  Transform* Temp_Dish = nullptr;
  /// Just entered a supply counter's pick-up trigger: one loading pass may start.
  bool Is_MoneyMove = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Job cycle -----------------------------------------------------------------------------------
  /// Registration with the dispatcher; the job cycle starts 5 s later.
  void Add_To_AiHandel();
  /// Chooses and starts the next job, or waits for one.
  void Worker_Manage_Work();
  /// Waits until its list holds work, then chooses.
  Routine Check_Work_On();
  /// One pet-to-bed job: at the reception take a pet for each bed in hand (a full trip at most),
  /// then walk to the bed.
  Routine Dog_Deliver(GameObject* Temp_Target);
  /// One item-to-pet job: fill up at the counter of item `Id`, then walk to the pet.
  Routine ItemDeliver(int Id, GameObject* Temp_Target);
  void Set_Destination(Transform* TempTarget);
  /// Drops the head of its list when it is already done, then chooses again.
  void Change_Task();
  /// Change_Task when the current job's bed or pet no longer needs it.
  void Ai_SearchTarget();
  void Search_Target(GameObject* Temp_T);
  /// Takes `Remove_obj` off the list of its own kind.
  void List_Check(GameObject* Remove_obj);

  /// The target list of its own kind.
  std::vector<GameObject*>& Own_List();
  const std::vector<GameObject*>& Own_List() const;

  // Carrying and delivery -----------------------------------------------------------------------
  /// Puts a supply item on the item stack (a counter's loading pass); nothing without a free slot.
  void Take_Item(GameObject& Item) override;
  /// Puts a pet on the pet stack (the reception); only a pet carrier with a free slot takes it.
  void Take_Dog(GameObject& Dog);
  /// The first carried item from the bottom whose Food_Id is `M`, or nullptr.
  GameObject* Serch_FoodItem(int M) const;
  bool Check_Item_List(int Id) const;
  /// Lays the top pet into `Bad` (`M` is not used).
  void GiveDog_To_Bad(int M, GameObject& Bad);
  /// Gives the carried item of id `M`; it flies to `OtherObject` (the bed's item point).
  void GiveFoodToDog(int M, Transform* OtherObject);
  void Short_DogList();
  void Short_Food_Item();

  /// Pet slots the reception may fill: one per bed in hand that no carried pet is meant for yet,
  /// at most its free slots. A pet taken beyond its beds has nowhere to go and stays carried
  /// until some bed of the map frees up, which can take minutes while every pet in bed waits
  /// for its feeder.
  int PetRoomForBeds() const;

  // What a supply counter asks of it.
  bool Ai_Moving() const override;
  int FreeCapacity() const override { return Capacity; }
  ItemGetType GetType() const override { return getType; }

  /// Registered with the dispatcher.
  bool registered() const { return m_registered; }

 private:
  GameData* Record() const;
  int RecordSpeed() const;
  int RecordCapacity() const;
  void Fire(const char* trigger, bool unlessCurrent = true);
  bool IsCurrent(const char* state) const;
  /// Horizontal distance to a point: the agent walks on the floor, its targets stand at any height.
  float FlatDistance(const Transform& to) const;
  void Idle();
  void Bed_Contact(Collider& other, bool entering);

  bool m_registered = false;
  bool m_waitingForWork = false;
  /// The idle walk home has been sent (once per stretch without work).
  bool m_homeSent = false;
  /// The last tick it touched a supply counter's pick-up trigger (every physics step tells it while
  /// it stands in one; a trigger switched off or an object hidden sends no exit).
  std::int64_t m_counterTick = -2;
  /// The counter of that trigger.
  const Counter_Object* m_counter = nullptr;
  /// The counter it stands at now, or nullptr.
  const Counter_Object* CounterHere() const;
};
