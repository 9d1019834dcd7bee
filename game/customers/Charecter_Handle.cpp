/*
 * Steers an owner with a state polled in Update: DogTake on the way to the bed, Cash_counter while
 * fetching or queued, Home on the way out. Target is the point it currently walks to, and arrival
 * there triggers the next step. TakeDog runs beside Update as a timed routine, and the checkout
 * can step in meanwhile through CharecterMoveCash. Charecter_Disable finally resets the owner,
 * parks it and hides it together with its pet.
 */
#include "game/customers/Charecter_Handle.h"
#include "game/core/GameCalls.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/model/ParticleBurst.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/customers/Cash_Counter.h"
#include "game/customers/CustomerHooks.h"
#include "game/customers/CustomerTypes.h"
#include "game/customers/Dog_Handle.h"
#include "game/customers/NavArrival.h"
#include "game/customers/SpwnePuppy.h"
#include "game/objects/Charecter_Money.h"

namespace {
const Vector3 kPopupScale{5.5f, 4, 4};
const Vector3 kPopupPulse{5.7f, 4, 4};
}  // namespace

GameData* Charecter_Handle::Record() const {
  return GameCalls::Record(Data);
}

void Charecter_Handle::Anim(const char* state) {
  if (animator) animator->SetTrigger(state);
}

int Charecter_Handle::NoteValue(int map, int need, int extra) {
  // An unknown need counts as 0. Map 2 adds 3: with extra 1 and need 2 a note is worth 1 + 2 + 3 =
  // 6 there, and 3 on other maps.
  if (need < 0 || need > 2) need = 0;
  return extra + need + (map == 2 ? 3 : 0);
}

void Charecter_Handle::Awake() {
  // Pooled owners keep their agent off until they are sent.
  if (auto* agent = gameObject().GetComponent<NavAgent>()) agent->SetEnabled(false);
}

// Clears what the last use left behind. Target becomes null and Update idles, so the bed must be
// set as Target after activation and before CharecterMoveTarget.
void Charecter_Handle::OnEnable() {
  animator = gameObject().GetComponentInChildren<Animator>(true);
  Agent = gameObject().GetComponent<NavAgent>();
  Target = nullptr;
  IS_Cash_Final = false;
  if (Happy_Emoji) Happy_Emoji->Stop();
  if (Popup) Popup->SetActive(false);
  charecterState = Charecter_Stat::DogTake;
}

void Charecter_Handle::OnDisable() {
  // A hidden owner never reaches the till; a place kept for it would stall the queue for good.
  if (Cash_Counter* till = Cash_Counter::Instance) till->Leave_CharecterLine(*this);
}

void Charecter_Handle::Walk(Transform* to) {
  // Without a target the agent keeps its previous destination.
  if (Agent && to) Agent->SetDestination(to->Position());
}

void Charecter_Handle::CharecterMoveTarget() {
  if (Agent) {
    Agent->SetEnabled(true);
    Agent->isStopped = false;
    // Until the tutorial is done the speed builds up on the agent: from 20 it goes to 50, then 80.
    // Afterwards it is fixed at kSpeed.
    Agent->speed = GameCalls::TutorialDone(Data) ? kSpeed : Agent->speed + kTutorialStep;
  }
  Walk(Target);
  Anim("Walk");
  charecterState = Charecter_Stat::DogTake;
}

void Charecter_Handle::Update() {
  // Also skips an owner waiting at the till for its payment, whose agent is switched off below.
  if (!Agent || !Agent->enabled() || !Target) return;
  Distance = Vector3::Distance(transform().Position(), Target->Position());
  if (charecterState == Charecter_Stat::DogTake && NavArrival::Arrived(Agent, Distance, kFetchDistance)) {
    Agent->isStopped = true;
    Anim("Idel");
    StartRoutine(TakeDog());
    // Leaving DogTake keeps the next frame from starting a second TakeDog. The agent stays
    // stopped, so the till branch ignores this owner until CharecterMoveCash sets it walking.
    charecterState = Charecter_Stat::Cash_counter;
  } else if (charecterState == Charecter_Stat::Cash_counter && !Agent->isStopped &&
             NavArrival::Arrived(Agent, Distance, kQueueArrive)) {
    if (IS_Cash_Final) {
      Agent->isStopped = true;
      Anim("Idel");
      if (const auto& pay = CustomerHooks::Get().Money_move)
        pay(*this, CharecterType == Charecter_Type::Vip ? 1 : 0);
      // With the agent off, Update returns early and the payment is asked for once. Moving up or
      // going home switches it on again.
      Agent->SetEnabled(false);
    } else {
      // The agent is not marked stopped here, so this branch keeps running and the owner pays as
      // soon as it is marked as head.
      Anim("Idel");
    }
  } else if (charecterState == Charecter_Stat::Home && NavArrival::Arrived(Agent, Distance, kHomeArrive)) {
    Agent->isStopped = true;
    Charecter_Disable();
  }
}

Routine Charecter_Handle::TakeDog() {
  co_await Wait(kCallPetDelay);
  if (Dog_Script) {
    // The pet needs its landing point before it is told to move.
    Dog_Script->Charecter_pos = Dog_Pos;
    Dog_Script->Dog_moveTo_Parent();
  }
  co_await Wait(kPayDelay);
  // Reached 0.8 + 0.5 = 1.3 s after arrival, even if the checkout has queued the owner or turned
  // it away by then.
  LeavePile();
  co_await Wait(kLeaveDelay);
  // A queued owner still has to pay at the till, which sends it home; leaving from here would cost
  // it its place unpaid. One the full queue turned away is on its way out already.
  if (AtBed()) CharecterMove_Home();
}

// The state Cash_counter covers both fetching and queueing, so the queue itself has to be asked.
// Without a checkout the owner counts as still at the bed.
bool Charecter_Handle::AtBed() const {
  if (charecterState != Charecter_Stat::Cash_counter) return false;
  const Cash_Counter* till = Cash_Counter::Instance;
  return !till || !till->Queued(transform());
}

void Charecter_Handle::LeavePile() {
  const GameData* data = Record();
  const int extra = data ? data->ExtraMony : 0;
  const int need = Dog_Script ? Dog_Script->DogFood_Id : 0;
  Give_IdMoney = NoteValue(Map_No, need, extra);

  GameManager* gm = GameManager::Instance;
  Transform* pileAt = gm ? gm->Charecter_Money_Get() : nullptr;
  if (pileAt) {
    const bool vip = CharecterType == Charecter_Type::Vip;
    pileAt->SetPosition(transform().Position() + Vector3{0, kPileHeight, 0});
    if (auto* pile = pileAt->gameObject().GetComponent<Charecter_Money>()) {
      pile->Is_Vip = vip;
      // The VIP coin goes onto the pile only; Give_IdMoney keeps the base value, such as 6 against
      // 7 on the pile.
      pile->CoinPrize = vip ? Give_IdMoney + 1 : Give_IdMoney;
    }
    // Shown last, so that the pile is active only with its place and value already set.
    pileAt->gameObject().SetActive(true);
    Log::Debug("Charecter_Handle: ", gameObject().name(), " left a pile at ",
               vip ? Give_IdMoney + 1 : Give_IdMoney, " a note");
  }
  // Reported even when no pile object was available, so the tutorial does not hang on it.
  GameCalls::TutorialStep(DemoEvent::OwnerPaid, Data);
}

void Charecter_Handle::CharecterMove_Home() {
  // Whoever sends it home (its own fetch sequence, a full queue or its payment), it is done with
  // the checkout queue and the owners behind it move up.
  if (Cash_Counter* till = Cash_Counter::Instance) till->Leave_CharecterLine(*this);
  // Also tells a TakeDog still running, through AtBed, not to send the owner home again.
  charecterState = Charecter_Stat::Home;
  if (Agent) {
    // The agent may be off after waiting at the till.
    Agent->SetEnabled(true);
    Agent->isStopped = false;
  }
  SpwnePuppy* spawner = SpwnePuppy::Instance;
  Target = spawner ? spawner->Home_RandPos(Map_No) : nullptr;
  if (!Target) {
    // Without an exit the owner would stand in the shop for good; it leaves on the spot instead.
    Log::Warning("Charecter_Handle '", gameObject().name(), "': no exit point on map ", Map_No);
    Charecter_Disable();
    return;
  }
  Walk(Target);
  Anim("Walk");
}

void Charecter_Handle::Charecter_Disable() {
  if (Cash_Counter* till = Cash_Counter::Instance) till->Leave_CharecterLine(*this);
  if (Agent) Agent->SetEnabled(false);
  charecterState = Charecter_Stat::DogTake;
  Anim("Idel");
  if (Dog_Script) Dog_Script->Dog_Disable();
  transform().SetPosition({CustomerPark::kX, CustomerPark::kY, CustomerPark::kOtherZ});
  if (Happy_Emoji) Happy_Emoji->Stop();
  if (Popup) Popup->SetActive(false);
  // The pulse loops without end and would overwrite the scale restored below.
  popTween.Kill();
  if (Popup) Popup->transform().SetLocalScale(kPopupScale);
  // Comes last because it sets off OnDisable, which asks to leave the queue once more and finds
  // nothing to do.
  gameObject().SetActive(false);
}

void Charecter_Handle::CharecterMoveCash() {
  CustomerHooks& hooks = CustomerHooks::Get();
  // A missing hook counts as being turned away.
  const bool queued = hooks.Ad_CharecterLine && hooks.Ad_CharecterLine(*this);
  if (queued) {
    if (hooks.Target_Set) Target = hooks.Target_Set(*this);
    Walk(Target);
  } else {
    Log::Debug("Charecter_Handle: ", gameObject().name(), " leaves unpaid: the checkout queue is full");
    // The bill notice plays once per save; the stored flag suppresses it for later owners. The
    // emoji and popup show each time.
    if (PlayerPrefs::GetInt(PrefKeys::No_Bill, 0) == 0) {
      if (GameManager* gm = GameManager::Instance) gm->StartRoutine(gm->NoBill());
      PlayerPrefs::SetInt(PrefKeys::No_Bill, PrefKeys::kDone);
    }
    if (Happy_Emoji) Happy_Emoji->Play();
    if (Popup) {
      Popup->SetActive(true);
      popTween = Tween::Scale(Popup->transform(), kPopupPulse, kPopupPulseSeconds)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo);
    }
  }
  // The agent was stopped at the bed. Update's till branch also needs this cleared to notice the
  // arrival.
  if (Agent) Agent->isStopped = false;
  Anim("Walk");
}

void Charecter_Handle::Re_CharecterMoveCash() {
  if (Agent) {
    // An owner that already reached the till has its agent off and could not move up otherwise.
    Agent->SetEnabled(true);
    Agent->isStopped = false;
  }
  if (const auto& retarget = CustomerHooks::Get().ReTarget_Set) Target = retarget(*this);
  Walk(Target);
  Anim("Walk");
}

void Charecter_Handle::Move_Table() {
  // Only the target changes, not the state; a null table point makes Update idle.
  if (const auto& table = CustomerHooks::Get().Table_Point) Target = table();
  Walk(Target);
  if (Agent) Agent->isStopped = false;
  Anim("Walk");
}
