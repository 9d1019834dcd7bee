// Counter assistant. The speed reaches the agent only when the assistant starts (an upgrade's
// faster walk shows at the next enable), while the pause is read at every stop.
#include "game/assistants/Ai_Assesten.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavAgent.h"
#include "game/core/GameCalls.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/customers/NavArrival.h"
#include "game/objects/Counter_Object.h"

namespace {
constexpr Vector3 kCashierFacing{0, -90, 0};
}

GameData* Ai_Assesten::Record() {
  // A record found through the game manager is kept in Data; while none is found, each call looks
  // again.
  if (!Data) Data = GameCalls::Record();
  return Data;
}

void Ai_Assesten::OnEnable() {
  My_Animator = gameObject().GetComponent<Animator>();
  if (!Agent) Agent = gameObject().GetComponent<NavAgent>();
  if (Agent) Agent->SetEnabled(false);
  if (GameData* d = Record()) {
    switch (Ai_Id) {
      case 1:
        Speed = static_cast<float>(d->AiAssistan_Speed1);
        WaitTime = d->AiAssistan_WaitTime1;
        break;
      case 2:
        Speed = static_cast<float>(d->AiAssistan_Speed2);
        WaitTime = d->AiAssistan_WaitTime2;
        break;
      case 3:
        Speed = static_cast<float>(d->AiAssistan_Speed3);
        WaitTime = d->AiAssistan_WaitTime3;
        break;
      default:
        break;
    }
  }
  StartRoutine(Call_Wait());
}

Routine Ai_Assesten::Call_Wait() {
  co_await Wait(kStartDelay);
  if (Agent) Agent->SetEnabled(true);
  if (Is_Casher) {
    if (Dish) Dish->SetActive(false);
    if (Agent && Cash_Target) Agent->SetDestination(Cash_Target->Position());
    // Update checks for arrival only from here on, so the cashier is not taken for arrived during
    // the start delay.
    m_sentToTill = true;
    if (My_Animator) My_Animator->SetTrigger("WalkN");
  } else {
    StartRoutine(Next_Point());
    // Next_Point pauses before it sets a destination, so the speed is in place for the first leg.
    // The cashier keeps the agent's own speed.
    if (Agent) Agent->speed = Speed;
  }
}

// One stop of the round trip: pause first, then the next leg. From i = 0 it waits empty-handed and
// leaves for Table_pos with Is_Take set and i = 1. Move_Ai starts it again on arrival; now it
// waits carrying, calls ActiveObject and heads for SafeBorde_pos with i = 0. With a WaitTime of
// 2.5 the first leg begins 3.5 seconds after enabling.
Routine Ai_Assesten::Next_Point() {
  Set_Animation(1);
  co_await Wait(WaitTime);
  if (i == 1) {
    if (Table)
      if (auto* counter = Table->GetComponent<Counter_Object>()) counter->ActiveObject();
    Target = SafeBorde_pos;
    i = 0;
    Is_Take = false;
  } else {
    Target = Table_pos;
    Is_Take = true;
    i = 1;
  }
  IsMove = true;
  if (Agent && Target) Agent->SetDestination(Target->Position());
  // Is_Take must be switched before this call, which picks the carrying or the empty walk by it.
  Set_Animation(0);
}

void Ai_Assesten::Update() {
  Move_Ai();
  if (Is_Casher && m_sentToTill && Arrived()) {
    // Once the animator reports Idel this block is skipped, so the camera and the facing are not
    // touched on every later frame.
    if (My_Animator && !My_Animator->GetCurrentAnimatorStateInfo(0).IsName("Idel")) {
      if (GameManager::Instance) GameManager::Instance->close_Casher_cam();
      My_Animator->SetTrigger("Idel");
      transform().SetEulerAngles(kCashierFacing);
    }
    // Arrived() is true only with an agent, so no null check is needed.
    Agent->isStopped = true;
  }
}

void Ai_Assesten::Move_Ai() {
  if (!Agent || !IsMove) return;
  if (Arrived()) {
    StartRoutine(Next_Point());
    // IsMove stays false until Next_Point has paused and set the next leg, so one arrival starts
    // one routine.
    IsMove = false;
  }
}

bool Ai_Assesten::Arrived() const {
  // The mesh brakes an agent a hair past its stopping distance; one standing at the end of its
  // path has arrived too, or it would wait there for good.
  return Agent && (Agent->remainingDistanceAtMost(Agent->stoppingDistance) || NavArrival::AtPathEnd(Agent));
}

void Ai_Assesten::Set_Animation(int M) {
  const char* carrying = M == 1 ? "Idel_prop" : "WalkO";
  const char* empty = M == 1 ? "Idel" : "WalkN";
  const bool has = My_Animator != nullptr;
  if (Is_Take) {
    // A state that already plays is not triggered again.
    if (has && !My_Animator->GetCurrentAnimatorStateInfo(0).IsName(carrying))
      My_Animator->SetTrigger(carrying);
    if (Dish && !Dish->activeSelf()) Dish->SetActive(true);
  } else {
    if (has && My_Animator->GetCurrentAnimatorStateInfo(0).IsName(empty)) return;
    if (has) My_Animator->SetTrigger(empty);
    if (Dish && Dish->activeSelf()) Dish->SetActive(false);
  }
}
