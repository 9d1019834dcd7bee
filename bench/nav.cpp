// Navigation costs: one Navigation phase with 150 walking agents (target < 0.5 ms) and the bake
// of a 200 x 200 unit floor with 100 obstacles (target < 100 ms). Run from a Release build.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"

namespace {

/// A shop-sized floor with `obstacles` crates scattered over it, always the same ones.
void FillShop(NavWorld& world, int obstacles, Random& rng) {
  world.AddFloor({{0, 0, 0}, {200, 0, 200}});
  for (int i = 0; i < obstacles; ++i) {
    const Vector3 c{rng.Range(-90.0f, 90.0f), 5, rng.Range(-90.0f, 90.0f)};
    world.AddObstacle({c, {rng.Range(4.0f, 12.0f), 10, rng.Range(4.0f, 12.0f)}, rng.Range(0.0f, 90.0f)});
  }
}

// Some random points fall in pockets closed off by crates; their warnings are not what is measured.
Vector3 RandomPoint(Random& rng) {
  return {rng.Range(-95.0f, 95.0f), 0, rng.Range(-95.0f, 95.0f)};
}

void BM_NavBake200x200With100Obstacles(benchmark::State& state) {
  Scene scene;
  Random rng(7);
  NavWorld& world = scene.System<NavWorld>();
  FillShop(world, 100, rng);
  world.Build();
  for (auto _ : state) {
    world.Rebuild();
    benchmark::DoNotOptimize(world.polygonCount());
  }
  state.counters["polygons"] = world.polygonCount();
}
BENCHMARK(BM_NavBake200x200With100Obstacles)->Unit(benchmark::kMillisecond);

void BM_NavTick150Agents(benchmark::State& state) {
  Scene scene;
  Random rng(11);
  NavWorld& world = scene.System<NavWorld>();
  FillShop(world, 20, rng);
  world.Build();
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 150; ++i) {
    GameObject& go = scene.CreateObject("agent");
    go.transform().SetPosition(RandomPoint(rng));
    NavAgent& a = go.AddComponent<NavAgent>();
    a.speed = 45;
    a.SetDestination(RandomPoint(rng));
    agents.push_back(&a);
  }
  // Agents that arrive get a new errand at once, so the crowd stays full of walkers.
  double walking = 0;
  std::int64_t ticks = 0;
  for (auto _ : state) {
    world.Tick();
    state.PauseTiming();
    for (NavAgent* a : agents)
      if (!a->hasPath() || a->remainingDistance() <= a->stoppingDistance) a->SetDestination(RandomPoint(rng));
    walking += world.crowdAgentCount();
    ++ticks;
    state.ResumeTiming();
  }
  state.counters["inCrowd"] = ticks ? walking / static_cast<double>(ticks) : 0;
}
BENCHMARK(BM_NavTick150Agents)->Unit(benchmark::kMicrosecond);

void BM_NavSetDestination(benchmark::State& state) {
  Scene scene;
  Random rng(5);
  NavWorld& world = scene.System<NavWorld>();
  FillShop(world, 100, rng);
  world.Build();
  GameObject& go = scene.CreateObject("agent");
  NavAgent& a = go.AddComponent<NavAgent>();
  for (auto _ : state) {
    state.PauseTiming();
    a.Warp(RandomPoint(rng));
    const Vector3 to = RandomPoint(rng);
    state.ResumeTiming();
    benchmark::DoNotOptimize(a.SetDestination(to));
  }
}
BENCHMARK(BM_NavSetDestination)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Log::SetLevel(LogLevel::Error);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
