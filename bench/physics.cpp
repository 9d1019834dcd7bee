// One physics step of a busy shop: 1,000 colliders (static stations, walls and trigger zones on a
// floor) and 200 moving ones (agents with trigger bodies, some character controllers). Target: a
// step under 0.2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {
// Times the physics world on one generated shop, split up so that costs can be told apart. The
// Shop constructor places the colliders and takes a first step; MoveEverything then shifts agents
// and controllers before a step. The benchmarks time moving and stepping together, stepping alone,
// stepping with nothing moved, and single controller moves and capsule checks without any step.
// Each builds its own Shop from the same seed, so they start from the same layout.
constexpr int kStatic = 1000;
constexpr int kMovers = 180;
constexpr int kControllers = 20;
constexpr float kArea = 800;  // the shop floor's edge, world units

struct Shop {
  // Must stay declared before world, whose initialiser uses it.
  Scene scene{7};
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  std::vector<GameObject*> movers;
  std::vector<CharacterController*> controllers;
  float phase = 0;

  Shop() {
    Random& rnd = scene.random();
    GameObject& floor = scene.CreateObject("floor");
    // Centred half a unit down with a height of 1, the floor has its top at 0. Centred at 400, it
    // spans 0 to 800, the range the random positions are drawn from.
    floor.transform().SetPosition({kArea / 2, -0.5f, kArea / 2});
    floor.AddComponent<BoxCollider>().SetSize({kArea, 1, kArea});
    // Starts at 1 because the floor counts as one of the kStatic colliders.
    for (int i = 1; i < kStatic; ++i) {
      GameObject& o = scene.CreateObject("station");
      o.transform().SetPosition({rnd.Range(0.0f, kArea), 5, rnd.Range(0.0f, kArea)});
      o.transform().SetEulerAngles({0, rnd.Range(0.0f, 90.0f), 0});
      auto& box = o.AddComponent<BoxCollider>();
      box.SetSize({rnd.Range(4.0f, 30.0f), 10, rnd.Range(4.0f, 30.0f)});
      box.SetIsTrigger(i % 2 == 0);  // half trigger zones, half solid
    }
    for (int i = 0; i < kMovers; ++i) {
      GameObject& o = scene.CreateObject("agent");
      o.transform().SetPosition({rnd.Range(0.0f, kArea), 3, rnd.Range(0.0f, kArea)});
      if (i % 2 == 0) {
        o.AddComponent<SphereCollider>().SetRadius(3);
      } else {
        auto& c = o.AddComponent<CapsuleCollider>();
        c.SetRadius(2);
        c.SetHeight(6);
      }
      // Looked up by base type to cover both shapes, so it has to follow the branch that adds one.
      o.GetComponent<Collider>()->SetIsTrigger(true);
      o.AddComponent<Rigidbody>();
      movers.push_back(&o);
    }
    for (int i = 0; i < kControllers; ++i) {
      GameObject& o = scene.CreateObject("player");
      o.transform().SetPosition({rnd.Range(0.0f, kArea), 5, rnd.Range(0.0f, kArea)});
      auto& cc = o.AddComponent<CharacterController>();
      cc.SetRadius(3);
      cc.SetHeight(10);
      controllers.push_back(&cc);
    }
    // Keeps the first step, with everything newly added, out of the measured loops.
    world.Step();
  }

  void MoveEverything() {
    phase += 0.05f;
    for (size_t i = 0; i < movers.size(); ++i) {
      // The index offsets the heading, so neighbours walk different ways. Turning 0.05 radians per
      // 1.5 unit step makes a circle of radius 1.5 / 0.05 = 30, which keeps agents near their
      // start.
      float a = phase + static_cast<float>(i);
      movers[i]->transform().Translate({std::cos(a) * 1.5f, 0, std::sin(a) * 1.5f});
    }
    // Top walking speed plus the game's downward push each tick.
    for (size_t i = 0; i < controllers.size(); ++i) {
      // 200 units a second at 60 ticks is about 3.33 a call, on a wider curve than the agents'
      // because the heading turns by just 0.015 radians.
      float a = phase * 0.3f + static_cast<float>(i);
      controllers[i]->Move({std::cos(a) * 200.0f / 60, -0.5f, std::sin(a) * 200.0f / 60});
    }
  }
};

void BM_StepAllMoving(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) {
    shop.MoveEverything();
    shop.world.Step();
  }
  // Read once after the loop, so it describes the end state and is not an average.
  state.counters["contacts"] = static_cast<double>(shop.world.contactCount());
}
BENCHMARK(BM_StepAllMoving)->Unit(benchmark::kMicrosecond);

void BM_StepOnly(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) {
    // Moving is kept off the clock here, so the gap to BM_StepAllMoving is roughly what the moving
    // costs.
    state.PauseTiming();
    shop.MoveEverything();
    state.ResumeTiming();
    shop.world.Step();
  }
  state.counters["contacts"] = static_cast<double>(shop.world.contactCount());
}
BENCHMARK(BM_StepOnly)->Unit(benchmark::kMicrosecond);

void BM_StepNothingMoves(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) shop.world.Step();
}
BENCHMARK(BM_StepNothingMoves)->Unit(benchmark::kMicrosecond);

void BM_ControllerMove(benchmark::State& state) {
  Shop shop;
  // The world is not stepped in this loop: one controller walks a curve among colliders that stay
  // put.
  CharacterController& cc = *shop.controllers[0];
  float a = 0;
  for (auto _ : state) {
    a += 0.05f;
    cc.Move({std::cos(a) * 200.0f / 60, -0.5f, std::sin(a) * 200.0f / 60});
  }
}
BENCHMARK(BM_ControllerMove)->Unit(benchmark::kMicrosecond);

void BM_CheckCapsule(benchmark::State& state) {
  Shop shop;
  Random& rnd = shop.scene.random();
  for (auto _ : state) {
    // A new point each time mixes free and occupied spots. The capsule's axis runs from height 0
    // to 1, and drawing the point is part of the timing.
    Vector3 p{rnd.Range(0.0f, kArea), 1, rnd.Range(0.0f, kArea)};
    benchmark::DoNotOptimize(shop.world.CheckCapsule(p - Vector3{0, 1, 0}, p, 0.2f, LayerMask::Layer(0)));
  }
}
BENCHMARK(BM_CheckCapsule)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
