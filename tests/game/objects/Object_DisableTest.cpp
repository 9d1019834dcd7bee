// Flying items and notes: a note landing on a station charges it, a note whose receiver is no
// station still frees itself with the money sound, items return to their slot whatever road they
// took, and the use animations end back in the slot.
#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "game/core/ShopSounds.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/objects/SupplyFixture.h"

namespace {
// Each test gets its own temporary save and a started shop with one Water counter, whose six item
// slots begin hidden. The tests launch a note or an item by hand, advance the scene clock with
// RunFor, and check state just before and just after the moment a flight or animation should end.
// Sounds are judged by counting entries in the core run's sound record.
struct FlightTest : ::testing::Test {
  TempDir dir;
  SupplyRun run{dir.path()};
  CounterParts* c = nullptr;
  void SetUp() override {
    PlayerPrefs::SetInt("Sound", 1);
    run.Start([&](SupplyRun& r) { c = &r.Counter({0, 0, 300}, 1, 0, FoodType::Water); });
    PlayerPrefs::SetInt("Sound", 1);
  }
  int MoneySounds() {
    int n = 0;
    for (const std::string& s : run.core.Sounds()) n += s == ShopSounds::kMoneyGive ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST_F(FlightTest, ANoteForNoStationStillLandsFreesItselfAndMovesNoMoney) {
  run.data().Money = 100;
  GameObject& plain = run.scene().CreateObject("not a station");
  GameObject& end = run.scene().CreateObject("end");
  end.transform().SetPosition({50, 20, 0});
  GameObject& note = *run.gm().Money_List[0];
  ASSERT_TRUE(PaymentPass::SendNote(note, run.stack->MoneyPoint, {&end.transform()}, &plain));
  EXPECT_TRUE(note.activeSelf());
  EXPECT_EQ(note.transform().LocalScale(), Vector3::One() * 2.0f);
  // The checks bracket the landing: at 0.95 s the note is still flying, and at 1.05 s it has
  // landed. The last RunFor reaches 1.30 s, past the release at about 1.2 s.
  run.scene().RunFor(0.95);
  EXPECT_TRUE(note.activeSelf());
  EXPECT_EQ(MoneySounds(), 0);
  run.scene().RunFor(0.1);
  EXPECT_NEAR(Vector3::Distance(note.transform().Position(), end.transform().Position()), 0, 1e-3);
  EXPECT_EQ(MoneySounds(), 1) << "lands after 1 s with the money sound";
  run.scene().RunFor(0.25);
  EXPECT_FALSE(note.activeSelf()) << "free in the pool 0.2 s after landing";
  EXPECT_EQ(run.data().Money, 100);
}

TEST_F(FlightTest, AnItemEnabledWithoutASlotAdoptsItsParentAndComesBackThere) {
  Object_Disable& item = *c->items[0];
  // The fixture deactivates each item before adding its component, so no slot is recorded until
  // ActiveObject first shows it.
  ASSERT_EQ(item.Parent_Transfrom, nullptr);
  c->counter->ActiveObject();
  Transform* slot = item.transform().Parent();
  EXPECT_EQ(item.Parent_Transfrom, slot);
  // Read before Take_Item, which moves the item out of its slot and would lose the position to
  // compare with.
  const Vector3 home = item.transform().LocalPosition();
  run.stack->Take_Item(item.gameObject());
  run.scene().RunFor(0.3);
  EXPECT_NE(item.transform().Parent(), slot);
  item.ObjectDisable();
  EXPECT_EQ(item.transform().Parent(), slot);
  EXPECT_EQ(item.transform().LocalPosition(), home);
  EXPECT_FALSE(item.gameObject().activeSelf());
  EXPECT_FALSE(item.Is_playerItem);
}

TEST_F(FlightTest, UseAnimationsEndBackInTheSlot) {
  struct Case {
    FoodType kind;
    int map;
    bool dogFood;
    float endsBy;  // seconds after reaching the pet; 0 = stays
  };
  // Kind alone does not set the duration: Water lasts 4.5 s on map 1 but 0.8 s on map 2, and Food
  // ends only when IS_DogFood is set.
  const Case cases[] = {
      {FoodType::Water, 1, false, 4.5f}, {FoodType::Milk, 1, false, 4.5f}, {FoodType::Water, 2, false, 0.8f},
      {FoodType::Milk, 2, false, 3.0f},  {FoodType::Food, 1, true, 2.5f},  {FoodType::Food, 1, false, 0},
  };
  GameObject& a = run.scene().CreateObject("pathA");
  a.transform().SetPosition({0, 30, 0});
  GameObject& b = run.scene().CreateObject("pathB");
  b.transform().SetPosition({0, 40, 10});
  for (const Case& k : cases) {
    Object_Disable& item = *c->items[0];
    // Every case reuses item 0, so the case before must leave it hidden for this call to show it
    // again.
    c->counter->ActiveObject();
    item.food_Type = k.kind;
    item.Map_No = k.map;
    item.IS_DogFood = k.dogFood;
    item.Path_T = {&a.transform(), &b.transform()};
    item.transform().SetParent(nullptr, true);
    item.transform().SetPosition({0, 5, 0});
    item.Set_Object_Parent();
    if (k.endsBy == 0) {
      run.scene().RunFor(6);
      EXPECT_TRUE(item.gameObject().activeSelf()) << "plain food stays at the pet";
      EXPECT_NEAR(item.transform().Position().y, 21, 1e-3);
      // This item never returns by itself, so it is sent back by hand; a case added after it would
      // otherwise start with item 0 still out.
      item.ObjectDisable();
      continue;
    }
    // Allows 0.1 s either way: for 4.5 the item must be visible at 4.4 s and hidden by 4.6 s.
    run.scene().RunFor(k.endsBy - 0.1f);
    EXPECT_TRUE(item.gameObject().activeSelf()) << static_cast<int>(k.kind) << "/" << k.map;
    run.scene().RunFor(0.2);
    EXPECT_FALSE(item.gameObject().activeSelf()) << static_cast<int>(k.kind) << "/" << k.map;
    EXPECT_EQ(item.transform().Parent(), item.Parent_Transfrom);
  }
}
