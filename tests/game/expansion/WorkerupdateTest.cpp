// The upgrade station: a level's price paid note by note in the station's tiers, short purses,
// the remaining price kept in the record, seven levels raising the assistant, and the top sign.
#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {
constexpr Vector3 kCounterAt{0, 0, 300};
constexpr Vector3 kStationAt{-60, 0, 300};

// Walks into the station's zone (moving as it enters) and stands still there for `seconds`, then
// leaves. Returns the notes sent.
int Visit(SupplyRun& run, float seconds = 12) {
  const int before = run.NotesSent();
  run.Put(kStationAt + Vector3(-40, 0, 0));
  run.joy->SetAxes(1, 0);
  run.scene().Tick();
  run.Put(kStationAt);
  run.scene().Tick();
  run.joy->SetAxes(0, 0);
  run.scene().RunFor(seconds);
  run.Put({300, 0, -300});
  run.scene().RunFor(0.1);
  return run.NotesSent() - before;
}

struct LevelCase {
  const char* name;
  int levelPrice;
  int money;
  int notes;
  int noteValue;
  int left;  // remaining price of the level after the pass (0: level 2 is being bought)
  // With a short purse notes go on leaving while money is left: those sent before the purse is
  // emptied by the landings (1 s after leaving) count.
};

class StationPayment : public ::testing::TestWithParam<LevelCase> {};
}  // namespace

TEST_P(StationPayment, AFirstLevelPassUsesTheStationTiers) {
  const LevelCase& p = GetParam();
  TempDir dir;
  SupplyRun run(dir.path());
  run.data().Money = p.money;
  run.data().Worker1[1] = p.levelPrice;
  CounterParts* c = nullptr;
  run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 0); });
  Workerupdate& station = *c->station;
  ASSERT_TRUE(station.gameObject().activeSelf());
  EXPECT_EQ(station.Level_Prize, p.levelPrice);
  EXPECT_EQ(station.Lvl_Text->text(), "加速1");
  EXPECT_EQ(Visit(run), p.notes);
  EXPECT_EQ(station.price, p.noteValue);
  if (p.left > 0) {
    EXPECT_EQ(station.Level_no, 1);
    EXPECT_EQ(station.Level_Prize, p.left);
    EXPECT_EQ(run.data().Worker1[1], p.left) << "the remaining price lives in the price list";
    EXPECT_EQ(station.Prize_Level_text->text(), "$" + std::to_string(p.left));
  } else {
    EXPECT_EQ(station.Level_no, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::WorkerLvL(1)), 1);
    EXPECT_EQ(station.Level_Prize, run.data().Worker1[2]);
    EXPECT_EQ(run.data().AiAssistan_Speed1, 37);
    EXPECT_FLOAT_EQ(run.data().AiAssistan_WaitTime1, 2.2f);
    EXPECT_FLOAT_EQ(c->assistant->WaitTime, 2.2f) << "the assistant's pause is shorter at once";
    EXPECT_EQ(run.data().Money, p.money - p.levelPrice);
  }
}

INSTANTIATE_TEST_SUITE_P(Tiers, StationPayment,
                         ::testing::Values(LevelCase{"price450_tens", 450, 5000, 45, 10, 0},
                                           LevelCase{"price300_twenties", 300, 5000, 15, 20, 0},
                                           LevelCase{"price1000_fifties", 1000, 5000, 20, 50, 0},
                                           LevelCase{"price155_twenties", 155, 5000, 7, 20, 15},
                                           LevelCase{"price15_oneNote", 15, 5000, 1, 15, 0},
                                           LevelCase{"price300_120coins", 300, 120, 14, 24, 180},
                                           LevelCase{"price300_12coins", 300, 12, 10, 12, 288}),
                         [](const ::testing::TestParamInfo<LevelCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(WorkerupdateTest, SevenLevelsRaiseTheAssistantAndTheTopTakesNoMore) {
  TempDir dir;
  int total = 0;
  {
    SupplyRun run(dir.path());
    run.data().Money = 100000;
    CounterParts* c = nullptr;
    run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 0); });
    for (int k = 1; k <= 7; ++k) total += run.data().Worker1[k];
    Workerupdate& station = *c->station;
    // A pass sends whole notes of its tier; a remainder below 20 goes as one note on the next
    // visit (150 = 7 x 20, then one note of 10).
    int visits = 0;
    while (station.Level_no <= 7 && visits < 20) {
      const int level = station.Level_no;
      Visit(run);
      ++visits;
      EXPECT_GE(station.Level_no, level);
      EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::WorkerLvL(1)), station.Level_no - 1);
    }
    EXPECT_LE(visits, 14) << "at most two visits per level";
    EXPECT_EQ(station.Level_no, 8);
    EXPECT_EQ(station.Prize_Level_text->text(), "最大限度");
    EXPECT_EQ(station.Lvl_Text->text(), "");
    EXPECT_EQ(run.data().AiAssistan_Speed1, 49);
    EXPECT_NEAR(run.data().AiAssistan_WaitTime1, 0.4f, 1e-4);
    EXPECT_EQ(run.data().Money, 100000 - total);
    EXPECT_EQ(Visit(run), 0) << "the top sends nothing";
    EXPECT_EQ(run.data().Money, 100000 - total);
    EXPECT_EQ(station.transform().LocalScale(), Vector3::One() * Workerupdate::kRestScale);
  }
  {
    SupplyRun run(dir.path());
    CounterParts* c = nullptr;
    run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 0); });
    EXPECT_EQ(c->station->Level_no, 8) << "restored from WorkerLvL1 = 7";
    EXPECT_EQ(c->station->Prize_Level_text->text(), "最大限度");
    EXPECT_EQ(c->station->Lvl_Text->text(), "");
  }
}

TEST(WorkerupdateTest, TheBuyerOfTheCounterPaysForALevelOnlyAfterLeavingTheZone) {
  TempDir dir;
  SupplyRun run(dir.path());
  run.data().Money = 5000;
  CounterParts* c = nullptr;
  run.Start([&](SupplyRun& r) { c = &r.Counter(kCounterAt, 1, 0); });
  c->station->Is_First = false;  // as the counter's purchase leaves it
  run.Put(kStationAt + Vector3(-40, 0, 0));
  run.joy->SetAxes(1, 0);
  run.scene().Tick();
  run.Put(kStationAt);
  run.scene().Tick();
  run.joy->SetAxes(0, 0);
  const int before = run.NotesSent();
  run.scene().RunFor(3);
  EXPECT_EQ(run.NotesSent(), before);
  run.Put({300, 0, -300});
  run.scene().RunFor(0.1);
  EXPECT_TRUE(c->station->Is_First);
  EXPECT_GT(Visit(run, 3), 0);
}

TEST(WorkerupdateTest, AStationWithoutASlotShowsNoPriceAndSendsNothing) {
  TempDir dir;
  SupplyRun run(dir.path());
  run.data().Money = 5000;
  CounterParts* c = nullptr;
  run.Start([&](SupplyRun& r) {
    c = &r.Counter(kCounterAt, 1, 0);
    c->station->ID = 9;
  });
  EXPECT_EQ(c->station->Prize_Level_text->text(), "$0");
  EXPECT_EQ(Visit(run, 3), 0);
  EXPECT_EQ(run.data().Money, 5000);
  EXPECT_EQ(run.data().AiAssistan_Speed1, 35);
}

TEST(WorkerupdateTest, ADamagedStoredLevelCountIsBroughtIntoRange) {
  struct Case {
    int stored;
    int level;
  };
  for (const Case& k : {Case{-3, 1}, Case{42, 8}, Case{4, 5}}) {
    TempDir dir;
    SupplyRun run(dir.path());
    CounterParts* c = nullptr;
    run.Start([&](SupplyRun& r) {
      PlayerPrefs::SetInt(PrefKeys::WorkerLvL(1), k.stored);
      c = &r.Counter(kCounterAt, 1, 0);
    });
    EXPECT_EQ(c->station->Level_no, k.level) << "stored " << k.stored;
  }
}
