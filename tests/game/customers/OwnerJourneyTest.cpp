// An owner's whole visit, from the pet's call to the exit: away from the checkout it takes its pet,
// leaves its pile by the bed and is on its way out 1.8 s after it got there; caught in the
// checkout's zone it queues, takes its pet and leaves its pile all the same, waits at the till for
// as long as nobody serves, pays there once the player does and only then goes home, and the
// player collects the till's pile; turned away by a full queue it takes its pet and goes, paying
// nothing at the till. A served pet whose owner cannot be sent, because every owner of its kind is
// out, asks again until one is free.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/customers/Cash_Counter.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

/// Bed 1 of the run; its owners come from the west and stop about 45 short of it, near x 55.
const Vector3 kBed{100, 0, -40};
/// The checkout's zone covers that stop.
const Vector3 kTill{45, 0, -40};

class OwnerJourneyTest : public ::testing::Test {
 protected:
  TempDir dir;
  CustomerRun run{dir.path()};
  DogBad_Data* bed = nullptr;
  Cash_Counter* till = nullptr;

  void Build(bool checkout) {
    run.Start({.beds = 1, .reception = false});
    bed = run.beds.at(0);
    ASSERT_EQ(bed->transform().Position(), kBed);
    run.core.data.ExtraMony = 3;
    // The checkout's zone finds owners by their tag and their body.
    for (auto* pool : {&run.spawner->CharecterClone, &run.spawner->CharecterVIpClone})
      for (GameObject* o : *pool) {
        o->SetTag("Char");
        auto& box = o->AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({6, 20, 6});
        o->AddComponent<Rigidbody>();
      }
    if (!checkout) return;
    std::vector<Vector3> line;
    for (int i = 0; i < 3; ++i) line.push_back({40.0f - 12.0f * static_cast<float>(i), 0, -60});
    till = &run.AddCheckout(kTill, 60, line);
  }

  /// A pet on the bed that has just been given the food it asked for.
  Dog_Handle& ServedPet() {
    GameObject& petObj = *run.spawner->Puppy_Clone[0];
    petObj.SetActive(true);
    petObj.transform().SetPosition(kBed + Vector3{0, 2, 0});
    Dog_Handle& pet = *petObj.GetComponent<Dog_Handle>();
    pet.Target = &bed->transform();
    pet.DogBad = &bed->gameObject();
    pet.DogFood_Id = NeedCode::Food;
    bed->My_Dog = &petObj;
    bed->current_state = CurrentState::Full;
    bed->Dog_Req = DogBeheviour::Food;
    pet.GetFood();
    return pet;
  }

  /// The first owner out, once it has reached the bed and started fetching.
  Charecter_Handle& OwnerFetching() {
    Charecter_Handle* owner = nullptr;
    EXPECT_TRUE(run.RunUntil(
        [&] {
          auto out = run.OwnersOut();
          owner = out.empty() ? nullptr : out[0];
          return owner && owner->charecterState == Charecter_Stat::Cash_counter;
        },
        20));
    if (!owner) throw std::runtime_error("no owner came");
    return *owner;
  }

  Charecter_Money* PileOut() const {
    for (Transform* p : run.core.gm->Ch_money_List)
      if (p->gameObject().activeSelf()) return p->gameObject().GetComponent<Charecter_Money>();
    return nullptr;
  }
};

TEST_F(OwnerJourneyTest, AwayFromTheCheckoutTheOwnerLeavesItsPileByTheBedAndWalksOut) {
  Build(false);
  Dog_Handle& pet = ServedPet();
  Charecter_Handle& owner = OwnerFetching();
  EXPECT_LT(Vector3::Distance(owner.transform().Position(), kBed), Charecter_Handle::kFetchDistance + 1);
  const double arrived = run.core.scene.time();

  ASSERT_TRUE(run.RunUntil([&] { return owner.charecterState == Charecter_Stat::Home; }, 3));
  EXPECT_NEAR(run.core.scene.time() - arrived, 1.8, 0.05);
  EXPECT_EQ(pet.Dogstats, Dog_Stap::Parent);
  EXPECT_EQ(bed->current_state, CurrentState::Empty);
  const Charecter_Money* pile = PileOut();
  ASSERT_NE(pile, nullptr);
  EXPECT_EQ(pile->CoinPrize, 3);
  EXPECT_LT(Vector3::Distance(pile->transform().Position(), owner.transform().Position()), 20.0f)
      << "the pile lies where the owner fetched its pet";

  ASSERT_TRUE(run.RunUntil([&] { return !owner.gameObject().activeSelf(); }, 20));
  EXPECT_FALSE(pet.gameObject().activeSelf());
}

TEST_F(OwnerJourneyTest, CaughtByTheCheckoutTheOwnerWaitsAtTheTillPaysThereAndOnlyThenLeaves) {
  Build(true);
  Dog_Handle& pet = ServedPet();
  Charecter_Handle& owner = OwnerFetching();
  run.core.scene.RunFor(0.1);
  ASSERT_TRUE(till->Queued(owner.transform()));
  EXPECT_EQ(owner.Target, till->Line_Point[0]);

  // Nobody serves: long after its fetch sequence it still waits at the head of the queue, with its
  // pet and its bed free for the next pet.
  run.core.scene.RunFor(12);
  EXPECT_EQ(owner.charecterState, Charecter_Stat::Cash_counter);
  EXPECT_TRUE(till->Queued(owner.transform()));
  EXPECT_LT(Vector3::Distance(owner.transform().Position(), till->Line_Point[0]->Position()), 2.0f);
  EXPECT_EQ(pet.Dogstats, Dog_Stap::Parent);
  EXPECT_TRUE(pet.gameObject().activeSelf());
  EXPECT_EQ(bed->current_state, CurrentState::Empty);
  EXPECT_EQ(till->CashCount, 0);
  EXPECT_NE(PileOut(), nullptr) << "its fetch sequence left the pile as well";

  // The player stops at the till: 3 notes are laid, the owner goes, the pile comes to the player.
  const int before = run.core.data.Money;
  run.Put(kTill);
  ASSERT_TRUE(run.RunUntil([&] { return owner.charecterState == Charecter_Stat::Home; }, 3));
  EXPECT_FALSE(till->Queued(owner.transform()));
  ASSERT_TRUE(run.RunUntil([&] { return till->CashCount == 0; }, 2));
  EXPECT_EQ(run.core.data.Money, before + 3 * Cash_Counter::kNoteValue);
  ASSERT_TRUE(run.RunUntil([&] { return !owner.gameObject().activeSelf(); }, 20));
  EXPECT_FALSE(pet.gameObject().activeSelf()) << "the pet went out with its owner";
  EXPECT_TRUE(till->LineCharecter.empty());
}

TEST_F(OwnerJourneyTest, TurnedAwayByAFullQueueTheOwnerStillTakesItsPetAndLeaves) {
  Build(true);
  // A queue with no place left.
  till->Line_Point.clear();
  Dog_Handle& pet = ServedPet();
  Charecter_Handle& owner = OwnerFetching();
  run.core.scene.RunFor(0.1);
  EXPECT_EQ(owner.charecterState, Charecter_Stat::Home);
  EXPECT_FALSE(till->Queued(owner.transform()));
  // On its way out its pet still jumps to it and its fetch sequence still leaves the pile.
  ASSERT_TRUE(run.RunUntil([&] { return pet.Dogstats == Dog_Stap::Parent; }, 1));
  EXPECT_EQ(bed->current_state, CurrentState::Empty);
  ASSERT_TRUE(run.RunUntil([&] { return PileOut() != nullptr; }, 1));
  ASSERT_TRUE(run.RunUntil([&] { return !owner.gameObject().activeSelf(); }, 20));
  EXPECT_FALSE(pet.gameObject().activeSelf());
  run.Put(kTill);
  run.core.scene.RunFor(2);
  EXPECT_EQ(till->CashCount, 0) << "nothing was paid at the till";
}

TEST_F(OwnerJourneyTest, AServedPetAsksAgainUntilAnOwnerIsFree) {
  Build(false);
  // Every normal owner is out on other errands.
  for (GameObject* o : run.spawner->CharecterClone) o->SetActive(true);
  Dog_Handle& pet = ServedPet();
  run.core.scene.RunFor(3);
  EXPECT_EQ(pet.Dogstats, Dog_Stap::Food) << "no owner could come";
  GameObject& freed = *run.spawner->CharecterClone.back();
  freed.GetComponent<Charecter_Handle>()->Charecter_Disable();
  ASSERT_TRUE(run.RunUntil([&] { return freed.activeSelf(); }, 1.5)) << "the pet asked again";
  auto* owner = freed.GetComponent<Charecter_Handle>();
  EXPECT_EQ(owner->Dog_Script, &pet);
  EXPECT_EQ(owner->Target, &bed->transform());
  ASSERT_TRUE(run.RunUntil([&] { return pet.Dogstats == Dog_Stap::Parent; }, 20));
  // Fetched, it sends for nobody else.
  GameObject& another = *run.spawner->CharecterClone.front();
  another.GetComponent<Charecter_Handle>()->Charecter_Disable();
  run.core.scene.RunFor(3);
  EXPECT_FALSE(another.activeSelf());
}

}  // namespace
