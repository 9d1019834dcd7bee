// The shop as the game builds it, on a fresh save of its own, one tick in: the fixture of the tests
// that look at what the built shop shows.
#pragma once

#include "engine/core/Scene.h"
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
