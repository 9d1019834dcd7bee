/*
 * Runs a tub from unpaid price to working station. Start restores the remaining price, and
 * check_Buy shows either the price sign or the tub. During a payment pass MoneyGive sets the value
 * of a note, and each landed note goes through Prize_Minus, which lowers and stores the price and
 * then tries Buy_Complited. Once paid, check_Buy runs again, makes the hidden pets and starts the
 * delayed call that sends one of them out; Next_Call repeats that call.
 */
#include "game/customers/Bath_Tube.h"
#include "game/core/GameCalls.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/ParticleBurst.h"
#include "engine/nav/NavAgent.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/customers/TubPuppy.h"
#include "game/player/PlayerData.h"
#include "services/FireBaseAnalyticsManager.h"

namespace {
constexpr int kVibeNote = 0;

}  // namespace

const NoteTable& Bath_Tube::Notes() {
  return PaymentPass::FivesTable();
}

void Bath_Tube::Awake() {
  PlayerData::Install_Tub();
}

void Bath_Tube::ShowPrice() {
  if (Prize_text) Prize_text->SetText("$" + std::to_string(Prize));
}

void Bath_Tube::Start() {
  ShowPrice();
  // The first start stores the scene's price; later starts take the stored one, so a changed scene
  // price no longer reaches a tub that has been started before.
  if (PlayerPrefs::GetInt(PrefKeys::First_BathTube(Id), 0) != 0) {
    Prize = PaymentPass::StoredPrice(PrefKeys::Bath_tube(Id), Prize, "Bath_Tube", gameObject());
  } else {
    // The price is written before the flag, so a set flag means a price has been stored.
    PlayerPrefs::SetInt(PrefKeys::Bath_tube(Id), Prize);
    PlayerPrefs::SetInt(PrefKeys::First_BathTube(Id), PrefKeys::kDone);
  }
  ShowPrice();
  check_Buy();
}

void Bath_Tube::check_Buy() {
  if (Prize > 0) {
    GameCalls::Show(Prize_Object, true);
    GameCalls::Show(Bath_tub, false);
    IS_Buy = false;
    return;
  }
  GameCalls::Show(Prize_Object, false);
  // Plays whenever the tub is found bought, so also at the start of a scene with a tub paid for
  // earlier, not just at the purchase.
  if (Open_Particle) Open_Particle->Play();
  GameCalls::Show(Bath_tub, true);
  IS_Buy = true;
  // Its pets are made once; a second look at a bought tub must not double them.
  if (VipPetClone.empty()) Spwne_puppy();
}

void Bath_Tube::Spwne_puppy() {
  for (const Template& make : VipPet) {
    // Empty templates are skipped; if none is left, the clone list stays empty and Call_Puppy ends
    // after its wait.
    if (!make) continue;
    GameObject& copy = make();
    copy.transform().SetRotation(Quaternion{});
    copy.transform().SetPosition(ParkPosition());
    TubPuppy* pet = copy.GetComponent<TubPuppy>();
    if (!pet) pet = &copy.AddComponent<TubPuppy>();
    pet->Main_parent = this;
    VipPetClone.push_back(&copy);
    copy.SetActive(false);
  }
  StartRoutine(Call_Puppy());
}

Routine Bath_Tube::Call_Puppy() {
  co_await Wait(kCallSeconds);
  if (VipPetClone.empty()) co_return;
  // Ending here schedules no further attempt; another call comes only from Next_Call.
  if (Spwne_point.empty() || !Spwne_point.front() || !Tub_point) {
    Log::Warning("Bath_Tube '", gameObject().name(), "': no spawn point or tub point; no pet called");
    co_return;
  }
  // The draw covers all clones, so the pet that has just left can be picked again.
  const int pick = scene().random().Range(0, static_cast<int>(VipPetClone.size()));
  GameObject& obj = *VipPetClone[static_cast<std::size_t>(pick)];
  auto* pet = obj.GetComponent<TubPuppy>();
  if (!pet) co_return;
  // The pet is brought from its far-off parking place to the spawn point before its agent is
  // enabled and it is shown, so it does not appear or set off from there.
  obj.transform().SetPosition(Spwne_point.front()->Position());
  if (auto* agent = obj.GetComponent<NavAgent>()) agent->SetEnabled(true);
  pet->Target = Tub_point;
  obj.SetActive(true);
  pet->Set_Destintion();
  pet->Puppy_Work = puppyWork::GoBath;
}

void Bath_Tube::Next_Call() {
  StartRoutine(Call_Puppy());
}

void Bath_Tube::Trrimer_Move() {
  if (!Trimmer) return;
  Trimmer->SetActive(true);
  // The tween loops without end and is built once; later calls resume it from where Trrimer_Stop
  // paused it.
  if (Trimmer_Twwen.IsActive()) {
    Trimmer_Twwen.Play();
    return;
  }
  Trimmer_Twwen = Tween::LocalMoveX(Trimmer->transform(), kTrimmerX, kTrimmerSeconds)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo);
}

void Bath_Tube::Trrimer_Stop() {
  Trimmer_Twwen.Pause();
  GameCalls::Show(Trimmer, false);
}

Routine Bath_Tube::MoneyGive(Transform* StartPoint, PlayerData* Player, std::vector<Transform*>& Path_List) {
  const NotePlan plan = PaymentPass::Plan(Prize, Notes());
  const int M = plan.count;
  // Kept in a member because the notes land later, through Prize_Minus, which reads it then.
  price = plan.value;
  Log::Debug("Bath_Tube '", gameObject().name(), "': pass of ", M, " notes of ", price, " for ", Prize);

  co_await PaymentPass::NotePass(gameObject(), M, StartPoint, Player, Path_List);
}

void Bath_Tube::Prize_Minus() {
  // A note still in flight when the price is already paid (a pass started again on re-entering)
  // takes nothing: the price never goes below 0 and nobody pays twice.
  if (std::min(price, Prize) <= 0) return;
  const int taken = PaymentPass::ChargeOwed(price, Prize);
  Prize -= taken;
  // Stored after every note, so a part payment outlasts the session: with 100 owed and 5 taken,
  // the next start finds 95.
  PlayerPrefs::SetInt(PrefKeys::Bath_tube(Id), Prize);
  Log::Debug("Bath_Tube '", gameObject().name(), "': took ", taken, ", ", Prize, " left");
  ShowPrice();
  Buy_Complited();
  GameCalls::Vibrate(kVibeNote);
}

void Bath_Tube::Buy_Complited() {
  // Reached after each charged note, so this test is what holds back the steps below until the
  // price is paid, and keeps them from running twice.
  if (!PaymentPass::CompleteOnce(Prize, PrefKeys::Bath_tubeBuy(Id))) return;
  if (Id == 1 || Id == 2) {
    if (FireBaseAnalyticsManager* analytics = FireBaseAnalyticsManager::Instance())
      analytics->OpenBath_Analytics(Id);
    GameCalls::ReportMission(TargetKind::TubBought);
  }
  check_Buy();
  Log::Info("购买成功：", gameObject().name());
}
