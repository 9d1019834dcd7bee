// What a pet laid on a bed asks for: limited by the supply counters open on its map, shown on the
// bed and queued for the assistants under the matching kind.
#include <gtest/gtest.h>

#include <set>

#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

/// Lays `pet` on `bed` the way a carrier does, without the carrier.
void Lay(Dog_Handle& pet, DogBad_Data& bed) {
  // The need test lays the same pet again on every pass, so the Food state left by the previous
  // request has to go back to Full here.
  bed.current_state = CurrentState::Full;
  bed.My_Dog = &pet.gameObject();
  pet.Target = &bed.transform();
  pet.DogBad = &bed.gameObject();
}

// Both counters are set in each case, but only the one of the pet's own map may limit the draw;
// allowed holds the need codes that must turn up, no more and no fewer.
struct NeedCase {
  int map;
  int open1, open2;  // OpneTable, OpneTable2
  std::set<int> allowed;
};

class PetNeedTest : public ::testing::TestWithParam<NeedCase> {};

TEST_P(PetNeedTest, TheNeedDrawIsLimitedByTheCountersOpenOnThePetsMap) {
  const NeedCase c = GetParam();
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.reception = false});
  DogBad_Data& bed = run.AddBed(c.map, 7, {0, 0, 100}, 10);
  run.core.data.OpneTable = c.open1;
  run.core.data.OpneTable2 = c.open2;

  std::vector<std::pair<int, int>> queued;  // (need, map) as the dispatcher hears it
  CustomerHooks& hooks = CustomerHooks::Get();
  // The three hooks write to one list, each with its own need code, so a request sent under the
  // wrong kind shows as a wrong last entry.
  hooks.Add_Dog = [&](GameObject&, int map) { queued.push_back({NeedCode::Food, map}); };
  hooks.Add_Dog_Water = [&](GameObject&, int map) { queued.push_back({NeedCode::Water, map}); };
  hooks.Add_Dog_Milk = [&](GameObject&, int map) { queued.push_back({NeedCode::Milk, map}); };

  const std::map<int, DogBeheviour> request{{NeedCode::Food, DogBeheviour::Food},
                                            {NeedCode::Water, DogBeheviour::Water},
                                            {NeedCode::Milk, DogBeheviour::Milk}};
  std::set<int> seen;
  GameObject& petObj = *run.spawner->Puppy_Clone[0];
  petObj.SetActive(true);
  Dog_Handle& pet = *petObj.GetComponent<Dog_Handle>();
  pet.Map_No = c.map;
  // The draw is random, so one pass proves little. If three needs are equally likely, the chance
  // that 60 passes miss one of them is below one in a billion.
  for (int i = 0; i < 60; ++i) {
    Lay(pet, bed);
    bed.StartRoutine(pet.DogNeedItem());
    // 0.98 and then 0.04 seconds put the two checks at 0.98 and 1.02, just either side of the
    // one-second delay.
    run.core.scene.RunFor(0.98);
    ASSERT_EQ(bed.current_state, CurrentState::Full) << "asks after a second, not before";
    run.core.scene.RunFor(0.04);
    ASSERT_EQ(bed.current_state, CurrentState::Food);
    ASSERT_TRUE(c.allowed.count(pet.DogFood_Id)) << pet.DogFood_Id;
    EXPECT_EQ(bed.Dog_ReqItemNo, pet.DogFood_Id);
    EXPECT_EQ(bed.Dog_Req, request.at(pet.DogFood_Id));
    // The need code is also the index into Food_Material, so the order of the materials has to
    // match the codes.
    EXPECT_EQ(bed.Food_Notice->tint, bed.Food_Material[static_cast<std::size_t>(pet.DogFood_Id)]);
    // The list is never cleared, so a size of i + 1 means exactly one request per pass over all
    // three hooks together.
    ASSERT_EQ(queued.size(), static_cast<std::size_t>(i + 1));
    EXPECT_EQ(queued.back(), (std::pair<int, int>{pet.DogFood_Id, c.map}));
    seen.insert(pet.DogFood_Id);
  }
  EXPECT_EQ(seen, c.allowed);
}

// With map 1 at 0 and map 2 at 3 a map 1 pet may still ask only for need 0, so reading the other
// map's counter would fail. Levels 0 and 1 both allow need 0 alone, 2 adds need 1 and 3 adds need
// 2.
INSTANTIATE_TEST_SUITE_P(Counters, PetNeedTest,
                         ::testing::Values(NeedCase{1, 0, 3, {0}}, NeedCase{1, 1, 3, {0}},
                                           NeedCase{1, 2, 0, {0, 1}}, NeedCase{1, 3, 0, {0, 1, 2}},
                                           NeedCase{2, 3, 1, {0}}, NeedCase{2, 0, 2, {0, 1}},
                                           NeedCase{2, 0, 3, {0, 1, 2}}));

TEST(PetLook, AMapTwoPetWearsTheMedicalLookUntilThreeSecondsAfterItIsServed) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.reception = false});
  DogBad_Data& bed = run.AddBed(2, 1, {0, 0, 100}, 10);
  GameObject& petObj = *run.spawner->Puppy_Clone[0];
  petObj.SetActive(true);
  Dog_Handle& pet = *petObj.GetComponent<Dog_Handle>();
  pet.Map_No = 2;
  pet.Set_Texure();
  EXPECT_EQ(pet.My_Matetial->tint, pet.Medicle_Texure);
  Lay(pet, bed);
  bed.StartRoutine(pet.DogNeedItem());
  // Runs past the one-second delay, so the bed is already asking when it is served on the next
  // line.
  run.core.scene.RunFor(1.1);
  bed.After_FoodGet();
  EXPECT_EQ(bed.current_state, CurrentState::AfterFood);
  EXPECT_EQ(pet.Dogstats, Dog_Stap::Food);
  // 2.9 and then 0.2 seconds check the look at 2.9 and 3.1, either side of the three-second
  // change.
  run.core.scene.RunFor(2.9);
  EXPECT_EQ(pet.My_Matetial->tint, pet.Medicle_Texure);
  run.core.scene.RunFor(0.2);
  EXPECT_EQ(pet.My_Matetial->tint, pet.Normal_Texure);
}

}  // namespace
