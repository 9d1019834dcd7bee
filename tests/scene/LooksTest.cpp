// How the shop looks from where the player sees it: the follow camera frames enough of the shop to
// recognise it, and the people, pets and stations are composed to stand on the floor at a size
// that fits their bodies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/Camera.h"
#include "engine/model/RenderWorld.h"
#include "engine/store/StoreSystem.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "tests/engine/store/TempDir.h"

namespace {

struct ShopRun {
  ShopRun() : scene(3) {
    scene.MakeCurrent();
    scene.System<StoreSystem>().Open(dir.path());
    shop = &ShopBuilder::Build(scene, ShopLayout::Load(), {});
    scene.Tick();
  }
  ~ShopRun() { scene.Quit(); }
  TempDir dir;
  Scene scene;
  Shop* shop = nullptr;
};

constexpr float kPortrait = 540.0f / 960.0f;

// Where a world point lands on screen, x and y in [-1, 1] inside the view.
Vector2 OnScreen(const CameraView& view, Vector3 p) {
  const float in[4] = {p.x, p.y, p.z, 1};
  float out[4];
  view.viewProjection.Transform4(in, out);
  return {out[0] / out[3], out[1] / out[3]};
}

}  // namespace

TEST(Looks, FollowCameraFramesTheShopAroundTheStart) {
  ShopRun run;
  const Shop& shop = *run.shop;
  const CameraView view = RenderWorld::ActiveView(run.scene, kPortrait);
  ASSERT_EQ(view.source, shop.mainCamera->GetComponent<Camera>());

  // Tilted like an idle-arcade view: well down at the floor, but not straight down.
  const Vector3 forward = view.rotation * Vector3::Forward();
  const float tilt = std::asin(-forward.y) * kRad2Deg;
  EXPECT_GT(tilt, 45.0f);
  EXPECT_LT(tilt, 60.0f);

  // From the start a player sees itself, the reception, the first counter and the first beds.
  const ShopLayout& layout = shop.layout;
  struct Sight {
    std::string what;
    Vector3 at;
  };
  std::vector<Sight> sights = {{"player", shop.player->transform().Position()},
                               {"reception", {layout.map1.reception.position.x, 0, layout.map1.reception.position.y}},
                               {"counter 1", {layout.map1.counters[0].position.x, 0, layout.map1.counters[0].position.y}},
                               {"dustbin", {layout.map1.dustbin.x, 0, layout.map1.dustbin.y}}};
  for (int i = 0; i < 3; ++i)
    sights.push_back({"bed " + std::to_string(layout.map1.beds[static_cast<size_t>(i)].id),
                      {layout.map1.beds[static_cast<size_t>(i)].position.x, 0,
                       layout.map1.beds[static_cast<size_t>(i)].position.y}});
  for (const Sight& s : sights) {
    Vector2 p = OnScreen(view, s.at);
    EXPECT_LT(std::fabs(p.x), 1.0f) << s.what << " is off the side of the screen at x " << p.x;
    EXPECT_LT(std::fabs(p.y), 1.0f) << s.what << " is off the top or bottom at y " << p.y;
  }

  // The player sits below the middle (more shop ahead than street behind), above the joystick,
  // and stays big enough to make out.
  const Vector3 feet = shop.player->transform().Position();
  const Vector2 low = OnScreen(view, feet), high = OnScreen(view, feet + Vector3{0, 24, 0});
  EXPECT_LT(low.y, 0.0f);
  EXPECT_GT(low.y, -0.5f);
  EXPECT_GT(high.y - low.y, 0.07f) << "the player is a speck";
}
