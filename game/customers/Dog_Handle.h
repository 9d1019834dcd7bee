// A pet (dog or cat, normal or VIP) living through one visit: sent from the pool to a reception
// point, carried to a bed, asks for one item a second after landing, eats, calls its owner, jumps
// to the owner when fetched and follows it out, then goes back to the pool.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "game/customers/CustomerTypes.h"

class Animator;
class Bad_Area_Call;
class DogBad_Data;
class GameData;
class GameObject;
class Model;
class NavAgent;
class ParticleBurst;
class Transform;

enum class DogType { Normal = 0, Vip = 1 };
/// The pet's step. `Set` and `AfterFood` exist and are not used.
enum class Dog_Stap { none = 0, First = 1, Set = 2, Food = 3, AfterFood = 4, Parent = 5 };

class Dog_Handle : public Component {
 public:
  /// Within this distance of its reception point the pet stops and settles.
  static constexpr float kArriveDistance = 3.0f;
  static constexpr float kSettleSeconds = 0.5f;
  /// Extra walking speed while the tutorial runs.
  static constexpr float kTutorialBoost = 20.0f;
  static constexpr float kAskDelay = 1.0f;
  static constexpr float kCallParentDelay = 0.5f;
  /// A served pet whose owner could not be sent (every owner of its kind is out) asks again this
  /// often, so it never lies on its bed for good.
  static constexpr float kCallParentRetry = 1.0f;
  static constexpr float kAfterEatDelay = 3.0f;
  static constexpr float kJumpSeconds = 0.2f;
  static constexpr float kFollowStop = 5.0f;

  /// The game-data record; the game manager's when left unset.
  GameData* Data = nullptr;

  Pet_Type PetType = Pet_Type::Dog;
  DogType Dog_Type = DogType::Normal;
  int Pet_ID = 0;
  Dog_Stap Dogstats = Dog_Stap::none;
  /// The reception point while arriving, the bed from the moment it is laid on one.
  Transform* Target = nullptr;
  /// The reception point's object, then the bed's.
  GameObject* DogBad = nullptr;
  Bad_Area_Call* Bad_AreaCall = nullptr;
  bool Is_DogMove = false;
  NavAgent* Agent = nullptr;
  Animator* Dog_Animator = nullptr;
  float Speed = 0;
  float Distance = 0;
  int Map_No = 1;
  /// 0 food, 1 water, 2 milk: what it asked for (the owner pays by it).
  int DogFood_Id = 0;
  /// The spot on its owner it jumps to.
  Transform* Charecter_pos = nullptr;
  /// Body tints: cured or map 1 (normal), and the medical look of map 2.
  Color Normal_Texure = Color::White();
  Color Medicle_Texure = Color::White();
  /// The body whose tint carries the texture (the first model on the pet when left unset).
  Model* My_Matetial = nullptr;
  ParticleBurst* BarkingParticle = nullptr;
  ParticleBurst* HappyEmoji = nullptr;
  ParticleBurst* _Babul_parti = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  /// Starts walking to the reception point; only from the pooled step.
  void DogMoveTarget();
  void Set_Texure();
  /// Started by the carrier (on its own component) once the pet has landed on its bed.
  Routine DogNeedItem();
  /// The pet received its item (called by the bed).
  void GetFood();
  /// Sends for the owner; asks again while none is free and the pet still waits on its bed.
  void Call_Parent();
  void After_Eat();
  /// Jump to the owner and follow it (called by the owner); frees the bed.
  void Dog_moveTo_Parent();
  /// Back to the pool.
  void Dog_Disable();

  /// The bed the pet lies on, or nullptr (before it is laid, or the scene's object has none).
  DogBad_Data* Bed() const;

 private:
  GameData* Record() const;
  void Anim(const char* state, bool unlessCurrent = false);

  float m_arriveStop = 0;  // the template's stopping distance, for the walk to the reception
};
