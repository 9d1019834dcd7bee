// A counter assistant: the only source of a supply counter's items. It walks between a stock
// point and its counter on a navigation agent; each time it has paused at the counter one more
// item slot is shown. With Is_Casher it is the cashier instead: it walks once to the checkout and
// stays there.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Animator;
class GameData;
class GameObject;
class NavAgent;
class Transform;

class Ai_Assesten : public Component {
 public:
  /// Seconds between being shown and the first leg.
  static constexpr float kStartDelay = 1.0f;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;
  /// Slot 1, 2 or 3 selects the record's speed and pause; any other keeps the scene values.
  int Ai_Id = 1;
  /// Taken from the own object when enabled.
  Animator* My_Animator = nullptr;
  NavAgent* Agent = nullptr;
  /// Units per second, handed to the agent at each start.
  float Speed = 35;
  /// Seconds of the pause at each end of the round trip.
  float WaitTime = 2.5f;
  Transform* Table_pos = nullptr;
  Transform* SafeBorde_pos = nullptr;
  /// The supply counter it fills (a Counter_Object on it).
  GameObject* Table = nullptr;
  /// The carried stock, shown while carrying.
  GameObject* Dish = nullptr;
  Transform* Target = nullptr;
  bool IsMove = false;
  bool Is_Take = false;
  /// 0: the next leg goes to the counter; 1: back to the stock point.
  int i = 0;
  bool Is_Casher = false;
  Transform* Cash_Target = nullptr;

  void OnEnable() override;
  void Update() override;

  Routine Call_Wait();
  Routine Next_Point();
  void Move_Ai();
  /// 1 standing, 0 walking.
  void Set_Animation(int M);
  /// At its stop: within the stopping distance, or at the end of its path.
  bool Arrived() const;

 private:
  GameData* Record();
  bool m_sentToTill = false;  // the cashier has been given its place (arrival is checked from then)
};
