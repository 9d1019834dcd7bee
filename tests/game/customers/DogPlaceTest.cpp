// The player at beds and at the reception: which carried pet is laid, pets and items of the other
// map, the hand-over passes (full pet column, the tutorial's one pet at a time, a walking player),
// and a bought bed revealing the next one of its area.
#include <gtest/gtest.h>

#include "game/expansion/Area_Manager.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

class DogPlaceTest : public ::testing::Test {
 protected:
  TempDir dir;
  CustomerRun run{dir.path()};

  /// A pooled pet of `map`, shown and handed straight to the player.
  Dog_Handle& Carry(int map, int index) {
    GameObject& o = *run.spawner->Puppy_Clone[static_cast<std::size_t>(index)];
    o.SetActive(true);
    Dog_Handle& d = *o.GetComponent<Dog_Handle>();
    d.Map_No = map;
    d.Dogstats = Dog_Stap::First;
    run.stack->Take_Dog(o);
    return d;
  }

  /// Off whatever zone the player stands in, long enough for the exit to count.
  void StepAside() {
    run.Put(kAside);
    run.core.scene.RunFor(0.1);
  }

  /// A shop with three bought beds whose reception starts calling pets in.
  void OpenReception(bool tutorialDone) {
    run.Start({.tutorialDone = tutorialDone});
    run.core.data.DogBadopen = 3;
    run.reception->StartRoutine(run.reception->Call_Dog());
  }
};

TEST_F(DogPlaceTest, TheBottomPetIsLaidAndAPetOfTheOtherMapNever) {
  run.Start({.beds = 0, .reception = false});
  DogBad_Data& bed = run.AddBed(1, 3, {100, 0, 0}, 0);
  DogBad_Data& second = run.AddBed(1, 4, {100, 0, 100}, 0);
  run.core.scene.RunFor(0.3);
  Dog_Handle& away = Carry(2, 0);
  run.core.scene.RunFor(0.2);
  Dog_Handle& bottom2 = Carry(1, 1);
  run.core.scene.RunFor(0.2);
  ASSERT_EQ(run.stack->Dog_List.size(), 2u);

  // The bottom pet is of map 2: nothing is laid on a map-1 bed, however long the player stays.
  run.Put(bed.transform().Position());
  run.core.scene.RunFor(2);
  EXPECT_EQ(bed.current_state, CurrentState::Empty);
  EXPECT_EQ(run.stack->Dog_List.size(), 2u);

  // With a map-1 pet at the bottom, that one goes, not the top one.
  StepAside();
  run.stack->Dog_List = {&bottom2.gameObject(), &away.gameObject()};
  run.Put(second.transform().Position());
  run.core.scene.RunFor(0.5);
  EXPECT_EQ(second.My_Dog, &bottom2.gameObject());
  EXPECT_EQ(second.current_state, CurrentState::Full);
  EXPECT_EQ(run.stack->Dog_List, (std::vector<GameObject*>{&away.gameObject()}));
  EXPECT_EQ(away.transform().LocalPosition().y, 0) << "the column is laid out again";
}

TEST_F(DogPlaceTest, AnItemOfTheOtherMapIsNotGivenAndThePetKeepsWaiting) {
  run.Start({.beds = 0, .reception = false});
  DogBad_Data& bed = run.AddBed(1, 3, {100, 0, 0}, 0);
  run.core.data.OpneTable = 1;
  run.core.scene.RunFor(0.3);
  Carry(1, 0);
  run.Put(bed.transform().Position());
  ASSERT_TRUE(run.RunUntil([&] { return bed.current_state == CurrentState::Food; }, 2));
  StepAside();
  GameObject& wrongMap = run.GiveItem(NeedCode::Food, 2);
  run.GiveItem(NeedCode::Water, 1);
  run.Put(bed.transform().Position());
  run.core.scene.RunFor(1);
  EXPECT_EQ(bed.current_state, CurrentState::Food);
  EXPECT_EQ(run.stack->Item_list.size(), 2u);
  // With the right map's item on top it is given.
  StepAside();
  GameObject& right = run.GiveItem(NeedCode::Food, 1);
  run.stack->Item_list = {&wrongMap, run.stack->Item_list[1], &right};
  run.Put(bed.transform().Position());
  run.core.scene.RunFor(0.5);
  EXPECT_EQ(bed.current_state, CurrentState::AfterFood);
  EXPECT_EQ(std::count(run.stack->Item_list.begin(), run.stack->Item_list.end(), &right), 0);
  EXPECT_EQ(run.stack->Item_list.size(), 2u);
}

TEST_F(DogPlaceTest, AFullPetColumnTakesNothingAndTheTutorialHandsOverOneAtATime) {
  OpenReception(true);
  ASSERT_TRUE(run.RunUntil(
      [&] {
        for (Bad_Area_Call* p : run.points)
          if (p->currentstats != Current_Stats::Full) return false;
        return true;
      },
      40));
  // No free pet slot: standing in the zone takes nothing.
  run.stack->DogCapacity = 0;
  run.Put(ReceptionPoint(1));
  run.core.scene.RunFor(3);
  EXPECT_TRUE(run.stack->Dog_List.empty());
  // Two free slots: two pets, one every half second, then nothing more.
  StepAside();
  run.stack->DogCapacity = 2;
  run.Put(ReceptionPoint(1));
  run.core.scene.RunFor(0.1);
  EXPECT_EQ(run.stack->DogCapacity, 1);
  run.core.scene.RunFor(0.5);
  EXPECT_EQ(run.stack->DogCapacity, 0);
  run.core.scene.RunFor(3);
  EXPECT_EQ(run.stack->Dog_List.size(), 2u);
  // The first two points gave their pets (and are being called again); the others still wait.
  EXPECT_NE(run.points[0]->currentstats, Current_Stats::Full);
  EXPECT_NE(run.points[1]->currentstats, Current_Stats::Full);
  EXPECT_EQ(run.points[2]->currentstats, Current_Stats::Full);
  EXPECT_EQ(run.points[3]->currentstats, Current_Stats::Full);
}

TEST_F(DogPlaceTest, DuringTheTutorialThePlayerCarriesOnePetAtATime) {
  OpenReception(false);
  ASSERT_TRUE(run.RunUntil([&] { return run.points[1]->currentstats == Current_Stats::Full; }, 40));
  run.stack->DogCapacity = 3;
  run.Put(ReceptionPoint(1));
  run.core.scene.RunFor(4);
  EXPECT_EQ(run.stack->Dog_List.size(), 1u);
  StepAside();
  run.Put(ReceptionPoint(1));
  run.core.scene.RunFor(4);
  EXPECT_EQ(run.stack->Dog_List.size(), 1u);
}

TEST_F(DogPlaceTest, APlayerWhoWalksInTheZoneTakesNothingUntilItComesBack) {
  OpenReception(true);
  ASSERT_TRUE(run.RunUntil([&] { return run.points[3]->currentstats == Current_Stats::Full; }, 40));
  run.stack->DogCapacity = 4;
  run.Put(ReceptionPoint(0));
  run.core.scene.RunFor(0.1);
  ASSERT_EQ(run.stack->Dog_List.size(), 1u);
  // It starts walking (along the row, still inside the zone) and stops again.
  run.joy->SetAxes(1, 0);
  run.core.scene.RunFor(0.7);
  run.joy->SetAxes(0, 0);
  run.core.scene.RunFor(3);
  EXPECT_EQ(run.stack->Dog_List.size(), 1u);
  StepAside();
  run.Put(ReceptionPoint(1));
  run.core.scene.RunFor(3);
  EXPECT_EQ(run.stack->Dog_List.size(), 4u);
}

TEST_F(DogPlaceTest, ABoughtBedRevealsTheNextOfItsArea) {
  run.Start({.beds = 0, .reception = false});
  DogBad_Data& first = run.AddBed(1, 3, {100, 0, 0}, 20);
  DogBad_Data& next = run.AddBed(1, 4, {100, 0, 100}, 20);
  GameObject& areaObj = run.core.scene.CreateObject("Area");
  Area_Manager& area = areaObj.AddComponent<Area_Manager>();
  area.Bad_List = {&first.gameObject(), &next.gameObject()};
  first.AreaManager = &areaObj;
  next.AreaManager = &areaObj;
  run.core.scene.RunFor(2);
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_FALSE(next.gameObject().activeSelf());
  run.core.data.Money = 100;
  run.Put(first.transform().Position());
  run.core.scene.RunFor(2);
  ASSERT_TRUE(first.Is_Buy);
  EXPECT_TRUE(next.gameObject().activeSelf());
  EXPECT_EQ(next.Bad_Prize, 20);
}

}  // namespace
