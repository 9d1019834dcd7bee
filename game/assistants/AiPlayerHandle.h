// The scene's assistant dispatcher. Per map it queues the shop's open work (empty bought beds
// waiting for a pet; pets in bed asking for food, milk or water) and hands each piece to one
// registered assistant by appending it to that assistant's target list; the assistants then work
// through their lists on their own. Nothing here is saved: beds and pets queue themselves again
// after a restart.
//
// Design note: one dispatch loop per map looks at the kinds of work in a fixed order each pass,
// beds before food before the other needs, and offers each queue only to the assistants of its
// kind, so work that nobody can take yet holds back no one else. An assistant holds at most three
// pieces of work of its kind (a list is appended to only while it holds at most two).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/objects/ItemGetType.h"

class AI_Player;
class GameObject;
class Transform;

class AiPlayerHandle : public Component {
 public:
  /// The one dispatcher of the scene, set when it is created; nullptr while there is none.
  static AiPlayerHandle* Instance;

  /// Seconds a pass sleeps when every queue of its map is empty.
  static constexpr float kIdleMap1 = 1.0f;
  static constexpr float kIdleMap2 = 2.0f;
  /// A target list is appended to only while it holds at most this many entries.
  static constexpr std::size_t kMostHeld = 2;

  // Map 1 ---------------------------------------------------------------------------------------
  /// Empty bought beds waiting for a pet (bed objects), in arrival order.
  std::vector<GameObject*> Ai_Empty_Bad;
  /// Pets asking for food, milk, water.
  std::vector<GameObject*> FoodDog;
  std::vector<GameObject*> FoodDog_Milk;
  std::vector<GameObject*> FoodDog_Water;
  /// Registered assistants, in registration order.
  std::vector<AI_Player*> Ai_player;
  /// Scene-set: the approach point of the supply counter per item id (0 food, 1 water, 2 milk).
  std::vector<Transform*> TableID_Target;
  /// Scene-set: points at the reception where a pet carrier picks pets up.
  std::vector<Transform*> Dog_Take_Point;

  // Map 2 ---------------------------------------------------------------------------------------
  std::vector<GameObject*> Ai_Empty_Bad_Medical;
  std::vector<GameObject*> FoodDog_Medical;
  std::vector<GameObject*> FoodDog_Medical_Milk;
  std::vector<GameObject*> FoodDog_Medical_Water;
  std::vector<AI_Player*> Ai_player_Medical;
  std::vector<Transform*> TableID_Target_Medical;
  std::vector<Transform*> Dog_Take_Point_Medical;

  /// True brings back the old dispatch, kept only so a benchmark can compare the two: a queued
  /// empty bed then holds back every assistant of its map, feeders included, until a carrier takes
  /// it. False (the game): queued beds hold back only the pet carriers.
  bool Feeders_Wait_For_Beds = false;

  /// The map the player is in, when the scene points it somewhere; otherwise the HUD's
  /// (UiManager's Current_Map), and without a HUD the map of the served bed or pet.
  int* Current_Map = nullptr;

  ~AiPlayerHandle() override;
  void Awake() override;
  void Start() override;

  /// The dispatch loops of map 1 and map 2; they run as long as the scene does.
  Routine Newworker();
  Routine Newworker_Medical();

  /// A pet on map `Map_No` asks for food / milk / water; any other map does nothing.
  void Add_Dog(GameObject& Dog, int Map_No);
  void Add_Dog_Milk(GameObject& Dog, int Map_No);
  void Add_Dog_Water(GameObject& Dog, int Map_No);
  /// The pet has been given its item: every assistant that holds it drops finished work.
  void Remove_Dog(GameObject& Dog, int Map_No);
  /// The bed is no longer free.
  void Remove_Bad(GameObject& Bad, int MapNo);
  /// The player has served `Obj` (a bed or a pet) on the map it is in.
  void Ai_Target_Set(GameObject& Obj);
  /// The assistant `Call_AI` has served `Obj` on map `MapNo_t`: the others let go of it.
  void RemoveFood(GameObject& Obj, AI_Player* Call_AI, int MapNo_t);
  /// Puts an empty bought bed on its map's empty-bed list unless it is listed already.
  void Add_Empty_Bad(GameObject& bed, int map);
  /// Takes a bed off its map's empty-bed list (an assistant has just laid a pet in it).
  void Forget_Bad(GameObject& bed, int map);
  /// Adds an assistant to the list of its type once.
  void Register(AI_Player& assistant);

  /// The lists of a map (1 or 2); nullptr for any other number.
  std::vector<AI_Player*>* Assistants(int map);
  std::vector<GameObject*>* EmptyBeds(int map);
  std::vector<GameObject*>* Needs(int map, ItemGetType kind);
  const std::vector<Transform*>* TablePoints(int map);
  const std::vector<Transform*>* TakePoints(int map);

  /// Points the customer layer's dispatcher and reception hooks at the single instance and the
  /// assistants. Idempotent; the dispatcher and every assistant call it when they wake.
  static void Connect();

 private:
  Routine Loop(int map);
  void Bed_Assign(int map);
  /// `checkStep`: drop a head pet that is no longer waiting instead of handing it out.
  void Need_Assign(int map, ItemGetType kind, bool checkStep);
  void Add_Need(GameObject& Dog, int Map_No, ItemGetType kind);
};
