// The dispatcher's queues and hand-outs, seen from its lists: assistants here are registered but
// never shown, so they only hold what they are given. Beds are real bought beds (they queue
// themselves), pets are pooled pets set to their waiting step.
#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"
#include "tests/game/assistants/AssistantFixture.h"

using namespace assistants_test;

namespace {

struct Dispatch : ::testing::Test {
  TempDir dir;
  AssistantRun shop{dir.path()};
  int nextBed = 3;

  void SetUp() override { shop.Start(false); }

  /// A registered assistant that stays hidden (it never walks or chooses work by itself).
  AI_Player& Held(ItemGetType kind, int map = 1) {
    GameObject& a = shop.scene().CreateObject("Held");
    a.SetActive(false);
    AI_Player& ai = a.AddComponent<AI_Player>();
    ai.getType = kind;
    ai.Map_No = map;
    ai.AI_Type = map == 2 ? AiType::Map2 : AiType::Map1;
    shop.handle->Register(ai);
    return ai;
  }
  /// A bought empty bed on `map`; it queues itself 0.2 s after it is shown.
  GameObject& Bed(int map = 1) {
    const float x = 60.0f * static_cast<float>(nextBed);
    return shop.run.AddBed(map, nextBed++, {x, 0, 200}, 0).gameObject();
  }
  GameObject& Pet(int map = 1) {
    GameObject& o = shop.run.MakePet(false, Pet_Type::Dog);
    Dog_Handle* d = o.GetComponent<Dog_Handle>();
    d->Map_No = map;
    d->Dogstats = Dog_Stap::First;
    return o;
  }
  void Settle() { shop.scene().RunFor(0.25); }
  /// Long enough for a map-1 loop that found nothing to do to look again.
  static constexpr double kIdlePass = AiPlayerHandle::kIdleMap1 + 0.1;
};

TEST_F(Dispatch, WithoutAssistantsTheQueuesGrowAndThePlayerEmptiesThem) {
  GameObject& bed = Bed();
  GameObject& other = Bed();
  Settle();
  EXPECT_EQ(shop.handle->Ai_Empty_Bad, (std::vector<GameObject*>{&bed, &other}));
  GameObject& pet = Pet();
  GameObject& milky = Pet();
  shop.handle->Add_Dog(pet, 1);
  shop.handle->Add_Dog(pet, 1);
  shop.handle->Add_Dog_Milk(milky, 1);
  shop.handle->Add_Dog_Water(pet, 3);  // no such map
  shop.scene().RunFor(3);
  EXPECT_EQ(shop.handle->FoodDog, std::vector<GameObject*>{&pet}) << "asking twice keeps one entry";
  EXPECT_EQ(shop.handle->FoodDog_Milk, std::vector<GameObject*>{&milky});
  EXPECT_TRUE(shop.handle->FoodDog_Water.empty());

  // The player serves a bed and a pet (it stands on map 1).
  shop.handle->Ai_Target_Set(bed);
  shop.handle->Ai_Target_Set(milky);
  EXPECT_EQ(shop.handle->Ai_Empty_Bad, std::vector<GameObject*>{&other});
  EXPECT_TRUE(shop.handle->FoodDog_Milk.empty());
  EXPECT_EQ(shop.handle->FoodDog, std::vector<GameObject*>{&pet});

  // The HUD's map decides: served on map 2 leaves map 1's queues alone.
  int map = 2;
  shop.handle->Current_Map = &map;
  shop.handle->Ai_Target_Set(pet);
  EXPECT_EQ(shop.handle->FoodDog, std::vector<GameObject*>{&pet});
}

TEST_F(Dispatch, BedsGoToPetCarriersOneAPassAndAtMostThreeEach) {
  AI_Player& feeder = Held(ItemGetType::Food);
  AI_Player& first = Held(ItemGetType::Dog);
  AI_Player& second = Held(ItemGetType::Dog);
  std::vector<GameObject*> beds;
  for (int i = 0; i < 7; ++i) beds.push_back(&Bed());
  Settle();
  shop.scene().RunFor(kIdlePass);
  EXPECT_TRUE(feeder.DogTargetList.empty()) << "a feeder gets no bed";
  EXPECT_EQ(first.DogTargetList.size(), 3u);
  EXPECT_EQ(second.DogTargetList.size(), 3u);
  EXPECT_EQ(first.DogTargetList[0], beds[0]) << "in registration order, one bed per carrier and pass";
  EXPECT_EQ(second.DogTargetList[0], beds[1]);
  EXPECT_EQ(first.DogTargetList[1], beds[2]);
  EXPECT_EQ(shop.handle->Ai_Empty_Bad, std::vector<GameObject*>{beds[6]}) << "no fourth bed: it stays queued";

  // A bed the carrier already holds is taken off the queue without being added twice.
  first.DogTargetList.erase(first.DogTargetList.begin());
  shop.handle->Ai_Empty_Bad.insert(shop.handle->Ai_Empty_Bad.begin(), first.DogTargetList[0]);
  shop.scene().Tick();
  EXPECT_EQ(first.DogTargetList.size(), 2u);
  EXPECT_EQ(std::count(first.DogTargetList.begin(), first.DogTargetList.end(), beds[2]), 1);
  EXPECT_EQ(shop.handle->Ai_Empty_Bad, std::vector<GameObject*>{beds[6]});
  shop.scene().Tick();
  EXPECT_EQ(first.DogTargetList.back(), beds[6]);
  EXPECT_TRUE(shop.handle->Ai_Empty_Bad.empty());
}

TEST_F(Dispatch, NeedsGoToTheFirstFeederOfTheirKindWithRoom) {
  AI_Player& food = Held(ItemGetType::Food);
  AI_Player& milkA = Held(ItemGetType::Milk);
  AI_Player& milkB = Held(ItemGetType::Milk);
  std::vector<GameObject*> pets;
  for (int i = 0; i < 4; ++i) {
    pets.push_back(&Pet());
    shop.handle->Add_Dog_Milk(*pets.back(), 1);
  }
  EXPECT_EQ(milkA.Milk_Target_List, (std::vector<GameObject*>{pets[0], pets[1], pets[2]}))
      << "handed out at once";
  EXPECT_EQ(milkB.Milk_Target_List, std::vector<GameObject*>{pets[3]});
  EXPECT_TRUE(food.Food_Target_List.empty());
  EXPECT_TRUE(shop.handle->FoodDog_Milk.empty());

  // Water has no feeder: it waits. Food with a full feeder waits until it has room again.
  GameObject& thirsty = Pet();
  shop.handle->Add_Dog_Water(thirsty, 1);
  std::vector<GameObject*> hungry;
  for (int i = 0; i < 4; ++i) {
    hungry.push_back(&Pet());
    shop.handle->Add_Dog(*hungry.back(), 1);
  }
  EXPECT_EQ(shop.handle->FoodDog, std::vector<GameObject*>{hungry[3]});
  food.Food_Target_List.erase(food.Food_Target_List.begin());
  shop.scene().RunFor(1.1);
  EXPECT_EQ(food.Food_Target_List.back(), hungry[3]);
  EXPECT_TRUE(shop.handle->FoodDog.empty());
  EXPECT_EQ(shop.handle->FoodDog_Water, std::vector<GameObject*>{&thirsty});
}

TEST_F(Dispatch, QueuedWorkHoldsBackOnlyTheAssistantsOfItsKind) {
  // A full carrier leaves a bed queued; a full food feeder leaves a hungry pet queued.
  AI_Player& carrier = Held(ItemGetType::Dog);
  for (int i = 0; i < 4; ++i) Bed();
  Settle();
  shop.scene().RunFor(kIdlePass);
  ASSERT_EQ(carrier.DogTargetList.size(), 3u);
  ASSERT_EQ(shop.handle->Ai_Empty_Bad.size(), 1u);
  AI_Player& food = Held(ItemGetType::Food);
  AI_Player& milk = Held(ItemGetType::Milk);
  AI_Player& water = Held(ItemGetType::Water);
  food.Food_Target_List = {&Pet(), &Pet(), &Pet()};
  milk.Milk_Target_List = {&Pet(), &Pet(), &Pet()};
  water.Water_Target_List_1 = {&Pet(), &Pet(), &Pet()};
  GameObject& hungry = Pet();
  GameObject& thirsty = Pet();
  GameObject& milky = Pet();
  shop.handle->Add_Dog(hungry, 1);
  shop.handle->Add_Dog_Water(thirsty, 1);
  shop.handle->Add_Dog_Milk(milky, 1);
  ASSERT_EQ(
      shop.handle->FoodDog.size() + shop.handle->FoodDog_Water.size() + shop.handle->FoodDog_Milk.size(), 3u);

  // Room for the milk and water feeders only: the queued bed and the queued food hold them back
  // no longer than a frame.
  milk.Milk_Target_List.clear();
  water.Water_Target_List_1.clear();
  shop.scene().Tick();
  shop.scene().Tick();
  EXPECT_EQ(milk.Milk_Target_List, std::vector<GameObject*>{&milky});
  EXPECT_EQ(water.Water_Target_List_1, std::vector<GameObject*>{&thirsty});
  EXPECT_EQ(shop.handle->FoodDog, std::vector<GameObject*>{&hungry}) << "its feeder is still full";
  EXPECT_EQ(shop.handle->Ai_Empty_Bad.size(), 1u) << "its carrier is still full";

  food.Food_Target_List.clear();
  shop.scene().Tick();
  shop.scene().Tick();
  EXPECT_EQ(food.Food_Target_List, std::vector<GameObject*>{&hungry});
  EXPECT_EQ(shop.handle->Ai_Empty_Bad.size(), 1u);
}

TEST_F(Dispatch, OnAMapWithoutACarrierQueuedBedsHoldNobodyBack) {
  AI_Player& feeder = Held(ItemGetType::Food, 2);
  Bed(2);
  Bed(2);
  Settle();
  ASSERT_EQ(shop.handle->Ai_Empty_Bad_Medical.size(), 2u);
  feeder.Food_Target_List = {&Pet(2), &Pet(2), &Pet(2)};
  GameObject& hungry = Pet(2);
  shop.handle->Add_Dog(hungry, 2);
  ASSERT_EQ(shop.handle->FoodDog_Medical, std::vector<GameObject*>{&hungry});
  feeder.Food_Target_List.clear();
  shop.scene().RunFor(AiPlayerHandle::kIdleMap2 + 0.1);  // the loop may have been asleep
  EXPECT_EQ(feeder.Food_Target_List, std::vector<GameObject*>{&hungry});
  EXPECT_EQ(shop.handle->Ai_Empty_Bad_Medical.size(), 2u) << "nobody to take them";
}

TEST_F(Dispatch, FeedersWaitingForBedsBringsBackTheOldPassWhereBedsHoldEveryoneBack) {
  shop.handle->Feeders_Wait_For_Beds = true;
  Held(ItemGetType::Dog);  // a carrier that will stay full
  AI_Player& carrier = *shop.handle->Ai_player[0];
  for (int i = 0; i < 4; ++i) Bed();
  Settle();
  shop.scene().RunFor(kIdlePass);
  ASSERT_EQ(carrier.DogTargetList.size(), 3u);
  ASSERT_EQ(shop.handle->Ai_Empty_Bad.size(), 1u);

  AI_Player& feeder = Held(ItemGetType::Food);
  feeder.Food_Target_List = {&Pet(), &Pet(), &Pet()};
  GameObject& waiting = Pet();
  shop.handle->Add_Dog(waiting, 1);
  ASSERT_EQ(shop.handle->FoodDog, std::vector<GameObject*>{&waiting});
  feeder.Food_Target_List.clear();
  shop.scene().RunFor(2);
  EXPECT_TRUE(feeder.Food_Target_List.empty()) << "the pass serves the waiting bed first, every time";
  shop.handle->Ai_Target_Set(*shop.handle->Ai_Empty_Bad.front());
  shop.scene().RunFor(0.1);
  EXPECT_EQ(feeder.Food_Target_List, std::vector<GameObject*>{&waiting});
}

TEST_F(Dispatch, OnMap2AServedPetIsDroppedWhenItReachesTheHead) {
  AI_Player& feeder = Held(ItemGetType::Water, 2);
  feeder.Water_Target_List_1 = {&Pet(2), &Pet(2), &Pet(2)};
  GameObject& served = Pet(2);
  GameObject& next = Pet(2);
  shop.handle->Add_Dog_Water(served, 2);
  shop.handle->Add_Dog_Water(next, 2);
  ASSERT_EQ(shop.handle->FoodDog_Medical_Water, (std::vector<GameObject*>{&served, &next}));
  served.GetComponent<Dog_Handle>()->Dogstats = Dog_Stap::Food;
  feeder.Water_Target_List_1.pop_back();
  shop.scene().RunFor(2.1);
  EXPECT_EQ(feeder.Water_Target_List_1.back(), &next) << "the served head was dropped, the next one given";
  EXPECT_EQ(std::count(feeder.Water_Target_List_1.begin(), feeder.Water_Target_List_1.end(), &served), 0);
  EXPECT_TRUE(shop.handle->FoodDog_Medical_Water.empty());
  EXPECT_TRUE(shop.handle->FoodDog_Water.empty()) << "map 1 untouched";

  // Asked for directly, a map 2 pet is given without looking at its step.
  feeder.Water_Target_List_1.pop_back();
  shop.handle->Add_Dog_Water(served, 2);
  EXPECT_EQ(feeder.Water_Target_List_1.back(), &served);
}

TEST_F(Dispatch, DoneWorkLeavesTheListsOfEveryAssistantThatHoldsIt) {
  AI_Player& carrier = Held(ItemGetType::Dog);
  AI_Player& feeder = Held(ItemGetType::Food);
  AI_Player& other = Held(ItemGetType::Food);
  GameObject& bedA = Bed();
  GameObject& bedB = Bed();
  Settle();
  shop.scene().RunFor(kIdlePass);
  ASSERT_EQ(carrier.DogTargetList, (std::vector<GameObject*>{&bedA, &bedB}));

  // A bed it holds but does not walk to leaves its list; one it walks to is checked by its task.
  shop.handle->Remove_Bad(bedB, 1);
  EXPECT_EQ(carrier.DogTargetList, std::vector<GameObject*>{&bedA});
  carrier.Show_Target = &bedA;
  carrier.Is_DogDeliver = true;
  shop.handle->Remove_Bad(bedA, 1);
  EXPECT_EQ(carrier.DogTargetList, std::vector<GameObject*>{&bedA}) << "still empty: still its job";
  bedA.GetComponent<DogBad_Data>()->current_state = CurrentState::Full;
  shop.handle->Remove_Bad(bedA, 1);
  EXPECT_TRUE(carrier.DogTargetList.empty());

  // A pet served: its feeder drops it when it is no longer waiting.
  GameObject& pet = Pet();
  shop.handle->Add_Dog(pet, 1);
  ASSERT_EQ(feeder.Food_Target_List, std::vector<GameObject*>{&pet});
  feeder.Is_FoodDeliver = true;
  pet.GetComponent<Dog_Handle>()->Dogstats = Dog_Stap::Food;
  shop.handle->Remove_Dog(pet, 2);
  EXPECT_EQ(feeder.Food_Target_List, std::vector<GameObject*>{&pet})
      << "another map's report changes nothing";
  shop.handle->Remove_Dog(pet, 1);
  EXPECT_TRUE(feeder.Food_Target_List.empty());

  // Served by one assistant: every other one lets go of it, the server keeps its own list.
  GameObject& shared = Pet();
  feeder.Food_Target_List = {&shared};
  other.Food_Target_List = {&shared};
  shop.handle->RemoveFood(shared, &feeder, 1);
  EXPECT_EQ(feeder.Food_Target_List, std::vector<GameObject*>{&shared});
  EXPECT_TRUE(other.Food_Target_List.empty());
}

}  // namespace
