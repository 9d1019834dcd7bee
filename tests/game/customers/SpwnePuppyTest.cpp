// The spawner: its pools, the VIP rhythm, dropped requests when a pool is exhausted, and where
// owners come in during and after the tutorial.
#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

class SpawnerTest : public ::testing::Test {
 protected:
  TempDir dir;
  CustomerRun run{dir.path()};

  /// Sends one pet to reception point 0 (freed first) and returns it, or nullptr if none came.
  Dog_Handle* SendOne() {
    const auto before = run.PetsOut().size();
    run.spawner->Send_Dog(run.points[0]->transform(), 1, *run.points[0]);
    const auto out = run.PetsOut();
    return out.size() > before ? FindNew(out) : nullptr;
  }
  Dog_Handle* FindNew(const std::vector<Dog_Handle*>& out) {
    for (Dog_Handle* d : out)
      if (std::find(m_seen.begin(), m_seen.end(), d) == m_seen.end()) {
        m_seen.push_back(d);
        return d;
      }
    return nullptr;
  }
  std::vector<Dog_Handle*> m_seen;
};

TEST_F(SpawnerTest, PoolsFillInStagesWithTheirSizesAndStayHidden) {
  run.Start({.reception = false});
  EXPECT_EQ(run.spawner->Puppy_Clone.size(), 50u);
  EXPECT_EQ(run.spawner->PuppyVIP_Clone.size(), 30u);
  EXPECT_EQ(run.spawner->CharecterClone.size(), 20u);
  EXPECT_EQ(run.spawner->CharecterVIpClone.size(), 12u);
  // Templates are taken in turn: dog, cat, dog, ...
  EXPECT_EQ(run.spawner->Puppy_Clone[0]->GetComponent<Dog_Handle>()->PetType, Pet_Type::Dog);
  EXPECT_EQ(run.spawner->Puppy_Clone[1]->GetComponent<Dog_Handle>()->PetType, Pet_Type::cat);
  for (GameObject* o : run.spawner->CharecterVIpClone) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->transform().Parent(), &run.spawner->transform());
    EXPECT_EQ(o->transform().Position(), (Vector3{-5555, 5555, 55555}));
  }
}

TEST_F(SpawnerTest, OneVipPetFollowsEveryRunOfNormalPets) {
  run.Start({.reception = false});
  run.spawner->Temp_Count = 0;
  run.spawner->Vip_DogRandom = 2;
  std::vector<DogType> kinds;
  for (int i = 0; i < 3; ++i) {
    Dog_Handle* d = SendOne();
    ASSERT_NE(d, nullptr);
    kinds.push_back(d->Dog_Type);
  }
  EXPECT_EQ(kinds, (std::vector<DogType>{DogType::Normal, DogType::Normal, DogType::Vip}));
  EXPECT_EQ(run.spawner->Temp_Count, 0);
  EXPECT_GE(run.spawner->Vip_DogRandom, 2);
  EXPECT_LE(run.spawner->Vip_DogRandom, 8);

  // Over many draws the interval covers 2..8 and nothing else.
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 400; ++i) {
    run.spawner->RandomVip_Get();
    ASSERT_GE(run.spawner->Vip_DogRandom, 2);
    ASSERT_LE(run.spawner->Vip_DogRandom, 8);
    ++seen[static_cast<std::size_t>(run.spawner->Vip_DogRandom)];
  }
  for (int v = 2; v <= 8; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v;
}

TEST_F(SpawnerTest, AnExhaustedPoolDropsTheRequestAndCountsNothing) {
  run.Start({.reception = false});
  for (GameObject* o : run.spawner->PuppyVIP_Clone) o->SetActive(true);
  run.spawner->Temp_Count = 5;
  run.spawner->Vip_DogRandom = 5;
  const auto out = run.PetsOut().size();
  run.spawner->Send_Dog(run.points[0]->transform(), 1, *run.points[0]);
  EXPECT_EQ(run.PetsOut().size(), out);
  EXPECT_EQ(run.spawner->Temp_Count, 5);  // still a VIP turn
  EXPECT_EQ(run.points[0]->Dog, nullptr);

  // The owner pools as well: all 20 normal owners out, a request sends nobody.
  for (GameObject* o : run.spawner->CharecterClone) o->SetActive(true);
  GameObject& pet = *run.spawner->Puppy_Clone[0];
  const auto owners = run.OwnersOut().size();
  run.spawner->Send_NormalChareter(run.beds[0]->transform(), pet, 1);
  EXPECT_EQ(run.OwnersOut().size(), owners);
}

TEST_F(SpawnerTest, ARequestForAnotherMapDoesNothing) {
  run.Start({.reception = false});
  const int count = run.spawner->Temp_Count;
  run.spawner->Send_Dog(run.points[0]->transform(), 3, *run.points[0]);
  run.spawner->Send_NormalChareter(run.beds[0]->transform(), *run.spawner->Puppy_Clone[0], 3);
  EXPECT_TRUE(run.PetsOut().empty());
  EXPECT_TRUE(run.OwnersOut().empty());
  EXPECT_EQ(run.spawner->Temp_Count, count);
  EXPECT_EQ(run.spawner->Home_RandPos(3), nullptr);
  Transform* home = run.spawner->Home_RandPos(2);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->Position(), kHome2);
}

TEST_F(SpawnerTest, TutorialOwnersComeInAtTheFirstDoorAndFasterEachReuse) {
  run.Start({.tutorialDone = false, .reception = false});
  GameObject& pet = *run.spawner->Puppy_Clone[0];
  // Far from every door, so an owner walks for a while.
  Transform& far = run.Point("far", {150, 0, 250});
  std::vector<float> speeds;
  for (int i = 0; i < 6; ++i) {
    run.spawner->Send_NormalChareter(far, pet, 1);
    auto out = run.OwnersOut();
    ASSERT_EQ(out.size(), 1u);
    Charecter_Handle* owner = out[0];
    // Sent from the first spawn point of map 1 every time.
    EXPECT_LT(Vector3::Distance(owner->transform().Position(), kSpawn1), 6.0f);
    speeds.push_back(owner->Agent->speed);
    owner->gameObject().SetActive(false);  // back to the pool, reused next time
  }
  for (std::size_t i = 1; i < speeds.size(); ++i) EXPECT_FLOAT_EQ(speeds[i], speeds[i - 1] + 30.0f);
}

TEST_F(SpawnerTest, AfterTheTutorialOwnersWalkAt45FromAnyDoor) {
  run.Start({.reception = false});
  GameObject& pet = *run.spawner->Puppy_Clone[0];
  Transform& far = run.Point("far", {150, 0, 250});
  int atFirst = 0, atSecond = 0;
  for (int i = 0; i < 12; ++i) {
    run.spawner->Send_NormalChareter(far, pet, 1);
    Charecter_Handle* owner = run.OwnersOut().at(0);
    EXPECT_FLOAT_EQ(owner->Agent->speed, 45.0f);
    const Vector3 p = owner->transform().Position();
    if (Vector3::Distance(p, kSpawn1) < 6) ++atFirst;
    if (Vector3::Distance(p, kSpawn1b) < 6) ++atSecond;
    owner->gameObject().SetActive(false);
  }
  EXPECT_GT(atFirst, 0);
  EXPECT_GT(atSecond, 0);
  EXPECT_EQ(atFirst + atSecond, 12);
}

}  // namespace
