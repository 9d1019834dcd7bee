// Who takes pets at the reception: a feeder standing in the zone takes none and frees no point,
// and it does not hold up a pet carrier that joins it there; a carrier with room for more pets
// than are waiting is called the rest; a carrier takes no more pets than it has beds for.
#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/assistants/AssistantFixture.h"

using namespace assistants_test;

namespace {

TEST(ReceptionCarry, AFeederInTheZoneLeavesThePetWaitingForTheCarrier) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start();
  // Only point 0 in use; its pet walks in from the spawner.
  ASSERT_TRUE(shop.RunUntil([&] { return shop.run.points[0]->currentstats == Current_Stats::Full; }, 30));
  GameObject* pet = shop.run.points[0]->Dog;
  ASSERT_NE(pet, nullptr);

  // A feeder, scene-set to two pet slots like every assistant, posted inside the zone.
  AI_Player& feeder = shop.Assistant(ItemGetType::Milk, 43, kTakePoint, 2);
  PlayerPrefs::SetInt("Ai_Player43", 123);
  feeder.gameObject().SetActive(true);
  ASSERT_TRUE(
      shop.RunUntil([&] { return shop.FlatDistance(feeder, kTakePoint) < 1.5f && !feeder.Ai_move; }, 10));
  shop.scene().RunFor(3);
  EXPECT_EQ(shop.run.reception->Ai_List, std::vector<GameObject*>{&feeder.gameObject()});
  EXPECT_EQ(shop.run.points[0]->currentstats, Current_Stats::Full) << "the point stays taken";
  EXPECT_EQ(shop.run.points[0]->Dog, pet);
  EXPECT_TRUE(feeder.Dog_List.empty());
  EXPECT_NE(pet->transform().Parent(), feeder.Temp_Dish);

  // A pet carrier with a bed to fill joins it, listed behind it, and is the one handed the pet.
  shop.run.AddBed(1, 3, kBed1, 0);
  AI_Player& carrier = shop.Assistant(ItemGetType::Dog, 42, kTakePoint + Vector3{10, 0, 0}, 1);
  PlayerPrefs::SetInt("Ai_Player42", 123);
  carrier.gameObject().SetActive(true);
  ASSERT_TRUE(shop.RunUntil([&] { return carrier.Dog_List.size() == 1; }, 10));
  EXPECT_EQ(carrier.Dog_List[0], pet);
  EXPECT_EQ(carrier.DogCapacity, 0);
  EXPECT_TRUE(feeder.Dog_List.empty());
  EXPECT_EQ(shop.run.reception->Ai_List.front(), &feeder.gameObject());
  EXPECT_NE(shop.run.points[0]->Dog, pet);
}

TEST(ReceptionCarry, ACarrierWithRoomLeftIsCalledMorePetsAfterEmptyingTheReception) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start();
  // No bed bought: only point 0 is in use, so the reception holds one pet at a time.
  ASSERT_TRUE(shop.RunUntil([&] { return shop.run.points[0]->currentstats == Current_Stats::Full; }, 30));
  // Three free beds waiting for it, so that it has a bed for every pet it takes; it comes for
  // them from its post on its first job.
  for (int id = 3; id <= 5; ++id)
    shop.run.AddBed(1, id, kBed1 + Vector3{0, 0, 40.0f * static_cast<float>(id)}, 0);
  AI_Player& carrier = shop.Assistant(ItemGetType::Dog, 42, kCarrierPost, 3);
  PlayerPrefs::SetInt("Ai_Player42", 123);
  carrier.gameObject().SetActive(true);
  ASSERT_TRUE(shop.RunUntil([&] { return carrier.Dog_List.size() == 1; }, 20));
  EXPECT_EQ(carrier.DogTargetList.size(), 3u);
  EXPECT_EQ(carrier.DogCapacity, 2);
  ASSERT_TRUE(shop.RunUntil([&] { return carrier.Dog_List.size() == 3; }, 60))
      << "the emptied point calls the next pet while the carrier still has room";
  EXPECT_EQ(carrier.DogCapacity, 0);
  EXPECT_EQ(shop.FlatDistance(carrier, kTakePoint) < 1.5f, true) << "it never had to leave the zone";
}

TEST(ReceptionCarry, ACarrierTakesOnlyAsManyPetsAsItHasBedsAndLeavesTheRestWaiting) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start();
  // Three pets waiting, one free bed, a carrier with three slots: the other two pets have no bed
  // to go to and must stay at the reception for the next bed (or the player), not ride about.
  ASSERT_TRUE(shop.RunUntil([&] { return shop.run.points[0]->currentstats == Current_Stats::Full; }, 30));
  std::vector<GameObject*> others;
  for (int i = 1; i < 3; ++i) others.push_back(&shop.PetAtReception(i).gameObject());
  DogBad_Data& bed = shop.run.AddBed(1, 3, kBed1, 0);
  AI_Player& carrier = shop.Assistant(ItemGetType::Dog, 42, kTakePoint, 3);
  PlayerPrefs::SetInt("Ai_Player42", 123);
  carrier.gameObject().SetActive(true);
  int mostCarried = 0;
  ASSERT_TRUE(shop.RunUntil(
      [&] {
        mostCarried = std::max(mostCarried, static_cast<int>(carrier.Dog_List.size()));
        return bed.current_state != CurrentState::Empty;
      },
      30))
      << "one pet is enough for one bed: it sets off without waiting for a full trip";
  EXPECT_EQ(mostCarried, 1);
  shop.scene().RunFor(1);
  EXPECT_TRUE(carrier.Dog_List.empty()) << "nothing left in hand once its bed is filled";
  for (int i = 1; i < 3; ++i) {
    const Bad_Area_Call& point = *shop.run.points[static_cast<std::size_t>(i)];
    EXPECT_EQ(point.currentstats, Current_Stats::Full) << "a pet without a bed keeps its reception point";
    EXPECT_EQ(point.Dog, others[static_cast<std::size_t>(i - 1)]);
  }

  // The next free bed is fetched for, one pet again.
  DogBad_Data& next = shop.run.AddBed(1, 4, kBed2, 0);
  ASSERT_TRUE(shop.RunUntil(
      [&] {
        mostCarried = std::max(mostCarried, static_cast<int>(carrier.Dog_List.size()));
        return next.current_state != CurrentState::Empty;
      },
      40));
  EXPECT_EQ(mostCarried, 1);
}

}  // namespace
