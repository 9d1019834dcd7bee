// The dump: walking into the bin throws the carried items away one by one, 0.3 s each, frees their
// slots and sends them home; an empty-handed visit only opens the exchange gate.
#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

TEST(DustbinTest, ThreeItemsGoInPointNineSecondsAndReturnToTheirCounter) {
  TempDir dir;
  SupplyRun run(dir.path());
  CounterParts* c = nullptr;
  Dustbin* bin = nullptr;
  run.Start([&](SupplyRun& r) {
    c = &r.Counter({0, 0, 300}, 1, 0);
    bin = &r.Bin({200, 0, 0});
  });
  run.Stock(*c, 3);
  for (auto* item : {c->items[0], c->items[1], c->items[2]}) run.stack->Take_Item(item->gameObject());
  run.scene().RunFor(0.3);
  ASSERT_EQ(run.stack->Capacity, 0);

  run.Put({200, 0, 0});
  run.scene().Tick();  // enter
  EXPECT_FALSE(bin->BinCollider()->enabled()) << "off while the dump runs";
  EXPECT_FALSE(run.stack->Is_MoneyMove);
  run.scene().RunFor(0.31);
  EXPECT_EQ(run.stack->Item_list.size(), 2u) << "the top item went first";
  EXPECT_EQ(run.stack->Capacity, 1);
  run.scene().RunFor(0.6);
  EXPECT_TRUE(run.stack->Item_list.empty());
  EXPECT_EQ(run.stack->Capacity, 3);
  EXPECT_TRUE(bin->BinCollider()->enabled());
  run.scene().RunFor(0.3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(c->items[k]->gameObject().activeSelf());
    EXPECT_EQ(c->items[k]->transform().Parent(), c->items[k]->Parent_Transfrom);
  }
  // Re-enabled while the player still stands there: a fresh enter with nothing to throw.
  EXPECT_TRUE(run.stack->Is_MoneyMove);
  run.Stock(*c, 3);
  EXPECT_EQ(c->Ready(), 3) << "thrown items can be stocked again";
}

TEST(DustbinTest, EmptyHandedItOnlyOpensTheGate) {
  TempDir dir;
  SupplyRun run(dir.path());
  Dustbin* bin = nullptr;
  run.Start([&](SupplyRun& r) { bin = &r.Bin({200, 0, 0}); });
  run.Put({200, 0, 0});
  run.scene().RunFor(0.1);
  EXPECT_TRUE(run.stack->Is_MoneyMove);
  EXPECT_TRUE(bin->BinCollider()->enabled());
}
