// The shop's follow camera keeps to the floor of the map the player is on: wherever the player
// walks, most of the portrait screen shows that floor, not the street, the grass or the space past
// the walls, and the player stays well inside the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/model/Camera.h"
#include "engine/model/FollowCamera.h"
#include "engine/model/RenderWorld.h"
#include "engine/store/StoreSystem.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "tests/engine/store/TempDir.h"
#include "tests/scene/ShopRun.h"

namespace {

// The share of the screen's height (along its middle column) that shows ground off the floor
// z range [lo, hi], sampled row by row.
float OffFloorShare(const CameraView& view, float lo, float hi) {
  const Quaternion rot = view.rotation;
  const float ty = std::tan(view.fieldOfView * 0.5f * 3.14159265f / 180.0f);
  int off = 0, rows = 0;
  for (float sy = -0.99f; sy < 1.0f; sy += 0.02f, ++rows) {
    const Vector3 dir = rot * Vector3{0, sy * ty, 1};
    if (dir.y >= 0) {
      ++off;
      continue;
    }
    const float z = view.position.z + dir.z * (-view.position.y / dir.y);
    if (z < lo || z > hi) ++off;
  }
  return static_cast<float>(off) / static_cast<float>(rows);
}

}  // namespace

TEST(CameraBounds, ViewKeepsToTheFloorOfTheMapThePlayerIsOn) {
  ShopRun run;
  const Shop& shop = *run.shop;
  const ShopLayout& layout = shop.layout;
  ASSERT_TRUE(layout.map2.present);
  auto* follow = shop.mainCamera->GetComponent<FollowCamera>();
  ASSERT_NE(follow, nullptr);
  const float margin = layout.hud.cameraMargin;
  const LayoutMap& m1 = layout.map1;
  const LayoutMap& m2 = layout.map2;
  // The two shops' floors end to end along z: what lies past them is street, grass or nothing.
  const float south = m1.floorCenter.y - m1.floorSize.y * 0.5f - margin;
  const float north = m2.floorCenter.y + m2.floorSize.y * 0.5f + margin;
  struct Spot {
    std::string where;
    Vector2 at;
    const LayoutMap* map;
    bool onFloor;
  };
  const std::vector<Spot> spots = {
      {"start", m1.playerStart, &m1, true},
      {"first map's street", m1.extraFloors.at(0).center, &m1, false},
      {"first map, south-west corner", {-140, -190}, &m1, true},
      {"first map, north-east corner", {140, 190}, &m1, true},
      {"second map's door", {0, 215}, &m2, true},
      {"second map, north wall", {0, 505}, &m2, true},
      {"second map's side street", m2.extraFloors.at(0).center, &m2, false},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.where);
    const Vector3 p{s.at.x, 0, s.at.y};
    shop.player->transform().SetPosition(p);
    follow->Snap();
    const CameraView view = RenderWorld::ActiveView(run.scene, kPortrait);
    ASSERT_EQ(view.source, shop.mainCamera->GetComponent<Camera>());

    // The player stays on screen, above the joystick and below the top bar.
    const Vector2 player = OnScreen(view, p);
    EXPECT_GT(player.y, -0.75f);
    EXPECT_LT(player.y, 0.45f);
    EXPECT_LT(std::fabs(player.x), 0.9f);

    // Little of the screen's height shows what lies past the floors (a little more with the player
    // out in a street).
    EXPECT_LE(OffFloorShare(view, south, north), s.onFloor ? 0.3f : 0.36f);
    // Sideways, at the depth of the middle of the screen, the view stays (all but a sliver at the
    // corners) between the walls of the player's map: it is narrower than the floor there.
    if (!s.onFloor) continue;
    const Vector3 fwd = view.rotation * Vector3::Forward();
    const Vector3 middle = view.position + fwd * (-view.position.y / fwd.y);
    const float half = s.map->floorSize.x * 0.5f + margin;
    EXPECT_LE(OnScreen(view, {s.map->floorCenter.x - half, 0, middle.z}).x, -0.92f);
    EXPECT_GE(OnScreen(view, {s.map->floorCenter.x + half, 0, middle.z}).x, 0.92f);
  }
}
