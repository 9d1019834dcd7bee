// An assistant's hands: how its two stacks lay items and pets out, what it refuses to take, and
// what it does standing in a bed's trigger for its own job and for somebody else's.
#include <gtest/gtest.h>

#include "tests/engine/store/TempDir.h"
#include "tests/game/assistants/AssistantFixture.h"

using namespace assistants_test;

namespace {

struct Hands : ::testing::Test {
  TempDir dir;
  AssistantRun shop{dir.path()};
  void SetUp() override { shop.Start(false); }

  /// A loose supply item of need `need` (0 food, 1 water, 2 milk), `height` tall.
  GameObject& Item(int need, float height = 2) {
    GameObject& item = shop.scene().CreateObject("Item");
    item.transform().SetLocalScale({2, height, 2});
    auto& d = item.AddComponent<Object_Disable>();
    d.Food_Id = need;
    d.food_Type = need == NeedCode::Food    ? FoodType::Food
                  : need == NeedCode::Water ? FoodType::Water
                                            : FoodType::Milk;
    d.IS_DogFood = true;
    return item;
  }
  /// A shown assistant that has worked here before (no walk-in) standing at `post`.
  AI_Player& Standing(ItemGetType kind, Vector3 post, int id) {
    AI_Player& ai = shop.Assistant(kind, id, post, 2);
    PlayerPrefs::SetInt("Ai_Player" + std::to_string(id), 123);
    ai.gameObject().SetActive(true);
    ai.Capacity = 3;
    shop.scene().RunFor(1);
    return ai;
  }
  static float Height(GameObject* o) { return o->transform().LocalPosition().y; }
};

TEST_F(Hands, ItemsStackByKindAndCloseUpWhenOneIsGiven) {
  AI_Player& ai = Standing(ItemGetType::Food, kFeederPost, 41);
  GameObject& food = Item(NeedCode::Food, 3);
  GameObject& milk = Item(NeedCode::Milk);
  GameObject& water = Item(NeedCode::Water);

  // A lying item on an empty stack turns at once and rises to its own height; food stands.
  // Counters hand items 0.2 s apart; each lands on the one below once that one has landed.
  ai.Take_Item(milk);
  EXPECT_NEAR(milk.transform().LocalEulerAngles().x, 90, 0.01);
  shop.scene().RunFor(0.2);
  ai.Take_Item(food);
  shop.scene().RunFor(0.2);
  ai.Take_Item(water);
  shop.scene().RunFor(0.2);
  EXPECT_EQ(ai.ItemList, (std::vector<GameObject*>{&milk, &food, &water}));
  EXPECT_EQ(ai.Capacity, 0);
  EXPECT_NEAR(Height(&milk), 2, 0.01) << "its own height scale";
  EXPECT_NEAR(Height(&food), 2 + 2 * 3, 0.01);
  EXPECT_NEAR(Height(&water), 8 + 2.5f, 0.01);
  EXPECT_TRUE(milk.GetComponent<Object_Disable>()->Is_playerItem);
  EXPECT_EQ(milk.transform().Parent(), ai.Dish);

  // No free slot: a fourth item stays where it is.
  GameObject& extra = Item(NeedCode::Food);
  ai.Take_Item(extra);
  EXPECT_EQ(ai.ItemList.size(), 3u);
  EXPECT_EQ(extra.transform().Parent(), nullptr);

  // Giving the middle one: the others close up, the lying one at the bottom now at 3.5.
  EXPECT_EQ(ai.Serch_FoodItem(NeedCode::Food), &food);
  EXPECT_FALSE(ai.Check_Item_List(7));
  GameObject& spot = shop.scene().CreateObject("FoodPoint");
  ai.GiveFoodToDog(NeedCode::Food, &spot.transform());
  shop.scene().RunFor(0.35);
  EXPECT_EQ(ai.ItemList, (std::vector<GameObject*>{&milk, &water}));
  EXPECT_EQ(ai.Capacity, 1);
  EXPECT_NEAR(Height(&milk), AI_Player::kFirstLyingHeight, 0.01);
  EXPECT_NEAR(Height(&water), AI_Player::kFirstLyingHeight + AI_Player::kLyingSpacing, 0.01);
  EXPECT_EQ(food.transform().Parent(), nullptr);

  // Nothing of that kind carried: nothing happens.
  ai.GiveFoodToDog(NeedCode::Food, &spot.transform());
  shop.scene().RunFor(0.35);
  EXPECT_EQ(ai.ItemList.size(), 2u);
}

TEST_F(Hands, OnlyAPetCarrierTakesPetsAndOnlyAsManyAsItHasSlots) {
  AI_Player& carrier = Standing(ItemGetType::Dog, kCarrierPost, 42);
  AI_Player& feeder = Standing(ItemGetType::Milk, kFeederPost, 43);
  std::vector<Dog_Handle*> pets = {&shop.PetAtReception(0), &shop.PetAtReception(1), &shop.PetAtReception(2)};
  feeder.Take_Dog(pets[0]->gameObject());
  EXPECT_TRUE(feeder.Dog_List.empty()) << "a feeder never takes pets";
  EXPECT_NE(pets[0]->transform().Parent(), feeder.Temp_Dish);

  // The reception hands pets over 0.5 s apart.
  for (Dog_Handle* pet : pets) {
    carrier.Take_Dog(pet->gameObject());
    shop.scene().RunFor(0.5);
  }
  ASSERT_EQ(carrier.Dog_List.size(), 2u) << "two slots";
  EXPECT_EQ(carrier.DogCapacity, 0);
  const float scale = pets[1]->transform().LocalScale().y;
  EXPECT_NEAR(Height(&pets[0]->gameObject()), 0, 0.01);
  EXPECT_NEAR(Height(&pets[1]->gameObject()), 2 * scale, 0.01);
  EXPECT_NE(pets[2]->transform().Parent(), carrier.Temp_Dish);
}

TEST_F(Hands, ACounterHandsItemsOnlyToAFeederOfItsKind) {
  shop.Stock(4);
  AI_Player& carrier = Standing(ItemGetType::Dog, kCounterApproach, 44);
  AI_Player& milk = Standing(ItemGetType::Milk, kCounterApproach + Vector3{8, 0, 0}, 45);
  shop.scene().RunFor(2);
  EXPECT_TRUE(carrier.ItemList.empty());
  EXPECT_TRUE(milk.ItemList.empty());
  EXPECT_EQ(shop.food.Ready(), 4);

  AI_Player& food = Standing(ItemGetType::Food, kCounterApproach + Vector3{-8, 0, 0}, 46);
  shop.scene().RunFor(1);
  EXPECT_EQ(food.ItemList.size(), 3u) << "until it is full";
  EXPECT_EQ(shop.food.Ready(), 1);
}

TEST_F(Hands, AtABedItServesOnlyItsOwnJobEvenWithoutLeavingTheTrigger) {
  DogBad_Data& bed = shop.run.AddBed(1, 3, kBed1, 0);
  DogBad_Data& other = shop.run.AddBed(1, 4, kBed1 + Vector3{0, 0, 60}, 0);
  shop.scene().RunFor(0.3);
  // The carrier's post is inside the bed's trigger: it stands there all along.
  AI_Player& carrier = Standing(ItemGetType::Dog, kBed1 + Vector3{8, 0, 0}, 47);
  Dog_Handle& pet = shop.PetAtReception(0);
  carrier.Take_Dog(pet.gameObject());
  shop.scene().RunFor(0.5);
  carrier.Show_Target = &other.gameObject();
  shop.scene().RunFor(0.5);
  EXPECT_EQ(bed.current_state, CurrentState::Empty) << "another bed's job: nothing here";
  EXPECT_EQ(carrier.Dog_List.size(), 1u);

  carrier.Show_Target = &bed.gameObject();
  shop.scene().Tick();
  shop.scene().Tick();
  EXPECT_EQ(bed.current_state, CurrentState::Full) << "its target now: laid without leaving and coming back";
  EXPECT_EQ(bed.My_Dog, &pet.gameObject());
  EXPECT_TRUE(carrier.Dog_List.empty());
  shop.scene().RunFor(0.35);
  EXPECT_NEAR(pet.transform().Position().x, kBed1.x, 0.01);
  EXPECT_NEAR(pet.transform().Position().y, AI_Player::kLayHeight, 0.01);
  EXPECT_NEAR(pet.transform().EulerAngles().y, 180, 0.5);
  EXPECT_EQ(carrier.DogCapacity, 2);
  ASSERT_TRUE(shop.RunUntil([&] { return bed.current_state == CurrentState::Food; }, 1.2)) << "the pet asks";

  // A feeder carrying the right item passes a bed whose pet is not its job: it gives nothing.
  AI_Player& feeder = Standing(ItemGetType::Food, kBed1 + Vector3{-8, 0, 0}, 48);
  feeder.Take_Item(Item(NeedCode::Food));
  Dog_Handle& stranger = shop.PetAtReception(1);
  feeder.Show_Target = &stranger.gameObject();
  shop.scene().RunFor(0.5);
  EXPECT_EQ(feeder.ItemList.size(), 1u);
  EXPECT_EQ(bed.current_state, CurrentState::Food);
  feeder.Show_Target = &pet.gameObject();
  shop.scene().Tick();
  shop.scene().Tick();
  EXPECT_EQ(bed.current_state, CurrentState::AfterFood);
  EXPECT_EQ(pet.Dogstats, Dog_Stap::Food);
  shop.scene().RunFor(0.35);
  EXPECT_TRUE(feeder.ItemList.empty());
  EXPECT_EQ(feeder.Show_Target, nullptr);
}

}  // namespace
