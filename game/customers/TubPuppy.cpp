/*
 * Takes a tub's pet through one visit: Set_Destintion starts the walk, Update notices the arrival,
 * JumpIn tweens the pet into the tub, and Set_Home waits out the bath, tweens it out and sends it
 * back. Update acts on Puppy_Work and does nothing while Target is null, which leaves the pet to
 * the tweens during jumps and bath. The agent is disabled for that same stretch and enabled again
 * on landing. Set_Destintion sets neither Puppy_Work nor Target, so its caller must.
 */
#include "game/customers/TubPuppy.h"
#include "game/core/GameCalls.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/model/ParticleBurst.h"
#include "engine/nav/NavAgent.h"
#include "engine/tween/Tween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/customers/Bath_Tube.h"
#include "game/customers/NavArrival.h"
#include "game/objects/Charecter_Money.h"

void TubPuppy::Awake() {
  if (!Agent) Agent = gameObject().GetComponent<NavAgent>();
  if (!animator) animator = gameObject().GetComponentInChildren<Animator>(true);
}

void TubPuppy::Anim(const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void TubPuppy::Face(const Transform& to) {
  // Turn about the vertical only: a tub set higher than the floor must not tip the pet over.
  const Vector3 at = to.Position();
  const Vector3 self = transform().Position();
  // With both at nearly the same x and z there is no direction to look in, so the pet keeps its
  // heading.
  if (Vector2{at.x - self.x, at.z - self.z}.Magnitude() > 0.001f) transform().LookAt({at.x, self.y, at.z});
}

void TubPuppy::Set_Destintion() {
  if (Agent) {
    // Update disables the agent when a visit ends, so a new walk has to enable it before giving it
    // a destination.
    Agent->SetEnabled(true);
    Agent->isStopped = false;
    if (Target) Agent->SetDestination(Target->Position());
  }
  Anim("Walk");
  if (Notice) Notice->SetActive(true);
  if (GemsParticl) GemsParticl->Play();
}

void TubPuppy::Update() {
  if (!Target) return;
  const float d = Vector3::Distance(transform().Position(), Target->Position());
  if (Puppy_Work == puppyWork::GoBath && NavArrival::Arrived(Agent, d, kJumpInDistance)) {
    JumpIn();
  } else if (Puppy_Work == puppyWork::afterBath && NavArrival::Arrived(Agent, d, kHomeDistance)) {
    if (Agent) Agent->SetEnabled(false);
    if (Main_parent) Main_parent->Next_Call();
    Puppy_Work = puppyWork::none;
    gameObject().SetActive(false);
    Target = nullptr;
  }
}

void TubPuppy::JumpIn() {
  // Leaving GoBath and clearing Target keep the next Update from starting a second jump.
  Puppy_Work = puppyWork::Bath;
  if (Agent) Agent->SetEnabled(false);
  Target = nullptr;
  Anim("Jump");
  if (!Main_parent) return;
  Bath_Tube* tub = Main_parent;
  Transform& self = transform();
  Face(tub->transform());
  const Vector3 into = tub->transform().Position();
  // The rise ends halfway through the crossing: from y 0 the pet reaches 75 after 0.5 s, stays at
  // that height until 1 s, and is then put into the tub by the completion below. X and Z take
  // equally long, so the end of X stands for both.
  Tween::MoveY(self, self.Position().y + kJumpHeight, kRiseSeconds).SetEase(Ease::Linear);
  Tween::MoveZ(self, into.z, kJumpSeconds).SetEase(Ease::Linear);
  Tween::MoveX(self, into.x, kJumpSeconds).SetEase(Ease::Linear).OnComplete([this, tub] {
    transform().SetPosition(tub->transform().Position() - Vector3{0, kSinkDepth, 0});
    transform().SetEulerAngles({0, 0, 0});
    if (Notice) Notice->SetActive(false);
    Anim("Idel");
    if (tub->Particle) tub->Particle->Play();
    StartRoutine(Set_Home());
    if (tub->IS_Hair_Cut) tub->Trrimer_Move();
  });
}

Routine TubPuppy::Set_Home() {
  if (GemsParticl) GemsParticl->Stop();
  co_await Wait(kBathSeconds);
  // Read after the wait, so a tub unlinked during the bath ends the routine here.
  Bath_Tube* tub = Main_parent;
  if (!tub) co_return;
  if (tub->Particle) tub->Particle->Stop();
  if (tub->IS_Hair_Cut) tub->Trrimer_Stop();
  Transform* out = tub->Tub_point;
  if (!out) {
    Log::Warning("TubPuppy '", gameObject().name(), "': its tub has no tub point");
    co_return;
  }
  Transform& self = transform();
  Face(*out);
  const Vector3 land = out->Position();
  // The height is measured from the landing point, not from the pet, which sits lower in the tub.
  Tween::MoveY(self, land.y + kJumpHeight, kRiseSeconds).SetEase(Ease::Linear);
  Tween::MoveZ(self, land.z, kJumpSeconds).SetEase(Ease::Linear);
  Tween::MoveX(self, land.x, kJumpSeconds).SetEase(Ease::Linear).OnComplete([this, tub] {
    if (Agent) {
      Agent->SetEnabled(true);
      Agent->isStopped = false;
    }
    // Paid before the walk home begins, so the pile lies where the pet landed.
    GiveMoney();
    Puppy_Work = puppyWork::afterBath;
    Target = tub->Spwne_point.empty() ? nullptr : tub->Spwne_point.front();
    if (Agent && Target) Agent->SetDestination(Target->Position());
    Anim("Walk");
  });
  Anim("Jump");
}

void TubPuppy::GiveMoney() {
  GameManager* gm = GameManager::Instance;
  Transform* pileAt = gm ? gm->Charecter_Money_Get() : nullptr;
  if (!pileAt) return;
  pileAt->SetPosition(transform().Position() + Vector3{0, kPileHeight, 0});
  if (auto* pile = pileAt->gameObject().GetComponent<Charecter_Money>()) {
    const GameData* data = GameCalls::Record();
    // Set before the pile is activated, so the pile already holds its value when it appears.
    // Without a record it is worth 0.
    pile->CoinPrize = data ? data->ExtraMony : 0;
  }
  pileAt->gameObject().SetActive(true);
}
