// The reception: how many points are in use as beds are bought, pets walking in and settling, and
// calling passes that never call two pets to one point.
#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

class ReceptionTest : public ::testing::Test {
 protected:
  TempDir dir;
  CustomerRun run{dir.path()};

  std::vector<Current_Stats> States() const {
    std::vector<Current_Stats> s;
    for (Bad_Area_Call* p : run.points) s.push_back(p->currentstats);
    return s;
  }
  int InUse() const {
    int n = 0;
    for (Bad_Area_Call* p : run.points) n += p->currentstats != Current_Stats::Empty;
    return n;
  }
};

TEST_F(ReceptionTest, PointsInUseGrowWithTheBedsBoughtOnTheMap) {
  run.Start();
  // No bed bought: only the first point is ever used, however long the shop runs.
  run.core.scene.RunFor(30);
  EXPECT_EQ(InUse(), 1);
  EXPECT_EQ(run.points[0]->currentstats, Current_Stats::Full);
  ASSERT_NE(run.points[0]->Dog, nullptr);
  // The pet settled on its point facing the shop.
  const Vector3 at = run.points[0]->Dog->transform().Position();
  EXPECT_LT(Vector3::Distance({at.x, 0, at.z}, ReceptionPoint(0)), 0.01f);

  // A bed bought on map 1 opens the second point at the next pass; beds of map 2 open nothing here.
  run.core.data.DogBadopen2 = 3;
  run.reception->StartRoutine(run.reception->Call_Dog());
  run.core.scene.RunFor(20);
  EXPECT_EQ(InUse(), 1);
  run.core.data.DogBadopen = 1;
  run.reception->StartRoutine(run.reception->Call_Dog());
  run.core.scene.RunFor(20);
  EXPECT_EQ(States(), (std::vector<Current_Stats>{Current_Stats::Full, Current_Stats::Full,
                                                  Current_Stats::Empty, Current_Stats::Empty}));
  EXPECT_NE(run.points[0]->Dog, run.points[1]->Dog);

  // More beds than points: every point is used and no more.
  run.core.data.DogBadopen = 9;
  EXPECT_EQ(run.reception->PointsInUse(), 4);
  run.reception->StartRoutine(run.reception->Call_Dog());
  run.core.scene.RunFor(30);
  EXPECT_EQ(InUse(), 4);
}

TEST_F(ReceptionTest, OverlappingPassesCallOnePetPerPoint) {
  run.Start();
  run.core.data.DogBadopen = 3;
  for (int i = 0; i < 3; ++i) run.reception->StartRoutine(run.reception->Call_Dog());
  run.core.scene.RunFor(40);
  EXPECT_EQ(InUse(), 4);
  // Four points, four pets out: no point was called twice.
  EXPECT_EQ(run.PetsOut().size(), 4u);
  for (Dog_Handle* d : run.PetsOut()) EXPECT_EQ(d->Dogstats, Dog_Stap::First);
}

TEST_F(ReceptionTest, APointWhoseCallFoundNoPetStaysCalling) {
  run.Start({.reception = false});
  for (GameObject* o : run.spawner->Puppy_Clone) o->SetActive(true);
  for (GameObject* o : run.spawner->PuppyVIP_Clone) o->SetActive(true);
  run.points[0]->Call_Dog(1);
  EXPECT_EQ(run.points[0]->currentstats, Current_Stats::Call);
  EXPECT_EQ(run.points[0]->Dog, nullptr);
  // It keeps calling: once a pet is back in the pool, the point gets it.
  run.core.scene.RunFor(Bad_Area_Call::kCallRetry * 2.5f);
  EXPECT_EQ(run.points[0]->Dog, nullptr);
  GameObject* freed = run.spawner->Puppy_Clone[3];
  freed->SetActive(false);
  run.core.scene.RunFor(Bad_Area_Call::kCallRetry + 0.1f);
  EXPECT_EQ(run.points[0]->Dog, freed);
  EXPECT_TRUE(freed->activeSelf());
}

TEST_F(ReceptionTest, TutorialPetsWalkFasterThanTheRecordSpeed) {
  run.Start({.tutorialDone = false});
  run.core.scene.RunFor(0.6);
  auto out = run.PetsOut();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0]->Agent->speed, static_cast<float>(run.core.data.Dog_Speed) + 20.0f);
  EXPECT_EQ(run.points[0]->Dog, &out[0]->gameObject());
  // A pet already sent ignores another walk order.
  out[0]->Target = &run.points[2]->transform();
  out[0]->DogMoveTarget();
  EXPECT_FLOAT_EQ(out[0]->Agent->speed, static_cast<float>(run.core.data.Dog_Speed) + 20.0f);
  EXPECT_EQ(run.points[2]->Dog, nullptr);
}

}  // namespace

namespace {

TEST(WalkersOffTheFloor, APointTheFloorCannotReachStillEndsTheWalk) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.reception = false});
  // 30 units past the floor's edge: no walker gets within its arrival distance of these.
  run.points[0]->transform().SetPosition({-60, 0, -330});
  run.points[0]->Call_Dog(1);
  ASSERT_TRUE(run.RunUntil([&] { return run.points[0]->currentstats == Current_Stats::Full; }, 30));

  Transform& outside = run.Point("outside", {-200, 0, 340});
  run.spawner->Dog_Home_PointMap1 = {&outside, &outside};
  GameObject& pet = *run.points[0]->Dog;
  run.spawner->Send_NormalChareter(run.points[1]->transform(), pet, 1);
  Charecter_Handle* owner = run.OwnersOut().at(0);
  ASSERT_TRUE(run.RunUntil([&] { return !owner->gameObject().activeSelf(); }, 40));
  EXPECT_FALSE(pet.activeSelf());
}

}  // namespace
