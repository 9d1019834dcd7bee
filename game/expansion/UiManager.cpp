// The HUD component's frame: creation, start-up order, the shared press feedback and pop-up
// tweens, the back key and the connection watch that brings up the no-internet panel.
#include "game/expansion/UiManager.h"
#include "game/core/GameCalls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Reachability.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTween.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SaveAndLoad.h"
#include "game/meta/Target_UI.h"
#include "game/player/PlayerData.h"

UiManager* UiManager::Instance = nullptr;

namespace {
constexpr float kFadeInSeconds = 0.1f;
constexpr float kFadeOutSeconds = 0.3f;
constexpr float kPopFirstSeconds = 0.15f;
constexpr float kPopSecondSeconds = 0.1f;
constexpr float kPressDownSeconds = 0.21f;
constexpr float kPressUpSeconds = 0.07f;
}  // namespace

UiManager::~UiManager() {
  // Another HUD may already have put itself here in its Awake; clearing only its own pointer keeps
  // that one reachable.
  if (Instance == this) Instance = nullptr;
}

void UiManager::Awake() {
  Instance = this;
  Install_UpGrade();
}

void UiManager::Start() {
  FirstStartSettings();
  SoundAndVibeOnOffChack();
  Check_Hired();
  Check_Upgrade_UiSet();
  // Check_Hired covers the slots of Current_Map alone; this pass goes over the second map's, so
  // assistants hired there are also out from the start.
  Check_FirstMap2();
  RefreshCashier();
  // The first look comes one interval after the start, not at once.
  InvokeRepeating([this] { Check_Connection(); }, kConnectionCheckSeconds, kConnectionCheckSeconds);
}

void UiManager::Update() {
  if (scene().System<InputState>().BackPressed()) OnSystemBackButtonClick();
}

void UiManager::ConnectTo(GameManager& gm) {
  gm.Hooks.NoInternetclose = [this] {
    // The manager's retry reports every poll that finds the connection; closing a panel that is
    // not up would reset the back key's pop-up and flash the settings button.
    if (NoInterNet_Panel && NoInterNet_Panel->activeSelf()) StartRoutine(NoInternetclose());
  };
}

void UiManager::Install_UpGrade() {
  PlayerData::StationHandler handler;
  // The handlers capture nothing and look Instance up on each call, so they are not tied to one
  // HUD and do nothing while there is none.
  handler.stay = [](PlayerData& player, Collider&) {
    UiManager* ui = Instance;
    if (!ui) return;
    // Noted before the tests below, so it holds even while the panel is open or the player is
    // still walking.
    ui->m_onPad = true;
    if (!ui->Is_open && !ui->m_closedOnPad && !player.IsMoving())
      player.StartRoutine(ui->UpgradeNadHireOpen());
  };
  handler.exit = [](PlayerData& player, Collider&) {
    UiManager* ui = Instance;
    if (!ui) return;
    ui->m_onPad = false;
    // Stepping off ends the hold set by closing on the pad, so the next visit opens the panel
    // again.
    ui->m_closedOnPad = false;
    if (ui->Is_open) player.StartRoutine(ui->UpgradeNadHireClose());
  };
  PlayerData::RegisterStation(kUpgradeTag, std::move(handler));
}

// Shared helpers -------------------------------------------------------------------------------------

GameManager* UiManager::Manager() const {
  return GameManager::Instance;
}

GameData* UiManager::Record() const {
  return GameCalls::Record(Data);
}

void UiManager::Sound(int M) const {
  if (GameManager* gm = Manager()) gm->Sound_call(M);
}

// Callers such as HireSlot have already taken the money and set the flag, so without a store the
// purchase stands in memory and only the warning tells of it.
void UiManager::SaveRecord() const {
  if (SaveAndLoad::instance)
    SaveAndLoad::instance->SaveData();
  else
    Log::Warning("UiManager: no save store; the purchase is not saved");
}

// A set listener replaces the default route instead of adding to it, so a purchase is not reported
// twice.
void UiManager::Mission(int kind) const {
  if (Report.Set_Target_Data)
    Report.Set_Target_Data(kind);
  else
    GameCalls::ReportMission(kind);
}

void UiManager::Show(GameObject* obj, bool shown) {
  GameCalls::Show(obj, shown);
}

Text* UiManager::Label(Button* button) {
  return button ? button->gameObject().GetComponentInChildren<Text>(true) : nullptr;
}

void UiManager::PressFeedback(GameObject* currentObj, std::function<void()> action) {
  if (!currentObj) {
    if (action) action();
    return;
  }
  Transform* t = &currentObj->transform();
  const float up = nextScale;
  // The action runs when both tweens are done, 0.21 + 0.07 = 0.28 s after the press. The end scale
  // is copied at the press, so changing nextScale meanwhile does not affect it, and the transform
  // is held by plain pointer.
  Tween::Scale(*t, beforeScale, kPressDownSeconds).OnComplete([t, up, action = std::move(action)] {
    Tween::Scale(*t, up, kPressUpSeconds).OnComplete(action);
  });
}

void UiManager::FadeIn(GameObject* panel) {
  if (!panel) return;
  panel->SetActive(true);
  // A panel without a group is still shown, just without the fade; no starting alpha is set here.
  if (auto* group = panel->GetComponent<CanvasGroup>())
    UiTween::Fade(*group, 1.0f, kFadeInSeconds).SetEase(Ease::InSine);
}

void UiManager::FadeOutAndHide(GameObject* panel) {
  if (!panel) return;
  if (auto* group = panel->GetComponent<CanvasGroup>())
    UiTween::Fade(*group, 0.0f, kFadeOutSeconds).SetEase(Ease::InSine);
  // Does not wait for the 0.3 s fade, so closing motion that should be seen, such as PopOut's, has
  // to finish before this call.
  panel->SetActive(false);
}

void UiManager::PopIn(GameObject* popup) {
  if (!popup) return;
  Transform* t = &popup->transform();
  Tween::Scale(*t, 0.9f, kPopFirstSeconds).OnComplete([t] { Tween::Scale(*t, 1.0f, kPopSecondSeconds); });
}

void UiManager::PopOut(GameObject* popup) {
  if (!popup) return;
  Transform* t = &popup->transform();
  // The body is left at 0.8, so the next PopIn grows it from there to 0.9 and then 1. Either way
  // the two steps take 0.15 + 0.1 = 0.25 s.
  Tween::Scale(*t, 1.1f, kPopFirstSeconds).OnComplete([t] { Tween::Scale(*t, 0.8f, kPopSecondSeconds); });
}

// Connection watch ----------------------------------------------------------------------------------

void UiManager::Check_Connection() {
  // Only once the tutorial is over: the game manager closes the panel from then on, never before.
  const GameData* data = Record();
  // IS_Demo has to be true for the watch to go on, whatever its name suggests; a missing record
  // counts as the tutorial not being over.
  if (!data || !data->IS_Demo) return;
  if (Reachability::IsReachable()) return;
  // The poll repeats while the device stays offline, so a panel already up must not be opened
  // again. A look turned away by another pop-up needs no memory, as the next one comes 2 s later.
  if (!NoInterNet_Panel || NoInterNet_Panel->activeSelf()) return;
  // Not over another pop-up: the back key closes one pop-up at a time.
  if (Back != SystemBack::none || Is_open) return;
  Log::Debug("UiManager: no connection; showing the no-internet panel");
  StartRoutine(NoInternetOpen());
}
