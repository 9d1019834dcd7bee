// The upgrade station: a level's price paid note by note in the station's tiers, short purses,
// the remaining price kept in the record, seven levels raising the assistant, and the top sign.
#include <gtest/gtest.h>

#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {
constexpr Vector3 kCounterAt{0, 0, 300};
constexpr Vector3 kStationAt{-60, 0, 300};
// A second counter whose station serves the same slot, as the second map's does.
constexpr Vector3 kOtherCounterAt{0, 0, -300};
constexpr Vector3 kOtherStationAt{-60, 0, -300};

// Walks into the station's zone (moving as it enters) and stands still there for `seconds`, then
// leaves. Returns the notes sent.
int Visit(SupplyRun& run, float seconds = 12, Vector3 station = kStationAt) {
  const int before = run.NotesSent();
  run.Put(station + Vector3(-40, 0, 0));
  run.joy->SetAxes(1, 0);
  run.scene().Tick();
  run.Put(station);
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
    int speed;  // the slot's assistant speed in the record
    int level;
    int storedAfter;
  };
  // A count below the levels its assistant already has (a save from when each map's station
  // counted on its own) counts those levels.
  for (const Case& k : {Case{-3, 35, 1, -3}, Case{42, 35, 8, 42}, Case{4, 35, 5, 4}, Case{4, 49, 8, 7},
                        Case{2, 41, 4, 3}, Case{5, 39, 6, 5}}) {
    TempDir dir;
    SupplyRun run(dir.path());
    run.data().AiAssistan_Speed1 = k.speed;
    CounterParts* c = nullptr;
    run.Start([&](SupplyRun& r) {
      PlayerPrefs::SetInt(PrefKeys::WorkerLvL(1), k.stored);
      c = &r.Counter(kCounterAt, 1, 0);
    });
    EXPECT_EQ(c->station->Level_no, k.level) << "stored " << k.stored << ", speed " << k.speed;
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::WorkerLvL(1)), k.storedAfter)
        << "stored " << k.stored << ", speed " << k.speed;
  }
}

TEST(WorkerupdateTest, TwoStationsOfOneSlotSellOneSetOfLevelsAndStopAtTheTop) {
  TempDir dir;
  SupplyRun run(dir.path());
  run.data().Money = 100000;
  run.data().Worker1 = {0, 100, 200, 300, 400, 500, 1000, 1500};
  CounterParts* a = nullptr;
  CounterParts* b = nullptr;
  run.Start([&](SupplyRun& r) {
    a = &r.Counter(kCounterAt, 1, 0);
    b = &r.Counter(kOtherCounterAt, 2, 0);
    b->station->ID = 1;
    b->assistant->Ai_Id = 1;
  });
  Workerupdate& first = *a->station;
  Workerupdate& second = *b->station;
  ASSERT_TRUE(first.gameObject().activeSelf() && second.gameObject().activeSelf());
  int paid = 0;

  // A level bought at one shows at the other at once, with its next price, and reaches both
  // counter assistants.
  Visit(run, 3);
  paid += 100;
  ASSERT_EQ(first.Level_no, 2);
  EXPECT_EQ(second.Level_no, 2);
  EXPECT_EQ(second.Lvl_Text->text(), "加速2");
  EXPECT_EQ(second.Prize_Level_text->text(), "$200");
  EXPECT_NEAR(b->assistant->WaitTime, 2.2f, 1e-4);
  EXPECT_EQ(b->assistant->Speed, 37.0f);

  // A level partly paid at the other shows its remaining price at the first.
  run.data().Money = 60;
  Visit(run, 3, kOtherStationAt);
  paid += 60;
  EXPECT_EQ(second.Level_Prize, 140);
  EXPECT_EQ(first.Level_Prize, 140);
  EXPECT_EQ(first.Prize_Level_text->text(), "$140");
  run.data().Money = 100000 - paid;

  // Levels bought at either, by turns, make seven in all.
  for (int visit = 0; visit < 16 && (first.Level_no <= 7 || second.Level_no <= 7); ++visit) {
    Visit(run, 6, visit % 2 ? kStationAt : kOtherStationAt);
    EXPECT_EQ(first.Level_no, second.Level_no);
  }
  EXPECT_EQ(first.Level_no, 8);
  EXPECT_EQ(second.Level_no, 8);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::WorkerLvL(1)), 7);
  EXPECT_EQ(run.data().AiAssistan_Speed1, 49);
  EXPECT_NEAR(run.data().AiAssistan_WaitTime1, 0.4f, 1e-4);
  EXPECT_NEAR(a->assistant->WaitTime, 0.4f, 1e-4);
  EXPECT_NEAR(b->assistant->WaitTime, 0.4f, 1e-4);
  EXPECT_EQ(second.Prize_Level_text->text(), "最大限度");
  EXPECT_EQ(run.data().Money, 100000 - (100 + 200 + 300 + 400 + 500 + 1000 + 1500));

  // Neither takes more at the top.
  EXPECT_EQ(Visit(run, 3, kOtherStationAt), 0);
  EXPECT_EQ(Visit(run, 3), 0);
  EXPECT_EQ(run.data().AiAssistan_Speed1, 49);
}
