// One reception zone: calls pets from the spawner to its free points, one point at a time, and
// hands the pets waiting there to whoever stands in its zone: the player (onto its pet column) or
// an assistant. With n beds bought on the zone's map, points 0 to n are in use.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Bad_Area_Call;
class Collider;
class GameData;
class GameObject;
class PlayerData;
class Transform;

class Dog_Manager : public Component {
 public:
  static constexpr float kFirstCallDelay = 0.5f;
  static constexpr float kHandOverStep = 0.5f;
  /// A calling pass waits a whole number of seconds between two calls, drawn from these.
  static constexpr int kWaitMin = 3;
  static constexpr int kWaitMax = 5;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  /// The reception points in order, each carrying a Bad_Area_Call.
  std::vector<Transform*> Dog_Point;
  int Map_No = 1;
  float WaitTime = 0;
  /// Assistants inside the zone, in order of arrival.
  std::vector<GameObject*> Ai_List;
  volatile bool IS_temp = false;
  volatile bool IS_tempAi = false;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// One calling pass over the points in use.
  Routine Call_Dog();
  /// True when at least one point of this zone has a pet waiting.
  bool Check_Sloat_Full() const;
  /// The player hand-over pass.
  Routine GiveDog_Player(PlayerData* player, GameObject* player_Obj);
  /// The assistant hand-over pass for the assistant object `Other`.
  Routine Give_DogAI(GameObject* Other);
  /// Starts an assistant pass for the first assistant in the zone with room for a pet, if any;
  /// true when one was started.
  bool Ai_Handle();

  /// Points in use on this map now: the beds bought there plus one.
  int PointsInUse() const;
  Bad_Area_Call* Point(std::size_t i) const;

 private:
  GameData* Record() const;
  /// The assistant's free pet slots; 0 when nobody answers for assistants.
  int FreePetSlots(GameObject& assistant) const;
  int BedsBought() const;
};
