// An owner: a pooled walker that comes for its pet once the pet has been served. It walks from a
// spawn point to the pet's bed, calls the pet over, leaves a money pile worth a note value set by
// the pet's need, the map, its own kind and the extra-income level, and walks out, where it hides
// together with its pet. While it stands at the bed the checkout may draw it into its queue; a
// queued owner pays at the till as well and goes home only once it has paid there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

class Animator;
class Dog_Handle;
class GameData;
class GameObject;
class NavAgent;
class ParticleBurst;
class Transform;

enum class Charecter_Stat { DogTake = 0, Cash_counter = 1, Home = 2 };
enum class Charecter_Type { Normal = 0, Vip = 1 };

class Charecter_Handle : public Component {
 public:
  /// Owners walk at this speed once the tutorial is finished.
  static constexpr float kSpeed = 45.0f;
  /// During the tutorial each reuse walks this much faster than the last.
  static constexpr float kTutorialStep = 30.0f;
  /// The owner starts fetching this close to the bed, without reaching it.
  static constexpr float kFetchDistance = 45.0f;
  static constexpr float kQueueArrive = 0.5f;
  static constexpr float kHomeArrive = 5.0f;
  static constexpr float kCallPetDelay = 0.8f;
  static constexpr float kPayDelay = 0.5f;
  static constexpr float kLeaveDelay = 0.5f;
  /// The money pile appears this high above the owner.
  static constexpr float kPileHeight = 9.0f;
  static constexpr float kPopupPulseSeconds = 0.4f;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  Animator* animator = nullptr;
  NavAgent* Agent = nullptr;
  Transform* Target = nullptr;
  Dog_Handle* Dog_Script = nullptr;
  /// Where the pet lands on the owner, and where checkout notes start (parts of the template).
  Transform* Dog_Pos = nullptr;
  Transform* Money_Point = nullptr;
  Charecter_Stat charecterState = Charecter_Stat::DogTake;
  Charecter_Type CharecterType = Charecter_Type::Normal;
  bool IS_Cash_Final = false;
  float Distance = 0;
  int Map_No = 1;
  /// Coins per note of its payment.
  int Give_IdMoney = 0;
  ParticleBurst* Happy_Emoji = nullptr;
  GameObject* Popup = nullptr;
  Tween popTween;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void CharecterMoveTarget();
  /// At the bed: call the pet, pay, leave (1.8 s in all); a queued owner stays for the till.
  Routine TakeDog();
  void CharecterMove_Home();
  void Charecter_Disable();
  void CharecterMoveCash();
  void Re_CharecterMoveCash();
  void Move_Table();

  /// Coins per note for a pet of `need` (0 food, 1 water, 2 milk) on map `map` with extra-income
  /// value `extra`, before the VIP coin.
  static int NoteValue(int map, int need, int extra);

 private:
  GameData* Record() const;
  void LeavePile();
  void Walk(Transform* to);
  void Anim(const char* state);
  /// Still fetching at the bed on its own: neither queued at the checkout nor sent home.
  bool AtBed() const;
};
