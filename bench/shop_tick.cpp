// What one tick of the real shop costs, headless as the bot plays it: the late-game shop (both
// maps, every bed, table and tub bought, the assistants hired) against a fresh, empty shop; the
// same late shop with pools four times the size, all idle; and walkers on their own (pets and
// owners as the crowd and the physics see them) at 1x and 4x. The late-game save is played here
// first, from a fresh game by the bot (two simulated hours, some seconds of wall time), never read
// from a checked-in file. Figures are CPU time of the ticking thread; the ratios come last: they
// are what to compare across runs of a shared, noisy machine. The walker figure ticks both crowds
// by turns, a few seconds each, so each pair of stretches sees the same load; the ratio is the
// median of the pairs, with the middle half and the extremes beside it.
//
//   bench_shop_tick [--late-minutes N] [--walker-minutes N] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "scene/ShopLayout.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kSeed = 3;
// Ticks a shop runs before it is measured (customers come in, the bot gets going).
constexpr int kWarmTicks = 10 * kTicksPerSecond;
// Ticks one measurement covers: a simulated minute, so each variant sees the same stretch of game.
constexpr int kMeasuredTicks = 60 * kTicksPerSecond;

// Ticks one turn of a crowd lasts in the paired walker measurement.
constexpr int kWalkerTurnTicks = 5 * kTicksPerSecond;

int g_lateMinutes = 120;
int g_walkerMinutes = 4;
fs::path g_root;
fs::path g_lateSave;
std::map<std::string, std::vector<double>> g_seconds;  // CPU seconds per tick, one per repetition
std::vector<double> g_walkerRatios;                    // 160 / 40 walkers, one per pair of turns

fs::path FreshDir(const std::string& name) {
  fs::path dir = g_root / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Plays a fresh game with the bot and keeps its save: the late-game shop every late benchmark opens.
void PlayLateGame() {
  g_lateSave = FreshDir("late");
  Options options;
  options.seed = kSeed;
  options.saveDir = g_lateSave.string();
  GameApp app(options);
  std::string error;
  if (!app.Init(error)) {
    std::fprintf(stderr, "bench_shop_tick: %s\n", error.c_str());
    std::exit(1);
  }
  app.scene().SetCosmetics(false);
  app.Begin();
  const auto t0 = std::chrono::steady_clock::now();
  Autoplay bot(app);
  bot.Run(static_cast<std::int64_t>(g_lateMinutes) * 60 * kTicksPerSecond);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("late-game save: %d bot minutes from a fresh game in %.1f s (%.0fx real time)\n%s\n",
              g_lateMinutes, wall, g_lateMinutes * 60.0 / wall, bot.Summary().c_str());
  app.Quit();
}

struct Shop {
  std::unique_ptr<GameApp> app;
  std::unique_ptr<Autoplay> bot;

  // `save` empty: a fresh game. The bot plays only when asked.
  Shop(const fs::path& save, bool withBot, int poolScale) {
    const fs::path dir = FreshDir("run");
    if (!save.empty())
      fs::copy(save, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Options options;
    options.seed = kSeed;
    options.saveDir = dir.string();
    app = std::make_unique<GameApp>(options);
    app->adjustLayout = [poolScale](ShopLayout& layout) {
      layout.economy.notePool *= poolScale;
      layout.economy.pilePool *= poolScale;
    };
    std::string error;
    if (!app->Init(error)) {
      std::fprintf(stderr, "bench_shop_tick: %s\n", error.c_str());
      std::exit(1);
    }
    app->scene().SetCosmetics(false);
    app->Begin();
    if (withBot) bot = std::make_unique<Autoplay>(*app);
    for (int i = 0; i < kWarmTicks; ++i) Step();
  }
  ~Shop() { app->Quit(); }
  void Step() {
    if (bot) bot->BeforeTick();
    app->Tick();
  }
};

// This thread's CPU seconds: on a machine shared by several builds, wall time mostly measures them.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(std::lround(q * static_cast<double>(v.size() - 1)))];
}

void Measure(benchmark::State& state, const std::string& name, const std::function<void()>& tick) {
  double total = 0;
  std::int64_t ticks = 0;
  for (auto _ : state) {
    const double t0 = CpuSeconds();
    for (int i = 0; i < kMeasuredTicks; ++i) tick();
    total += CpuSeconds() - t0;
    ticks += kMeasuredTicks;
  }
  const double perTick = total / static_cast<double>(ticks);
  g_seconds[name].push_back(perTick);
  state.counters["us_per_tick"] = perTick * 1e6;
  state.counters["x_real_time"] = kTickSeconds / perTick;
}

void BM_EmptyShopTick(benchmark::State& state) {
  Shop shop({}, false, 1);
  Measure(state, "empty", [&] { shop.Step(); });
}

void BM_LateGameTickWithBot(benchmark::State& state) {
  Shop shop(g_lateSave, true, 1);
  Measure(state, "late", [&] { shop.Step(); });
}

void BM_LateGameTickWithBotPools4x(benchmark::State& state) {
  Shop shop(g_lateSave, true, 4);
  Measure(state, "late_pools4x", [&] { shop.Step(); });
}

// Pets and owners as the engine sees them: a walking agent with a trigger body, errands picked
// from the scene's random source, and trigger zones (beds, counters) on the floor.
struct Walker : Component {
  NavAgent* agent = nullptr;
  void Start() override { agent = gameObject().GetComponent<NavAgent>(); }
  void Update() override {
    if (agent && agent->remainingDistance() <= 1.0f) {
      Random& r = scene().random();
      agent->SetDestination({r.Range(-140.0f, 140.0f), 0, r.Range(-140.0f, 140.0f)});
    }
  }
};

struct Crowd {
  Scene scene{kSeed};
  explicit Crowd(int walkers) {
    NavWorld& nav = scene.System<NavWorld>();
    scene.System<PhysicsWorld>();
    nav.AddFloor({{0, 0, 0}, {300, 0, 300}});
    Random& r = scene.random();
    for (int i = 0; i < 36; ++i) {
      const Vector3 at{r.Range(-130.0f, 130.0f), 0, r.Range(-130.0f, 130.0f)};
      nav.AddObstacle({at, {8, 10, 12}, 0});
      GameObject& zone = scene.CreateObject("zone");
      zone.transform().SetPosition(at + Vector3{12, 0, 0});
      auto& box = zone.AddComponent<BoxCollider>();
      box.SetIsTrigger(true);
      box.SetSize({14, 10, 14});
    }
    nav.Build();
    for (int i = 0; i < walkers; ++i) {
      GameObject& go = scene.CreateObject("walker");
      go.transform().SetPosition({r.Range(-140.0f, 140.0f), 0, r.Range(-140.0f, 140.0f)});
      go.AddComponent<Rigidbody>();
      go.AddComponent<CapsuleCollider>().SetIsTrigger(true);
      go.AddComponent<NavAgent>().speed = 35;
      go.AddComponent<Walker>();
    }
    scene.RunTicks(kWarmTicks);
  }
};

// Both crowds in one run, ticked by turns: a turn of 40, then a turn of 160, and so on.
void BM_Walkers40vs160(benchmark::State& state) {
  Crowd few(40), many(160);
  const int pairs = std::max(1, g_walkerMinutes * 60 * kTicksPerSecond / kWalkerTurnTicks);
  double fewTotal = 0, manyTotal = 0;
  auto turn = [](Crowd& crowd) {
    const double t0 = CpuSeconds();
    crowd.scene.RunTicks(kWalkerTurnTicks);
    return CpuSeconds() - t0;
  };
  for (auto _ : state) {
    for (int p = 0; p < pairs; ++p) {
      const double a = turn(few);
      const double b = turn(many);
      fewTotal += a;
      manyTotal += b;
      g_walkerRatios.push_back(b / a);
    }
  }
  const double ticks = static_cast<double>(state.iterations()) * pairs * kWalkerTurnTicks;
  g_seconds["walkers_40"].push_back(fewTotal / ticks);
  g_seconds["walkers_160"].push_back(manyTotal / ticks);
  state.counters["us_per_tick_40"] = fewTotal / ticks * 1e6;
  state.counters["us_per_tick_160"] = manyTotal / ticks * 1e6;
  state.counters["ratio_median"] = Median(g_walkerRatios);
}

void Ratio(const char* what, const std::string& a, const std::string& b, const char* goal) {
  if (!g_seconds.count(a) || !g_seconds.count(b)) return;
  std::printf("  %-44s %6.2f   (%s)\n", what, Median(g_seconds[a]) / Median(g_seconds[b]), goal);
}

void Figures() {
  std::printf("\nper tick, median of the repetitions (lowest - highest):\n");
  for (const auto& [name, v] : g_seconds)
    std::printf("  %-16s %8.2f us  (%.2f - %.2f)  %7.0fx real time\n", name.c_str(), Median(v) * 1e6,
                *std::min_element(v.begin(), v.end()) * 1e6, *std::max_element(v.begin(), v.end()) * 1e6,
                kTickSeconds / Median(v));
}

}  // namespace

BENCHMARK(BM_EmptyShopTick)->Unit(benchmark::kMicrosecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_LateGameTickWithBot)->Unit(benchmark::kMicrosecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_LateGameTickWithBotPools4x)->Unit(benchmark::kMicrosecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_Walkers40vs160)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::string(argv[i]) == "--late-minutes" && i + 1 < argc) {
      g_lateMinutes = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    if (std::string(argv[i]) == "--walker-minutes" && i + 1 < argc) {
      g_walkerMinutes = std::max(1, std::atoi(argv[++i]));
      continue;
    }
    rest.push_back(argv[i]);
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  Log::SetLevel(LogLevel::Error);
  g_root = fs::temp_directory_path() / ("tuftwick_shop_tick_" + std::to_string(getpid()));
  PlayLateGame();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Figures();
  std::printf("\nratios (per tick, medians):\n");
  Ratio("late game with bot / empty shop", "late", "empty", "the floor: as near 1 as it gets");
  Ratio("late game, pools 4x / pools 1x", "late_pools4x", "late", "goal < 1.05");
  if (!g_walkerRatios.empty())
    std::printf("  %-44s %6.2f   (goal <= 4; middle half %.2f - %.2f, all %.2f - %.2f, %zu pairs)\n",
                "160 walkers / 40 walkers", Median(g_walkerRatios), Quantile(g_walkerRatios, 0.25),
                Quantile(g_walkerRatios, 0.75), Quantile(g_walkerRatios, 0), Quantile(g_walkerRatios, 1),
                g_walkerRatios.size());
  fs::remove_all(g_root);
  return 0;
}
