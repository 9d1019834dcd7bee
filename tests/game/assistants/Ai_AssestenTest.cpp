// The counter assistant: a round trip between the stock point and its counter shows one more item
// per arrival at the counter; a full counter stays full; pauses follow the upgrade station at once.
#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {
constexpr Vector3 kAt{0, 0, 300};

struct RoundTrip : ::testing::Test {
  TempDir dir;
  SupplyRun run{dir.path()};
  CounterParts* c = nullptr;
  void Build(int slots) {
    run.scene().System<NavWorld>().AddFloor({{0, 0, 300}, {300, 0, 200}});
    run.Start([&](SupplyRun& r) { c = &r.Counter(kAt, 1, 0, FoodType::Food, slots); });
  }
};
}  // namespace

TEST_F(RoundTrip, OneItemPerTripWithTheFirstRunPauses) {
  Build(6);
  Ai_Assesten& ai = *c->assistant;
  ASSERT_TRUE(ai.gameObject().activeSelf()) << "shown with its bought counter";
  EXPECT_FLOAT_EQ(ai.Speed, 35);
  EXPECT_FLOAT_EQ(ai.WaitTime, 2.5f);
  // 1 s start, 2.5 s pause, ~2.1 s walk (73 units at 35), 2.5 s pause at the counter.
  run.scene().RunFor(4.0);
  EXPECT_TRUE(ai.Is_Take) << "carrying stock to the counter";
  EXPECT_TRUE(ai.Dish->activeSelf());
  EXPECT_EQ(ai.My_Animator->CurrentStateName(), "WalkO");
  run.scene().RunFor(3.6);
  EXPECT_EQ(c->Ready(), 0);
  EXPECT_EQ(ai.My_Animator->CurrentStateName(), "Idel_prop");
  run.scene().RunFor(0.8);
  EXPECT_EQ(c->Ready(), 1) << "one item once it has paused at the counter";
  EXPECT_FALSE(ai.Is_Take);
  EXPECT_FALSE(ai.Dish->activeSelf());
  EXPECT_EQ(ai.My_Animator->CurrentStateName(), "WalkN");
  run.scene().RunFor(8.4);
  EXPECT_EQ(c->Ready(), 1) << "a whole trip: walk back, pause, walk, pause";
  run.scene().RunFor(0.8);
  EXPECT_EQ(c->Ready(), 2);
}

TEST_F(RoundTrip, AFullCounterStaysFullWhileTheTripsGoOn) {
  Build(2);
  run.scene().RunFor(40);
  EXPECT_EQ(c->Ready(), 2);
  EXPECT_TRUE(c->assistant->IsMove || c->assistant->i == 0 || c->assistant->i == 1);
  // Taking one leaves room for the next trip.
  run.stack->Take_Item(c->items[0]->gameObject());
  run.scene().RunFor(10);
  EXPECT_EQ(c->counter->ReadyCount(), 1) << "the carried slot is not ready";
  run.stack->Remove_Stack();
  run.scene().RunFor(10);
  EXPECT_EQ(c->Ready(), 2) << "a returned item is shown again by a later trip";
}

TEST(Cashier, WalksOnceToTheTillThenStandsFacingItWithTheCameraOff) {
  TempDir dir;
  SupplyRun run(dir.path());
  run.scene().System<NavWorld>().AddFloor({{0, 0, 0}, {300, 0, 300}});
  Ai_Assesten* cashier = nullptr;
  GameObject* till = nullptr;
  run.Start([&](SupplyRun& r) {
    till = &r.scene().CreateObject("Cash_Target");
    till->transform().SetPosition({70, 0, 0});
    GameObject& a = r.scene().CreateObject("Casher");
    a.SetActive(false);
    a.SetTag("Casher");
    a.AddComponent<Animator>("WalkN");
    a.AddComponent<NavAgent>().stoppingDistance = 1;
    cashier = &a.AddComponent<Ai_Assesten>();
    cashier->Is_Casher = true;
    cashier->Ai_Id = 0;
    cashier->Cash_Target = &till->transform();
    cashier->Dish = &r.scene().CreateObject("Dish", &a.transform());
  });
  run.gm().Casher_Hire_Cam->SetActive(true);
  cashier->gameObject().SetActive(true);
  run.scene().RunFor(1.5);
  EXPECT_FALSE(cashier->Dish->activeSelf());
  EXPECT_EQ(cashier->My_Animator->CurrentStateName(), "WalkN");
  EXPECT_TRUE(run.gm().Casher_Hire_Cam->activeSelf()) << "still walking";
  run.scene().RunFor(2.5);
  EXPECT_NEAR(Vector3::Distance(cashier->transform().Position(), till->transform().Position()), 0, 1.5);
  EXPECT_EQ(cashier->My_Animator->CurrentStateName(), "Idel");
  EXPECT_FALSE(run.gm().Casher_Hire_Cam->activeSelf());
  EXPECT_NEAR(cashier->transform().EulerAngles().y, 270, 0.5);
  const int entries = cashier->My_Animator->StateEntries();
  run.scene().RunFor(2);
  EXPECT_EQ(cashier->My_Animator->StateEntries(), entries) << "Idel fires once";
}

// However the mesh brakes it at either end of its trip (a hair inside or past its stopping
// distance), the assistant turns round there and keeps the counter stocked.
TEST(RoundTripEnds, TheAssistantTurnsRoundWhereverTheMeshStopsIt) {
  for (float offset : {0.0f, 0.13f, 0.27f, 0.41f, 0.55f, 0.69f, 0.83f, 0.97f, 1.11f, 1.25f}) {
    TempDir dir;
    SupplyRun run{dir.path()};
    CounterParts* c = nullptr;
    run.scene().System<NavWorld>().AddFloor({{0, 0, 300}, {300, 0, 200}});
    run.Start([&](SupplyRun& r) { c = &r.Counter(kAt, 1, 0, FoodType::Food, 6); });
    c->assistant->SafeBorde_pos->SetPosition(kAt + Vector3{70 + offset, 0, 3 * offset});
    c->assistant->Table_pos->SetPosition(kAt + Vector3{offset, 0, -20 - offset});
    run.scene().RunFor(60);
    EXPECT_GE(c->Ready(), 4) << "offset " << offset;
  }
}
