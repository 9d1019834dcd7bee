// What an owner pays: the note value by map, need, VIP kind and extra income, on a pile from the
// game manager's pool; with no pile free it pays nothing and still leaves with its pet.
#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

// Sends a pet away from its bed and checks what the owner who fetches it pays. The parameterised
// test fixes map, need, pet pool and extra income, calls Call_Parent, and compares pile and owner
// once the owner has taken a pile. The second test marks every pile as taken and follows the owner
// home. Both add one bed by hand and run without reception.
struct PayCase {
  int map;
  int need;
  bool vip;
  int extra;
  int coinsPerNote;
};

class OwnerPayTest : public ::testing::TestWithParam<PayCase> {};

TEST_P(OwnerPayTest, ThePileIsWorthTheNoteValueOfItsOwner) {
  const PayCase c = GetParam();
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  DogBad_Data& bed = run.AddBed(c.map, 3, {100, 0, 0}, 0);
  run.core.data.ExtraMony = c.extra;
  // The pool alone decides the kind: nothing below marks the pet as VIP, yet its owner must come
  // out as one.
  GameObject& petObj = *(c.vip ? run.spawner->PuppyVIP_Clone : run.spawner->Puppy_Clone)[0];
  petObj.SetActive(true);
  Dog_Handle& pet = *petObj.GetComponent<Dog_Handle>();
  pet.Map_No = c.map;
  pet.DogFood_Id = c.need;
  pet.Target = &bed.transform();
  pet.DogBad = &bed.gameObject();
  bed.current_state = CurrentState::AfterFood;
  pet.Call_Parent();
  auto owners = run.OwnersOut();
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0]->CharecterType, c.vip ? Charecter_Type::Vip : Charecter_Type::Normal);
  // The getter keeps offering entry 0 while that pile is free, so a different answer means the
  // owner took it.
  ASSERT_TRUE(
      run.RunUntil([&] { return run.core.gm->Charecter_Money_Get() != run.core.gm->Ch_money_List[0]; }, 20));
  auto* pile = run.core.gm->Ch_money_List[0]->gameObject().GetComponent<Charecter_Money>();
  EXPECT_EQ(pile->CoinPrize, c.coinsPerNote);
  EXPECT_EQ(pile->Is_Vip, c.vip);
  // For a VIP the pile holds one coin more than the owner's own value, 9 against 8 in the map 2
  // milk case.
  EXPECT_EQ(owners[0]->Give_IdMoney, c.coinsPerNote - (c.vip ? 1 : 0));
}

// Each result is the extra income, plus 0, 1 or 2 for food, water or milk, plus 3 on map 2, plus 1
// for a VIP. Map 2, milk, VIP with extra 3 gives 3 + 2 + 3 + 1 = 9.
INSTANTIATE_TEST_SUITE_P(
    NoteValues, OwnerPayTest,
    ::testing::Values(PayCase{1, NeedCode::Food, false, 3, 3}, PayCase{1, NeedCode::Water, false, 3, 4},
                      PayCase{1, NeedCode::Milk, false, 3, 5}, PayCase{2, NeedCode::Food, false, 3, 6},
                      PayCase{2, NeedCode::Water, false, 3, 7}, PayCase{2, NeedCode::Milk, false, 3, 8},
                      PayCase{2, NeedCode::Milk, true, 3, 9}, PayCase{1, NeedCode::Food, true, 3, 4},
                      PayCase{1, NeedCode::Water, true, 1, 3}, PayCase{2, NeedCode::Food, true, 0, 4}));

TEST(OwnerPay, WithNoPileFreeTheOwnerPaysNothingAndStillLeaves) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0, .reception = false});
  DogBad_Data& bed = run.AddBed(1, 3, {100, 0, 0}, 0);
  for (Transform* p : run.core.gm->Ch_money_List) p->gameObject().SetActive(true);
  GameObject& petObj = *run.spawner->Puppy_Clone[0];
  petObj.SetActive(true);
  Dog_Handle& pet = *petObj.GetComponent<Dog_Handle>();
  pet.Target = &bed.transform();
  pet.DogBad = &bed.gameObject();
  pet.Call_Parent();
  Charecter_Handle* owner = run.OwnersOut().at(0);
  // Waiting for Home first shows that the owner turned back by itself before it was hidden.
  ASSERT_TRUE(run.RunUntil([&] { return owner->charecterState == Charecter_Stat::Home; }, 20));
  ASSERT_TRUE(run.RunUntil([&] { return !owner->gameObject().activeSelf(); }, 20));
  EXPECT_FALSE(petObj.activeSelf());
  EXPECT_EQ(bed.current_state, CurrentState::Empty);
}

}  // namespace
