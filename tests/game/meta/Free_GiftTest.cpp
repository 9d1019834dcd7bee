// The timed gift: the pickups' placement rhythm, and each power-up's effect, its slot and its
// expiry.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/meta/RewardsFixture.h"

namespace {

class GiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r.Start([this](RewardsRun& rr) {
      for (int i = 0; i < 4; ++i)
        spots.push_back(&RewardsUi::AddSpawnPoint(rr.objects, rr.run.scene, {100.0f * i, 0, 0}));
      // A spot in a closed area is never used.
      spots[3]->gameObject().SetActive(false);
      RewardsUi::AddPickup(rr.objects, rr.run.scene, Objectname::Speed, 30);
      RewardsUi::AddPickup(rr.objects, rr.run.scene, Objectname::DoubleMoney, 30);
    });
    gift = r.objects.gift;
    r.run.data.ExtraMony = 3;
  }
  void Run(double seconds) { r.run.scene.RunFor(seconds); }

  ManualClock clock;
  RewardsRun r{clock};
  Free_Gift* gift = nullptr;
  std::vector<Transform*> spots;
};

TEST_F(GiftTest, PickupsComeOutOnTheirRhythmAtActiveSpots) {
  auto shown = [&] {
    int n = 0;
    for (GameObject* item : gift->Spwne_Item) n += item->activeSelf() ? 1 : 0;
    return n;
  };
  // Out 220 s after start, for 240 s, then hidden 5 s, then out again, for as long as the game runs.
  const double t0 = 1.0 / 60;  // the start tick already ran
  struct Step {
    double at;
    int shown;
  };
  double now = t0;
  for (Step s : {Step{219.5, 0}, Step{220.5, 2}, Step{459.5, 2}, Step{460.5, 0}, Step{464.5, 0},
                 Step{465.5, 2}, Step{704.5, 2}, Step{705.5, 0}, Step{710.5, 2}}) {
    SCOPED_TRACE(s.at);
    Run(s.at - now);
    now = s.at;
    EXPECT_EQ(shown(), s.shown);
    if (s.shown == 2) {
      const Vector3 a = gift->Spwne_Item[0]->transform().Position();
      const Vector3 b = gift->Spwne_Item[1]->transform().Position();
      EXPECT_NE(a.x, b.x);  // two different spots
      for (Vector3 p : {a, b}) EXPECT_NE(p.x, spots[3]->Position().x);
      EXPECT_EQ(gift->My_pos.size(), 2u);  // three active spots, two taken out
    }
  }
}

TEST_F(GiftTest, DoubleIncomeDoublesAndHalvesBack) {
  gift->Call_MethodAd(10, Free_Gift::kDoubleMoney);
  EXPECT_EQ(r.run.data.ExtraMony, 6);
  EXPECT_TRUE(gift->timerIsRunning1);
  EXPECT_TRUE(gift->Fill1->activeSelf());
  Run(5);
  EXPECT_EQ(gift->Timer_Text1->text(), "00:04");
  Run(5.2);
  EXPECT_EQ(r.run.data.ExtraMony, 3);
  EXPECT_FALSE(gift->timerIsRunning1);
  EXPECT_FALSE(gift->Fill1->activeSelf());
  EXPECT_EQ(gift->Timer_Text1->text(), "00:00");
  // Above 3 (an income upgrade) it is not doubled, but the end of the slot halves it all the same.
  r.run.data.ExtraMony = 5;
  gift->Call_MethodAd(10, Free_Gift::kDoubleMoney);
  EXPECT_EQ(r.run.data.ExtraMony, 5);
  Run(10.2);
  EXPECT_EQ(r.run.data.ExtraMony, 2);
}

TEST_F(GiftTest, SpeedGrantedTwiceRestartsItsSlotAndIsRevertedOnce) {
  gift->Call_MethodAd(10, Free_Gift::kSpeed);
  EXPECT_TRUE(r.mover->Is_Speed_Increse);
  EXPECT_TRUE(r.hover->activeSelf());
  Run(6);
  gift->Call_MethodAd(10, Free_Gift::kSpeed);
  EXPECT_FALSE(gift->timerIsRunning2);  // the same slot took it again
  Run(6);
  EXPECT_TRUE(r.mover->Is_Speed_Increse);  // 12 s after the first grant
  Run(4.2);
  EXPECT_FALSE(r.mover->Is_Speed_Increse);
  EXPECT_FALSE(r.hover->activeSelf());
  EXPECT_FALSE(gift->timerIsRunning1);
}

TEST_F(GiftTest, InfiniteStackRunsInItsSlot) {
  r.run.scene.Tick();
  const int capacity = r.stack->Capacity;
  gift->Call_MethodAd(10, Free_Gift::kInfinity);
  EXPECT_TRUE(r.stack->Player_Infinity);
  EXPECT_EQ(r.stack->Capacity, capacity + 2);
  EXPECT_EQ(gift->Count1, Free_Gift::kInfinity);
  EXPECT_EQ(gift->Time1Img->sprite(), gift->Time1Sprite[Free_Gift::kInfinity]);
  Run(10.2);
  EXPECT_FALSE(r.stack->Player_Infinity);
  EXPECT_EQ(r.stack->Capacity, r.run.data.Capacity);  // nothing carried: back to the record's
}

TEST_F(GiftTest, ThirdPowerUpWhileBothSlotsRunIsNeverReverted) {
  gift->Call_MethodAd(10, Free_Gift::kSpeed);
  gift->Call_MethodAd(20, Free_Gift::kInfinity);
  EXPECT_EQ(gift->Count1, Free_Gift::kSpeed);
  EXPECT_EQ(gift->Count2, Free_Gift::kInfinity);
  gift->Call_MethodAd(10, Free_Gift::kDoubleMoney);
  EXPECT_EQ(r.run.data.ExtraMony, 6);
  // Granting the second slot's power-up again restarts that slot.
  Run(5);
  gift->Call_MethodAd(20, Free_Gift::kInfinity);
  EXPECT_NEAR(gift->timeRemaining2, 20, 1e-4);
  Run(30);
  EXPECT_FALSE(gift->timerIsRunning1);
  EXPECT_FALSE(gift->timerIsRunning2);
  EXPECT_FALSE(r.mover->Is_Speed_Increse);
  EXPECT_FALSE(r.stack->Player_Infinity);
  EXPECT_EQ(r.run.data.ExtraMony, 6);
}

TEST_F(GiftTest, PiggyBankPaysAtOnceWithoutASlot) {
  const int saves = r.run.save->saveCount();
  gift->Call_MethodAd(10, Free_Gift::kPiggyBank);
  EXPECT_EQ(r.Money(), 100);
  EXPECT_GT(r.run.save->saveCount(), saves);
  EXPECT_FALSE(gift->timerIsRunning1);
  gift->Call_MethodAd(10, 0);  // unknown numbers do nothing
  gift->Call_MethodAd(10, 9);
  EXPECT_EQ(r.Money(), 100);
  EXPECT_FALSE(gift->timerIsRunning1);
}

// The piggy bank pays through the purse rule of every other payment: a purse near the top stops
// there, the same as the manager's own coin rewards, instead of wrapping round to a debt.
TEST_F(GiftTest, PiggyBankStopsAtTheSameTopAsEveryOtherPayment) {
  for (int start : {0, INT_MAX - 150, INT_MAX - 100, INT_MAX - 99, INT_MAX}) {
    SCOPED_TRACE(start);
    r.run.data.Money = start;
    gift->Call_MethodAd(10, Free_Gift::kPiggyBank);
    const int piggy = r.Money();
    r.run.data.Money = start;
    r.run.gm->MoneyAdd(Free_Gift::kPiggyBankCoins);
    EXPECT_EQ(piggy, r.Money());
    EXPECT_EQ(piggy, start > INT_MAX - 100 ? INT_MAX : start + 100);
  }
}

TEST(Free_Gift, TimeText) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (Case c : {Case{0, "00:00"}, Case{65, "01:05"}, Case{59.99f, "00:59"}, Case{600, "10:00"},
                 Case{-0.01f, "00:00"}}) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(Free_Gift::FormatTime(c.seconds), c.text);
  }
}

}  // namespace
