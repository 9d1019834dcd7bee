// One tick of the scene's tweens and routines at a crowded shop's scale: 10,000 running tweens
// and 10,000 routines. Target: under 1 ms per tick on one core, and no heap allocation per tick
// once running ("allocs_per_tick", counted through a replaced global operator new).
// GCC cannot see that the replaced operator new below returns malloc'ed memory.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {
std::atomic<long long> g_allocs{0};
}  // namespace

void* operator new(std::size_t size) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

constexpr int kCount = 10000;

struct Host : Component {};

// The game's mix: bobbing arrows, pulsing signs, rocking badges, notes flying along paths.
void StartTweens(Scene& scene, int count) {
  scene.System<TweenManager>().Reserve(static_cast<std::size_t>(count));
  const Vector3 path[] = {{0, 5, 0}, {3, 8, 2}, {6, 2, 4}};
  for (int i = 0; i < count; ++i) {
    Transform& t = scene.CreateObject("t").transform();
    t.SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
    switch (i % 4) {
      case 0:
        Tween::LocalMoveY(t, 0.2f, 0.5f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1:
        Tween::Scale(t, 1.05f, 0.3f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 2:
        Tween::LocalRotate(t, {0, 0, 10}, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
        break;
      case 3:
        Tween::Path(t, path, 1.0f, 0.5f).SetEase(Ease::InSine).SetLoops(-1, LoopType::Yoyo);
        break;
    }
  }
}

Routine Waiting() {
  for (;;) co_await Wait(3600.0f);
}

Routine EveryFrame(int* counter) {
  for (;;) {
    co_await NextFrame();
    ++*counter;
  }
}

void ReportAllocs(benchmark::State& state, long long before) {
  state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(g_allocs.load() - before) /
                                                         static_cast<double>(state.iterations()));
}

void BM_Tweens(benchmark::State& state) {
  Scene scene;
  StartTweens(scene, kCount);
  TweenManager& tweens = scene.System<TweenManager>();
  for (int i = 0; i < 120; ++i) tweens.Tick();  // every tween started and cycling
  const long long before = g_allocs.load();
  for (auto _ : state) tweens.Tick();
  ReportAllocs(state, before);
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_Tweens)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutines(benchmark::State& state) {
  Scene scene;
  Host& host = scene.CreateObject("host").AddComponent<Host>();
  for (int i = 0; i < kCount; ++i) host.StartRoutine(Waiting());
  scene.RunTicks(2);
  const long long before = g_allocs.load();
  for (auto _ : state) scene.routines().Step();
  ReportAllocs(state, before);
  state.counters["routines"] = static_cast<double>(scene.routines().RunningCount());
}
BENCHMARK(BM_WaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_ResumingRoutines(benchmark::State& state) {
  Scene scene;
  Host& host = scene.CreateObject("host").AddComponent<Host>();
  int resumes = 0;
  for (int i = 0; i < kCount; ++i) host.StartRoutine(EveryFrame(&resumes));
  scene.RunTicks(2);
  const long long before = g_allocs.load();
  for (auto _ : state) scene.Tick();
  ReportAllocs(state, before);
  benchmark::DoNotOptimize(resumes);
}
BENCHMARK(BM_ResumingRoutines)->Unit(benchmark::kMicrosecond);

// The whole tick with both populations: 10,000 tweens and 10,000 waiting routines.
void BM_SceneTick(benchmark::State& state) {
  Scene scene;
  StartTweens(scene, kCount);
  Host& host = scene.CreateObject("host").AddComponent<Host>();
  for (int i = 0; i < kCount; ++i) host.StartRoutine(Waiting());
  scene.RunTicks(120);
  const long long before = g_allocs.load();
  for (auto _ : state) scene.Tick();
  ReportAllocs(state, before);
}
BENCHMARK(BM_SceneTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
