#include "game/player/effects/Car_Move.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

void Car_Move::Start() {
  Start_Pos = transform().Position();
  StartRoutine(WaitThenDrive());
}

void Car_Move::Update() {
  if (IsCarMove)
    transform().Translate(transform().Forward() * (Time::deltaTime() * static_cast<float>(Speed)));
}

void Car_Move::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("End_Point")) return;
  IsCarMove = false;
  transform().SetPosition(Start_Pos);
  // The first lap waits 2 s, every later one 4 s; other waits stay as set.
  if (Wait_time == 2) Wait_time = 4;
  StartRoutine(WaitThenDrive());
}

Routine Car_Move::WaitThenDrive() {
  co_await Wait(Wait_time);
  IsCarMove = true;
}
