// The shop as the game builds it, on a fresh save of its own, one tick in, and where its points land
// on screen: the fixture of the tests that look at what the built shop shows.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/model/DrawList.h"
#include "engine/store/StoreSystem.h"
#include "scene/Shop.h"
#include "scene/ShopBuilder.h"
#include "scene/ShopLayout.h"
#include "tests/engine/store/TempDir.h"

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

/// The game's portrait window, width over height.
inline constexpr float kPortrait = 540.0f / 960.0f;

/// Where a world point lands on screen, x and y in [-1, 1] inside the view.
inline Vector2 OnScreen(const CameraView& view, Vector3 p) {
  const float in[4] = {p.x, p.y, p.z, 1};
  float out[4];
  view.viewProjection.Transform4(in, out);
  return {out[0] / out[3], out[1] / out[3]};
}
