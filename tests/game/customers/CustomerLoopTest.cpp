// One pet's whole visit through the real stations: it walks in, the player takes it at the
// reception, lays it on a bed, it asks, the player serves it, its owner comes, takes it, leaves a
// money pile and walks out; the player collects the pile.
#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

TEST(CustomerLoop, OnePetFromArrivalToThePileItsOwnerLeaves) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.beds = 0});
  // A bed bought already (its scene price is 0), one food counter open.
  DogBad_Data& bed = run.AddBed(1, 3, {100, 0, 0}, 0);
  run.core.data.OpneTable = 1;
  std::vector<int> missions;
  run.core.gm->Hooks.Set_Target_Data = [&](int kind) { missions.push_back(kind); };
  std::vector<std::string> queued;
  CustomerHooks& hooks = CustomerHooks::Get();
  hooks.Add_Empty_Bad = [&](GameObject&, int) { queued.push_back("empty bed"); };
  hooks.Remove_Bad = [&](GameObject&, int) { queued.push_back("bed taken"); };
  hooks.Add_Dog = [&](GameObject&, int) { queued.push_back("food"); };
  hooks.Remove_Dog = [&](GameObject&, int) { queued.push_back("served"); };
  run.core.scene.RunFor(0.3);
  ASSERT_TRUE(bed.Is_Buy);

  // Arrive: a pet walks to the first reception point and settles there.
  ASSERT_TRUE(run.RunUntil([&] { return run.points[0]->currentstats == Current_Stats::Full; }, 20));
  Dog_Handle* pet = run.points[0]->Dog->GetComponent<Dog_Handle>();
  EXPECT_EQ(pet->Dogstats, Dog_Stap::First);

  // Taken: the player stands in the reception zone.
  const int freeSlots = run.stack->DogCapacity;
  run.Put(ReceptionPoint(0) + Vector3{0, 0, 10});
  ASSERT_TRUE(run.RunUntil([&] { return run.stack->Dog_List.size() == 1; }, 2));
  EXPECT_EQ(run.stack->Dog_List[0], &pet->gameObject());
  EXPECT_EQ(run.stack->DogCapacity, freeSlots - 1);
  EXPECT_EQ(run.points[0]->currentstats, Current_Stats::Empty);
  EXPECT_EQ(run.points[0]->Dog, nullptr);

  // Laid: the player walks onto the bed with a food item in hand.
  run.Put(kAside);
  run.core.scene.RunFor(0.1);
  run.GiveItem(NeedCode::Food);
  run.Put(bed.transform().Position());
  ASSERT_TRUE(run.RunUntil([&] { return bed.current_state == CurrentState::Full; }, 1));
  EXPECT_TRUE(run.stack->Dog_List.empty());
  EXPECT_EQ(bed.My_Dog, &pet->gameObject());
  EXPECT_EQ(pet->DogBad, &bed.gameObject());
  run.core.scene.RunFor(0.35);
  const Vector3 lying = pet->transform().Position();
  EXPECT_NEAR(lying.x, 100, 0.01);
  EXPECT_NEAR(lying.y, 2, 0.01);
  EXPECT_EQ(run.stack->DogCapacity, freeSlots);

  // Asks (food: one counter open) and, the player still standing there with food, is served.
  ASSERT_TRUE(run.RunUntil([&] { return bed.current_state == CurrentState::AfterFood; }, 1.2));
  EXPECT_EQ(pet->DogFood_Id, NeedCode::Food);
  EXPECT_TRUE(run.stack->Item_list.empty());
  EXPECT_EQ(pet->Dogstats, Dog_Stap::Food);
  EXPECT_EQ(missions, (std::vector<int>{1}));

  // Owner: sent 0.5 s later, fetches the pet from 45 units away, pays and walks out.
  run.Put(kAside);
  ASSERT_TRUE(run.RunUntil([&] { return run.OwnersOut().size() == 1; }, 1));
  Charecter_Handle* owner = run.OwnersOut()[0];
  EXPECT_EQ(owner->Dog_Script, pet);
  EXPECT_EQ(owner->CharecterType, Charecter_Type::Normal);
  ASSERT_TRUE(run.RunUntil([&] { return owner->charecterState == Charecter_Stat::Cash_counter; }, 15));
  EXPECT_LE(Vector3::Distance(owner->transform().Position(), bed.transform().Position()), 45.5f);
  EXPECT_GT(Vector3::Distance(owner->transform().Position(), bed.transform().Position()), 30.0f);
  ASSERT_TRUE(run.RunUntil([&] { return pet->Dogstats == Dog_Stap::Parent; }, 1));
  EXPECT_EQ(bed.current_state, CurrentState::Empty);
  EXPECT_EQ(bed.Dog_Req, DogBeheviour::none);

  Transform* pileAt = nullptr;
  ASSERT_TRUE(run.RunUntil(
      [&] {
        for (Transform* p : run.core.gm->Ch_money_List)
          if (p->gameObject().activeSelf()) pileAt = p;
        return pileAt != nullptr;
      },
      1));
  auto* pile = pileAt->gameObject().GetComponent<Charecter_Money>();
  const int extra = run.core.data.ExtraMony;
  EXPECT_EQ(pile->CoinPrize, extra);  // map 1, food, normal owner
  EXPECT_FALSE(pile->Is_Vip);
  EXPECT_NEAR(pileAt->Position().y, owner->transform().Position().y + 9, 0.01);

  // Leaves: pet and owner both back in their pools; the bed takes the next pet.
  ASSERT_TRUE(run.RunUntil([&] { return !owner->gameObject().activeSelf(); }, 20));
  EXPECT_FALSE(pet->gameObject().activeSelf());
  EXPECT_EQ(pet->Dogstats, Dog_Stap::none);

  // Pile: the player walks over it and its notes pay.
  const int money = run.core.data.Money;
  run.Put(pileAt->Position());
  ASSERT_TRUE(run.RunUntil([&] { return !pileAt->gameObject().activeSelf(); }, 3));
  EXPECT_EQ(run.core.data.Money, money + CustomerRun::kPileNotes * extra);

  EXPECT_EQ(queued, (std::vector<std::string>{"empty bed", "bed taken", "food", "served", "empty bed"}));
}

}  // namespace
