/*
 * Settles rewarded adverts through flags in the preferences: ShowRewardedVideo hands GetReward to
 * the SDK facade as its callback, and GetReward looks for flags equal to kPending, pays what they
 * stand for and then rewrites them. The callback carries no arguments, so an offer has to set its
 * flag and the public fields before it asks for the video. The interstitial routines work on
 * Time_Count, Img and Canvas and touch no reward.
 */
#include "game/meta/MaxADManager.h"
#include "game/core/GameCalls.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/expansion/UiManager.h"
#include "game/meta/Free_Gift.h"
#include "game/meta/TargetData.h"
#include "game/meta/Target_UI.h"
#include "game/meta/WelCome_Back.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/SDKManager.h"

MaxADManager* MaxADManager::instance = nullptr;

namespace {

bool Pending(std::string_view key) {
  return PlayerPrefs::GetInt(key) == PrefKeys::kPending;
}

void Analytics(const std::string& placement) {
  if (auto* a = FireBaseAnalyticsManager::Instance()) a->RewardedAd_Analytics(placement);
}

void AddMoney(int coins) {
  if (GameManager::Instance) GameManager::Instance->MoneyAdd(coins);
}

}  // namespace

MaxADManager::~MaxADManager() {
  // Only the registered instance clears the pointer, so destroying an older one after a newer
  // one's Awake leaves the newer one reachable.
  if (instance == this) instance = nullptr;
}

void MaxADManager::Awake() {
  instance = this;
}

GameData* MaxADManager::Record() const {
  return GameCalls::Record(Data);
}

void MaxADManager::ShowRewardedVideo() {
  SDKManager::Instance().ShowReward([this] { GetReward(); }, nullptr);
}

void MaxADManager::GetReward() {
  // Stands apart from the chain below, so one watched video can pay the hire and one more reward.
  if (Pending(PrefKeys::Free_Hire)) {
    if (GameData* data = Record()) data->Is_AssistenHire = true;
    if (SaveAndLoad::instance) SaveAndLoad::instance->SaveData();
    if (Check_Hired)
      Check_Hired();
    else if (UiManager::Instance)
      UiManager::Instance->Check_Hired();
    Analytics("Free_Assisten_Hire");
    PlayerPrefs::SetInt(PrefKeys::Free_Hire, PrefKeys::kDone);
    // The assistant comes on top of whatever else is owed.
  }
  // At most one branch of this chain runs per call. With AD_Type and Target_Ad both pending, the
  // first call pays the gift and the next one pays the mission coins.
  if (Pending(PrefKeys::AD_Type)) {
    if (Gift)
      Gift->Call_MethodAd(Gift_Time, Count_Id);
    else
      Log::Warning("advert router: no timed gift to grant power-up ", Count_Id);
    Analytics("Free_Gift_Unlock");
    // Rewritten even when Gift was missing and only a warning was logged; a flag left pending here
    // would block the branches below on every later call.
    PlayerPrefs::SetInt(PrefKeys::AD_Type, PrefKeys::kDone);
  } else if (Pending(PrefKeys::AD_Type_welcome)) {
    if (Welcome)
      Welcome->After_Ad();
    else
      Log::Warning("advert router: no welcome-back panel for its tripled prize");
    Analytics("Welcome_Bounes_Double");
    PlayerPrefs::SetInt(PrefKeys::AD_Type_welcome, 0);
  } else if (Pending(PrefKeys::Free_ad_)) {
    AddMoney(Free_coin);
    // The coins count towards a mission only while the current one is of the CoinsEarned kind, and
    // they are added before the report goes out.
    if (GameCalls::MissionKind() == TargetKind::CoinsEarned) {
      GameCalls::AddMissionCoins(Free_coin);
      GameCalls::ReportMission(TargetKind::CoinsEarned);
    }
    PlayerPrefs::SetInt(PrefKeys::Free_ad_, PrefKeys::kDone);
  } else if (Pending(PrefKeys::Target_Ad)) {
    AddMoney(Free_coin);
    Analytics("Target_Ad_Double_Coin");
    if (Target_UI::Instance) Target_UI::Instance->Close_Achivement();
    PlayerPrefs::SetInt(PrefKeys::Target_Ad, PrefKeys::kDone);
  }
}

void MaxADManager::ShowInterstitial() {
  if (Time_Count != 0) {
    if (Img) Tween::LocalRotate(Img->transform(), Vector3{0, 0, -90}, 8).SetLoops(3, LoopType::Yoyo);
    return;
  }
  StartRoutine(CountDown());
  if (auto* a = FireBaseAnalyticsManager::Instance()) a->InterestaialAd_Analytics();
}

Routine MaxADManager::CountDown() {
  while (Time_Count > 0) {
    Time_Count -= 1;
    co_await Wait(1);
  }
}

Routine MaxADManager::StartAdsShow() {
  if (Canvas) Canvas->SetActive(true);
  co_await Wait(0.5f);
  // Shared, not a local: the tween may finish after this sequence died with its object. The frame
  // holds its share; the wait reads the flag through a plain pointer (a wait's predicate owns nothing).
  auto turned = std::make_shared<bool>(Img == nullptr);
  // Without Img the flag starts out true, so the wait below passes with no tween.
  if (Img)
    Tween::LocalRotate(Img->transform(), Vector3{0, 0, 316}, 1).OnComplete([turned] { *turned = true; });
  co_await Until([flag = turned.get()] { return *flag; });
  if (Canvas) Canvas->SetActive(false);
  if (auto* a = FireBaseAnalyticsManager::Instance()) a->InterestaialAd_Analytics();
  // Turned back to zero so that a later run has the full turn to 316 ahead of it again.
  if (Img) Img->transform().SetLocalEulerAngles({0, 0, 0});
  Log::Info("StartAdsShow");
}
