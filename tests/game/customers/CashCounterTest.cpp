// The checkout: owners found in its zone queue up to its points (the rest go home unpaid), the
// head pays only while someone serves at the till, its notes are laid on the table pile (past the
// pile's visible size they vanish on the top note but still count), and the player standing at the
// till collects the pile at 5 coins a note, once per stay.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "game/customers/Cash_Counter.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/customers/CustomerFixture.h"

using namespace customers_test;

namespace {

const Vector3 kTill{100, 0, 100};
/// Inside the zone but away from the till's own spot, where owners are found.
const Vector3 kZoneEdge{115, 0, 100};

class CashCounterTest : public ::testing::Test {
 protected:
  TempDir dir;
  CustomerRun run{dir.path()};
  Cash_Counter* till = nullptr;

  void SetUp() override {
    run.Start({.beds = 0, .reception = false});
    run.core.data.ExtraMony = 3;
    std::vector<Vector3> line;
    for (int i = 0; i < 3; ++i) line.push_back({140.0f + 20.0f * static_cast<float>(i), 0, 140});
    till = &run.AddCheckout(kTill, 40, line, 2);
    till->Table_Point = &run.Point("Table_Point", kTill + Vector3{-15, 0, 0});
  }

  /// An owner in the middle of fetching its pet, standing at `at`, with a collider the zone sees.
  Charecter_Handle& Owner(bool vip, Vector3 at) {
    auto& pool = vip ? run.spawner->CharecterVIpClone : run.spawner->CharecterClone;
    for (GameObject* o : pool) {
      if (o->activeSelf()) continue;
      o->SetTag("Char");
      if (!o->GetComponent<BoxCollider>()) {
        auto& box = o->AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({6, 20, 6});
        o->AddComponent<Rigidbody>();
      }
      o->transform().SetPosition(at);
      o->SetActive(true);
      auto* owner = o->GetComponent<Charecter_Handle>();
      owner->Agent->SetEnabled(true);
      owner->charecterState = Charecter_Stat::Cash_counter;
      return *owner;
    }
    throw std::runtime_error("no free owner");
  }

  int Shown() const {
    int n = 0;
    for (GameObject* c : till->Cash) n += c->activeSelf() ? 1 : 0;
    return n;
  }

  /// Moves the player with the stick held, so the zone sees it leave while moving.
  void WalkOut() {
    run.joy->SetAxes(1, 0);
    run.core.scene.RunFor(0.1);
    run.Put(kAside);
    run.core.scene.RunFor(0.2);
    run.joy->SetAxes(0, 0);
    run.core.scene.RunFor(0.1);
  }
};

TEST_F(CashCounterTest, TheHeadPaysOnlyWhileThePlayerServesAndThePileIsCollectedAtFiveANote) {
  Charecter_Handle& first = Owner(false, kZoneEdge);
  Charecter_Handle& second = Owner(true, kZoneEdge + Vector3{0, 0, 8});
  run.core.scene.RunFor(0.1);
  ASSERT_EQ(till->LineCharecter.size(), 2u);
  EXPECT_EQ(till->LineCharecter[0], &first.transform());
  EXPECT_TRUE(first.IS_Cash_Final);
  EXPECT_FALSE(second.IS_Cash_Final);
  EXPECT_EQ(first.Target, till->Line_Point[0]);
  EXPECT_EQ(second.Target, till->Line_Point[1]);

  // Nobody at the till: the head waits at its point, nothing is laid.
  run.core.scene.RunFor(6);
  EXPECT_LT(Vector3::Distance(first.transform().Position(), till->Line_Point[0]->Position()), 1.0f);
  EXPECT_EQ(till->CashCount, 0);
  EXPECT_EQ(Shown(), 0);

  const int before = run.core.data.Money;
  run.Put(kTill);
  // The normal owner lays 3 notes, 0.46 s apart, and goes home; the VIP owner moves up.
  ASSERT_TRUE(run.RunUntil([&] { return till->CashCount == 3; }, 3));
  EXPECT_EQ(till->Table_Money, 15);
  ASSERT_TRUE(run.RunUntil([&] { return first.charecterState == Charecter_Stat::Home; }, 1));
  ASSERT_TRUE(run.RunUntil([&] { return second.IS_Cash_Final; }, 1));
  EXPECT_EQ(till->LineCharecter, (std::vector<Transform*>{&second.transform()}));
  EXPECT_EQ(second.Target, till->Line_Point[0]);
  run.core.scene.RunFor(0.3);
  EXPECT_EQ(Shown(), 3);
  EXPECT_EQ(run.core.data.Money, before) << "the pile waits while the queue is not empty";

  // The VIP owner lays E + 2 = 5: one more place on the pile, the rest vanish on the top note.
  ASSERT_TRUE(run.RunUntil([&] { return till->CashCount == 8; }, 10));
  EXPECT_EQ(till->Table_Money, 40);
  ASSERT_TRUE(run.RunUntil([&] { return run.core.data.Money == before + 40; }, 2))
      << "all 8 notes are paid, shown or not";
  run.core.scene.RunFor(0.1);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(till->CashCount, 0);
  EXPECT_TRUE(till->LineCharecter.empty());
  run.core.scene.RunFor(2);
  EXPECT_EQ(run.core.data.Money, before + 40);
}

TEST_F(CashCounterTest, ACashierServesAndThePlayerCollectsOncePerStay) {
  GameObject& cashier = run.core.scene.CreateObject("Casher");
  cashier.SetTag("Casher");
  cashier.transform().SetPosition(kTill + Vector3{-12, 0, 0});
  auto& box = cashier.AddComponent<BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({6, 20, 6});
  cashier.AddComponent<Rigidbody>();
  Charecter_Handle& owner = Owner(false, kZoneEdge);
  run.core.scene.RunFor(0.1);
  EXPECT_TRUE(till->IsCasher);
  EXPECT_EQ(till->Chasher_Object, &cashier.transform());

  ASSERT_TRUE(run.RunUntil([&] { return owner.charecterState == Charecter_Stat::Home; }, 10));
  run.core.scene.RunFor(1);
  EXPECT_EQ(till->CashCount, 3) << "with only the cashier there the pile stays on the table";
  EXPECT_EQ(Shown(), 3);

  // The player stops at the till with the queue empty: the pile comes 0.4 s later.
  const int before = run.core.data.Money;
  run.Put(kTill);
  run.core.scene.RunFor(0.35);
  EXPECT_EQ(run.core.data.Money, before);
  run.core.scene.RunFor(0.3);
  EXPECT_EQ(run.core.data.Money, before + 15);
  EXPECT_EQ(till->Player_object, run.player);
  EXPECT_EQ(till->Chasher_Object, &cashier.transform());

  // Notes left on the pile while it keeps standing are not collected again...
  till->CashCount = 2;
  run.core.scene.RunFor(1);
  EXPECT_EQ(run.core.data.Money, before + 15);
  // ...until it walks off and comes back.
  WalkOut();
  EXPECT_EQ(till->Player_object, nullptr);
  EXPECT_TRUE(till->IsCasher) << "the cashier still serves";
  EXPECT_FALSE(till->IS_Move);
  run.Put(kTill);
  run.core.scene.RunFor(1);
  EXPECT_EQ(run.core.data.Money, before + 25);
}

TEST_F(CashCounterTest, AFullQueueSendsTheRestHomeUnpaid) {
  std::vector<Charecter_Handle*> owners;
  for (int i = 0; i < 5; ++i)
    owners.push_back(&Owner(false, kZoneEdge + Vector3{0, 0, -12.0f + 6.0f * static_cast<float>(i)}));
  run.core.scene.RunFor(0.1);
  ASSERT_EQ(till->LineCharecter.size(), 3u);
  int home = 0;
  for (Charecter_Handle* o : owners) {
    const bool queued = till->Queued(o->transform());
    home += o->charecterState == Charecter_Stat::Home ? 1 : 0;
    EXPECT_EQ(queued, o->charecterState == Charecter_Stat::Cash_counter);
    EXPECT_EQ(till->Target_Set(o->transform()) != nullptr, queued);
  }
  EXPECT_EQ(home, 2);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::No_Bill), PrefKeys::kDone);
  // Each queued owner has its own point, in queue order.
  for (std::size_t i = 0; i < till->LineCharecter.size(); ++i)
    EXPECT_EQ(till->ReTarget_Set(*till->LineCharecter[i]), till->Line_Point[i]);

  // The player serves; all three pay in turn, each moving up as the head leaves.
  const int before = run.core.data.Money;
  run.Put(kTill);
  ASSERT_TRUE(run.RunUntil([&] { return till->LineCharecter.empty(); }, 30));
  ASSERT_TRUE(run.RunUntil([&] { return till->CashCount == 0 && Shown() == 0; }, 3));
  run.core.scene.RunFor(1);
  // The two turned away went home without paying: 3 owners x 3 notes.
  EXPECT_EQ(run.core.data.Money, before + 3 * 3 * 5);
}

TEST_F(CashCounterTest, AnEmptyQueueAndAnEmptyPileDoNothing) {
  const int before = run.core.data.Money;
  run.Put(kTill);
  run.core.scene.RunFor(1);
  EXPECT_TRUE(till->IsCasher);
  EXPECT_EQ(till->Chasher_Object, &run.player->transform());
  EXPECT_TRUE(till->IS_Move);
  EXPECT_EQ(run.core.data.Money, before);
  EXPECT_EQ(till->Target_Set(run.player->transform()), nullptr);
  till->Reset_Position();
  EXPECT_TRUE(till->LineCharecter.empty());
  // Leaving while moving frees the till.
  WalkOut();
  EXPECT_FALSE(till->IsCasher);
  EXPECT_EQ(till->Chasher_Object, nullptr);
  // A head that turns up later waits for the next one to serve.
  Charecter_Handle& owner = Owner(false, kZoneEdge);
  run.core.scene.RunFor(4);
  EXPECT_EQ(owner.charecterState, Charecter_Stat::Cash_counter);
  EXPECT_EQ(till->CashCount, 0);
}

TEST_F(CashCounterTest, TwoCollectionsAskedAtOnceStillPayThePileOnce) {
  const int before = run.core.data.Money;
  till->CashCount = 4;
  for (GameObject* c : till->Cash) c->SetActive(true);
  // The zone and the end of a payment can each ask for a collection in the same moment.
  Transform* to = run.player->GetComponent<PlayerData>()->MoneyPoint;
  ASSERT_NE(to, nullptr);
  till->StartRoutine(till->MOveCash_Player(to, 0.1f));
  till->StartRoutine(till->MOveCash_Player(to, 0.1f));
  run.core.scene.RunFor(5);
  EXPECT_EQ(run.core.data.Money - before, 4 * 5);
  EXPECT_EQ(till->CashCount, 0);
}

TEST_F(CashCounterTest, TheUpgradeHintFollowsACollectionThatReaches250Once) {
  run.core.data.Money = 240;
  till->CashCount = 2;
  till->Cash[0]->SetActive(true);
  till->Cash[1]->SetActive(true);
  run.Put(kTill);
  run.core.scene.RunFor(1);
  EXPECT_EQ(run.core.data.Money, 250);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Demo_upgrade), PrefKeys::kDone);
}

}  // namespace

namespace {

TEST_F(CashCounterTest, ALaneFindsOwnersAwayFromTheTillButNobodyServesFromIt) {
  GameObject& lane = run.core.scene.CreateObject("Lane");
  lane.transform().SetPosition({-100, 0, 100});
  auto& box = lane.AddComponent<BoxCollider>();
  box.SetIsTrigger(true);
  box.SetSize({60, 20, 60});
  lane.AddComponent<Cash_Counter_Lane>().Counter = till;
  Charecter_Handle& owner = Owner(false, {-100, 0, 100});
  run.Put({-100, 0, 110});
  run.core.scene.RunFor(0.2);
  EXPECT_TRUE(till->Queued(owner.transform()));
  EXPECT_EQ(owner.Target, till->Line_Point[0]);
  EXPECT_FALSE(till->IsCasher) << "the player stands in the lane, not at the till";
  // An owner already on its way home is left alone.
  Charecter_Handle& leaving = Owner(false, {-110, 0, 90});
  leaving.charecterState = Charecter_Stat::Home;
  run.core.scene.RunFor(0.2);
  EXPECT_FALSE(till->Queued(leaving.transform()));
}

}  // namespace

namespace {

// However an owner leaves the queue (its fetch sequence sends it home, it goes back to its pool,
// it is hidden, or it pays), it gives up its place: the next owner moves up and pays, and no owner
// out of the shop keeps a place that would stall the till.
enum class Leave { Home, Pool, Hide };
enum class When { Waiting, Laying };

struct LeaveCase {
  const char* name;
  Leave how;
  When when;
};

class CheckoutLeave : public CashCounterTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(CheckoutLeave, AnOwnerLeavingTheQueueNeverBlocksTheHead) {
  const LeaveCase& c = GetParam();
  Charecter_Handle& first = Owner(false, kZoneEdge);
  Charecter_Handle& second = Owner(false, kZoneEdge + Vector3{0, 0, 8});
  Charecter_Handle& third = Owner(false, kZoneEdge + Vector3{0, 0, -8});
  run.core.scene.RunFor(0.1);
  ASSERT_EQ(till->LineCharecter.size(), 3u);
  ASSERT_EQ(till->LineCharecter[0], &first.transform());
  // Everyone stands at its point; the head's payment waits for someone to serve.
  run.core.scene.RunFor(4);
  const int before = run.core.data.Money;
  if (c.when == When::Laying) {
    run.Put(kTill);
    ASSERT_TRUE(run.RunUntil([&] { return till->Is_CashOn; }, 1));
  }
  switch (c.how) {
    case Leave::Home:
      first.CharecterMove_Home();
      break;
    case Leave::Pool:
      first.Charecter_Disable();
      break;
    case Leave::Hide:
      first.gameObject().SetActive(false);
      break;
  }
  if (c.when == When::Waiting) {
    EXPECT_FALSE(till->Queued(first.transform()));
    EXPECT_EQ(till->LineCharecter, (std::vector<Transform*>{&second.transform(), &third.transform()}));
    EXPECT_TRUE(second.IS_Cash_Final);
    EXPECT_EQ(second.Target, till->Line_Point[0]);
    EXPECT_EQ(third.Target, till->Line_Point[1]);
    run.core.scene.RunFor(3);
    EXPECT_EQ(till->CashCount, 0) << "nobody serves yet";
    run.Put(kTill);
  }

  // The two behind pay in turn; an owner that walked off while laying still finishes its notes.
  bool parkedInQueue = false;
  const bool done = run.RunUntil(
      [&] {
        for (const Transform* t : till->LineCharecter)
          parkedInQueue = parkedInQueue || !t->gameObject().activeInHierarchy();
        return till->LineCharecter.empty() && till->CashCount == 0 && !till->Is_CashOn;
      },
      20);
  EXPECT_TRUE(done) << "queue " << till->LineCharecter.size() << ", pile " << till->CashCount;
  EXPECT_FALSE(parkedInQueue) << "an owner out of the shop kept its place";
  run.core.scene.RunFor(1);
  const int owners = c.when == When::Laying ? 3 : 2;
  EXPECT_EQ(run.core.data.Money, before + owners * 3 * Cash_Counter::kNoteValue);
  EXPECT_NE(second.charecterState, Charecter_Stat::Cash_counter);
  EXPECT_NE(third.charecterState, Charecter_Stat::Cash_counter);
}

INSTANTIATE_TEST_SUITE_P(Paths, CheckoutLeave,
                         ::testing::Values(LeaveCase{"sentHomeWhileWaiting", Leave::Home, When::Waiting},
                                           LeaveCase{"pooledWhileWaiting", Leave::Pool, When::Waiting},
                                           LeaveCase{"hiddenWhileWaiting", Leave::Hide, When::Waiting},
                                           LeaveCase{"sentHomeWhileLaying", Leave::Home, When::Laying},
                                           LeaveCase{"pooledWhileLaying", Leave::Pool, When::Laying},
                                           LeaveCase{"hiddenWhileLaying", Leave::Hide, When::Laying}),
                         [](const ::testing::TestParamInfo<LeaveCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
