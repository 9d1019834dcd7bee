// Built-in values of the game-data record. The prices are tuned for the early game of an idle
// arcade: a first bed pays back in a few customers, each upgrade level costs roughly the takings
// of the stage in which it is offered, and the later levels roughly double.
#include "game/core/GameDataDefaults.h"

namespace {

// Price lists, indexed by level. Where a list is read at "level + 1" or at a level that starts at
// 1 (player level, upgrade stations) entry 0 is never charged; it is kept as 0.
// Player level: Player_Level 0..3 has an effect, so entries 1..4 are the purchasable levels.
const std::vector<int> kPlayerUpgrade_Cost = {0, 300, 600, 1200, 2400};
// Upgrade stations 1..3: entry k is the price of level k, levels 1..7.
const std::vector<int> kWorker1 = {0, 150, 300, 500, 800, 1200, 1800, 2500};
const std::vector<int> kWorker2 = {0, 200, 400, 650, 1000, 1500, 2200, 3000};
const std::vector<int> kWorker3 = {0, 250, 500, 800, 1200, 1800, 2600, 3500};
// Upgrade panel rows: the price of the next level is the entry at the number of levels bought,
// 0..5 (5 is the top; its entry is shown but never bought).
const std::vector<int> kDogUpGradePrice = {200, 400, 800, 1500, 2500, 4000};
const std::vector<int> kAssisten_Speed_upgrade = {300, 600, 1000, 1800, 3000, 4500};
const std::vector<int> kPlayer_Stack_upgrade = {250, 500, 900, 1600, 2600, 4000};
const std::vector<int> kAssisten_Stack_upgrade = {300, 600, 1000, 1800, 3000, 4500};
const std::vector<int> kExtraMoney_upgrade = {400, 800, 1500, 2500, 4000, 6000};

GameData MakeBuiltIn() {
  GameData d;
  d.isGameInstallFirstTime = true;
  d.Player_Level = 0;
  d.PlayerUpgrade_Cost = kPlayerUpgrade_Cost;
  d.Worker1 = kWorker1;
  d.Worker2 = kWorker2;
  d.Worker3 = kWorker3;
  d.DogUpGradePrice = kDogUpGradePrice;
  d.Assisten_Speed_upgrade = kAssisten_Speed_upgrade;
  d.Player_Stack_upgrade = kPlayer_Stack_upgrade;
  d.Assisten_Stack_upgrade = kAssisten_Stack_upgrade;
  d.ExtraMoney_upgrade = kExtraMoney_upgrade;

  // Hire prices: the cashier and the first assistant come early, the map-2 staff later.
  d.CasherHire_Prize = 500;
  d.AssistenHire_Prize = 300;
  d.AssistenHire2_Prize = 600;
  d.AssistenHire3_Prize = 1000;
  d.AssistenHire4_Prize = 1500;
  d.AssistenHire1_PrizeMedical = 800;
  d.AssistenHire2_PrizeMedical = 1200;
  d.AssistenHire3_PrizeMedical = 1800;
  d.AssistenHire4_PrizeMedical = 2500;

  // The piggy-bank offer goes through an advert; no achievement pop-up has been counted yet.
  d.Free_Cash = 1;
  d.PushInt = 0;

  // The shipped record already holds the first-run values, so a game that never reaches the
  // first-run branch (or a field a later build adds) still starts sane.
  GameDataDefaults::ApplyFirstRun(d);
  d.ExtraMony = GameDataDefaults::kStartExtraMony;
  return d;
}

}  // namespace

namespace GameDataDefaults {

const GameData& BuiltIn() {
  static const GameData builtIn = MakeBuiltIn();
  return builtIn;
}

const std::vector<int>& Prices(PriceList list) {
  return BuiltIn().Prices(list);
}

void ApplyFirstRun(GameData& d) {
  d.Money = 0;
  d.Capacity = 3;
  d.DogCapacity = 3;
  d.IS_Demo = false;
  d.AiAssistan_Speed1 = kAiAssistanSpeedFirst;
  d.AiAssistan_Speed2 = kAiAssistanSpeedFirst;
  d.AiAssistan_Speed3 = kAiAssistanSpeedFirst;
  d.AiAssistan_WaitTime1 = kAiAssistanWaitTimeFirst;
  d.AiAssistan_WaitTime2 = kAiAssistanWaitTimeFirst;
  d.AiAssistan_WaitTime3 = kAiAssistanWaitTimeFirst;
  d.DogBadopen = 0;
  d.DogBadopen2 = 0;
  d.OpneTable = 0;
  d.OpneTable2 = 0;
  d.ExtraMony = 3;
  d.Dog_Speed = 35;
  d.Is_CasherHire = false;
  d.Is_AssistenHire = false;
  d.Is_AssistenHire2 = false;
  d.Is_AssistenHire3 = false;
  d.Is_AssistenHire4 = false;
  d.Is_AssistenHire_Medical1 = false;
  d.Is_AssistenHire_Medical2 = false;
  d.Is_AssistenHire_Medical3 = false;
  d.Is_AssistenHire_Medical4 = false;
  d.Assisten_PlayerSpeed = 35;
  d.Assisten_PlayerCapacity = 3;
  d.Assisten_MedicalPlayerSpeed = 35;
  d.Assisten_MedicalPlayerCapacity = 3;
  d.Player_Speed = 2;
  d.Player_Stack = 2;
  d.Double_Money = 2;
  d.PlayerSpeed = 90;
}

}  // namespace GameDataDefaults
