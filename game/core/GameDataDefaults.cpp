// Built-in values of the game-data record: the price lists and hire prices from shop.json, the
// first-run column from here.
#include "game/core/GameDataDefaults.h"

#include <memory>
#include <mutex>

#include "game/core/ShopData.h"

namespace {

// Beyond this a price is a typo, not a level a player could buy.
constexpr int kMostPrice = 1'000'000'000;

// Entries each list needs for the levels the game sells: player levels 1..4 (entry 0 unused), the
// upgrade stations' levels 1..7 (entry 0 unused), the panel rows' levels 0..5.
struct ListRule {
  PriceList list;
  std::size_t entries;
};
constexpr ListRule kLists[] = {
    {PriceList::PlayerUpgrade_Cost, 5},
    {PriceList::Worker1, 8},
    {PriceList::Worker2, 8},
    {PriceList::Worker3, 8},
    {PriceList::DogUpGradePrice, 6},
    {PriceList::Assisten_Speed_upgrade, 6},
    {PriceList::Player_Stack_upgrade, 6},
    {PriceList::Assisten_Stack_upgrade, 6},
    {PriceList::ExtraMoney_upgrade, 6},
};

struct HirePrice {
  const char* name;
  int GameData::*field;
};
// The cashier and the first assistant come early, the map-2 staff later.
constexpr HirePrice kHirePrices[] = {
    {"CasherHire_Prize", &GameData::CasherHire_Prize},
    {"AssistenHire_Prize", &GameData::AssistenHire_Prize},
    {"AssistenHire2_Prize", &GameData::AssistenHire2_Prize},
    {"AssistenHire3_Prize", &GameData::AssistenHire3_Prize},
    {"AssistenHire4_Prize", &GameData::AssistenHire4_Prize},
    {"AssistenHire1_PrizeMedical", &GameData::AssistenHire1_PrizeMedical},
    {"AssistenHire2_PrizeMedical", &GameData::AssistenHire2_PrizeMedical},
    {"AssistenHire3_PrizeMedical", &GameData::AssistenHire3_PrizeMedical},
    {"AssistenHire4_PrizeMedical", &GameData::AssistenHire4_PrizeMedical},
};

}  // namespace

namespace GameDataDefaults {

GameData Read(const ShopData& data) {
  const ShopNode section = data.Section("record");
  section.RequireObject();
  GameData d;
  d.isGameInstallFirstTime = true;
  d.Player_Level = 0;
  for (const ListRule& rule : kLists) {
    std::vector<int>& list = d.Prices(rule.list);
    for (const ShopNode& price : section[GameData::Name(rule.list)].Items(rule.entries))
      list.push_back(price.Int(0, kMostPrice));
  }
  for (const HirePrice& hire : kHirePrices) d.*hire.field = section[hire.name].Int(0, kMostPrice);

  // The piggy-bank offer goes through an advert; no achievement pop-up has been counted yet.
  d.Free_Cash = 1;
  d.PushInt = 0;

  // The shipped record already holds the first-run values, so a game that never reaches the
  // first-run branch (or a field a later build adds) still starts sane.
  ApplyFirstRun(d);
  d.ExtraMony = kStartExtraMony;
  return d;
}

const GameData& BuiltIn() {
  // One record per reading: a start with other --set numbers gets its own, and a record handed out
  // earlier stays valid (readings are few: one per distinct file and list of numbers).
  static std::mutex mutex;
  static std::shared_ptr<const ShopData> from;
  static std::vector<std::unique_ptr<GameData>> built;
  std::shared_ptr<const ShopData> data = ShopData::Last();
  std::lock_guard lock(mutex);
  if (!data) data = ShopData::Current();  // a tool or test that builds no shop first
  if (data != from || built.empty()) {
    built.push_back(std::make_unique<GameData>(Read(*data)));
    from = std::move(data);
  }
  return *built.back();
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
