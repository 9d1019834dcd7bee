/*
 * Shows the free assistant offer, asks for a rewarded advert on a click and grants the hire when
 * the advert pays. The Free_Hire preference links these steps: 0 before the offer is taken,
 * kPending from the click until payment, kDone after the grant. The click closes the panel without
 * waiting for the advert's result, so Grant_Free_Hire relies on that preference and not on the
 * panel's own state.
 */
#include "game/expansion/Free_Assisten_Hire.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/expansion/UiManager.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/SDKManager.h"

namespace {
constexpr const char* kWalkState = "WalkN";
}

void Free_Assisten_Hire::ConnectTo(GameManager& gm) {
  gm.Free_Hire = &gameObject();
  // The hook captures this component, so it must not be called once the component is destroyed.
  gm.Hooks.Free_Hire_Open_Ui = [this] { Open_Ui(); };
}

void Free_Assisten_Hire::OnEnable() {
  SDKManager::Instance().ShowBigNative();
}

void Free_Assisten_Hire::OnDisable() {
  SDKManager::Instance().ShowBanner("0");
}

void Free_Assisten_Hire::Start() {
  Open_Ui();
}

void Free_Assisten_Hire::Open_Ui() {
  m_closing = false;
  if (GameManager* gm = GameManager::Instance) gm->Screen_ui = ScreenUi::Full;
  // Starts at one end of the swing, so the yoyo loop runs evenly between minus and plus
  // kSwingDegrees.
  if (SpecialOffer) SpecialOffer->transform().SetLocalEulerAngles({0, 0, -kSwingDegrees});
  if (canvasgroup) {
    UiTween::Fade(*canvasgroup, 1.0f, kFadeSeconds).SetEase(Ease::OutSine).OnComplete([this] {
      if (Assisten) Assisten->SetActive(true);
      if (animator && animator->CurrentStateName() != kWalkState) animator->SetTrigger(kWalkState);
    });
  }
  // Start and the manager's hook can both open the panel; the check keeps a second endless loop
  // off the same transform.
  if (!Special_Tween.IsActive() && SpecialOffer)
    Special_Tween = Tween::LocalRotate(SpecialOffer->transform(), Vector3{0, 0, kSwingDegrees}, kSwingSeconds)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Yoyo);
}

void Free_Assisten_Hire::Free_Button_Click() {
  // Once the flag has left 0, another click asks for no advert and just closes the panel.
  if (PlayerPrefs::GetInt(PrefKeys::Free_Hire) == 0) {
    if (GameManager* gm = GameManager::Instance) gm->UpGarde_Table_Open();
    // Raised before the advert is asked for: a channel without adverts pays at once, inside the
    // call, and only pays a flag that is already pending.
    PlayerPrefs::SetInt(PrefKeys::Free_Hire, PrefKeys::kPending);
    if (ShowRewardedVideo)
      ShowRewardedVideo();
    else
      SDKManager::Instance().ShowReward([] { Grant_Free_Hire(); }, nullptr);
  }
  Close_Ui();
}

void Free_Assisten_Hire::Close_Ui() {
  Log::Debug("Close_Ui");
  // A second call during the fade would otherwise run finish twice.
  if (m_closing) return;
  m_closing = true;
  auto finish = [this] {
    GameManager* gm = GameManager::Instance;
    if (gm && gm->Joy_object) gm->Joy_object->SetActive(true);
    // Declined: show the upgrade table instead, so the player still finds the hire panel.
    if (gm && PlayerPrefs::GetInt(PrefKeys::Free_Hire) == 0) gm->StartRoutine(gm->Upgrade_Demo_Play());
    if (gm) gm->Screen_ui = ScreenUi::Empty;
    gameObject().SetActive(false);
  };
  if (canvasgroup) UiTween::Fade(*canvasgroup, 0.0f, kFadeSeconds).SetEase(Ease::OutSine).OnComplete(finish);
  if (Assisten) Assisten->SetActive(false);
  Special_Tween.Kill();
  // With no canvas group there is no fade to call finish, so it runs here directly.
  if (!canvasgroup) finish();
}

void Free_Assisten_Hire::Grant_Free_Hire() {
  // A repeated payment finds kDone and grants nothing more.
  if (PlayerPrefs::GetInt(PrefKeys::Free_Hire) != PrefKeys::kPending) return;
  GameManager* gm = GameManager::Instance;
  GameData* data = UiManager::Instance && UiManager::Instance->Data ? UiManager::Instance->Data
                                                                    : (gm ? gm->Data : nullptr);
  // Returning here leaves the flag at kPending, so a later call can still grant the hire.
  if (!data) {
    Log::Warning("Free_Assisten_Hire: no game-data record; the free assistant stays owed");
    return;
  }
  data->Is_AssistenHire = true;
  if (SaveAndLoad::instance) SaveAndLoad::instance->SaveData();
  if (UiManager::Instance) UiManager::Instance->Check_Hired();
  if (auto* a = FireBaseAnalyticsManager::Instance()) a->RewardedAd_Analytics("Free_Assisten_Hire");
  // Marked done only after the hire is recorded and the save requested; an interruption before
  // this leaves the grant pending instead of lost.
  PlayerPrefs::SetInt(PrefKeys::Free_Hire, PrefKeys::kDone);
}
