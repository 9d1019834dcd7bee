// An owner's moves that the checkout drives: joining its queue or, with the queue full, the
// one-time unpaid-bill hint and the pulsing popup; moving up; walking to the table; paying once it
// stands first at its queue point. And assistants taking pets at the reception.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

class CheckoutMovesTest : public ::testing::Test {
 protected:
  TempDir dir;
  CustomerRun run{dir.path()};

  /// An owner sent for a pet to a bed far from every door; returned once it is fetching.
  Charecter_Handle& OwnerAtBed() {
    DogBad_Data& bed = run.AddBed(1, 3, {100, 0, 0}, 0);
    GameObject& pet = *run.spawner->Puppy_Clone[0];
    pet.SetActive(true);
    pet.GetComponent<Dog_Handle>()->DogBad = &bed.gameObject();
    run.spawner->Send_NormalChareter(bed.transform(), pet, 1);
    Charecter_Handle& owner = *run.OwnersOut().at(0);
    owner.Popup = &run.core.scene.CreateObject("Popup", &owner.transform());
    owner.Popup->SetActive(false);
    EXPECT_TRUE(run.RunUntil([&] { return owner.charecterState == Charecter_Stat::Cash_counter; }, 15));
    return owner;
  }
};

TEST_F(CheckoutMovesTest, AFullQueueShowsTheHintOnceAndPulsesThePopup) {
  run.Start({.beds = 0, .reception = false});
  Charecter_Handle& owner = OwnerAtBed();
  CustomerHooks::Get().Ad_CharecterLine = [](Charecter_Handle&) { return false; };
  owner.CharecterMoveCash();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::No_Bill), PrefKeys::kDone);
  EXPECT_FALSE(run.core.gm->IS_Game_Start) << "the hint holds the joystick";
  EXPECT_TRUE(owner.Popup->activeSelf());
  EXPECT_TRUE(owner.popTween.IsActive());
  run.core.scene.RunFor(0.2);
  EXPECT_GT(owner.Popup->transform().LocalScale().x, 1.0f);
  run.core.scene.RunFor(2.5);
  EXPECT_TRUE(run.core.gm->IS_Game_Start);
  // Shown once: another owner turned away later does not hold the game again.
  owner.CharecterMoveCash();
  EXPECT_TRUE(run.core.gm->IS_Game_Start);
  // Back in the pool the popup is reset for the next use.
  owner.Charecter_Disable();
  EXPECT_FALSE(owner.Popup->activeSelf());
  EXPECT_FALSE(owner.popTween.IsActive());
  EXPECT_EQ(owner.Popup->transform().LocalScale(), (Vector3{5.5f, 4, 4}));
}

TEST_F(CheckoutMovesTest, AQueuedOwnerWalksToItsPointAndPaysWhenFirst) {
  run.Start({.beds = 0, .reception = false});
  Charecter_Handle& owner = OwnerAtBed();
  Transform& queuePoint = run.Point("queue", {60, 0, 60});
  Transform& nextPoint = run.Point("queue2", {60, 0, 30});
  int paid = -1;
  CustomerHooks& hooks = CustomerHooks::Get();
  hooks.Ad_CharecterLine = [](Charecter_Handle&) { return true; };
  hooks.Target_Set = [&](Charecter_Handle&) { return &queuePoint; };
  hooks.ReTarget_Set = [&](Charecter_Handle&) { return &nextPoint; };
  hooks.Money_move = [&](Charecter_Handle&, int vip) { paid = vip; };
  // Once its fetch-and-pay is over, the checkout draws it into the queue.
  ASSERT_TRUE(run.RunUntil([&] { return owner.charecterState == Charecter_Stat::Home; }, 3));
  owner.charecterState = Charecter_Stat::Cash_counter;
  owner.CharecterMoveCash();
  EXPECT_EQ(owner.Target, &queuePoint);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::No_Bill), 0);
  ASSERT_TRUE(run.RunUntil(
      [&] { return Vector3::Distance(owner.transform().Position(), queuePoint.Position()) < 2; }, 5));
  run.core.scene.RunFor(0.5);
  EXPECT_EQ(paid, -1) << "not first in the queue: it only waits";
  owner.Re_CharecterMoveCash();
  EXPECT_EQ(owner.Target, &nextPoint);
  owner.IS_Cash_Final = true;
  ASSERT_TRUE(run.RunUntil([&] { return paid != -1; }, 5));
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(owner.Agent->enabled());
}

TEST(ReceptionAssistants, AnAssistantTakesPetsUntilItsColumnIsFull) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.player = false});
  run.core.data.DogBadopen = 3;
  run.reception->StartRoutine(run.reception->Call_Dog());
  ASSERT_TRUE(run.RunUntil([&] { return run.points[2]->currentstats == Current_Stats::Full; }, 40));

  GameObject& ai = run.core.scene.CreateObject("Assistant");
  ai.SetTag("Ai_Player");
  ai.transform().SetPosition(ReceptionPoint(1) + Vector3{0, 10, 0});
  auto& box = ai.AddComponent<BoxCollider>();
  box.SetSize({8, 20, 8});
  ai.AddComponent<Rigidbody>();
  int free = 2;
  std::vector<GameObject*> taken;
  CustomerHooks& hooks = CustomerHooks::Get();
  hooks.Ai_DogCapacity = [&](GameObject&) { return free; };
  hooks.Ai_move = [](GameObject&) { return false; };
  hooks.Ai_Take_Dog = [&](GameObject&, GameObject& dog) {
    taken.push_back(&dog);
    --free;
  };
  run.core.scene.RunFor(3);
  EXPECT_EQ(taken.size(), 2u);
  EXPECT_EQ(run.reception->Ai_List, (std::vector<GameObject*>{&ai}));
  EXPECT_NE(taken[0], taken[1]);
}

}  // namespace

namespace {

TEST(ReceptionAssistants, AnAssistantThatTakesNothingFreesNoPoint) {
  TempDir dir;
  CustomerRun run(dir.path());
  run.Start({.player = false});
  ASSERT_TRUE(run.RunUntil([&] { return run.points[0]->currentstats == Current_Stats::Full; }, 30));
  GameObject* pet = run.points[0]->Dog;

  GameObject& ai = run.core.scene.CreateObject("Assistant");
  ai.SetTag("Ai_Player");
  ai.transform().SetPosition(ReceptionPoint(1) + Vector3{0, 10, 0});
  ai.AddComponent<BoxCollider>().SetSize({8, 20, 8});
  ai.AddComponent<Rigidbody>();
  int takes = 0;
  CustomerHooks& hooks = CustomerHooks::Get();
  // Claims a slot but keeps it: the take did not happen.
  hooks.Ai_DogCapacity = [](GameObject&) { return 1; };
  hooks.Ai_move = [](GameObject&) { return false; };
  hooks.Ai_Take_Dog = [&](GameObject&, GameObject&) { ++takes; };
  run.core.scene.RunFor(3);
  EXPECT_GE(takes, 1);
  EXPECT_EQ(run.points[0]->currentstats, Current_Stats::Full);
  EXPECT_EQ(run.points[0]->Dog, pet);
}

}  // namespace
