// The carry stack: capacity limits and order, where items and pets land, the re-lay after a
// delivery, the unlimited-carry offer's clamp, the sway and the drops.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/model/TrailRenderer.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {
// Starts a supply run with a food and a milk counter and stocks six items on each, so a test can
// name any item by kind and index. The directory is declared before the run because the run is
// built from its path; members are destroyed in reverse order, so the run goes first.
struct StackTest : ::testing::Test {
  TempDir dir;
  SupplyRun run{dir.path()};
  CounterParts* food = nullptr;
  CounterParts* milk = nullptr;
  void SetUp() override {
    run.Start([&](SupplyRun& r) {
      food = &r.Counter({300, 0, 0}, 1, 0, FoodType::Food);
      milk = &r.Counter({300, 0, 300}, 2, 0, FoodType::Milk);
    });
    // The unlimited-carry test takes Food(0) to Food(5), so it needs all six.
    run.Stock(*food, 6);
    run.Stock(*milk, 6);
  }
  GameObject& Food(int k) { return food->items[k]->gameObject(); }
  GameObject& Milk(int k) { return milk->items[k]->gameObject(); }
  float Height(GameObject& o) { return o.transform().LocalPosition().y; }
};
}  // namespace

TEST_F(StackTest, TakesInOrderUpToCapacityAndIgnoresTheRest) {
  ASSERT_EQ(run.stack->Capacity, 3);
  for (int k = 0; k < 4; ++k) run.stack->Take_Item(Food(k));
  ASSERT_EQ(run.stack->Item_list.size(), 3u);
  EXPECT_EQ(run.stack->Item_list[0], &Food(0)) << "bottom first";
  EXPECT_EQ(run.stack->Item_list[2], &Food(2));
  // Capacity counts the free slots, not the maximum: three takes bring it from 3 to 0.
  EXPECT_EQ(run.stack->Capacity, 0);
  EXPECT_TRUE(food->items[2]->Is_playerItem);
  EXPECT_FALSE(food->items[3]->Is_playerItem) << "with no free slot the item stays on the counter";
  EXPECT_EQ(Food(3).transform().Parent()->gameObject().name(), "Slots");
  EXPECT_EQ(food->Ready(), 3);

  // Searching walks from the top down.
  run.stack->Take_Item(Milk(0));  // refused: still full
  EXPECT_EQ(run.stack->Serch_FoodItem(0), &Food(2));
  EXPECT_EQ(run.stack->Serch_FoodItem(2), nullptr);
}

TEST_F(StackTest, ItemsLandAtTheirHeightsAndAFirstMilkMovesOnARelay) {
  run.stack->Take_Item(Milk(0));
  run.scene().RunFor(0.2);
  const float scale = Milk(0).transform().LocalScale().y;  // its Local_Scale, 2
  EXPECT_FLOAT_EQ(Height(Milk(0)), scale) << "a first lying item sits at its own height scale";
  EXPECT_NEAR(Milk(0).transform().LocalEulerAngles().x, 90, 0.01);

  run.stack->Take_Item(Food(0));
  run.scene().RunFor(0.2);
  // An upright item lands twice its own height scale above the item below: with 2 for both, 2 + 2
  // * 2 = 6, and the next milk lands at 6 + 2.5 = 8.5.
  EXPECT_FLOAT_EQ(Height(Food(0)), scale + 2 * Food(0).transform().LocalScale().y);
  run.stack->Take_Item(Milk(1));
  run.scene().RunFor(0.2);
  EXPECT_FLOAT_EQ(Height(Milk(1)), Height(Food(0)) + 2.5f);

  // A delivery took the food from the middle: the column is laid out again from the bottom.
  run.stack->Item_list.erase(run.stack->Item_list.begin() + 1);
  // Erasing from the list moves nothing by itself, so the re-lay must follow it. It puts a lying
  // first item at 3.5, not at the 2 it landed on, and the next lying one 2.5 higher, at 6.
  run.stack->Short_Food_Item();
  EXPECT_FLOAT_EQ(Height(Milk(0)), 3.5f);
  EXPECT_FLOAT_EQ(Height(Milk(1)), 6.0f);
  EXPECT_FLOAT_EQ(Milk(1).transform().LocalPosition().x, 0);
}

TEST_F(StackTest, SwaysWhileWalkingAndSettlesWhenStill) {
  run.stack->Take_Item(Food(0));
  run.stack->Take_Item(Food(1));
  run.scene().RunFor(0.3);
  run.joy->SetAxes(-1, 0);
  run.scene().RunFor(0.5);
  const Transform& top = Food(1).transform();
  const float t = run.scene().time();
  // The phase is one full turn per unit of height plus the scene time, so items at different
  // heights can be out of step. Walking left flips the sign.
  const float expected = -std::sin(top.LocalPosition().y * 2 * 3.14159265f + t);
  EXPECT_NEAR(top.LocalPosition().x, expected, 0.05) << "mirrored while walking left";
  run.joy->SetAxes(0, 0);
  // One tick must bring x back to exactly 0; there is no easing out.
  run.scene().Tick();
  EXPECT_FLOAT_EQ(top.LocalPosition().x, 0);
}

TEST_F(StackTest, AfterInfinityClampsTheFreeSlots) {
  // The limit lies between 6 and 7 carried: 6 keeps the 5 free slots, 7 drops them to 0.
  struct Case {
    int carried, capacity, expected;
  };
  // 10 carried with 5 free: 0; 4 carried with 5 free: unchanged; nothing carried: the record's 3.
  const Case cases[] = {{10, 5, 0}, {4, 5, 5}, {6, 5, 5}, {7, 5, 0}, {0, 5, 3}};
  GameObject& dummy = run.scene().CreateObject("dummy");
  for (const Case& c : cases) {
    // One object repeated is enough, since the cases differ only in the number carried.
    run.stack->Item_list.assign(c.carried, &dummy);
    run.stack->Infiity_Call();
    EXPECT_TRUE(run.stack->Player_Infinity);
    // Set after Infiity_Call, which itself puts 5 into Capacity and would overwrite the case's
    // value.
    run.stack->Capacity = c.capacity;
    run.stack->After_Infinity();
    EXPECT_FALSE(run.stack->Player_Infinity);
    EXPECT_EQ(run.stack->Capacity, c.expected) << c.carried << " carried, " << c.capacity << " free";
  }
  // The entries point at the dummy, which is no carry item, so they are removed before the fixture
  // is torn down.
  run.stack->Item_list.clear();
}

TEST_F(StackTest, UnlimitedCarryTakesWithoutUsingSlots) {
  run.stack->Infiity_Call();
  EXPECT_EQ(run.stack->Capacity, 5);
  // Six takes against a Capacity of 5: if slots were used, the last would be refused.
  for (int k = 0; k < 6; ++k) run.stack->Take_Item(Food(k));
  EXPECT_EQ(run.stack->Item_list.size(), 6u);
  EXPECT_EQ(run.stack->Capacity, 5);
}

TEST_F(StackTest, DroppingEverythingSendsItemsHomeAndFreesTheSlots) {
  for (int k = 0; k < 3; ++k) run.stack->Take_Item(Food(k));
  run.scene().RunFor(0.3);
  run.stack->Remove_Stack();
  EXPECT_TRUE(run.stack->Item_list.empty());
  EXPECT_EQ(run.stack->Capacity, 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(Food(k).activeSelf());
    EXPECT_FALSE(food->items[k]->Is_playerItem);
    EXPECT_EQ(Food(k).transform().Parent()->gameObject().name(), "Slots");
    // An item sent home is left at scale 5.5, and goes back to 2 only when the counter shows it
    // again.
    EXPECT_EQ(Food(k).transform().LocalScale(), Vector3::One() * 5.5f);
  }
  // Shown again by the counter, it takes its own scale back.
  run.Stock(*food, 1);
  EXPECT_EQ(Food(0).transform().LocalScale(), Vector3::One() * 2.0f);
}

TEST_F(StackTest, PetsStackUpwardAndJoinTheListWhenLanded) {
  GameObject& a = run.scene().CreateObject("pet");
  GameObject& b = run.scene().CreateObject("pet");
  b.transform().SetLocalScale({2, 2, 2});
  run.stack->DogCapacity = 2;
  run.stack->Take_Dog(a);
  EXPECT_EQ(run.stack->Dog_List.size(), 1u) << "the first pet joins at once";
  run.scene().RunFor(0.2);
  run.stack->Take_Dog(b);
  EXPECT_EQ(run.stack->DogCapacity, 0) << "slots are taken at once";
  EXPECT_EQ(run.stack->Dog_List.size(), 1u) << "the second joins only when it has landed";
  run.scene().RunFor(0.2);
  ASSERT_EQ(run.stack->Dog_List.size(), 2u);
  EXPECT_FLOAT_EQ(b.transform().LocalPosition().y, 4);
  EXPECT_NEAR(b.transform().LocalEulerAngles().y, 90, 0.01);
  GameObject& c = run.scene().CreateObject("pet");
  run.stack->Take_Dog(c);
  EXPECT_EQ(c.transform().Parent(), nullptr) << "no free pet slot";

  // Plain stand-in pets: hidden directly, not through a pet component's Dog_Disable.
  const PlayerData::PetHooks saved = PlayerData::Pets;
  // Pets is static, so emptied hooks would carry over into later tests in the same process unless
  // put back.
  PlayerData::Pets = {};
  run.stack->Remove_Dog_Stack();
  PlayerData::Pets = saved;
  EXPECT_TRUE(run.stack->Dog_List.empty());
  EXPECT_FALSE(a.activeSelf());
  // The maximum comes from the record, so it is 3 and not the 2 this test set.
  EXPECT_EQ(run.stack->DogCapacity, 3) << "back to the record's maximum";
}
