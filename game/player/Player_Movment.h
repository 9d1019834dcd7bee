// Moves the player character from the on-screen joystick: a simple gravity model on a kinematic
// controller, facing the stick, the five walk/hover animation states, and `Is_moving`, the
// stand-still flag every station reads before it hands over, takes or charges anything.
//
// Not for assistants: an AI_Player is moved by navigation, never here.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

class Animator;
class CharacterController;
class GameData;
class GameObject;
class Joystick;
class ParticleBurst;
class PlayerData;
class Transform;

enum class PlayerType { Player = 0, AI_Player = 1 };

class Player_Movment : public Component {
 public:
  /// The speed offer's hovercraft runs at this multiple of the last walking speed.
  static constexpr float kHoverBoost = 1.5f;
  /// Pushed off Velocity.y each grounded frame while it is falling.
  static constexpr float kGroundedPush = 2.0f;

  /// The game-data record (PlayerSpeed); the game manager's when left unset.
  GameData* gameData = nullptr;
  CharacterController* My_Rigid = nullptr;
  PlayerType Player_Type = PlayerType::Player;
  PlayerData* playerData = nullptr;
  Joystick* Control_Joy = nullptr;
  /// Taken from the same object at start.
  Animator* animator = nullptr;
  float Gravity = 20;
  float GravityEffect = 0;
  float GroundDistance = 0;
  /// Units per second; overwritten from the record's PlayerSpeed on every walking frame.
  float Speed = 0;
  Vector3 Start_pos;
  Vector3 End_pos;
  /// Last joystick input as (horizontal, 0, vertical).
  Vector3 Move;
  bool Is_moving = false;
  bool Is_joystick = false;
  bool Is_Take = false;
  /// Root of the carried pets.
  GameObject* Temp_Dish = nullptr;
  /// Root of the carried items.
  GameObject* Player_Dish = nullptr;
  bool Is_Speed_Increse = false;
  GameObject* HowerCarft = nullptr;
  GameObject* Speed_Paricle = nullptr;
  ParticleBurst* UpDate_Speed_particle = nullptr;
  /// Lower end of the ground test capsule.
  Transform* Ground = nullptr;
  bool IsGrounded = false;
  /// Units per second squared.
  float Gravety = -9.5f;
  /// Radius of the ground test capsule.
  float GroundDis = 0.2f;
  /// Only its vertical part changes.
  Vector3 Velocity;
  LayerMask GroundMask;

  void Start() override;
  void Update() override;

  /// Moves by `move` x frame time x Speed and faces it. Offered to the scene; the game does not
  /// call it.
  void player_Move(Vector3 move);

 private:
  void ApplyGravity();
  void SteerAndAnimate();
  void SetAnimation(const char* state);
  int CarriedPets() const;
  const GameData* Record() const;
};
