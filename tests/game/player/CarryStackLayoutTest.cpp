// The column layout the player and the assistants share, where the two carriers differ: on a re-lay
// the player's lying items lie flat in the world while an assistant's lie relative to its dish, and
// a turned dish shows which is which. Heights come out the same either way.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/objects/Object_Disable.h"
#include "game/player/CarryStackLayout.h"

namespace {
GameObject& Item(Scene& scene, Transform& root, FoodType kind, float heightScale) {
  GameObject& o = scene.CreateObject("Item", &root);
  o.transform().SetLocalScale({1, heightScale, 1});
  o.AddComponent<Object_Disable>().food_Type = kind;
  return o;
}
}  // namespace

TEST(CarryStackLayout, RelayTiltsLyingItemsInTheCarriersFrameAtTheSameHeights) {
  struct Case {
    CarryStackLayout::Tilt tilt;
    const char* name;
    bool flatInWorld;
  };
  const Case cases[] = {{CarryStackLayout::Tilt::World, "player", true},
                        {CarryStackLayout::Tilt::Local, "assistant", false}};
  const Quaternion lying = Quaternion::Euler(90, 0, 0);
  for (const Case& c : cases) {
    Scene scene{3};
    GameObject& dish = scene.CreateObject("Dish");
    dish.transform().SetEulerAngles({0, 90, 0});  // the carrier faces +x
    GameObject& milk = Item(scene, dish.transform(), FoodType::Milk, 2);
    GameObject& food = Item(scene, dish.transform(), FoodType::Food, 1.5f);
    GameObject& water = Item(scene, dish.transform(), FoodType::Water, 2);
    milk.transform().SetLocalPosition({4, 9, -1});  // left off-centre by a sway and a delivery

    CarryStackLayout::RelayItems({&milk, &food, &water}, c.tilt);

    EXPECT_FLOAT_EQ(milk.transform().LocalPosition().y, CarryStackLayout::kFirstLyingHeight) << c.name;
    EXPECT_FLOAT_EQ(milk.transform().LocalPosition().x, 0) << c.name;
    EXPECT_FLOAT_EQ(milk.transform().LocalPosition().z, 0) << c.name;
    EXPECT_FLOAT_EQ(food.transform().LocalPosition().y, CarryStackLayout::kFirstLyingHeight + 3) << c.name;
    EXPECT_FLOAT_EQ(water.transform().LocalPosition().y,
                    CarryStackLayout::kFirstLyingHeight + 3 + CarryStackLayout::kLyingSpacing)
        << c.name;
    EXPECT_LT(Quaternion::Angle(food.transform().LocalRotation(), Quaternion::Identity()), 0.1f)
        << c.name << ": upright items keep their turn";
    for (GameObject* item : {&milk, &water}) {
      const Quaternion inFrame =
          c.flatInWorld ? item->transform().Rotation() : item->transform().LocalRotation();
      const Quaternion other =
          c.flatInWorld ? item->transform().LocalRotation() : item->transform().Rotation();
      EXPECT_LT(Quaternion::Angle(inFrame, lying), 0.1f) << c.name;
      EXPECT_GT(Quaternion::Angle(other, lying), 45.0f)
          << c.name << ": the turned dish tells the frames apart";
    }
  }
}
