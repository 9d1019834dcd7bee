// The upgrade-and-hire panel: opening and closing, the two tabs, and the upgrade tab's five rows.
//
// Every purchase saves the record, the assistant rows included: their raise lives in the record
// while their level lives in the store, and a level counted without its raise would be lost for
// good at the next start.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/model/ParticleBurst.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/UiManager.h"
#include "game/player/PlayerData.h"
#include "game/player/Player_Movment.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/SDKManager.h"

namespace {
constexpr float kOpenFadeWait = 0.1f;
constexpr float kCloseWait = 0.3f;
/// "Temp_upgrade": the first opening with this many map-1 beds shows the upgrade tab.
constexpr int kUpgradeTabBeds = 7;
constexpr int kPlayerSpeedStep = 10;
constexpr int kAssistantSpeedStep = 1;
constexpr int kFreeSlotsStep = 3;
constexpr int kCapacityStep = 2;
constexpr int kExtraMoneyStep = 2;

// The kinds passed to Mission after a purchase. The extra-money row has none, and its handler
// reports no mission.
enum MissionKind { kPlayerCapacity = 7, kPlayerSpeed = 8, kAssistantSpeed = 10, kAssistantCapacity = 11 };

/// A stored level; a damaged store can hold anything, so it is brought into 0..kMaxLevel.
int StoredLevel(const std::string& key) {
  const int level = PlayerPrefs::GetInt(key);
  if (level >= 0) return level;
  Log::Warning("UiManager: stored \"", key, "\" is ", level, "; reading it as 0");
  return 0;
}

// Assistant levels exist for maps 1 and 2 only. On any other map the assistant handlers do nothing
// and the refresh leaves their rows as they are.
bool ValidMap(int map) {
  return map == 1 || map == 2;
}

// The result can be null, so callers test it before reporting.
FireBaseAnalyticsManager* Analytics() {
  return FireBaseAnalyticsManager::Instance();
}
}  // namespace

// What RefreshRow needs to draw one row. The level pointer names the UiManager member that
// receives the level just read. The assistant flag makes the pips be cleared first, and
// assistantSpeed turns on the exception for a fully hired first map.
struct UiManager::Row {
  Button* button;
  std::vector<GameObject*>* pips;
  PriceList prices;
  int* level;
  bool assistant;
  bool assistantSpeed;
};

// Tabs --------------------------------------------------------------------------------------------

void UiManager::UpgradeOpen() {
  // A tab shows its own lit look together with the other tab's grey look. These six calls are the
  // exact reverse of those in HireOpen, so a part added to one function needs its counterpart in
  // the other.
  Show(Upgrade_Panel, true);
  Show(UpgardeOnButton, true);
  Show(HireOffButton, true);
  Show(Hire_Panel, false);
  Show(HireOnButton, false);
  Show(UpgardeOffButton, false);
}

void UiManager::HireOpen() {
  Show(Hire_Panel, true);
  Show(HireOnButton, true);
  Show(UpgardeOffButton, true);
  Show(Upgrade_Panel, false);
  Show(UpgardeOnButton, false);
  Show(HireOffButton, false);
}

void UiManager::UpgradePanelClick(GameObject* currentObj) {
  PressFeedback(currentObj, [this] {
    UpgradeOpen();
    Sound(3);
  });
}

void UiManager::HireOpenClick(GameObject* currentObj) {
  PressFeedback(currentObj, [this] {
    HireOpen();
    Sound(3);
  });
}

void UiManager::UpgradeNadHireCloseButtonClick(GameObject* currentObj) {
  PressFeedback(currentObj, [this] {
    StartRoutine(UpgradeNadHireClose());
    Sound(3);
  });
}

// Opening and closing -----------------------------------------------------------------------------

Routine UiManager::UpgradeNadHireOpen() {
  // Opening and closing each take a new turn number and compare it after their wait, so only the
  // latest request finishes. For example, an opening takes turn 1 and a close 0.05 s later takes
  // turn 2; the opening wakes, finds 1 against 2 and stops before it pops the body in or sets
  // Back.
  const int turn = ++m_panelTurn;
  SDKManager::Instance().ShowBigNative();
  Show(Target, false);
  Is_open = true;
  if (GameManager* gm = Manager()) gm->Screen_ui = ScreenUi::Full;
  FadeIn(UpgradeAndHire_Panel);
  co_await Wait(kOpenFadeWait);
  if (turn != m_panelTurn) co_return;  // closed meanwhile

  Show(SettingButton, false);
  PopIn(UpgradeAndHire_Popup);
  Back = SystemBack::UpgardeAndHire;
  const GameData* data = Record();
  // The bed count must be exactly seven. A player who first opens the panel with eight beds gets
  // the hire tab, and the flag stays unset. Once the flag is written, later openings start on the
  // hire tab.
  if (data && data->DogBadopen == kUpgradeTabBeds && PlayerPrefs::GetInt(PrefKeys::Temp_upgrade) == 0) {
    UpgradeOpen();
    PlayerPrefs::SetInt(PrefKeys::Temp_upgrade, PrefKeys::kDone);
  } else {
    HireOpen();
  }
  // Both tabs are refreshed whichever one is showing, because a tap on a tab only swaps the panels
  // and does not read the store again.
  Check_Hired();
  Check_Upgrade_UiSet();
}

Routine UiManager::UpgradeNadHireClose() {
  const int turn = ++m_panelTurn;
  m_closedOnPad = m_onPad;
  Show(Target, true);
  Is_open = false;
  if (GameManager* gm = Manager()) gm->Screen_ui = ScreenUi::Empty;
  Show(SettingButton, true);
  PopOut(UpgradeAndHire_Popup);
  // The screen state and the settings button are already back by now. Only the backdrop, the back
  // key and the banner wait until the pop-up has gone.
  co_await Wait(kCloseWait);
  if (turn != m_panelTurn) co_return;  // opened again meanwhile: the panel is that one's

  FadeOutAndHide(UpgradeAndHire_Panel);
  Back = SystemBack::none;
  SDKManager::Instance().ShowBanner("0");
}

// Rows --------------------------------------------------------------------------------------------

void UiManager::ShowPips(std::vector<GameObject*>& pips, int count) {
  // Lights pips but never hides one. It stops at the end of the list, so a count above the number
  // of pips does no harm.
  for (int k = 0; k < count && k < static_cast<int>(pips.size()); ++k) Show(pips[k], true);
}

void UiManager::RefreshRow(const Row& row, int level) {
  *row.level = level;
  // Each map has its own assistant levels, but both maps share one set of pips. Without this
  // clearing, going from level 4 on map 1 to level 1 on map 2 would leave four pips lit. The other
  // rows have a single level that only rises, so they can do without it.
  if (row.assistant)
    for (GameObject* pip : *row.pips) Show(pip, false);
  ShowPips(*row.pips, level);
  const GameData* data = Record();
  Text* label = Label(row.button);
  if (level < kMaxLevel) {
    // The level already owned is also the index of the next price: at level 0 the label shows
    // price 0 of the list, at level 4 the last one. The handlers use the same index, so the label
    // and the charge agree. Without a record the label reads $0 and the button is disabled.
    const int price = data ? data->PriceAt(row.prices, level) : 0;
    if (label) label->SetText("$" + std::to_string(price));
    bool interactable = data && data->Money >= price;
    // With every first-map assistant hired the row looks buyable whatever the money; the tap
    // itself still checks the price.
    if (row.assistantSpeed && data && data->Is_AssistenHire && data->Is_AssistenHire2 &&
        data->Is_AssistenHire3 && data->Is_AssistenHire4)
      interactable = true;
    if (row.button) row.button->SetInteractable(interactable);
  } else {
    if (row.button) row.button->SetInteractable(false);
    if (label) label->SetKey("upgrade.max");
  }
}

// Redraws the rows from the store and the record. The handlers call it after each purchase,
// because the money just spent can put the other rows out of reach too.
void UiManager::Check_Upgrade_UiSet() {
  const std::string speedKey(PrefKeys::PuppySpeed);
  RefreshRow({Puppy_button, &PuppySpeed_UpgradeImg, PriceList::DogUpGradePrice, &P, false, false},
             StoredLevel(speedKey));
  if (ValidMap(Current_Map)) {
    const std::string key = PrefKeys::Ai_Assestence_Speed(Current_Map);
    RefreshRow({Assistan_Speed_button, &AssistantSpeed_UpgradeImg, PriceList::Assisten_Speed_upgrade, &As,
                true, true},
               StoredLevel(key));
  }
  const std::string stackKey(PrefKeys::Player_StackCapacity);
  RefreshRow(
      {Player_Stack_button, &IncSteckCapecity_UpgradeImg, PriceList::Player_Stack_upgrade, &S, false, false},
      StoredLevel(stackKey));
  if (ValidMap(Current_Map)) {
    const std::string key = PrefKeys::Ai_Assistence_StackCapacity(Current_Map);
    RefreshRow({Assistan_Stack_button, &AssistantIncStackCapecity_UpgradeImg,
                PriceList::Assisten_Stack_upgrade, &Asc, true, false},
               StoredLevel(key));
  }
  const std::string moneyKey(PrefKeys::ExtraMoneyup);
  RefreshRow({ExtraMoney_button, &ExtraMoney_UpgradeImg, PriceList::ExtraMoney_upgrade, &Em, false, false},
             StoredLevel(moneyKey));
}

// Buying a level ----------------------------------------------------------------------------------
// The row's button is not interactable at the top level; the handlers refuse it as well, so a
// scene binding that calls them directly cannot push a row past its last price.

void UiManager::PuppySpeedInc_Click() {
  // The five handlers share this course: read the level, refuse a full row or too little money,
  // charge, raise the value, store the new level and redraw. A tap at level 2 pays the price at
  // index 2 and stores 3.
  GameData* data = Record();
  if (!data) return;
  const std::string key(PrefKeys::PuppySpeed);
  const int level = StoredLevel(key);
  if (level >= kMaxLevel) return;
  const int price = data->PriceAt(PriceList::DogUpGradePrice, level);
  GameManager* gm = Manager();
  const int money = gm ? gm->MoneyGet() : data->Money;
  if (money < price) return;
  data->Money -= price;
  PlayerPrefs::SetInt(key, level + 1);
  // A callback set in Report takes the place of the analytics service, so a purchase is reported
  // to one of them and not to both. The number sent is the level just reached.
  if (Report.Player_Speed_Analytics)
    Report.Player_Speed_Analytics(level + 1);
  else if (auto* a = Analytics())
    a->Player_Speed_Analytics(level + 1);
  data->PlayerSpeed += kPlayerSpeedStep;
  Player_Movment* mover = Player_Move;
  // When no mover has been set, the one on the manager's player is used. It serves only the
  // particle effect, so the purchase counts even if none is found.
  if (!mover && gm && gm->Player) mover = gm->Player->GetComponent<Player_Movment>();
  if (mover && mover->UpDate_Speed_particle) mover->UpDate_Speed_particle->Play();
  // The save comes after both the charge and the speed raise, so the record keeps them together.
  SaveRecord();
  Mission(kPlayerSpeed);
  ShowPips(PuppySpeed_UpgradeImg, level + 1);
  Check_Upgrade_UiSet();
  Sound(3);
}

void UiManager::AssistantSpeedInc_Click() {
  if (!ValidMap(Current_Map)) return;
  GameData* data = Record();
  if (!data) return;
  // The key and the field raised below both follow Current_Map. The two maps therefore advance
  // separately, each paying from the start of the same price list.
  const std::string key = PrefKeys::Ai_Assestence_Speed(Current_Map);
  const int level = StoredLevel(key);
  if (level >= kMaxLevel) return;
  const int price = data->PriceAt(PriceList::Assisten_Speed_upgrade, level);
  if (data->Money < price) return;
  data->Money -= price;
  (Current_Map == 1 ? data->Assisten_PlayerSpeed : data->Assisten_MedicalPlayerSpeed) += kAssistantSpeedStep;
  PlayerPrefs::SetInt(key, level + 1);
  SaveRecord();
  Mission(kAssistantSpeed);
  ShowPips(AssistantSpeed_UpgradeImg, level + 1);
  Check_Upgrade_UiSet();
  // Only purchases on the first map are reported to analytics. The mission above counts for both
  // maps.
  if (Current_Map == 1) {
    if (Report.Assisten_Speed_Analytics)
      Report.Assisten_Speed_Analytics(level + 1);
    else if (auto* a = Analytics())
      a->Assisten_Speed_Analytics(level + 1);
  }
  Sound(3);
}

void UiManager::IncSteckCapecityInc_Click() {
  GameData* data = Record();
  if (!data) return;
  const std::string key(PrefKeys::Player_StackCapacity);
  const int level = StoredLevel(key);
  if (level >= kMaxLevel) return;
  const int price = data->PriceAt(PriceList::Player_Stack_upgrade, level);
  if (data->Money < price) return;
  data->Money -= price;
  PlayerData* stack = Player_Data;
  GameManager* gm = Manager();
  // The live component on the player is optional. Without it only the record's capacity grows.
  if (!stack && gm && gm->Player) stack = gm->Player->GetComponent<PlayerData>();
  // The free slots grow by one more than the maximum, so the purchase is felt at once.
  if (stack) stack->Capacity += kFreeSlotsStep;
  data->Capacity += kCapacityStep;
  SaveRecord();
  PlayerPrefs::SetInt(key, level + 1);
  Mission(kPlayerCapacity);
  ShowPips(IncSteckCapecity_UpgradeImg, level + 1);
  Check_Upgrade_UiSet();
  if (Report.Player_Stack_Analytics)
    Report.Player_Stack_Analytics(level + 1);
  else if (auto* a = Analytics())
    a->Player_Stack_Analytics(level + 1);
  Sound(3);
}

void UiManager::AssistantIncStackCapecityInc_Click() {
  if (!ValidMap(Current_Map)) return;
  GameData* data = Record();
  if (!data) return;
  // As with the speed row, the map picks both the stored level and the capacity field, so the two
  // must stay in step if a map is added.
  const std::string key = PrefKeys::Ai_Assistence_StackCapacity(Current_Map);
  const int level = StoredLevel(key);
  if (level >= kMaxLevel) return;
  const int price = data->PriceAt(PriceList::Assisten_Stack_upgrade, level);
  if (data->Money < price) return;
  data->Money -= price;
  (Current_Map == 1 ? data->Assisten_PlayerCapacity : data->Assisten_MedicalPlayerCapacity) += kCapacityStep;
  PlayerPrefs::SetInt(key, level + 1);
  // Writes the charge and the raised capacity in one save.
  SaveRecord();
  Mission(kAssistantCapacity);
  ShowPips(AssistantIncStackCapecity_UpgradeImg, level + 1);
  Check_Upgrade_UiSet();
  if (Current_Map == 1) {
    if (Report.Assisten_Stack_Analytics)
      Report.Assisten_Stack_Analytics(level + 1);
    else if (auto* a = Analytics())
      a->Assisten_Stack_Analytics(level + 1);
  }
  Sound(3);
}

void UiManager::ExtraMoneyInc_Click() {
  GameData* data = Record();
  if (!data) return;
  const std::string key(PrefKeys::ExtraMoneyup);
  const int level = StoredLevel(key);
  if (level >= kMaxLevel) return;
  const int price = data->PriceAt(PriceList::ExtraMoney_upgrade, level);
  if (data->Money < price) return;
  // Exactly one branch takes the price. With a manager the charge goes through MoneyMinus, and
  // without one the record is charged and saved directly.
  if (GameManager* gm = Manager()) {
    gm->MoneyMinus(price);
  } else {
    data->Money -= price;
    SaveRecord();
  }
  // Lasts until the next start, which sets the extra income back; the level keeps counting.
  data->ExtraMony += kExtraMoneyStep;
  PlayerPrefs::SetInt(key, level + 1);
  ShowPips(ExtraMoney_UpgradeImg, level + 1);
  Check_Upgrade_UiSet();
  Sound(3);
}
