/*
 * Turns the joystick into walking, frame by frame. Until the game manager reports the game as
 * started, the stick is held at rest and nothing moves; after that gravity is applied first, then
 * the stick sets the heading, and the steering step moves, turns and animates the player. The
 * heading and Is_moving must be set before that step, which reads both. PlayerData uses Is_moving
 * and Is_Left for the item column's sway and Is_moving for its station checks, while its count of
 * carried pets picks the animation here.
 */
#include "game/player/Player_Movment.h"
#include "game/core/GameCalls.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Joystick.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerData.h"

void Player_Movment::Start() {
  if (!animator) animator = gameObject().GetComponent<Animator>();
  if (!My_Rigid) My_Rigid = gameObject().GetComponent<CharacterController>();
  if (!playerData) playerData = gameObject().GetComponent<PlayerData>();
  if (My_Rigid) GroundDistance = My_Rigid->bounds().extents.y;
}

const GameData* Player_Movment::Record() const {
  return GameCalls::Record(gameData);
}

void Player_Movment::Update() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->IS_Game_Start) {
    // The gate holds the stick at rest even while a finger drags it; Is_moving keeps its value.
    if (Control_Joy) Control_Joy->ResetInput();
    return;
  }
  if (Player_Type != PlayerType::Player) return;

  ApplyGravity();
  if (My_Rigid) My_Rigid->Move(Velocity * Time::deltaTime());

  const float h = Control_Joy ? Control_Joy->Horizontal() : 0.0f;
  const float v = Control_Joy ? Control_Joy->Vertical() : 0.0f;
  Move = Vector3(h, 0, v);
  if (playerData) {
    // A stick with no sideways part changes neither case, so the sway keeps its last side.
    if (h > 0) playerData->Is_Left = false;
    if (h < 0) playerData->Is_Left = true;
  }
  Is_moving = h != 0 || v != 0;
  SteerAndAnimate();
}

void Player_Movment::ApplyGravity() {
  const Vector3 top = transform().Position();
  // Without a Ground point both ends coincide and the capsule test becomes a sphere around the
  // player's position.
  const Vector3 bottom = Ground ? Ground->Position() : top;
  IsGrounded = Physics::CheckCapsule(bottom, top, GroundDis, GroundMask, false);
  if (IsGrounded && Velocity.y < 0) Velocity.y -= kGroundedPush;
  Velocity.y += Gravety * Time::deltaTime();
}

void Player_Movment::SteerAndAnimate() {
  const bool pets = CarriedPets() > 0;
  if (!Is_moving) {
    SetAnimation(pets ? "Hover_O" : "Idel");
    return;
  }
  float step = 0;
  if (Is_Speed_Increse) {
    // The boost goes into the step and not into Speed, so it does not build up from frame to
    // frame.
    step = Speed * kHoverBoost;
    SetAnimation(pets ? "Hover_O" : "Hover_normal");
  } else {
    if (const GameData* d = Record()) Speed = static_cast<float>(d->PlayerSpeed);
    step = Speed;
    SetAnimation(pets ? "WalkO" : "WalkN");
  }
  // Move along last frame's facing, then turn: the new heading shows from the next frame on.
  const Vector3 delta = transform().Forward() * (Time::deltaTime() * step);
  if (My_Rigid)
    My_Rigid->Move(delta);
  else
    transform().Translate(delta);
  transform().LookAt(transform().Position() + Move, Vector3::Up());
}

void Player_Movment::player_Move(Vector3 move) {
  const Vector3 delta = move * (Time::deltaTime() * Speed);
  if (My_Rigid)
    My_Rigid->Move(delta);
  else
    transform().Translate(delta);
  // A zero move gives no direction to look in, so the facing is kept.
  if (move.SqrMagnitude() > 0) transform().LookAt(transform().Position() + move, Vector3::Up());
}

void Player_Movment::SetAnimation(const char* state) {
  if (!animator) return;
  // The trigger is set only when the state differs, so calling this each frame does not keep
  // firing it for a state already playing.
  if (!animator->GetCurrentAnimatorStateInfo(0).IsName(state)) animator->SetTrigger(state);
}

int Player_Movment::CarriedPets() const {
  return playerData ? static_cast<int>(playerData->Dog_List.size()) : 0;
}
