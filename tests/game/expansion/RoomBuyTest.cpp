// Purchase zones: the drain note by note while the player stands still, the note values and the
// short-price rule that lands the last note on exactly 0, the remaining price kept across
// restarts, and what a bought zone opens (its table, then its bed, then its pet area; on the
// second map the further tables and the upgrade table).
#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/ExpansionLinks.h"
#include "game/expansion/Room_Buy.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {

constexpr Vector3 kZoneAt{200, 0, 0};
constexpr Vector3 kOff{600, 0, 600};

struct ZoneRig {
  Room_Buy* zone = nullptr;
  Collider* collider = nullptr;
  GameObject* sticker = nullptr;
  Text* text = nullptr;
  CounterParts* counter = nullptr;
  GameObject* bed = nullptr;
  GameObject* dogArea = nullptr;

  const std::string& Sticker() const { return text->text(); }
  int Stored() const { return PlayerPrefs::GetInt(PrefKeys::RoomBuyPrize(zone->MapNo, zone->Room_ID)); }
};

// A zone of map `map` at kZoneAt opening a counter 200 units away, a bed and a pet area.
ZoneRig Zone(SupplyRun& run, int prize, int map = 1, int id = 1) {
  ZoneRig rig;
  GameObject& root = run.scene().CreateObject("Room_Buy");
  root.transform().SetPosition(kZoneAt);
  auto& box = root.AddComponent<BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({40, 20, 40});
  rig.collider = &box;
  rig.zone = &root.AddComponent<Room_Buy>();
  rig.zone->MapNo = map;
  rig.zone->Room_ID = id;
  rig.zone->Prize = prize;
  rig.sticker = &run.scene().CreateObject("prize_Stiker", &root.transform());
  rig.text = &rig.sticker->AddComponent<Text>();
  rig.zone->prize_Stiker = rig.sticker;
  rig.zone->Prize_Text = rig.text;
  rig.counter = &run.Counter(kZoneAt + Vector3(0, 0, 200), 7, 100);
  rig.counter->root->SetActive(false);
  rig.zone->Table = rig.counter->counter;
  rig.bed = &run.scene().CreateObject("Bad1");
  rig.zone->Bad1 = rig.bed;
  rig.dogArea = &run.scene().CreateObject("Dog_Area");
  rig.dogArea->SetActive(false);
  rig.zone->Dog_Area = rig.dogArea;
  rig.zone->Data = &run.data();
  return rig;
}

// Runs the player on the zone, standing still, for `seconds`.
void StandOn(SupplyRun& run, double seconds) {
  run.Put(kZoneAt);
  run.scene().RunFor(seconds);
}

}  // namespace

TEST(Room_Buy, DrainPaysNoteByNoteDownToTheStoredRemainder) {
  struct Case {
    const char* what;
    int prize;
    int money;
    int remaining;  // after the drain and the last landing
    int moneyLeft;
  };
  const Case cases[] = {
      {"150 with plenty: 15 notes of 10", 150, 1000, 0, 850},
      {"300 with 250: notes of 20, the 13th takes the last 10", 300, 250, 50, 0},
      {"1000 with plenty: 20 notes of 50", 1000, 5000, 0, 4000},
      {"15, below the smallest note: one note of 15", 15, 100, 0, 85},
      {"15 with 12 coins: the one note takes the 12", 15, 12, 3, 0},
      {"fewer than 10 coins: no note", 150, 9, 150, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    SupplyRun run(dir.path());
    ZoneRig rig;
    run.Start([&](SupplyRun& r) { rig = Zone(r, c.prize); });
    run.data().Money = c.money;
    StandOn(run, 12);
    EXPECT_EQ(rig.zone->Prize, c.remaining);
    EXPECT_EQ(rig.Stored(), c.remaining);
    EXPECT_EQ(run.data().Money, c.moneyLeft);
    EXPECT_EQ(rig.zone->Bought(), c.remaining == 0);
    EXPECT_EQ(run.ActiveNotes(), 0);
  }
}

TEST(Room_Buy, ShortRemainderIsPaidOnTheNextVisitInOneNote) {
  TempDir dir;
  SupplyRun run(dir.path());
  ZoneRig rig;
  run.Start([&](SupplyRun& r) { rig = Zone(r, 205); });
  run.data().Money = 1000;
  StandOn(run, 12);
  EXPECT_EQ(rig.zone->Prize, 5) << "notes of 20 leave the remainder of 205 / 20";
  EXPECT_FALSE(rig.zone->Bought());
  StandOn(run, 3);
  EXPECT_EQ(rig.zone->Prize, 5) << "a new drain waits for the player to step off and on";

  run.Put(kOff);
  run.scene().Tick();
  EXPECT_FALSE(rig.zone->ISmove);
  StandOn(run, 3);
  EXPECT_EQ(rig.zone->Prize, 0) << "exactly 0, never below";
  EXPECT_EQ(run.data().Money, 795);
  EXPECT_TRUE(rig.zone->Bought());
}

TEST(Room_Buy, PriceIsStoredAfterEveryNoteAndRestoredOnRestart) {
  TempDir dir;
  {
    SupplyRun run(dir.path());
    ZoneRig rig;
    run.Start([&](SupplyRun& r) { rig = Zone(r, 150); });
    EXPECT_EQ(rig.Stored(), 150) << "the full price on the first start";
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Room_First(1, 1)), 123);
    EXPECT_EQ(rig.Sticker(), "$150");
    run.data().Money = 1000;
    // Half a second on the zone sends a few notes 0.1 s apart; walking off sends no more, and
    // those in the air still pay when they land 1 s after leaving, each landing stored at once.
    run.Put(kZoneAt);
    run.scene().RunFor(0.45);
    run.Put(kOff);
    std::vector<int> stored;
    for (int k = 0; k < 120; ++k) {
      const int before = rig.zone->Prize;
      run.scene().Tick();
      if (rig.zone->Prize == before) continue;
      EXPECT_EQ(rig.zone->Prize, before - 10);
      EXPECT_EQ(rig.Stored(), rig.zone->Prize);
      EXPECT_EQ(rig.Sticker(), "$" + std::to_string(rig.zone->Prize));
      stored.push_back(rig.Stored());
    }
    ASSERT_GE(stored.size(), 3u);
    EXPECT_LE(stored.size(), 6u);
    EXPECT_EQ(run.ActiveNotes(), 0);
    EXPECT_EQ(rig.zone->Prize, 150 - 10 * static_cast<int>(stored.size()));
    EXPECT_EQ(run.data().Money, 1000 - 10 * static_cast<int>(stored.size()));
    run.scene().RunFor(3);
    EXPECT_EQ(rig.zone->Prize, stored.back());
  }
  {
    SupplyRun run(dir.path());
    ZoneRig rig;
    run.Start([&](SupplyRun& r) { rig = Zone(r, 150); });
    const int remaining = PlayerPrefs::GetInt(PrefKeys::RoomBuyPrize(1, 1));
    EXPECT_LT(remaining, 150);
    EXPECT_GT(remaining, 0);
    EXPECT_EQ(rig.zone->Prize, remaining) << "the stored remainder, not the scene's full price";
    EXPECT_EQ(rig.Sticker(), "$" + std::to_string(remaining));
    EXPECT_TRUE(rig.sticker->activeSelf());
    EXPECT_FALSE(rig.counter->root->activeSelf());
  }
}

TEST(Room_Buy, MovingPlayerSendsNoNotes) {
  TempDir dir;
  SupplyRun run(dir.path());
  ZoneRig rig;
  run.Start([&](SupplyRun& r) {
    rig = Zone(r, 150);
    // A zone the player cannot walk out of in the test's time, already pushed across it.
    rig.zone->gameObject().GetComponent<BoxCollider>()->SetSize({2000, 20, 2000});
    r.data().Money = 1000;
    r.Put(kZoneAt);
    r.joy->SetAxes(1, 0);
  });
  run.scene().RunFor(3);
  ASSERT_TRUE(run.mover->Is_moving);
  EXPECT_EQ(run.ActiveNotes(), 0);
  EXPECT_EQ(rig.zone->Prize, 150);
  EXPECT_EQ(run.data().Money, 1000);
  EXPECT_TRUE(rig.zone->ISmove) << "the drain ran through the pool sending nothing";

  // The drain walks the pool for 9 s; stopping while it still runs lets its remaining steps send.
  run.joy->SetAxes(0, 0);
  run.scene().RunFor(4);
  EXPECT_EQ(rig.zone->Prize, 0);
  EXPECT_EQ(run.data().Money, 850);
}

TEST(Room_Buy, BoughtZoneOpensItsTableThenBedThenPetArea) {
  TempDir dir;
  SupplyRun run(dir.path());
  ZoneRig rig;
  bool bedBought = false;
  run.Start([&](SupplyRun& r) { rig = Zone(r, 30); });
  ExpansionLinks::Bed_Is_Buy = [&](const GameObject& bed) { return &bed == rig.bed && bedBought; };
  // Unbought: the watch hides the room's bed and area 2 s after start.
  run.scene().RunFor(1.9);
  EXPECT_TRUE(rig.bed->activeSelf());
  run.scene().RunFor(0.2);
  EXPECT_FALSE(rig.bed->activeSelf());
  EXPECT_FALSE(rig.dogArea->activeSelf());
  EXPECT_TRUE(rig.collider->enabled());

  run.data().Money = 100;
  StandOn(run, 3);
  ASSERT_TRUE(rig.zone->Bought());
  EXPECT_FALSE(rig.sticker->activeSelf());
  EXPECT_FALSE(rig.collider->enabled()) << "a bought zone stops reacting";
  EXPECT_TRUE(rig.counter->root->activeSelf()) << "the room's counter appears, still for sale";
  EXPECT_FALSE(rig.counter->counter->Table->activeSelf());
  EXPECT_FALSE(rig.bed->activeSelf()) << "the bed waits for the table";

  // The counter's purchase re-checks the zone: 0.5 s later the bed shows, the area only once the
  // bed is bought.
  rig.counter->counter->Table->SetActive(true);
  rig.zone->Check_Buy();
  run.scene().RunFor(0.55);
  EXPECT_TRUE(rig.bed->activeSelf());
  run.scene().RunFor(1.0);
  EXPECT_FALSE(rig.dogArea->activeSelf());
  bedBought = true;
  rig.zone->Check_Buy();
  run.scene().RunFor(1.4);
  EXPECT_FALSE(rig.dogArea->activeSelf());
  run.scene().RunFor(0.2);
  EXPECT_TRUE(rig.dogArea->activeSelf());
  ExpansionLinks::Bed_Is_Buy = nullptr;
}

TEST(Room_Buy, ZoneFoundBoughtAtStartShowsWhatItOpened) {
  TempDir dir;
  SupplyRun run(dir.path());
  PlayerPrefs::SetInt(PrefKeys::Room_First(1, 2), 123);
  PlayerPrefs::SetInt(PrefKeys::RoomBuyPrize(1, 2), 0);
  ZoneRig rig;
  run.Start([&](SupplyRun& r) { rig = Zone(r, 400, 1, 2); });
  EXPECT_EQ(rig.zone->Prize, 0);
  EXPECT_FALSE(rig.sticker->activeSelf());
  EXPECT_FALSE(rig.collider->enabled());
  EXPECT_TRUE(rig.counter->root->activeSelf());
  run.data().Money = 1000;
  StandOn(run, 3);
  EXPECT_EQ(run.data().Money, 1000) << "nothing more to pay";
}

TEST(Room_Buy, SecondMapTablesFollowItsBedsOnce) {
  TempDir dir;
  SupplyRun run(dir.path());
  ZoneRig rig;
  GameObject* table2 = nullptr;
  GameObject* table3 = nullptr;
  GameObject* upgrade = nullptr;
  run.Start([&](SupplyRun& r) {
    rig = Zone(r, 500, 2, 1);
    table2 = &r.scene().CreateObject("OpenTable2");
    table3 = &r.scene().CreateObject("OpenTable3");
    upgrade = &r.scene().CreateObject("Upgrade_table");
    for (GameObject* o : {table2, table3, upgrade}) o->SetActive(false);
    rig.zone->OpenTable2 = table2;
    rig.zone->OpenTable3 = table3;
    rig.zone->Upgrade_table = upgrade;
  });
  struct Step {
    int beds;
    bool two, three;
  };
  for (const Step& s :
       {Step{5, false, false}, Step{6, true, false}, Step{13, true, false}, Step{14, true, true}}) {
    run.data().DogBadopen2 = s.beds;
    rig.zone->Open_Table2();
    rig.zone->Open_Table3();
    EXPECT_EQ(table2->activeSelf(), s.two) << s.beds << " beds";
    EXPECT_EQ(table3->activeSelf(), s.three) << s.beds << " beds";
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Map2Open_Table2), 123);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Map2Open_Table3), 123);
  // Once only: hidden again by someone else, a later bed does not show it a second time.
  table2->SetActive(false);
  run.data().DogBadopen2 = 20;
  rig.zone->Open_Table2();
  EXPECT_FALSE(table2->activeSelf());

  rig.zone->OPen_upgrade_Table();
  EXPECT_FALSE(upgrade->activeSelf());
  PlayerPrefs::SetInt(PrefKeys::Map2_upgradeTable, 123);
  rig.zone->OPen_upgrade_Table();
  EXPECT_TRUE(upgrade->activeSelf());
}

TEST(Room_Buy, SecondMapUnlocksAreRestoredAtStart) {
  TempDir dir;
  SupplyRun run(dir.path());
  PlayerPrefs::SetInt(PrefKeys::Map2Open_Table2, 123);
  PlayerPrefs::SetInt(PrefKeys::Map2_upgradeTable, 123);
  GameObject* table2 = nullptr;
  GameObject* table3 = nullptr;
  GameObject* upgrade = nullptr;
  run.Start([&](SupplyRun& r) {
    ZoneRig rig = Zone(r, 500, 2, 1);
    table2 = &r.scene().CreateObject("OpenTable2");
    table3 = &r.scene().CreateObject("OpenTable3");
    upgrade = &r.scene().CreateObject("Upgrade_table");
    for (GameObject* o : {table2, table3, upgrade}) o->SetActive(false);
    rig.zone->OpenTable2 = table2;
    rig.zone->OpenTable3 = table3;
    rig.zone->Upgrade_table = upgrade;
  });
  EXPECT_TRUE(table2->activeSelf());
  EXPECT_FALSE(table3->activeSelf());
  EXPECT_TRUE(upgrade->activeSelf());
}
