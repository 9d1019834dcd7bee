// What one frame costs in the window: building the draw list from the scene and handing it to
// GL (CPU side), the same with the rasteriser finished (Mesa's software renderer under Xvfb
// does the drawing on the CPU too), start-up to the first shown frame, and peak memory.
// Run under a display: `xvfb-run -a build/release/bench/bench_frame`. Without one it skips.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#if TUFTWICK_HAS_WINDOW
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/DrawList.h"
#include "engine/render/GameView.h"
#include "engine/render/Showcase.h"
#include "engine/render/Window.h"

namespace {
struct FrameRig {
  Window window;
  GameView view;
  Scene scene{7};
  double startupMs = 0;
  double windowMs = 0, initMs = 0, buildMs = 0, firstFrameMs = 0;
};
FrameRig* g_rig = nullptr;

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The shop of the first map once the scene builder exists; until then the stand-in shop.
bool OpenRig(FrameRig& rig, std::string& error) {
  auto t0 = std::chrono::steady_clock::now();
  WindowOptions o;
  o.vsync = false;
  if (!rig.window.Open(o, error)) return false;
  auto t1 = std::chrono::steady_clock::now();
  if (!rig.view.Init(error)) return false;
  auto t2 = std::chrono::steady_clock::now();
  Showcase::Build(rig.scene);
  rig.scene.Pause(false);
  rig.scene.Tick();
  auto t3 = std::chrono::steady_clock::now();
  rig.view.Render(rig.scene, rig.window.width(), rig.window.height());
  rig.view.Present();
  glFinish();
  rig.window.Swap();
  auto t4 = std::chrono::steady_clock::now();
  rig.startupMs = Ms(t4 - t0);
  rig.windowMs = Ms(t1 - t0);
  rig.initMs = Ms(t2 - t1);
  rig.buildMs = Ms(t3 - t2);
  rig.firstFrameMs = Ms(t4 - t3);
  // Let the walker, bursts and trails get going so the frames measured are typical ones.
  for (int i = 0; i < 120; ++i) rig.scene.Tick();
  return true;
}

void BM_FrameCpu(benchmark::State& state) {
  FrameRig& rig = *g_rig;
  for (auto _ : state) {
    rig.scene.Tick();
    auto t0 = std::chrono::steady_clock::now();
    rig.view.Render(rig.scene, rig.window.width(), rig.window.height());
    glFlush();
    state.SetIterationTime(Ms(std::chrono::steady_clock::now() - t0) / 1000.0);
    rig.view.Present();  // outside the timing: the rasteriser's share is measured below
    glFinish();
  }
  const DrawList& l = rig.view.lastDrawList();
  state.counters["parts"] = static_cast<double>(l.meshes.size() + l.seeThrough.size());
  state.counters["draw_calls"] = rig.view.lastDrawCalls();
}
BENCHMARK(BM_FrameCpu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FrameWithRaster(benchmark::State& state) {
  FrameRig& rig = *g_rig;
  for (auto _ : state) {
    rig.scene.Tick();
    rig.view.Render(rig.scene, rig.window.width(), rig.window.height());
    rig.view.Present();
    glFinish();
  }
}
BENCHMARK(BM_FrameWithRaster)->Unit(benchmark::kMillisecond);
}  // namespace
#endif

int main(int argc, char** argv) {
#if TUFTWICK_HAS_WINDOW
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::puts("bench_frame: no display; skipped (run it under xvfb-run -a)");
    return 0;
  }
  Log::SetLevel(LogLevel::Warning);
  static FrameRig rig;
  std::string error;
  if (!OpenRig(rig, error)) {
    std::printf("bench_frame: cannot open a window (%s); skipped\n", error.c_str());
    return 0;
  }
  g_rig = &rig;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  std::printf(
      "start-up to first frame: %.1f ms (window %.1f, renderer and font %.1f, scene %.1f, first frame "
      "%.1f)\n",
      rig.startupMs, rig.windowMs, rig.initMs, rig.buildMs, rig.firstFrameMs);
  std::printf("peak RSS: %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
  return 0;
#else
  (void)argc;
  (void)argv;
  std::puts("bench_frame: built without the window front end (-DTUFTWICK_WINDOW=ON); skipped");
  return 0;
#endif
}
