/*
 * Drives a pet's visit as a chain of steps in Dogstats, mostly advanced by calls from other
 * objects. DogMoveTarget starts the walk, and Update ends it by marking the reception point Full.
 * Once the pet is on a bed, DogNeedItem writes a random request to that bed, and the bed answers
 * through GetFood. That sends for an owner and retries until one comes; Dog_moveTo_Parent then
 * frees the bed and lets Update follow the owner until Dog_Disable parks the pet.
 */
#include "game/customers/Dog_Handle.h"
#include "game/core/GameCalls.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/Model.h"
#include "engine/model/ParticleBurst.h"
#include "engine/nav/NavAgent.h"
#include "engine/tween/Tween.h"
#include "game/core/GameData.h"
#include "game/customers/Bad_Area_Call.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/DogBad_Data.h"
#include "game/customers/NavArrival.h"
#include "game/customers/SpwnePuppy.h"

namespace {

void Play(ParticleBurst* p) {
  if (p) p->Play();
}
void Stop(ParticleBurst* p) {
  if (p) p->Stop();
}
}  // namespace

GameData* Dog_Handle::Record() const {
  return GameCalls::Record(Data);
}

DogBad_Data* Dog_Handle::Bed() const {
  return DogBad ? DogBad->GetComponent<DogBad_Data>() : nullptr;
}

void Dog_Handle::Anim(const char* state, bool unlessCurrent) {
  if (!Dog_Animator) return;
  // Update asks for a state on every frame while following; without this test the trigger would be
  // set again each time.
  if (unlessCurrent && Dog_Animator->CurrentStateName() == state) return;
  Dog_Animator->SetTrigger(state);
}

void Dog_Handle::Awake() {
  if (!Agent) Agent = gameObject().GetComponent<NavAgent>();
  // Read before Dog_moveTo_Parent can overwrite it with kFollowStop; DogMoveTarget puts it back
  // for the next visit.
  if (Agent) m_arriveStop = Agent->stoppingDistance;
  // A pooled pet walks only once it is sent; until then its agent stays off the floor.
  if (Agent) Agent->SetEnabled(false);
}

void Dog_Handle::OnEnable() {
  if (!Agent) Agent = gameObject().GetComponent<NavAgent>();
  if (!Dog_Animator) Dog_Animator = gameObject().GetComponentInChildren<Animator>(true);
  Dogstats = Dog_Stap::none;
  if (!My_Matetial) My_Matetial = gameObject().GetComponentInChildren<Model>(true);
  if (const GameData* data = Record()) Speed = static_cast<float>(data->Dog_Speed);
  // Resetting the speed on each enable keeps the tutorial boost from adding up over visits.
  if (Agent) Agent->speed = Speed;
  Pet_ID = PetType == Pet_Type::cat ? 1 : 0;
}

void Dog_Handle::Set_Texure() {
  if (My_Matetial) My_Matetial->tint = Map_No == 2 ? Medicle_Texure : Normal_Texure;
}

void Dog_Handle::DogMoveTarget() {
  // Blocks a second call during a visit, which would add the tutorial boost twice.
  if (Dogstats != Dog_Stap::none) return;
  if (Agent) {
    Agent->SetEnabled(true);
    // Following an owner leaves a stopping distance behind; the walk in must reach its point.
    Agent->stoppingDistance = m_arriveStop;
  }
  if (Bad_AreaCall) Bad_AreaCall->Dog = &gameObject();
  if (Agent && Target) Agent->SetDestination(Target->Position());
  if (!GameCalls::TutorialDone(Data) && Agent) Agent->speed += kTutorialBoost;
  Is_DogMove = true;
  Anim("Walk", true);
  Dogstats = Dog_Stap::First;
}

void Dog_Handle::Update() {
  if (!Target || !Is_DogMove) return;
  if (Dogstats == Dog_Stap::First && Agent && Agent->enabled()) {
    Distance = Vector3::Distance(transform().Position(), Target->Position());
    if (!NavArrival::Arrived(Agent, Distance, kArriveDistance)) return;
    // Cleared so that the arrival steps run once; the step itself stays First until GetFood.
    Is_DogMove = false;
    Agent->SetEnabled(false);
    const Vector3 at = Target->Position();
    // The pet keeps its own height: at y 1.2, with a target at (10, 0, 4), it settles at (10, 1.2,
    // 4).
    Tween::Move(transform(), {at.x, transform().Position().y, at.z}, kSettleSeconds).SetEase(Ease::Linear);
    Bad_Area_Call* point = Bad_AreaCall;
    // The point turns Full only after the 0.5 s turn, so Dog_Manager cannot hand over a pet that
    // is still settling. The pointer is copied because Dog_Disable clears the member.
    Tween::Rotate(transform(), Vector3{0, 180, 0}, kSettleSeconds).SetEase(Ease::Linear).OnComplete([point] {
      if (point) point->currentstats = Current_Stats::Full;
    });
    Anim("Idel");
  } else if (Dogstats == Dog_Stap::Parent) {
    // Sent again each frame because the owner keeps moving.
    if (Agent && Agent->enabled() && Charecter_pos) Agent->SetDestination(Charecter_pos->Position());
    const bool walking = Agent && Agent->velocity().SqrMagnitude() > 0;
    Anim(walking ? "Walk" : "Idel", true);
  }
}

Routine Dog_Handle::DogNeedItem() {
  co_await Wait(kAskDelay);
  const GameData* data = Record();
  int open = 0;
  if (data) open = Map_No == 1 ? data->OpneTable : Map_No == 2 ? data->OpneTable2 : 0;
  // The first open counter of a map serves food, the second water, the third milk.
  DogFood_Id = open > 0 ? scene().random().Range(0, open) : 0;

  DogBad_Data* bed = Bed();
  if (bed) {
    // The bed must already be Full, or Food_Need shows no bubble and leaves the state alone.
    bed->Food_Need(DogFood_Id);
    bed->Dog_Req = DogFood_Id == NeedCode::Water  ? DogBeheviour::Water
                   : DogFood_Id == NeedCode::Milk ? DogBeheviour::Milk
                                                  : DogBeheviour::Food;
    bed->Dog_ReqItemNo = DogFood_Id;
  }
  Anim("Barking");
  Play(BarkingParticle);
  CustomerHooks& hooks = CustomerHooks::Get();
  const auto& add = DogFood_Id == NeedCode::Water  ? hooks.Add_Dog_Water
                    : DogFood_Id == NeedCode::Milk ? hooks.Add_Dog_Milk
                                                   : hooks.Add_Dog;
  if (add) add(gameObject(), Map_No);
}

void Dog_Handle::GetFood() {
  DogBad_Data* bed = Bed();
  // Without a bed the request counts as none, and the pet just idles.
  const DogBeheviour req = bed ? bed->Dog_Req : DogBeheviour::none;
  if (bed) bed->current_state = CurrentState::AfterFood;
  Stop(BarkingParticle);
  GameCalls::ReportMission(TargetKind::PetServed);
  if (!GameCalls::TutorialDone(Data)) GameCalls::Waiting_TextOpen();

  if (req == DogBeheviour::Food) {
    Anim("Eat");
  } else {
    Anim("Idel");
    if (req == DogBeheviour::Water && Map_No == 1) Play(_Babul_parti);
    if (req == DogBeheviour::Milk && Map_No == 2) Anim("Eat");
  }
  if (const auto& remove = CustomerHooks::Get().Remove_Dog) remove(gameObject(), Map_No);
  // Has to be set before Call_Parent runs, since its retry goes on only in this step.
  Dogstats = Dog_Stap::Food;
  // The owner is called at 0.5 s, while After_Eat follows at 3 s, so the owner sets out before the
  // meal ends.
  Invoke([this] { Call_Parent(); }, kCallParentDelay);
  Invoke([this] { After_Eat(); }, kAfterEatDelay);
}

void Dog_Handle::Call_Parent() {
  SpwnePuppy* spawner = SpwnePuppy::Instance;
  // Without a spawner or target the call ends here, with no retry.
  if (!spawner || !Target) return;
  const bool sent = Dog_Type == DogType::Vip ? spawner->Send_VipCharecter(*Target, gameObject(), Map_No)
                                             : spawner->Send_NormalChareter(*Target, gameObject(), Map_No);
  // Each failed attempt schedules exactly one more, so the chain ends once an owner is sent or the
  // pet leaves the Food step.
  if (sent) return;
  Invoke(
      [this] {
        // Only a pet still eating on its bed waits for an owner.
        if (Dogstats == Dog_Stap::Food && gameObject().activeInHierarchy()) Call_Parent();
      },
      kCallParentRetry);
}

void Dog_Handle::After_Eat() {
  Play(HappyEmoji);
  if (Map_No == 2 && My_Matetial) My_Matetial->tint = Normal_Texure;
  // Same condition under which GetFood started the effect.
  if (Map_No == 1 && DogFood_Id == NeedCode::Water) Stop(_Babul_parti);
  Anim("Idel");
}

void Dog_Handle::Dog_moveTo_Parent() {
  Stop(HappyEmoji);
  if (Charecter_pos) {
    transform().LookAt(Charecter_pos->Position());
    Anim("Jump");
    Tween::Move(transform(), Charecter_pos->Position(), kJumpSeconds).SetEase(Ease::Linear);
  }
  if (Agent) Agent->SetEnabled(true);
  DogBad_Data* bed = Bed();
  if (bed) bed->Dog_Req = DogBeheviour::none;
  if (Agent && Charecter_pos) Agent->SetDestination(Charecter_pos->Position());
  Dogstats = Dog_Stap::Parent;
  Is_DogMove = true;
  if (Agent) Agent->stoppingDistance = kFollowStop;
  if (bed) {
    // Empty must come before Add_Ai_Handle, which ignores a bed in another state; the bed would
    // otherwise stay off the assistants' list.
    bed->current_state = CurrentState::Empty;
    bed->Add_Ai_Handle();
  }
}

void Dog_Handle::Dog_Disable() {
  Dogstats = Dog_Stap::none;
  if (Agent) Agent->SetEnabled(false);
  // Target and Charecter_pos keep their old values; with this flag off, Update ignores them.
  Is_DogMove = false;
  Anim("Idel");
  Bad_AreaCall = nullptr;
  transform().SetPosition({CustomerPark::kX, CustomerPark::kY, CustomerPark::kOtherZ});
  gameObject().SetActive(false);
}
