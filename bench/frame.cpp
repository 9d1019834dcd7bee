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

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/model/DrawList.h"
#include "engine/platform/Reachability.h"
#include "engine/render/GameView.h"
#include "engine/render/Window.h"
#include "engine/store/StoreSystem.h"
#include "scene/ShopBuilder.h"
#include "services/GameSetting.h"
#include "services/SDKManager.h"
#include "tests/render/Showcase.h"

namespace {
struct FrameRig {
  Window window;
  GameView view;
  Scene scene{7};
  Scene standIn{7};
  bool software = false;
  double startupMs = 0;
  double windowMs = 0, initMs = 0, buildMs = 0, firstFrameMs = 0;
};
FrameRig* g_rig = nullptr;

double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

/// The game's first map as the window shows it after start-up: a fresh save, offline.
void BuildFirstMap(Scene& scene) {
  scene.MakeCurrent();
  Reachability::SetMode(NetworkMode::Offline);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tuftwick-bench-frame";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  scene.System<StoreSystem>().Open(dir);
  scene.CreateObject("GameSetting").AddComponent<GameSetting>();
  SDKManager::Instance().sdk();
  ShopBuilder::Build(scene);
}

bool OpenRig(FrameRig& rig, std::string& error) {
  auto t0 = std::chrono::steady_clock::now();
  WindowOptions o;
  o.vsync = false;
  if (!rig.window.Open(o, error)) return false;
  auto t1 = std::chrono::steady_clock::now();
  if (!rig.view.Init(error)) return false;
  // As the window plays: no multisampling on a CPU rasteriser.
  rig.software = GameView::SoftwareRenderer();
  if (rig.software) rig.view.SetSamples(0);
  auto t2 = std::chrono::steady_clock::now();
  BuildFirstMap(rig.scene);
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
  // Past the loading screen, so the frames measured are the shop's.
  rig.scene.RunFor(4.0);
  Showcase::Build(rig.standIn);
  rig.standIn.Pause(false);
  rig.standIn.RunFor(2.0);
  return true;
}

/// Draw-list building and GL submission of one frame of `scene` (its tick and the rasteriser's
/// work are outside the timing).
void FrameCpu(benchmark::State& state, Scene& scene) {
  FrameRig& rig = *g_rig;
  for (auto _ : state) {
    scene.Tick();
    auto t0 = std::chrono::steady_clock::now();
    rig.view.Render(scene, rig.window.width(), rig.window.height());
    glFlush();
    state.SetIterationTime(Ms(std::chrono::steady_clock::now() - t0) / 1000.0);
    rig.view.Present();  // outside the timing: the rasteriser's share is measured below
    glFinish();
  }
  const DrawList& l = rig.view.lastDrawList();
  state.counters["parts"] = static_cast<double>(l.meshes.size() + l.seeThrough.size());
  state.counters["draw_calls"] = rig.view.lastDrawCalls();
}
void BM_FirstMapFrameCpu(benchmark::State& state) {
  FrameCpu(state, g_rig->scene);
}
void BM_StandInShopFrameCpu(benchmark::State& state) {
  FrameCpu(state, g_rig->standIn);
}
BENCHMARK(BM_FirstMapFrameCpu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StandInShopFrameCpu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_FirstMapFrameWithRaster(benchmark::State& state) {
  FrameRig& rig = *g_rig;
  for (auto _ : state) {
    rig.scene.Tick();
    rig.view.Render(rig.scene, rig.window.width(), rig.window.height());
    rig.view.Present();
    glFinish();
  }
}
BENCHMARK(BM_FirstMapFrameWithRaster)->Unit(benchmark::kMillisecond);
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
      "start-up to first frame: %.1f ms (window %.1f, renderer and font %.1f, first map built %.1f, first "
      "frame "
      "%.1f)\n",
      rig.startupMs, rig.windowMs, rig.initMs, rig.buildMs, rig.firstFrameMs);
  std::printf("renderer: %s\n", rig.software ? "software (no multisampling)" : "hardware (4x multisampling)");
  std::printf("peak RSS: %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
  return 0;
#else
  (void)argc;
  (void)argv;
  std::puts("bench_frame: built without the window front end (-DTUFTWICK_WINDOW=ON); skipped");
  return 0;
#endif
}
