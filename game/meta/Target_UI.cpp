// Mission panel. The two popups are timed sequences owned by the panel; both wait for full-screen
// panels (upgrade, hire, offers, welcome-back) to close before they cover the game.
//
// Design note on the guards: the collect and double buttons, and the advert router's success
// call, all end in Close_Achivement, which moves the chain on. The panel only accepts them while
// its completion popup is up, so a second tap during the closing fade, or a late advert reward
// after the player already collected, cannot pay twice or skip a mission.
#include "game/meta/Target_UI.h"
#include "game/core/GameCalls.h"

#include <climits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/ParticleBurst.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/SDKManager.h"

Target_UI* Target_UI::Instance = nullptr;

namespace {

constexpr float kBgFadeIn = 0.3f;
constexpr float kBgFadeOut = 0.2f;
constexpr float kPopupFade = 0.3f;
constexpr float kPopupScaleIn = 0.4f;
constexpr float kPopupScaleOut = 0.3f;
constexpr float kPulseSeconds = 0.4f;
constexpr float kShineSeconds = 2.0f;
constexpr float kAchiveLateDelay = 0.5f;
constexpr float kParticleScale = 500.0f;

void SetScale(GameObject* obj, float s) {
  if (obj) obj->transform().SetLocalScale({s, s, s});
}

void SetText(Text* text, const std::string& s) {
  if (text) text->SetText(s);
}

CanvasGroup* GroupOf(GameObject* obj) {
  return obj ? obj->GetComponent<CanvasGroup>() : nullptr;
}

Tween Fade(CanvasGroup* group, float to, float seconds) {
  if (!group) return {};
  return Tween::Float([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to,
                      seconds)
      .SetEase(Ease::Linear)
      .SetTarget(group);
}

GameManager* Manager() {
  return GameManager::Instance;
}

void SetInputGate(bool open) {
  if (auto* gm = Manager()) gm->IS_Game_Start = open;
}

void ShowJoystick(bool shown) {
  if (auto* gm = Manager()) GameCalls::Show(gm->Joy_object, shown);
}

bool FullScreenOpen() {
  auto* gm = Manager();
  return gm && gm->Screen_ui == ScreenUi::Full;
}

void Sound(int m) {
  if (auto* gm = Manager()) gm->Sound_call(m);
}

}  // namespace

Target_UI::~Target_UI() {
  if (Instance == this) Instance = nullptr;
}

void Target_UI::Awake() {
  Instance = this;
}

void Target_UI::ConnectTo(GameManager& gm) {
  gm.Hooks.Target_ID = [this] { return Target_ID; };
  gm.Hooks.Set_Target_Data = [this](int kind) { Set_Target_Data(kind); };
  gm.Hooks.AchivetargetPopupActive = [this] {
    return AchivetargetPopup && AchivetargetPopup->activeInHierarchy();
  };
}

GameData* Target_UI::Record() const {
  return GameCalls::Record(Data);
}

void Target_UI::Start() {
  CurrentTargetNo = PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo);
  Complited_TargetNo = PlayerPrefs::GetInt(PrefKeys::Complited_TargetNo);
  Last_Money = PlayerPrefs::GetInt(PrefKeys::Target_LastMoney);
  // Only a damaged store holds negative values; start that count again rather than index before
  // the chain or wait for a negative total to climb back.
  auto repair = [](int& value, std::string_view key) {
    if (value >= 0) return;
    Log::Warning("Target_UI: stored \"", key, "\" is ", value, "; starting it from 0");
    value = 0;
    PlayerPrefs::SetInt(key, 0);
  };
  repair(CurrentTargetNo, PrefKeys::CurrentTargetNo);
  repair(Complited_TargetNo, PrefKeys::Complited_TargetNo);
  repair(Last_Money, PrefKeys::Target_LastMoney);
  // A save from an older, longer mission list can point past this list's end. That player finished
  // more missions than the list holds, so the list counts as done, and the stored index is brought
  // to the end so that the next start reads a sound value. An empty list is a scene not yet filled:
  // nothing is changed then.
  const int size = static_cast<int>(Target_Data.size());
  if (size > 0 && CurrentTargetNo > size) {
    Log::Warning("Target_UI: stored \"", PrefKeys::CurrentTargetNo, "\" is ", CurrentTargetNo, ", past the ",
                 size, " missions; the missions count as done");
    CurrentTargetNo = size;
    Complited_TargetNo = 0;
    PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, CurrentTargetNo);
    PlayerPrefs::SetInt(PrefKeys::Complited_TargetNo, 0);
  }
  Show_Data_Target();
  if (Complited_TargetNo >= Max_TargetNo) {
    // Earned before the last quit: the completion comes up now, and a report meanwhile must not
    // queue it a second time.
    Is_NotComplited = false;
    Open_Achivement();
  }
  IS_On = false;
}

bool Target_UI::MissionsRemain() const {
  return CurrentTargetNo >= 0 && CurrentTargetNo < static_cast<int>(Target_Data.size());
}

bool Target_UI::PopupShown() const {
  return (current_Target && current_Target->activeInHierarchy()) ||
         (AchiveTarget && AchiveTarget->activeInHierarchy());
}

const TargetData* Target_UI::Current() const {
  return MissionsRemain() ? &Target_Data[CurrentTargetNo] : nullptr;
}

void Target_UI::Show_Data_Target() {
  if (!MissionsRemain()) {
    GameCalls::Show(Main_Popup, false);
    return;
  }
  const TargetData& t = Target_Data[CurrentTargetNo];
  Target_ID = t.Item_ID;
  for (Slider* s : {Show_Slider, Target_Slider}) {
    if (!s) continue;
    s->SetMaxValue(static_cast<float>(t.TargetCount));
    s->SetValue(static_cast<float>(Complited_TargetNo));
  }
  Max_TargetNo = t.TargetCount;
  // The mission's text is a table key; its count fills the number in, in either language.
  for (Text* text : {ShowTarget_Text, Target_MsgText})
    if (text) text->SetKey(t.TargetStringList, {std::to_string(t.TargetCount)});
  const std::string fill = std::to_string(Complited_TargetNo) + "/" + std::to_string(t.TargetCount);
  SetText(ShowFill_Text, fill);
  SetText(Target_FillText, fill);
  SetText(Target_Rewared, std::to_string(t.RewaredMoney));
  if (Target_ID == TargetKind::CoinsEarned) Last_Money = Complited_TargetNo;
}

void Target_UI::Set_Target_Data(int GetId) {
  if (!IS_On || !Is_NotComplited) return;
  if (GetId == Target_ID) {
    if (GetId == TargetKind::CoinsEarned) {
      if (Last_Money < Max_TargetNo) {
        Complited_TargetNo = Last_Money;
      } else {
        Complited_TargetNo = Max_TargetNo;
        PlayerPrefs::SetInt(PrefKeys::Target_LastMoney, 0);
        Last_Money = 0;
        if (MissionsRemain()) Target_Data[CurrentTargetNo].Complite = true;
      }
    } else {
      Complited_TargetNo += 1;
    }
    PlayerPrefs::SetInt(PrefKeys::Complited_TargetNo, Complited_TargetNo);
  }
  Show_Data_Target();
  if (Complited_TargetNo >= Max_TargetNo) {
    Is_NotComplited = false;
    Open_Achivement();
  }
}

void Target_UI::Change_Task() {
  const int stored = PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo);
  // A damaged save's mission number at the top of an int stays there rather than wrapping negative.
  if (stored == INT_MAX) Log::Warning("Target_UI: mission number ", stored, " cannot move on");
  PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, stored < INT_MAX ? stored + 1 : stored);
  CurrentTargetNo = PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo);
  const GameData* data = Record();
  // A mission whose goal the player already reached in another way is skipped; one per change.
  const bool skip = (CurrentTargetNo == 5 && data && data->Is_AssistenHire) ||
                    (CurrentTargetNo == 9 && data && data->OpneTable >= 2) ||
                    (CurrentTargetNo == 14 && PlayerPrefs::GetInt(PrefKeys::Bath_tubeBuy(1)) >= 1);
  if (skip) {
    PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, CurrentTargetNo + 1);
    CurrentTargetNo = PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo);
  }
  PlayerPrefs::SetInt(PrefKeys::Complited_TargetNo, 0);
  Complited_TargetNo = 0;
  Show_Data_Target();
  Is_NotComplited = true;
}

void Target_UI::OpenMain() {
  if (!MissionsRemain()) return;
  GameCalls::Show(Main_Popup, true);
  IS_On = true;
  Is_NotComplited = true;
  ShakeIcon();
  if (!m_shakeRepeating) {
    m_shakeRepeating = true;
    InvokeRepeating([this] { ShakeIcon(); }, kShakeEvery, kShakeEvery);
  }
}

void Target_UI::ShakeIcon() {
  if (!Taget_Icon) return;
  Tween::ShakePosition(Taget_Icon->transform(), kShakeSeconds, 3.5f, 10, 90, true).SetEase(Ease::Linear);
}

// Popups -----------------------------------------------------------------------------------------

void Target_UI::CoverGame() {
  if (Bg) {
    GameCalls::Show(&Bg->gameObject(), true);
    Fade(Bg, 1, kBgFadeIn);
  }
  if (auto* gm = Manager()) {
    if (gm->Joy_object)
      if (auto* stick = gm->Joy_object->GetComponentInChildren<Joystick>(true)) stick->ResetInput();
  }
  SetInputGate(false);
  ShowJoystick(false);
}

void Target_UI::UncoverGame(GameObject* holder, GameObject* popup) {
  if (popup) Tween::Scale(popup->transform(), 0.0f, kPopupScaleOut).SetEase(Ease::InSine);
  SetInputGate(true);
  auto hide = [holder, popup] {
    GameCalls::Show(holder, false);
    GameCalls::Show(popup, false);
    ShowJoystick(true);
  };
  if (CanvasGroup* g = GroupOf(popup))
    Fade(g, 0, kPopupFade).OnComplete(hide);
  else
    Invoke(hide, kPopupFade);
  if (Bg) {
    CanvasGroup* bg = Bg;
    Fade(bg, 0, kBgFadeOut).OnComplete([bg] { GameCalls::Show(&bg->gameObject(), false); });
  }
}

void Target_UI::Open_Target() {
  if (!MissionsRemain()) return;
  StartRoutine(Open_TargetRoutine());
}

Routine Target_UI::Open_TargetRoutine() {
  co_await Wait(kPopupDelay);
  if (FullScreenOpen()) {
    co_await Until([] { return !FullScreenOpen(); });
    co_await Wait(kPopupDelay);
    if (FullScreenOpen()) {
      GameCalls::Show(SettingButton, false);
      StartRoutine(Open_TargetRoutine());
      co_return;
    }
  }
  CoverGame();
  SetScale(current_Target_Popup, 0);
  if (CanvasGroup* g = GroupOf(current_Target_Popup)) g->SetAlpha(0);
  GameCalls::Show(current_Target, true);
  GameCalls::Show(current_Target_Popup, true);
  m_targetOpen = true;
  if (current_Target_Popup) {
    Fade(GroupOf(current_Target_Popup), 1, kPopupFade);
    Tween::Scale(current_Target_Popup->transform(), 1.0f, kPopupScaleIn).SetEase(Ease::OutSine);
  }
  if (Target_Rewared)
    Tween::Scale(Target_Rewared->transform(), 1.1f, kPulseSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(4, LoopType::Yoyo);
  if (Target_MsgText && !TargetTextTween.IsActive())
    TargetTextTween = Tween::Scale(Target_MsgText->transform(), 1.1f, kPulseSeconds)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Yoyo);
  if (MoneyShineImge && !MoneyTween.IsActive())
    MoneyTween = Tween::LocalMoveX(MoneyShineImge->transform(), 125, kShineSeconds)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Restart);
  GameCalls::Show(SettingButton, false);
}

void Target_UI::CloseTarget() {
  if (!m_targetOpen) return;
  m_targetOpen = false;
  UncoverGame(current_Target, current_Target_Popup);
  if (CurrentTargetNo > 2) Invoke([this] { Late_Call_Rate_Us(); }, kRateUsDelay);
  GameCalls::Show(SettingButton, true);
}

void Target_UI::Open_Achivement() {
  if (!MissionsRemain()) return;
  GameCalls::Show(SettingButton, false);
  StartRoutine(Open_AchivementRoutine());
}

Routine Target_UI::Open_AchivementRoutine() {
  co_await Wait(kPopupDelay);
  if (GameData* data = Record()) {
    if (data->PushInt < INT_MAX) data->PushInt += 1;
    if (data->PushInt >= kCentrePushEvery && data->PushInt % kCentrePushEvery == 0)
      SDKManager::Instance().CentermutualPush();
    else
      SDKManager::Instance().SelectmutualPush();
  }
  if (FullScreenOpen()) {
    co_await Until([] { return !FullScreenOpen(); });
    co_await Wait(kPopupDelay);
    if (FullScreenOpen()) {
      StartRoutine(Open_AchivementRoutine());
      co_return;
    }
  }
  // Two openings can wait behind a full-screen panel at once; only the first shows, and none after
  // the mission has moved on (its reward is paid once).
  if (m_achiveOpen || Complited_TargetNo < Max_TargetNo) co_return;
  CoverGame();
  SetScale(AchivetargetPopup, 0);
  if (CanvasGroup* g = GroupOf(AchivetargetPopup)) g->SetAlpha(0);
  if (Reward_Text) Reward_Text->transform().SetLocalScale({0, 0, 0});
  GameCalls::Show(AchiveTarget, true);
  GameCalls::Show(AchivetargetPopup, true);
  m_achiveOpen = true;
  Sound(2);
  if (auto* analytics = FireBaseAnalyticsManager::Instance()) analytics->Target_Analytics();

  if (AchiveParticle) {
    AchiveParticle->transform().SetLocalScale({kParticleScale, kParticleScale, kParticleScale});
    AchiveParticle->Play();
  }
  if (AchivetargetPopup) {
    Fade(GroupOf(AchivetargetPopup), 1, kPopupFade);
    Tween::Scale(AchivetargetPopup->transform(), 1.0f, kPopupScaleIn)
        .SetEase(Ease::OutSine)
        .OnComplete([this] { Invoke([this] { AchiveLate_Call(); }, kAchiveLateDelay); });
  } else {
    Invoke([this] { AchiveLate_Call(); }, kPopupScaleIn + kAchiveLateDelay);
  }
  const TargetData* t = Current();
  const int reward = t ? t->RewaredMoney : 0;
  SetText(Reward_Text, std::to_string(reward));
  SetText(RewaredButtonText, std::to_string(2 * reward));
}

void Target_UI::AchiveLate_Call() {
  if (Reward_Text) {
    Text* reward = Reward_Text;
    Tween::Scale(reward->transform(), 1.0f, kPulseSeconds).SetEase(Ease::Linear).OnComplete([this, reward] {
      if (!Achive_Re_Tween.IsActive())
        Achive_Re_Tween = Tween::Scale(reward->transform(), 1.1f, kPulseSeconds)
                              .SetEase(Ease::Linear)
                              .SetLoops(4, LoopType::Yoyo);
    });
  }
  if (Msg_Text && !ExilentTween.IsActive()) {
    ExilentTween = Tween::Scale(Msg_Text->transform(), 1.3f, kPulseSeconds)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Yoyo);
    m_msgRock = Tween::LocalRotate(Msg_Text->transform(), {0, 45, 0}, kPulseSeconds)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo);
  }
  if (AchiveMoney_Sine && !Achive_MoneySine.IsActive())
    Achive_MoneySine = Tween::LocalMoveX(AchiveMoney_Sine->transform(), 90, kPulseSeconds)
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Restart);
  if (Achive_ad_Icon && !Ad_iconTween.IsActive())
    Ad_iconTween = Tween::Scale(Achive_ad_Icon->transform(), 1.15f, kPulseSeconds)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Yoyo);
}

void Target_UI::OK_Achivment() {
  if (!m_achiveOpen) return;
  const TargetData* t = Current();
  if (auto* gm = Manager(); gm && t) gm->MoneyAdd(t->RewaredMoney);
  Close_Achivement();
  Sound(3);
}

void Target_UI::Double_Ad() {
  if (!m_achiveOpen) return;
  const TargetData* t = Current();
  const int doubled = t ? 2 * t->RewaredMoney : 0;
  PlayerPrefs::SetInt(PrefKeys::Target_Ad, PrefKeys::kPending);
  Sound(3);
  if (ShowRewardedVideo) {
    ShowRewardedVideo(doubled);
    return;
  }
  // No router in this scene: pay the pending double reward ourselves when the video was watched.
  SDKManager::Instance().ShowReward(
      [this, doubled] {
        // Collected meanwhile: the single reward was paid, the double one is not owed any more.
        if (!m_achiveOpen || PlayerPrefs::GetInt(PrefKeys::Target_Ad) != PrefKeys::kPending) return;
        if (auto* gm = Manager()) gm->MoneyAdd(doubled);
        PlayerPrefs::SetInt(PrefKeys::Target_Ad, PrefKeys::kDone);
        if (auto* analytics = FireBaseAnalyticsManager::Instance()) analytics->RewardedAd_Analytics("Target");
        Close_Achivement();
      },
      nullptr);
}

void Target_UI::Close_Achivement() {
  if (!m_achiveOpen) {
    Log::Debug("Close_Achivement ignored: the completion popup is not open");
    return;
  }
  m_achiveOpen = false;
  Log::Info("Close_Achivement");
  if (AchiveParticle) {
    AchiveParticle->Stop();
    AchiveParticle->transform().SetLocalScale({0, 0, 0});
  }
  UncoverGame(AchiveTarget, AchivetargetPopup);
  Change_Task();
  Invoke([this] { Open_Target(); }, kNextPopupDelay);
  GameCalls::Show(SettingButton, true);
  SDKManager::Instance().ShowBanner("0");
}

void Target_UI::Late_Call_Rate_Us() {
  if (PlayerPrefs::GetInt(PrefKeys::Rate_Us) == 0) PlayerPrefs::SetInt(PrefKeys::Rate_Us, PrefKeys::kDone);
}
