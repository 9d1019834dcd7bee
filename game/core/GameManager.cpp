// Game manager. The reveals are timed sequences owned by the manager; the unpaid-bill hint and the
// interstitial countdown are handed out as routines so the component that asks for them owns them.
//
// Design note on the staged unlocks: each one is guarded by its own marker key and a threshold on
// the number of map-1 beds bought, and the bed station calls all of them after every purchase.
// The two table reveals and the map reveal write their marker only at the end of the camera cut,
// so a bed bought during a running cut starts a second copy; the tub reveals write theirs first.
#include "game/core/GameManager.h"
#include "game/core/GameCalls.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/model/LineRenderer.h"
#include "engine/model/ParticleBurst.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Reachability.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"
#include "game/core/Purse.h"
#include "game/core/SaveAndLoad.h"

// Runs the shop's shared services: the purse and its label, pools of notes and piles, sounds and
// haptics, connection polling, and the reveals of new stations. Awake has to find a record first,
// because later methods use Data unchecked. Start then fills the pools, begins the polling and the
// advert countdown, and puts back what earlier runs unlocked. During play the unlock methods
// compare the bed count with a threshold and start a timed camera routine. The marker keys tie the
// two together: a reveal sets its key, and RestoreUnlocks reads it at the next start.
// IS_Game_Start is written by both the connection checks and the unpaid-bill hint.
GameManager* GameManager::Instance = nullptr;

namespace {

constexpr float kRevealCut = 0.5f;   // camera on the thing before it pops up
constexpr float kRevealHold = 2.2f;  // camera stays after the pop-up
constexpr float kPopUpSeconds = 0.3f;
constexpr float kNoBillSeconds = 2.5f;
constexpr float kDemoArrowSeconds = 4.0f;
constexpr float kFirstPollDelay = 4.0f;  // after start, once the tutorial is done
constexpr float kRetryDelay = 2.0f;      // from the connection check to the first poll
// Counted from the first poll. With the tutorial done at start, the check runs at about 4 s, the
// first poll at 6 s, and the next ones at 11 s, 16 s and so on.
constexpr float kPollSeconds = 5.0f;

// Final scales of the pop-ups. For tables and tubs only the reveals write them; RestoreUnlocks
// shows those objects without setting a scale, so a change here affects only the run that plays
// the reveal.
constexpr Vector3 kTableScale{1.2f, 1.2f, 1.5f};
constexpr Vector3 kTubScale{0.3f, 0.2f, 0.3f};
constexpr Vector3 kUpgradeTableScale{1.72f, 1.0f, 0.4f};

/// The mission panel's achievement pop-up keeps the joystick hidden while it shows.
bool AchivePopupShown(const GameHooks& hooks) {
  if (hooks.AchivetargetPopupActive) return hooks.AchivetargetPopupActive();
  Log::Debug("GameManager: no mission panel to ask about its pop-up");
  return false;
}

// Not the exact opposite of NotYet: a key holding neither 0 nor kDone fails both tests, so its
// object is not restored and its unlock does not run either.
bool Marked(std::string_view key) {
  return PlayerPrefs::GetInt(key) == PrefKeys::kDone;
}
bool NotYet(std::string_view key) {
  return PlayerPrefs::GetInt(key) == 0;
}

// The manager needs a record even in a scene that forgot to hand one in.
std::unique_ptr<GameData> g_fallbackData;

}  // namespace

GameManager::~GameManager() {
  // The check matters when a second manager has already taken over Instance in its Awake:
  // destroying the older one must not clear the newer pointer.
  if (Instance == this) Instance = nullptr;
}

void GameManager::Awake() {
  Instance = this;
  // A record handed in by the scene wins over the store's. The store has to exist before this runs
  // for its record to be picked up.
  if (!Data && SaveAndLoad::instance) Data = SaveAndLoad::instance->gameData;
  if (!Data) {
    Log::Error("GameManager: no game-data record handed in; using a built-in one");
    // BuiltIn() returns a shared const record, so play needs its own copy to change. It is made
    // once, and a later manager that needs the fallback gets the same copy with its values as they
    // were left.
    if (!g_fallbackData) g_fallbackData = std::make_unique<GameData>(GameDataDefaults::BuiltIn());
    Data = g_fallbackData.get();
  }
}

void GameManager::Start() {
  FillPools();
  if (NotYet(PrefKeys::First_User)) PlayerPrefs::SetInt(PrefKeys::First_User, PrefKeys::kDone);
  // Has to be set before the countdown routine starts below, because that routine counts down this
  // field itself.
  Ad_Time_Count = kInterstitialSeconds;

  IS_Game_Start = true;
  ShowMoney();

  // During the tutorial the check runs at once and starts no polling; afterwards it is delayed and
  // leads into the repeating poll.
  if (TutorialDone())
    Invoke([this] { Check_InternetConnection(); }, kFirstPollDelay);
  else
    Check_InternetConnection();

  StartRoutine(Ad_Show_Intesteail());
  RestoreUnlocks();
  GameCalls::Show(Dog_Area, TutorialDone());
}

void GameManager::LateUpdate() {
  ShowMoney();
  if (!IS_Line) return;
  // IS_Line stays set here, so the line picks up again once both the table point and the player
  // are present.
  if (!Upgrade_point || !Player) return;
  const Vector3 end = Upgrade_point->Position();
  const Vector3 player = Player->transform().Position();
  if (Vector3::Distance(end, player) > kLineReachDistance) {
    if (Line) Line->SetPositions({end, player});
  } else {
    // Reached the table: the line is done for good (a restart before this also ends it).
    if (Line) Line->SetEnabled(false);
    IS_Line = false;
  }
}

// Money ---------------------------------------------------------------------------------------------

void GameManager::MoneyAdd(int i) {
  Data->Money = Purse::Added(Data->Money, i);
  SaveRecord();
  ShowMoney();
  // Reported last, so the new amount is already in the record and on the label when the mission
  // panel hears of it.
  if (GameCalls::MissionKind() == TargetKind::CoinsEarned) GameCalls::ReportMission(TargetKind::CoinsEarned);
}

// A charge above the purse takes what is there and tells the caller nothing: with 30 coins and D =
// 50 the loop stops after 30 steps at 0. A D of 0 or less takes nothing but still saves.
void GameManager::MoneyMinus(int D) {
  // One coin at a time, never below 0; once the purse is empty the remaining steps take nothing,
  // so the loop stops there.
  for (int k = 0; k < D && Data->Money > 0; ++k) {
    Data->Money -= 1;
    ShowMoney();
  }
  // Saved once after the loop, not once per coin.
  SaveRecord();
}

int GameManager::MoneyGet() {
  ShowMoney();
  return Data->Money;
}

void GameManager::ShowMoney() {
  // Called every frame: rewrite the label only when the amount or the label changed, so the text
  // is not laid out again sixty times a second.
  if (!Coin_Text) return;
  if (Coin_Text == m_shownText && Data->Money == m_shownMoney) return;
  Coin_Text->SetText(std::to_string(Data->Money));
  m_shownText = Coin_Text;
  m_shownMoney = Data->Money;
}

void GameManager::SaveRecord() {
  if (SaveAndLoad::instance)
    SaveAndLoad::instance->SaveData();
  else
    Log::Warning("GameManager: no save store; money change not saved");
}

// Pools ---------------------------------------------------------------------------------------------

void GameManager::UsePools(std::vector<GameObject*> notes, std::vector<Transform*> piles) {
  auto park = [this](GameObject& obj) {
    obj.transform().SetPosition(kParkPosition);
    obj.transform().SetRotation(Quaternion::Identity());
    obj.transform().SetParent(&transform(), true);
    // Inactive is what marks a pooled object as free; Charecter_Money_Get looks for exactly this.
    obj.SetActive(false);
  };
  Money_List.clear();
  // Null entries are dropped, here and for the piles below, so users of the pools can dereference
  // every entry.
  for (GameObject* n : notes)
    if (n) {
      park(*n);
      Money_List.push_back(n);
    }
  Ch_money_List.clear();
  for (Transform* p : piles)
    if (p) {
      park(p->gameObject());
      Ch_money_List.push_back(p);
    }
}

void GameManager::FillPools() {
  // One non-empty list is enough to skip the filling: a scene that hands in only notes gets no
  // piles made for it.
  if (!Money_List.empty() || !Ch_money_List.empty()) return;  // handed in by the scene
  std::vector<GameObject*> notes;
  std::vector<Transform*> piles;
  // The template is called once per note and the address of its result is kept, so each call has
  // to return a different object that outlives the pool.
  if (MoneyPrefeb)
    for (int k = 0; k < kPoolSize; ++k) notes.push_back(&MoneyPrefeb());
  else
    Log::Debug("GameManager: no note template; the payment pool stays empty");
  if (Ch_moneyPrefeb)
    for (int k = 0; k < kPoolSize; ++k) piles.push_back(&Ch_moneyPrefeb().transform());
  else
    Log::Debug("GameManager: no money-pile template; the pile pool stays empty");
  UsePools(std::move(notes), std::move(piles));
}

// Returns the first free pile without activating it, so the caller has to activate it before
// asking again or it gets the same one. Null means that every pile is in use or the pool is empty.
Transform* GameManager::Charecter_Money_Get() {
  for (Transform* t : Ch_money_List)
    if (!t->gameObject().activeSelf()) return t;
  return nullptr;
}

// Feedback ------------------------------------------------------------------------------------------

void GameManager::Sound_call(int M) {
  if (PlayerPrefs::GetInt(PrefKeys::Sound) != 1) return;
  const AudioClip* clip = nullptr;
  switch (M) {
    case 1:
      clip = Bad_Sound;
      break;
    case 2:
      clip = Achivment_Sound;
      break;
    case 3:
      clip = Button_Clip;
      break;
    case 4:
      clip = Money_GiveClip;
      break;
    default:
      return;
  }
  if (Play_Sound && clip)
    Play_Sound->PlayOneShot(*clip);
  else
    Log::Debug("GameManager: no audio source or clip for sound ", M);
}

void GameManager::Vibration(int I) {
  if (PlayerPrefs::GetInt(PrefKeys::Vibe) != 1) return;
  // Unknown codes leave before the haptics are switched on. 0 gives the light impact; 1 and 2 both
  // give the soft one.
  if (I != 0 && I != 1 && I != 2) return;
  Haptics& haptics = scene().System<Haptics>();
  haptics.SetHapticsActive(true);
  if (I == 0)
    haptics.LightImpact();
  else
    haptics.SoftImpact();
}

// Connectivity --------------------------------------------------------------------------------------

bool GameManager::Check_Internet() {
  return Reachability::IsReachable();
}

void GameManager::Check_InternetConnection() {
  if (Check_Internet()) {
    IS_Game_Start = true;
  } else {
    IS_Game_Start = false;
    Log::Debug("Internet_On");
  }
  // Internet_Try_Again reschedules itself without end, so each call that gets here starts another
  // chain of polls.
  if (TutorialDone()) Invoke([this] { Internet_Try_Again(); }, kRetryDelay);
}

void GameManager::Internet_Try_Again() {
  if (!Check_Internet()) {
    IS_Game_Start = false;
  } else if (TutorialDone()) {
    // Called on every successful poll, not only when the connection has just come back, so the
    // hook has to cope with a panel that is already closed.
    if (Hooks.NoInternetclose)
      Hooks.NoInternetclose();
    else
      Log::Debug("GameManager: no no-internet panel to close");
    IS_Game_Start = true;
  }
  // Outside the branches, so polling goes on while offline and can resume the game later.
  Invoke([this] { Internet_Try_Again(); }, kPollSeconds);
}

bool GameManager::TutorialDone() const {
  // IS_Demo true means that the tutorial is finished; the first-run values set it to false.
  return Data->IS_Demo;
}

// Staged unlocks ------------------------------------------------------------------------------------

void GameManager::Free_HireOpen() {
  if (!NotYet(PrefKeys::Free_hireOpen) || Data->DogBadopen <= 3) return;
  GameCalls::Show(Free_Hire, true);
  GameCalls::Show(Joy_object, false);
  if (Hooks.Free_Hire_Open_Ui)
    Hooks.Free_Hire_Open_Ui();
  else
    Log::Debug("GameManager: no free-hire offer to open");
  PlayerPrefs::SetInt(PrefKeys::Free_hireOpen, PrefKeys::kDone);
}

void GameManager::Second_Table_Open() {
  // True from the sixth bed on. A threshold instead of an exact count lets a stage missed at its
  // own bed open at a later call.
  if (NotYet(PrefKeys::SecondTable_Open) && Data->DogBadopen > 5) StartRoutine(open_SecondTable());
}

void GameManager::Upgrade_LineDrwa() {
  if (!NotYet(PrefKeys::Drwa_Linr) || Data->DogBadopen <= 6) return;
  if (Line) {
    Line->SetEnabled(true);
    Line->points.resize(2);
  }
  IS_Line = true;
  PlayerPrefs::SetInt(PrefKeys::Drwa_Linr, PrefKeys::kDone);
}

void GameManager::OpenTub() {
  if (!NotYet(PrefKeys::Bath_TubeFirstOpen) || Data->DogBadopen <= 8) return;
  // If the game closes during the cut, the marker is already set and RestoreUnlocks shows the tub.
  // An interrupted table reveal leaves no marker and plays again at its next unlock call.
  PlayerPrefs::SetInt(PrefKeys::Bath_TubeFirstOpen, PrefKeys::kDone);
  StartRoutine(Open_Bath_Tube());
}

void GameManager::Theird_Table_Open() {
  if (NotYet(PrefKeys::TheirdTable_Open) && Data->DogBadopen > 12) StartRoutine(open_ThiredTable());
}

void GameManager::OpenSeconde_Map() {
  if (NotYet(PrefKeys::Seconde_Map_Open) && Data->DogBadopen > 14) StartRoutine(OpenMap());
}

void GameManager::OpenHairTub() {
  if (!NotYet(PrefKeys::Hair_TubeFirstOpen) || Data->DogBadopen <= 15) return;
  PlayerPrefs::SetInt(PrefKeys::Hair_TubeFirstOpen, PrefKeys::kDone);
  StartRoutine(Grooming_Tube());
}

void GameManager::RestoreUnlocks() {
  if (Marked(PrefKeys::Seconde_Map_Open)) GameCalls::Show(Prize_Object_Map2, true);
  // Tested before the call because UpGarde_Table_Open would play the whole pop-up for state 0; at
  // start only the already shown table may appear, without animation.
  if (PlayerPrefs::GetInt(PrefKeys::Update_Hire) == PrefKeys::kUpdateHireShown)
    UpGarde_Table_Open();
  else
    GameCalls::Show(Upgrade_Table, false);
  if (Marked(PrefKeys::TheirdTable_Open)) GameCalls::Show(Theird_Table, true);
  if (Marked(PrefKeys::SecondTable_Open)) GameCalls::Show(Second_Table, true);
  if (Marked(PrefKeys::Bath_TubeFirstOpen)) GameCalls::Show(Bath_Tub, true);
  if (Marked(PrefKeys::Hair_TubeFirstOpen)) GameCalls::Show(HairTub, true);
}

// Reveals -------------------------------------------------------------------------------------------

Routine GameManager::TableReveal(GameObject* cam, GameObject* table, std::string_view key) {
  GameCalls::Show(Main_Cam, false);
  GameCalls::Show(cam, true);
  if (table) {
    // Shrunk before it is activated, so the table is not seen at full size before the pop-up.
    table->transform().SetLocalScale(Vector3::Zero());
    table->SetActive(true);
  }
  co_await Wait(kRevealCut);
  if (table) Tween::Scale(table->transform(), kTableScale, kPopUpSeconds).SetEase(Ease::OutSine);
  co_await Wait(kRevealHold);
  GameCalls::Show(cam, false);
  GameCalls::Show(Main_Cam, true);
  // The key is a view held across both waits, so callers have to pass text that outlives the
  // routine, such as the PrefKeys constants.
  PlayerPrefs::SetInt(key, PrefKeys::kDone);
}

// Sets no marker itself; OpenTub and OpenHairTub do that before starting it.
Routine GameManager::TubReveal(GameObject* cam, GameObject* tub) {
  GameCalls::Show(Main_Cam, false);
  GameCalls::Show(cam, true);
  if (tub) {
    tub->transform().SetLocalScale(Vector3::Zero());
    tub->SetActive(true);
  }
  co_await Wait(kRevealCut);
  if (tub) Tween::Scale(tub->transform(), kTubScale, kPopUpSeconds).SetEase(Ease::Linear);
  co_await Wait(kRevealHold);
  GameCalls::Show(Main_Cam, true);
  GameCalls::Show(cam, false);
}

Routine GameManager::open_SecondTable() {
  return TableReveal(SecondTable_Cam, Second_Table, PrefKeys::SecondTable_Open);
}
Routine GameManager::open_ThiredTable() {
  return TableReveal(TheirdCam, Theird_Table, PrefKeys::TheirdTable_Open);
}
Routine GameManager::Open_Bath_Tube() {
  return TubReveal(Bath_Cam, Bath_Tub);
}
Routine GameManager::Grooming_Tube() {
  return TubReveal(hairCam, HairTub);
}

Routine GameManager::Upgrade_Demo_Play() {
  GameCalls::Show(Main_Cam, false);
  GameCalls::Show(Cam_upgrade, true);
  co_await Wait(kRevealCut);
  // Back to 0 so that UpGarde_Table_Open takes its animated branch even if the table was shown
  // before; that call then stores kUpdateHireShown again. It waits for the cut so the camera is
  // already there.
  PlayerPrefs::SetInt(PrefKeys::Update_Hire, 0);
  UpGarde_Table_Open();
  co_await Wait(kRevealHold);
  GameCalls::Show(Cam_upgrade, false);
  GameCalls::Show(Main_Cam, true);
}

Routine GameManager::OpenMap() {
  GameCalls::Show(Main_Cam, false);
  GameCalls::Show(Map2Cam, true);
  // The map object appears at once with no pop-up, so this cut has only the 2.2 s hold.
  GameCalls::Show(Prize_Object_Map2, true);
  co_await Wait(kRevealHold);
  GameCalls::Show(Main_Cam, true);
  GameCalls::Show(Map2Cam, false);
  PlayerPrefs::SetInt(PrefKeys::Seconde_Map_Open, PrefKeys::kDone);
}

// Other operations ----------------------------------------------------------------------------------

void GameManager::UpGarde_Table_Open() {
  const int state = PlayerPrefs::GetInt(PrefKeys::Update_Hire);
  if (state == 0) {
    if (Upgrade_Table) {
      Upgrade_Table->transform().SetLocalScale(Vector3::Zero());
      Upgrade_Table->SetActive(true);
    }
    Sound_call(1);
    if (Upgrade_Table)
      Tween::Scale(Upgrade_Table->transform(), kUpgradeTableScale, kPopUpSeconds)
          .SetEase(Ease::OutSine)
          .OnComplete([this] {
            // Runs when the tween ends, about 0.3 s later, and uses this, so the manager has to
            // live that long.
            if (Upgrade_Particle) Upgrade_Particle->Play();
          });
    PlayerPrefs::SetInt(PrefKeys::Update_Hire, PrefKeys::kUpdateHireShown);
  } else if (state == PrefKeys::kUpdateHireShown) {
    if (Upgrade_Table) {
      // Full size straight away, since this branch plays no tween that would bring the table up to
      // scale.
      Upgrade_Table->transform().SetLocalScale(kUpgradeTableScale);
      Upgrade_Table->SetActive(true);
    }
  }
}

void GameManager::Call_Demo() {
  StartRoutine(Upgrade_Demo_Play());
}

void GameManager::UpDate_hire() {
  GameCalls::Show(Demo_Uprade_Arrow, true);
  Invoke([this] { Close_DemoUpgrade(); }, kDemoArrowSeconds);
  PlayerPrefs::SetInt(PrefKeys::Demo_upgrade, PrefKeys::kDone);
}

void GameManager::Close_DemoUpgrade() {
  GameCalls::Show(Demo_Uprade_Arrow, false);
}

void GameManager::Open_Ai_Cam() {
  GameCalls::Show(Assesten_HireCam, true);
  GameCalls::Show(Joy_object, false);
}

void GameManager::Close_Ai_Cam() {
  GameCalls::Show(Assesten_HireCam, false);
  // The joystick stays hidden if the achievement pop-up is still showing.
  if (!AchivePopupShown(Hooks)) GameCalls::Show(Joy_object, true);
}

void GameManager::Open_Casher_Cam() {
  GameCalls::Show(Casher_Hire_Cam, true);
  GameCalls::Show(Joy_object, false);
}

void GameManager::close_Casher_cam() {
  GameCalls::Show(Casher_Hire_Cam, false);
  if (!AchivePopupShown(Hooks)) GameCalls::Show(Joy_object, true);
}

Routine GameManager::NoBill() {
  GameCalls::Show(Arrow, true);
  if (Arrow) {
    const float y = Arrow->transform().LocalPosition().y;
    // Loops without end (-1), so the handle is kept for the Kill after the wait; hiding the arrow
    // is no substitute for stopping the tween.
    Arrrow = Tween::LocalMoveY(Arrow->transform(), y + 0.2f, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(-1, LoopType::Yoyo);
  }
  GameCalls::Show(Cam, true);
  IS_Game_Start = false;
  co_await Wait(kNoBillSeconds);
  Arrrow.Kill();
  GameCalls::Show(Arrow, false);
  GameCalls::Show(Cam, false);
  IS_Game_Start = true;
  PlayerPrefs::SetInt(PrefKeys::No_Bill, PrefKeys::kDone);
}

Routine GameManager::Ad_Show_Intesteail() {
  // No interstitials before the fourth map-1 bed; the count is not looked at again afterwards.
  if (Data->DogBadopen <= 3) co_return;
  // The field is read again each second, so raising it from outside lengthens the countdown, while
  // a value below 0 ends the routine without an advert.
  while (Ad_Time_Count > 0) {
    Ad_Time_Count -= 1;
    co_await Wait(1.0f);
  }
  if (Ad_Time_Count == 0) {
    if (Hooks.ShowInterstitialAd)
      Hooks.ShowInterstitialAd();
    else
      Log::Debug("GameManager: no advert router for the interstitial");
    // Refilled for the next run of this routine; the current run ends here after one request.
    Ad_Time_Count = kInterstitialSeconds;
  }
}
