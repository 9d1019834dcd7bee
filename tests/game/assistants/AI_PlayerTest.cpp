// Hired assistants at work in a small shop: a pet carrier fills an empty bed from the reception, a
// feeder serves the need that pet then queues, two carriers never share a bed, a feeder whose pet
// went away goes back to its post, a hired slot comes back to work after a restart, and a long run
// where nobody stands still with work in hand.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/engine/store/TempDir.h"
#include "tests/game/assistants/AssistantFixture.h"

using namespace assistants_test;

namespace {

TEST(AssistantWork, ACarrierFillsAnEmptyBedFromTheReception) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start();
  DogBad_Data& bed = shop.run.AddBed(1, 3, kBed1, 0);
  AI_Player& carrier = shop.Assistant(ItemGetType::Dog, 11, kCarrierPost);
  shop.scene().RunFor(0.3);
  ASSERT_EQ(shop.handle->Ai_Empty_Bad, std::vector<GameObject*>{&bed.gameObject()})
      << "a bought empty bed queues";

  // First enable ever: it walks to its post and registers 4.5 s later; the key records it.
  shop.run.core.gm->Assesten_HireCam->SetActive(true);
  shop.Hire(1, carrier);
  EXPECT_EQ(PlayerPrefs::GetInt("Ai_Player11"), 123);
  shop.scene().RunFor(4.4);
  EXPECT_FALSE(carrier.registered());
  EXPECT_TRUE(shop.handle->Ai_player.empty());
  shop.scene().RunFor(0.2);
  ASSERT_EQ(shop.handle->Ai_player, std::vector<AI_Player*>{&carrier});
  EXPECT_FALSE(shop.run.core.gm->Assesten_HireCam->activeSelf()) << "registration closes the hire camera";
  EXPECT_EQ(carrier.Capacity, shop.data().Assisten_PlayerCapacity);
  EXPECT_LT(shop.FlatDistance(carrier, kCarrierPost), 1.5f);

  // The next pass hands it the bed; 5 s after registering it goes for a pet.
  shop.scene().RunFor(0.1);
  EXPECT_TRUE(shop.handle->Ai_Empty_Bad.empty());
  EXPECT_EQ(carrier.DogTargetList, std::vector<GameObject*>{&bed.gameObject()});
  ASSERT_TRUE(shop.RunUntil([&] { return carrier.Show_Target != nullptr; }, 5.1));
  EXPECT_EQ(carrier.Show_Target, &bed.gameObject());
  EXPECT_EQ(carrier.Target, shop.handle->Dog_Take_Point[0]) << "no pet carried: to the reception first";

  ASSERT_TRUE(shop.RunUntil([&] { return carrier.Dog_List.size() == 1; }, 20));
  Dog_Handle* pet = carrier.Dog_List[0]->GetComponent<Dog_Handle>();
  EXPECT_EQ(carrier.DogCapacity, 0);
  EXPECT_EQ(shop.run.points[0]->currentstats, Current_Stats::Empty);
  EXPECT_EQ(carrier.Target, &bed.transform()) << "full: on to the bed";

  ASSERT_TRUE(shop.RunUntil([&] { return bed.current_state == CurrentState::Full; }, 10));
  EXPECT_EQ(bed.My_Dog, &pet->gameObject());
  EXPECT_EQ(pet->DogBad, &bed.gameObject());
  EXPECT_TRUE(carrier.Dog_List.empty());
  shop.scene().RunFor(0.35);
  EXPECT_NEAR(pet->transform().Position().y, AI_Player::kLayHeight, 0.01);
  EXPECT_EQ(carrier.DogCapacity, 1);
  EXPECT_TRUE(carrier.DogTargetList.empty()) << "the filled bed is done";

  // A second later the pet asks; with no feeder hired the need waits in the food queue.
  ASSERT_TRUE(shop.RunUntil([&] { return bed.current_state == CurrentState::Food; }, 1.2));
  EXPECT_EQ(shop.handle->FoodDog, std::vector<GameObject*>{&pet->gameObject()});

  // Nothing left to do: back to the post, standing.
  ASSERT_TRUE(shop.RunUntil([&] { return shop.FlatDistance(carrier, kCarrierPost) <= 1.5f; }, 8));
  shop.scene().Tick();
  EXPECT_EQ(carrier.animator->CurrentStateName(), "Idel");
  EXPECT_FALSE(carrier.Ai_move);
}

// Map 2 works off its own lists: its queue, its assistants and its counter points.
class NeedServed : public ::testing::TestWithParam<int> {};

TEST_P(NeedServed, AQueuedNeedIsFetchedFromTheCounterAndServed) {
  const int map = GetParam();
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start(false);
  shop.data().OpneTable2 = 1;
  DogBad_Data& bed = shop.run.AddBed(map, 3, kBed1, 0);
  AI_Player& feeder = shop.Assistant(ItemGetType::Food, 12, kFeederPost, 1, map);
  shop.Stock(2);
  std::vector<int> missions;
  shop.run.core.gm->Hooks.Set_Target_Data = [&](int kind) { missions.push_back(kind); };
  PlayerPrefs::SetInt("Ai_Player12", 123);  // hired in an earlier session: no walk-in
  shop.Hire(2, feeder);
  shop.scene().RunFor(2.1);
  ASSERT_TRUE(feeder.registered());

  // A pet lies on the bed (as a carrier would leave it) and asks for food.
  Dog_Handle& pet = shop.PetAskingOnBed(bed, map);
  shop.scene().RunFor(1.05);
  ASSERT_EQ(bed.current_state, CurrentState::Food);
  EXPECT_TRUE(shop.handle->Needs(map, ItemGetType::Food)->empty())
      << "handed out at once: the feeder has room";
  EXPECT_EQ(*shop.handle->Assistants(map), std::vector<AI_Player*>{&feeder});
  EXPECT_TRUE(shop.handle->Assistants(3 - map)->empty());
  EXPECT_EQ(feeder.Food_Target_List, std::vector<GameObject*>{&pet.gameObject()});

  // Its job starts 5 s after registration: to the counter, where it waits until every slot is full.
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.Show_Target == &pet.gameObject(); }, 4));
  EXPECT_EQ(feeder.Target, (*shop.handle->TablePoints(map))[0]);
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.ItemList.size() == 2; }, 10));
  shop.scene().RunFor(1.0);
  EXPECT_EQ(feeder.Capacity, 1);
  EXPECT_EQ(feeder.Target, (*shop.handle->TablePoints(map))[0])
      << "one slot still free: it waits at the counter";
  shop.Stock(1);
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.Capacity == 0; }, 1));
  EXPECT_EQ(shop.food.Ready(), 0);
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.Target == &pet.transform(); }, 1));

  // At the bed the food flies to the pet, which is served and calls its owner.
  ASSERT_TRUE(shop.RunUntil([&] { return bed.current_state == CurrentState::AfterFood; }, 15));
  EXPECT_EQ(pet.Dogstats, Dog_Stap::Food);
  EXPECT_EQ(missions, std::vector<int>{1});
  shop.scene().RunFor(0.35);
  EXPECT_EQ(feeder.ItemList.size(), 2u);
  EXPECT_EQ(feeder.Capacity, 1);
  EXPECT_TRUE(feeder.Food_Target_List.empty());
  EXPECT_EQ(feeder.Show_Target, nullptr);
  for (GameObject* item : feeder.ItemList) {
    EXPECT_EQ(item->transform().Parent(), feeder.Dish);
  }
  ASSERT_TRUE(shop.RunUntil([&] { return shop.run.OwnersOut().size() == 1; }, 1));
  ASSERT_TRUE(shop.RunUntil([&] { return shop.FlatDistance(feeder, kFeederPost) <= 1.5f; }, 10))
      << "back to its post with what it still carries";
}

INSTANTIATE_TEST_SUITE_P(BothMaps, NeedServed, ::testing::Values(1, 2));

TEST(AssistantWork, TwoCarriersNeverHoldTheSameBed) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start();
  shop.data().DogBadopen = 3;  // four reception points in use
  std::vector<DogBad_Data*> beds = {&shop.run.AddBed(1, 3, kBed1, 0), &shop.run.AddBed(1, 4, kBed2, 0),
                                    &shop.run.AddBed(1, 5, {100, 0, 120}, 0)};
  AI_Player& a = shop.Assistant(ItemGetType::Dog, 21, kCarrierPost);
  AI_Player& b = shop.Assistant(ItemGetType::Dog, 22, kCarrierPost + Vector3{-30, 0, 0});
  PlayerPrefs::SetInt("Ai_Player21", 123);
  PlayerPrefs::SetInt("Ai_Player22", 123);
  shop.Hire(1, a);
  shop.Hire(2, b);
  std::set<GameObject*> filledBy[2];
  std::size_t carried[2] = {0, 0};
  GameObject* heading[2] = {nullptr, nullptr};
  for (int t = 0; t < 60 * 60; ++t) {
    shop.scene().Tick();
    for (GameObject* bed : a.DogTargetList)
      ASSERT_EQ(std::count(b.DogTargetList.begin(), b.DogTargetList.end(), bed), 0) << "at tick " << t;
    const bool aOnBed = !a.DogTargetList.empty() && a.Show_Target == a.DogTargetList.front();
    const bool bOnBed = !b.DogTargetList.empty() && b.Show_Target == b.DogTargetList.front();
    if (aOnBed && bOnBed) {
      ASSERT_NE(a.Show_Target, b.Show_Target) << "at tick " << t;
    }
    // A pet laid down goes to the bed its carrier was heading for.
    for (int k = 0; k < 2; ++k) {
      AI_Player& ai = k == 0 ? a : b;
      if (ai.Dog_List.size() < carried[k] && heading[k]) {
        EXPECT_EQ(filledBy[1 - k].count(heading[k]), 0u) << "a bed filled by both";
        filledBy[k].insert(heading[k]);
      }
      carried[k] = ai.Dog_List.size();
      heading[k] = ai.Show_Target;
    }
  }
  int full = 0;
  for (DogBad_Data* bed : beds) full += bed->current_state != CurrentState::Empty ? 1 : 0;
  EXPECT_EQ(full, 3) << "every bed got its pet";
  EXPECT_FALSE(filledBy[0].empty());
  EXPECT_FALSE(filledBy[1].empty()) << "both carriers had work";
  EXPECT_TRUE(shop.handle->Ai_Empty_Bad.empty());
}

TEST(AssistantWork, AFeederWhosePetWentAwayGoesBackToItsPost) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start(false);
  DogBad_Data& bed = shop.run.AddBed(1, 3, kBed1, 0);
  AI_Player& feeder = shop.Assistant(ItemGetType::Food, 13, kFeederPost);
  PlayerPrefs::SetInt("Ai_Player13", 123);
  shop.Hire(2, feeder);
  shop.scene().RunFor(2.1);
  // It already carries food, so it walks straight to the pet.
  shop.Stock(3);
  for (GameObject* slot : shop.food.slots)
    if (Counter_Object::IsReady(slot)) feeder.Take_Item(*slot);
  ASSERT_EQ(feeder.Capacity, 0);

  Dog_Handle& pet = shop.PetAtReception(0);
  pet.transform().SetPosition({kBed1.x, 2, kBed1.z});
  bed.current_state = CurrentState::Food;
  bed.My_Dog = &pet.gameObject();
  bed.Dog_ReqItemNo = NeedCode::Food;
  shop.run.points[0]->Give_Dog();
  shop.handle->Add_Dog(pet.gameObject(), 1);
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.Target == &pet.transform() && feeder.Ai_move; }, 6));
  shop.scene().RunFor(0.5);

  // Before it arrives, the pet is served by somebody else and goes home with its owner (parked).
  pet.Dogstats = Dog_Stap::Parent;
  pet.Dog_Disable();
  bed.current_state = CurrentState::Empty;
  shop.scene().Tick();
  shop.scene().Tick();
  EXPECT_TRUE(feeder.Food_Target_List.empty()) << "a destination gone from the scene drops the job";
  EXPECT_FALSE(feeder.Ai_move);
  ASSERT_TRUE(shop.RunUntil([&] { return shop.FlatDistance(feeder, kFeederPost) <= 1.5f; }, 10));
  shop.scene().Tick();
  EXPECT_EQ(feeder.animator->CurrentStateName(), "Idel");
  EXPECT_EQ(feeder.ItemList.size(), 3u) << "nothing was given";
  const int entries = feeder.animator->StateEntries();
  shop.scene().RunFor(1);
  EXPECT_EQ(feeder.animator->StateEntries(), entries) << "standing still at the post";
}

TEST(AssistantWork, AHiredSlotComesBackToWorkAfterARestart) {
  TempDir dir;
  {
    AssistantRun shop(dir.path());
    shop.Start(false);
    AI_Player& carrier = shop.Assistant(ItemGetType::Dog, 1, kCarrierPost);
    AI_Player& unhired = shop.Assistant(ItemGetType::Food, 2, kFeederPost);
    shop.Hire(1, carrier);
    AiHire::Show_Slot(shop.data(), 1, 2, &unhired.gameObject());
    shop.scene().RunFor(5);
    ASSERT_TRUE(carrier.registered());
    EXPECT_FALSE(unhired.gameObject().activeSelf());
  }
  AssistantRun shop(dir.path());
  shop.Start(false);
  AI_Player& carrier = shop.Assistant(ItemGetType::Dog, 1, kCarrierPost);
  AI_Player& unhired = shop.Assistant(ItemGetType::Food, 2, kFeederPost);
  ASSERT_TRUE(AiHire::Is_Hired(shop.data(), 1, 1)) << "the hire flag is in the saved record";
  EXPECT_FALSE(AiHire::Is_Hired(shop.data(), 1, 2));
  for (int slot : {1, 2}) AiHire::Show_Slot(shop.data(), 1, slot, &shop.assistants[slot - 1]->gameObject());
  EXPECT_TRUE(carrier.gameObject().activeSelf());
  EXPECT_FALSE(unhired.gameObject().activeSelf());
  EXPECT_NE(carrier.animator->CurrentStateName(), "WalkO") << "no walk-in after the first time";
  shop.scene().RunFor(1.95);
  EXPECT_FALSE(carrier.registered());
  shop.scene().RunFor(0.1);
  EXPECT_TRUE(carrier.registered()) << "registers 2 s after it is shown";
  EXPECT_EQ(shop.handle->Ai_player, std::vector<AI_Player*>{&carrier});

  // Showing it again changes nothing.
  AiHire::Show_Slot(shop.data(), 1, 1, &carrier.gameObject());
  shop.scene().RunFor(3);
  EXPECT_EQ(shop.handle->Ai_player.size(), 1u);
}

// Long run: carriers and a feeder keep a two-bed shop going. An assistant with work in its list must
// keep changing something (where it stands, what it carries, what it holds) at least every 12 s.
TEST(AssistantWork, NobodyStandsStillWithWorkToDo) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start();
  shop.data().DogBadopen = 2;
  shop.run.AddBed(1, 3, kBed1, 0);
  shop.run.AddBed(1, 4, kBed2, 0);
  AI_Player& carrier = shop.Assistant(ItemGetType::Dog, 31, kCarrierPost);
  AI_Player& feeder = shop.Assistant(ItemGetType::Food, 32, kFeederPost);
  shop.Hire(1, carrier);
  shop.Hire(2, feeder);
  int served = 0;
  shop.run.core.gm->Hooks.Set_Target_Data = [&](int kind) { served += kind == 1 ? 1 : 0; };

  struct Seen {
    Vector3 at;
    std::size_t carried = 0;
    std::vector<GameObject*> list;
    int since = 0;
  };
  std::map<AI_Player*, Seen> seen;
  int worst = 0;
  for (int t = 0; t < 150 * 60; ++t) {
    if (t % 30 == 0 && shop.food.Ready() < 3) shop.Stock(1);  // a counter assistant's refills
    shop.scene().Tick();
    for (AI_Player* ai : {&carrier, &feeder}) {
      Seen& s = seen[ai];
      const std::size_t carried = ai->ItemList.size() + ai->Dog_List.size();
      const bool changed = Vector3::Distance(s.at, ai->transform().Position()) > 0.5f ||
                           carried != s.carried || ai->Own_List() != s.list;
      if (changed || ai->Own_List().empty()) {
        s = {ai->transform().Position(), carried, ai->Own_List(), 0};
      } else {
        ++s.since;
        worst = std::max(worst, s.since);
      }
    }
  }
  EXPECT_LT(worst, 12 * 60) << "an assistant stood still with work for " << worst / 60.0 << " s";
  EXPECT_GE(served, 6) << "pets served by the assistants alone";
}

}  // namespace

namespace {

TEST(AssistantWork, UpgradesReachTheSpeedOfTheNextWalkAndTheCapacityAtTheNextRegistration) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start(false);
  DogBad_Data& bed = shop.run.AddBed(1, 3, kBed1, 0);
  AI_Player& carrier = shop.Assistant(ItemGetType::Dog, 51, kCarrierPost);
  PlayerPrefs::SetInt("Ai_Player51", 123);
  shop.Hire(1, carrier);
  shop.scene().RunFor(2.1);
  ASSERT_TRUE(carrier.registered());
  EXPECT_FLOAT_EQ(carrier.Agent->speed, 35);

  shop.data().Assisten_PlayerSpeed = 45;
  shop.data().Assisten_PlayerCapacity = 5;
  shop.scene().Tick();
  EXPECT_FLOAT_EQ(carrier.Speed, 45) << "read every frame";
  EXPECT_FLOAT_EQ(carrier.Agent->speed, 35) << "the walk under way keeps its speed";
  EXPECT_EQ(carrier.Capacity, 3);
  ASSERT_TRUE(shop.RunUntil([&] { return carrier.Show_Target == &bed.gameObject(); }, 5.5));
  EXPECT_FLOAT_EQ(carrier.Agent->speed, 45) << "the next walk is faster";

  carrier.gameObject().SetActive(false);
  carrier.gameObject().SetActive(true);
  shop.scene().RunFor(2.1);
  EXPECT_EQ(carrier.Capacity, 5);
  EXPECT_EQ(shop.handle->Ai_player.size(), 1u) << "registered once";
}

}  // namespace

namespace {

TEST(AssistantWork, WorkFinishedUnseenIsSkippedWhenTheNextJobIsChosen) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start(false);
  AI_Player& feeder = shop.Assistant(ItemGetType::Food, 61, kFeederPost);
  PlayerPrefs::SetInt("Ai_Player61", 123);
  shop.Hire(2, feeder);
  shop.scene().RunFor(2.1);
  Dog_Handle& served = shop.PetAtReception(0);
  Dog_Handle& waiting = shop.PetAtReception(1);
  served.Dogstats = Dog_Stap::Food;
  feeder.Food_Target_List = {&served.gameObject(), &waiting.gameObject()};
  feeder.Worker_Manage_Work();
  EXPECT_EQ(feeder.Food_Target_List, std::vector<GameObject*>{&waiting.gameObject()});
  EXPECT_EQ(feeder.Show_Target, &waiting.gameObject());
  EXPECT_EQ(feeder.Target, shop.handle->TableID_Target[0]) << "off to the counter for it";
}

}  // namespace

// A stack bigger than the counter's row can never fill: every item of the row is on it. Holding
// enough for the jobs in hand, the feeder sets off as soon as the row has nothing ready, every
// trip; holding less, it waits at the counter for the counter assistant to bring more.
TEST(AssistantWork, AStackBiggerThanTheCounterRowSetsOffOnceTheRowIsEmpty) {
  TempDir dir;
  AssistantRun shop(dir.path());
  shop.Start(false, 4);
  shop.data().Assisten_PlayerCapacity = 9;
  DogBad_Data& bed = shop.run.AddBed(1, 3, kBed1, 0);
  DogBad_Data& other = shop.run.AddBed(1, 4, kBed2, 0);
  AI_Player& feeder = shop.Assistant(ItemGetType::Food, 2, kFeederPost, 1, 1);
  PlayerPrefs::SetInt("Ai_Player2", 123);
  shop.Hire(2, feeder);
  shop.scene().RunFor(2.1);
  ASSERT_TRUE(feeder.registered());
  EXPECT_EQ(feeder.Capacity, 9);
  Transform* counterPoint = (*shop.handle->TablePoints(1))[0];

  // One job, one item ready: it takes it and goes at once.
  Dog_Handle& first = shop.PetAskingOnBed(bed);
  shop.Stock(1);
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.ItemList.size() == 1; }, 15));
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.Target != counterPoint; }, 0.5))
      << "nothing more ready and enough for its job: no reason to stand there";
  EXPECT_EQ(feeder.Target, &first.transform());
  ASSERT_TRUE(shop.RunUntil([&] { return bed.current_state == CurrentState::AfterFood; }, 15));
  shop.scene().RunFor(0.5);
  EXPECT_TRUE(feeder.ItemList.empty());

  // Two jobs, one item ready: the row is empty but the stack does not cover the jobs, so it waits
  // for the next item, however long the counter assistant takes.
  Dog_Handle& second = shop.PetAskingOnBed(other);
  shop.scene().RunFor(1.1);
  ASSERT_EQ(feeder.Food_Target_List, std::vector<GameObject*>{&second.gameObject()});
  feeder.Food_Target_List.push_back(&shop.run.MakePet(false, Pet_Type::Dog));
  feeder.Food_Target_List.back()->GetComponent<Dog_Handle>()->Dogstats = Dog_Stap::First;
  shop.Stock(1);
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.ItemList.size() == 1; }, 20));
  shop.scene().RunFor(AI_Player::kDryCounterSeconds / 2);
  EXPECT_EQ(feeder.Target, counterPoint) << "one item for two jobs";
  shop.Stock(1);
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.ItemList.size() == 2; }, 1));
  ASSERT_TRUE(shop.RunUntil([&] { return feeder.Target == &second.transform(); }, 0.5));
  ASSERT_TRUE(shop.RunUntil([&] { return other.current_state == CurrentState::AfterFood; }, 15));
}
