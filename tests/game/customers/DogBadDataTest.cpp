// Buying a bed note by note: note tiers, a short purse, the last few coins paid with one note,
// the price and slider stored after every note and restored on restart, the completion steps run
// once, and which beds take money while the tutorial runs.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

const Vector3 kBedAt{100, 0, 0};

/// Counts the payment notes that leave the pool while the run goes on.
class NoteCounter {
 public:
  // The snapshot is sized once and starts all false, so the pool must not grow during the count. A
  // note already in flight at construction counts as sent on the first Tick, so build the counter
  // before the pass being measured.
  explicit NoteCounter(CustomerRun& run) : m_run(run), m_was(run.core.gm->Money_List.size(), false) {}
  // Counts only the change from inactive to active, so a note that flies for many frames adds one,
  // and a pooled note that comes back and leaves again adds another.
  void Tick() {
    const auto& pool = m_run.core.gm->Money_List;
    for (std::size_t i = 0; i < pool.size(); ++i) {
      const bool active = pool[i]->activeSelf();
      if (active && !m_was[i]) ++sent;
      m_was[i] = active;
    }
  }
  // Looks at the pool after each scene tick, at 60 ticks a second. Running the scene directly
  // instead would miss a note that left and returned between two looks.
  void RunFor(double seconds) {
    for (int t = 0; t < static_cast<int>(seconds * 60); ++t) {
      m_run.core.scene.Tick();
      Tick();
    }
  }
  int sent = 0;

 private:
  CustomerRun& m_run;
  std::vector<bool> m_was;
};

/// A shop without beds or reception, and bed 3 of map 1 at kBedAt asking `price`, settled (its
/// price sign shown) with the player still aside.
DogBad_Data& SettledBed(CustomerRun& run, int price) {
  // Starting without beds or reception leaves this bed as the one thing on the shop floor that can
  // draw notes from the pool.
  run.Start({.beds = 0, .reception = false});
  DogBad_Data& bed = run.AddBed(1, 3, kBedAt, price);
  run.core.scene.RunFor(0.3);
  return bed;
}

/// Off the bed and back on without walking: a fresh entry, so a fresh pass.
void StepOffAndOn(CustomerRun& run) {
  // The short run between the two moves is what lets the scene see the player away from the bed.
  // Two moves in a row would look like one unbroken stay, and no new pass would start.
  run.Put(kAside);
  run.core.scene.RunFor(0.1);
  run.Put(kBedAt);
}

// One row gives a starting price and purse, followed by what a single stay must produce from them.
struct TierCase {
  int price;
  int money;
  int notes;      // sent by the first pass
  int noteValue;  // value of one note in that pass
  int left;       // remaining price after it
};

class BedTierTest : public ::testing::TestWithParam<TierCase> {};

TEST_P(BedTierTest, APassSendsTheTiersNotesAndTakesWhatThePurseHolds) {
  const TierCase c = GetParam();
  TempDir dir;
  CustomerRun run(dir.path());
  DogBad_Data& bed = SettledBed(run, c.price);
  run.core.data.Money = c.money;
  NoteCounter notes(run);
  run.Put(kBedAt);
  // The window grows with the expected notes: 20 notes get 5 s, and the case without money still
  // gets 3 s, long enough to show that nothing leaves.
  notes.RunFor(0.1 * c.notes + 3);
  EXPECT_EQ(notes.sent, c.notes);
  // Here price is the value of one note, while Bad_Prize is what remains to be paid.
  EXPECT_EQ(bed.price, c.noteValue);
  EXPECT_EQ(bed.Bad_Prize, c.left);
  EXPECT_EQ(run.core.data.Money, std::max(0, c.money - (c.price - c.left)));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BadPrize(1, 3)), c.left);
  // The slider counts up what has been paid while the price counts down: a bed of 103 with 3 left
  // stores 100. Both values are stored, so a restart can rebuild the sign and the slider.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Bad_SliderMin(1, 3)), c.price - c.left);
  EXPECT_FLOAT_EQ(bed.slider->value(), static_cast<float>(c.price - c.left));
  EXPECT_EQ(bed.Prize_Text->text(), "$" + std::to_string(c.left));
  EXPECT_EQ(bed.Is_Buy, c.left == 0);
}

// The note count is the price divided by the note value, rounded down, so 103 gives 4 notes of 25
// and leaves 3. A purse with fewer coins than that price sends one note per coin instead: with 7
// coins, 7 notes leave, the first takes 5, the second 2, and the other five land without taking
// anything.
INSTANTIATE_TEST_SUITE_P(Tiers, BedTierTest,
                         ::testing::Values(TierCase{100, 1000, 20, 5, 0},   // 20 notes of 5
                                           TierCase{300, 1000, 12, 25, 0},  // 12 notes of 25
                                           TierCase{7, 1000, 1, 5, 2},  // one note of 5, then a short rest
                                           TierCase{4, 1000, 1, 4, 0},  // the whole rest in one note
                                           TierCase{1200, 5000, 24, 50, 0},  // above 500: notes of 50
                                           TierCase{103, 1000, 4, 25, 3},    // 4 notes of 25 leave 3
                                           TierCase{100, 7, 7, 5,
                                                    93},  // 7 coins: 5, then the last 2, then nothing
                                           TierCase{100, 0, 0, 5, 100}));  // no money, no note

TEST(BedPurchase, TheShortRestIsPaidToExactlyZeroOnTheNextStay) {
  TempDir dir;
  CustomerRun run(dir.path());
  DogBad_Data& bed = SettledBed(run, 103);
  run.core.data.Money = 1000;
  run.Put(kBedAt);
  run.core.scene.RunFor(2);
  ASSERT_EQ(bed.Bad_Prize, 3);
  // Standing on keeps nothing going: a new pass needs a new entry.
  run.core.scene.RunFor(2);
  EXPECT_EQ(bed.Bad_Prize, 3);
  run.Put(kAside);
  run.core.scene.RunFor(0.1);
  // A new counter is built only now, after the first pass has landed its four notes, so the count
  // below covers the second stay alone.
  NoteCounter notes(run);
  run.Put(kBedAt);
  notes.RunFor(2);
  EXPECT_EQ(notes.sent, 1);
  EXPECT_EQ(bed.price, 3);
  EXPECT_EQ(bed.Bad_Prize, 0);
  // 1000 less the full 103: four notes of 25, then a single note worth the remaining 3.
  EXPECT_EQ(run.core.data.Money, 897);
  EXPECT_TRUE(bed.Is_Buy);
}

TEST(BedPurchase, APartlyPaidBedKeepsItsPriceAcrossRestartsAndCompletesOnce) {
  TempDir dir;
  {
    // Each block is one session on the same directory. The run must be destroyed at the closing
    // brace before the next one opens, since that is what makes the next block a restart.
    CustomerRun run(dir.path());
    DogBad_Data& bed = SettledBed(run, 100);
    run.core.data.Money = 7;
    run.Put(kBedAt);
    run.core.scene.RunFor(3);
    ASSERT_EQ(bed.Bad_Prize, 93);
  }
  {
    CustomerRun run(dir.path());
    run.Start({.beds = 0, .reception = false});
    // The scene still asks 100 here, but the stored 93 wins over it.
    DogBad_Data& bed = run.AddBed(1, 3, kBedAt, 100);
    EXPECT_EQ(bed.Bad_Prize, 93);
    EXPECT_EQ(bed.Prize_Text->text(), "$93");
    // The slider keeps the full price as its maximum, so the 7 coins paid earlier still show as 7
    // of 100.
    EXPECT_FLOAT_EQ(bed.slider->maxValue(), 100);
    EXPECT_FLOAT_EQ(bed.slider->value(), 7);
    run.core.scene.RunFor(0.3);
    EXPECT_FALSE(bed.Is_Buy);
    EXPECT_FALSE(bed.DogBad->activeSelf());
    EXPECT_TRUE(bed.BadNotice->activeSelf());

    std::vector<int> missions;
    run.core.gm->Hooks.Set_Target_Data = [&](int kind) { missions.push_back(kind); };
    int areaChecks = 0;
    // Both area hooks raise the same counter, so the 2 expected below is their total for one
    // purchase.
    CustomerHooks::Get().Next_Check = [&](GameObject&) { ++areaChecks; };
    CustomerHooks::Get().Open_One = [&](GameObject&) { ++areaChecks; };
    bed.AreaManager = &run.core.scene.CreateObject("Area_Manager");
    run.core.data.Money = 1000;
    LogCapture log(LogLevel::Info);
    run.Put(kBedAt);
    run.core.scene.RunFor(3);
    // 93 is not a multiple of 5: 18 notes pay 90 and leave 3, and that rest needs a second entry.
    // The purchase therefore completes during this second stay.
    StepOffAndOn(run);
    run.core.scene.RunFor(2);
    ASSERT_EQ(bed.Bad_Prize, 0);
    EXPECT_EQ(run.core.data.Money, 907);
    EXPECT_EQ(run.core.data.DogBadopen, 1);
    EXPECT_EQ(missions, (std::vector<int>{2}));
    EXPECT_EQ(areaChecks, 2);
    // The digits in the logged name are the map and the bed number run together: map 1, bed 3.
    EXPECT_TRUE(log.Contains("购买完成：Bed13"));
    EXPECT_TRUE(bed.DogBad->activeSelf());
    EXPECT_FALSE(bed.BadNotice->activeSelf());
    EXPECT_TRUE(run.core.gm->Dog_Area->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::First_BuyBad(1, 3)), PrefKeys::kDone);
  }
  {
    CustomerRun run(dir.path());
    run.Start({.beds = 0, .reception = false});
    std::vector<int> missions;
    // The hook is set before the bed is added, so a completion step repeated while the bed
    // restores itself would be recorded too.
    run.core.gm->Hooks.Set_Target_Data = [&](int kind) { missions.push_back(kind); };
    DogBad_Data& bed = run.AddBed(1, 3, kBedAt, 100);
    run.core.scene.RunFor(0.3);
    EXPECT_TRUE(bed.Is_Buy);
    EXPECT_TRUE(bed.DogBad->activeSelf());
    EXPECT_EQ(run.core.data.DogBadopen, 1);
    // A direct second call must change nothing: the open-bed count stays 1 and no mission is
    // reported.
    bed.Buy_Complited();
    EXPECT_EQ(run.core.data.DogBadopen, 1);
    EXPECT_TRUE(missions.empty());
  }
}

TEST(BedPurchase, CoinsGainedWhileAShortPursePaysAreNotOverCharged) {
  TempDir dir;
  CustomerRun run(dir.path());
  DogBad_Data& bed = SettledBed(run, 12);
  run.core.data.Money = 11;  // 11 notes of 5 set off
  run.Put(kBedAt);
  run.core.scene.RunFor(0.5);
  // The extra coins arrive while notes are still on their way. Eleven notes of 5 could now take
  // 55, so each landing has to be limited to what is still owed, and the total stops at 12.
  run.core.data.Money += 100;  // a pile collected meanwhile
  run.core.scene.RunFor(3);
  EXPECT_EQ(bed.Bad_Prize, 0);
  EXPECT_EQ(run.core.data.Money, 111 - 12);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Bad_SliderMin(1, 3)), 12);
}

TEST(BedPurchase, AStoredPriceBelowZeroReadsAsPaid) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  // The stored values go in before the bed is added, because the bed reads them at that moment.
  // The First flag marks the bed as seen before, so the stored price counts rather than the
  // scene's 100.
  PlayerPrefs::SetInt(PrefKeys::First(1, 3), PrefKeys::kDone);
  PlayerPrefs::SetInt(PrefKeys::BadPrize(1, 3), -40);
  LogCapture log(LogLevel::Warning);
  DogBad_Data& bed = run.AddBed(1, 3, kBedAt, 100);
  EXPECT_EQ(bed.Bad_Prize, 0);
  EXPECT_EQ(bed.Prize_Text->text(), "$0");
  EXPECT_TRUE(log.Contains("stored remaining price -40"));
  // A price read as 0 needs no player and no note: the bed becomes bought by itself once the scene
  // runs.
  run.core.scene.RunFor(0.3);
  EXPECT_TRUE(bed.Is_Buy);
}

TEST(BedPurchase, OnAFreshGameTheFirstTwoBedsAskFifty) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 2, .reception = false});
  DogBad_Data& third = run.AddBed(1, 3, kBedAt, 100);
  // Bed 1 of map 2 shows that the lower price depends on the map as well as on the bed number.
  DogBad_Data& other = run.AddBed(2, 1, kBedAt + Vector3{0, 0, 80}, 100);
  EXPECT_EQ(run.beds[0]->Bad_Prize, 50);
  EXPECT_EQ(run.beds[1]->Bad_Prize, 50);
  EXPECT_EQ(third.Bad_Prize, 100);
  EXPECT_EQ(other.Bad_Prize, 100);
  // What is stored stays the scene price until the first note lands.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BadPrize(1, 1)), 100);
  EXPECT_EQ(run.beds[0]->Prize_Text->text(), "$50");
}

TEST(BedPurchase, DuringTheTutorialOnlyTheTutorialsBedTakesMoney) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.tutorialDone = false, .beds = 0, .reception = false});
  DogBad_Data& plain = run.AddBed(1, 3, kBedAt, 100);
  DogBad_Data& demo = run.AddBed(1, 4, kBedAt + Vector3{0, 0, 100}, 100);
  // The flag is set before the scene first runs. The beds lie 100 apart, so standing on one does
  // not also count as standing on the other.
  demo.Is_Demo_Buy = true;
  run.core.scene.RunFor(0.3);
  run.core.data.Money = 1000;
  run.Put(kBedAt);
  run.core.scene.RunFor(3);
  EXPECT_EQ(plain.Bad_Prize, 100);
  EXPECT_EQ(run.core.data.Money, 1000);
  run.Put(demo.transform().Position());
  run.core.scene.RunFor(3);
  EXPECT_EQ(demo.Bad_Prize, 0);
}

TEST(BedPurchase, NoNoteFliesWhileThePlayerWalksOnTheBed) {
  TempDir dir;
  CustomerRun run(dir.path());
  DogBad_Data& bed = SettledBed(run, 100);
  run.core.data.Money = 1000;
  NoteCounter notes(run);
  // The player starts 12 short of the bed's centre, so it can walk a little and still be on the
  // bed when it stops.
  run.Put(kBedAt + Vector3{-12, 0, 0});
  run.joy->SetAxes(0.2f, 0);
  notes.RunFor(0.3);
  EXPECT_EQ(notes.sent, 0);
  run.joy->SetAxes(0, 0);
  // No step off is needed here: the pass held back by walking starts once the stick is released,
  // and all 20 notes follow.
  notes.RunFor(3.5);
  EXPECT_EQ(notes.sent, 20);
  EXPECT_EQ(bed.Bad_Prize, 0);
}

TEST(BedPurchase, APassRoutesItsNotesToTheBedAndLeavesThePlayersPathAsItWas) {
  TempDir dir;
  CustomerRun run(dir.path());
  DogBad_Data& bed = SettledBed(run, 100);
  run.core.data.Money = 1000;
  // A copy, because each running pass appends the bed to this list and the last check compares the
  // whole path, order included.
  const std::vector<Transform*> before = run.stack->Out_money;
  run.Put(kBedAt);
  run.core.scene.RunFor(0.5);
  ASSERT_EQ(run.stack->Out_money.size(), before.size() + 1);
  EXPECT_EQ(run.stack->Out_money.back(), &bed.transform()) << "notes end their flight on the bed";
  StepOffAndOn(run);  // a second pass runs beside the first
  run.core.scene.RunFor(0.2);
  // Two extra stops mean the first pass is still running although the player left the bed. Each
  // pass must remove just one entry, or the other would lose its destination.
  EXPECT_EQ(run.stack->Out_money.size(), before.size() + 2);
  run.core.scene.RunFor(4);
  EXPECT_EQ(bed.Bad_Prize, 0);
  EXPECT_EQ(run.core.data.Money, 900) << "the two passes together pay the price once";
  EXPECT_EQ(run.stack->Out_money, before) << "each pass takes its own stop off again";
}

}  // namespace

namespace {

TEST(BedPurchaseLinks, TheFifthSecondMapBedOpensItsZonesTablesAndTheUpgradeTable) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  // The price of 20 is paid in one pass of four notes of 5, so a single entry completes the
  // purchase.
  DogBad_Data& bed = run.AddBed(2, 5, kBedAt, 20);
  GameObject& room = run.core.scene.CreateObject("Room");
  bed.Room = &room;
  std::vector<std::string> calls;
  CustomerHooks& hooks = CustomerHooks::Get();
  hooks.OPen_upgrade_Table = [&](GameObject& o) { calls.push_back("upgrade " + o.name()); };
  hooks.Open_Table2 = [&](GameObject& o) { calls.push_back("table2 " + o.name()); };
  hooks.Open_Table3 = [&](GameObject& o) { calls.push_back("table3 " + o.name()); };
  hooks.Check_Buy = [&](GameObject& o) { calls.push_back("check " + o.name()); };
  run.core.scene.RunFor(0.3);
  run.core.data.Money = 100;
  run.Put(kBedAt);
  run.core.scene.RunFor(2);
  ASSERT_TRUE(bed.Is_Buy);
  // Only one bed of map 2 has been opened, so the links below follow from the bed's number, 5, and
  // not from how many are open. Each map keeps its own count.
  EXPECT_EQ(run.core.data.DogBadopen2, 1);
  EXPECT_EQ(run.core.data.DogBadopen, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Map2_upgradeTable), PrefKeys::kDone);
  // The comparison fixes the order of the calls as well as their targets: the upgrade table, then
  // tables two and three, and the buy check last, each given the bed's room.
  EXPECT_EQ(calls, (std::vector<std::string>{"upgrade Room", "table2 Room", "table3 Room", "check Room"}));
}

TEST(BedPurchaseLinks, TheSixthFirstMapBedRevealsTheSecondTable) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  // Five beds are recorded as open beforehand, so this purchase brings the count to 6, in step
  // with the bed's number.
  run.core.data.DogBadopen = 5;
  DogBad_Data& bed = run.AddBed(1, 6, kBedAt, 20);
  run.core.scene.RunFor(0.3);
  run.core.data.Money = 100;
  run.Put(kBedAt);
  run.core.scene.RunFor(2);
  ASSERT_TRUE(bed.Is_Buy);
  EXPECT_EQ(run.core.data.DogBadopen, 6);
  EXPECT_TRUE(run.core.gm->Second_Table->activeSelf());
  // The table is already visible at this point, but its stored flag is checked only after 3 more
  // seconds. The third table must still be hidden by then.
  run.core.scene.RunFor(3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SecondTable_Open), PrefKeys::kDone);
  EXPECT_FALSE(run.core.gm->Theird_Table->activeSelf());
}

}  // namespace
