// tuftwick: the game in a window, the same simulation headless, or a scenario script.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AssetLocation.h"
#include "app/Autoplay.h"
#include "app/BalanceRunner.h"
#include "app/BalanceSeries.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/ReplayTape.h"
#include "app/Scenario.h"
#include "app/Version.h"
#include "app/WindowFrontEnd.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"
#include "engine/store/SaveDir.h"
#include "engine/ui/Strings.h"
#include "game/core/AssetDir.h"
#include "game/core/ShopData.h"
#include "game/core/ShopDataOverrides.h"
#include "scene/ShopLayout.h"

#if TUFTWICK_HAS_WINDOW
#include "engine/render/Window.h"
#endif

namespace {
/// `--record FILE`: a recorder for the game about to start, or none.
std::unique_ptr<ReplayRecorder> MakeRecorder(const Options& opt) {
  if (!opt.recordFile) return nullptr;
  std::string error;
  const std::filesystem::path dir = ResolveSaveDir(opt.saveDir, error);
  const bool fresh = dir.empty() || !std::filesystem::exists(dir / "prefs.sqlite3");
  auto recorder = std::make_unique<ReplayRecorder>(opt, fresh);
  recorder->Prepare();
  return recorder;
}

int SaveRecording(ReplayRecorder* recorder, GameApp& app, const Options& opt) {
  if (!recorder) return 0;
  recorder->Finish(app);
  std::string error;
  if (!recorder->Save(*opt.recordFile, error)) {
    std::fprintf(stderr, "tuftwick: --record: %s\n", error.c_str());
    return 1;
  }
  std::printf("recorded %zu ticks to %s\n", recorder->tape().hashes.size(), opt.recordFile->c_str());
  return 0;
}

int RunHeadless(const Options& opt) {
  std::int64_t ticks = opt.frames.value_or(0);
  if (opt.minutes) ticks = static_cast<std::int64_t>(*opt.minutes * 60.0 * kTicksPerSecond + 0.5);
  if (!opt.frames && !opt.minutes) ticks = 60 * kTicksPerSecond;
  std::unique_ptr<ReplayRecorder> recorder = MakeRecorder(opt);
  GameApp app(opt);
  if (recorder) recorder->Attach(app);
  std::string error;
  if (!app.Init(error)) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    return 1;
  }
  // Nobody sees a headless run: spinning notes, particles and trails stay still.
  app.scene().SetCosmetics(false);
  auto t0 = std::chrono::steady_clock::now();
  app.Begin();
  if (opt.autoplay) {
    // Flushed a line at a time: a balance run's progress bar reads it from the file.
    Autoplay bot(app, [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    });
    std::unique_ptr<BalanceProbe> probe;
    if (opt.seriesFile) {
      probe = std::make_unique<BalanceProbe>(app, bot);
      bot.afterTick = [&] { probe->AfterTick(); };
    }
    bot.Run(ticks);
    if (probe) {
      std::ofstream out(*opt.seriesFile, std::ios::binary);
      out << probe->series().ToText();
      if (!out.flush()) {
        std::fprintf(stderr, "tuftwick: cannot write %s\n", opt.seriesFile->c_str());
        app.Quit();
        return 1;
      }
    }
  } else {
    for (std::int64_t i = 0; i < ticks; ++i) app.Tick();
  }
  const int saved = SaveRecording(recorder.get(), app, opt);
  app.Quit();
  if (saved) return saved;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("headless: %lld ticks, %.2f simulated s, %.3f wall s\n", static_cast<long long>(ticks),
              static_cast<double>(ticks) / kTicksPerSecond, wall);
  return 0;
}

#if TUFTWICK_HAS_WINDOW
/// `--replay FILE` in a window: the tape's inputs drive the game on screen, and the window closes
/// at the tape's end. A tape with restarts plays headless (the window holds one game).
int ReplayInWindow(const Options& opt) {
  ReplayTape tape;
  std::string error;
  if (!LoadTape(*opt.replayFile, tape, error)) {
    std::fprintf(stderr, "tuftwick: --replay %s: %s\n", opt.replayFile->c_str(), error.c_str());
    return 2;
  }
  ReplayPlayer player(tape);
  if (player.HasRestarts()) {
    std::fprintf(stderr, "tuftwick: the tape restarts the game; replaying it headless\n");
    return RunReplay(opt);
  }
  Options run = tape.StartOptions();
  run.mode = Options::Mode::Window;
  run.saveDir = opt.saveDir ? *opt.saveDir : ScratchSaveDir();
  player.Prepare();
  GameApp app(run);
  app.tape = &player;
  WindowFrontEnd front(app);
  if (!app.Init(error) || !front.Open(error)) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    return 1;
  }
  player.onEnd = [&] { front.RequestQuit(); };
  front.Run();
  if (!opt.saveDir) {
    std::error_code ec;
    std::filesystem::remove_all(*run.saveDir, ec);
  }
  return ReportReplay(player.result());
}
#endif

#if TUFTWICK_HAS_WINDOW
// The window's early bake runs beside the opening of the window and the driver's start: on every
// core it slowed both, and each thread's scratch heightfields added to the peak memory.
constexpr int kWindowBakeThreads = 4;
#endif

int RunWindow(const Options& opt) {
#if TUFTWICK_HAS_WINDOW
  if (opt.replayFile) return ReplayInWindow(opt);
  std::unique_ptr<ReplayRecorder> recorder = opt.screenshot ? nullptr : MakeRecorder(opt);
  // A software GL driver draws on one thread per core, and glibc gives each thread that allocates
  // a malloc arena of its own: a dozen arenas holding under a megabyte each, for a game whose heap
  // is a few megabytes. Two arenas serve the game's two threads and the driver's alike.
  mallopt(M_ARENA_MAX, 2);
  GameApp app(opt);
  if (recorder) recorder->Attach(app);
  WindowFrontEnd front(app);
  // Start-up overlaps: the shop (save, scene data, objects) builds on a thread of its own while
  // this one opens the window and readies shaders and font; neither touches what the other does
  // until the join. The navigation mesh bakes there too, once the shop stands: baked in the first
  // tick, its scratch heightfields (several megabytes, one set per core) came on top of the
  // driver's first shader code and set the window's peak memory. Baked here, while the driver has
  // loaded little, and handed back to the system at once, they never meet.
  std::string error, buildError;
  bool built = false;
  Window::StartVideoEarly();
  std::thread builder([&] {
    WindowFrontEnd::Prefetch();
    built = app.Init(buildError);
    if (!built) return;
    if (NavWorld* nav = app.scene().FindSystem<NavWorld>()) nav->Build(kWindowBakeThreads);
    malloc_trim(0);
  });
  const bool opened = front.OpenWindow(error);
  builder.join();
  if (!built) {
    std::fprintf(stderr, "tuftwick: %s\n", buildError.c_str());
    return 1;
  }
  if (!opened || !front.Attach(error)) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    return 1;
  }
  if (opt.screenshot) return front.Screenshot(*opt.screenshot, opt.frames.value_or(120));
  const int code = front.Run();
  const int saved = SaveRecording(recorder.get(), app, opt);
  return code ? code : saved;
#else
  if (opt.screenshot) {
    std::fprintf(stderr, "tuftwick: --screenshot needs the window build (-DTUFTWICK_WINDOW=ON)\n");
    return 2;
  }
  std::fprintf(stderr, "tuftwick: no window front end in this build; running the headless game instead\n");
  return opt.replayFile ? RunReplay(opt) : RunHeadless(opt);
#endif
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options opt;
  std::string error;
  if (!ParseOptions(args, opt, error)) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    return 2;
  }
  if (opt.seriesFile && !(opt.mode == Options::Mode::Headless && opt.autoplay)) {
    std::fprintf(stderr, "tuftwick: --series goes with --headless --autoplay\n");
    return 2;
  }
  if (opt.recordFile && opt.replayFile) {
    std::fprintf(stderr, "tuftwick: --record and --replay do not go together\n");
    return 2;
  }
  LogLevel level = LogLevel::Info;
  Log::ParseLevel(opt.logLevel, level);
  Log::SetLevel(level);
  if (opt.mode == Options::Mode::Help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (opt.mode == Options::Mode::Version) {
    std::printf("tuftwick %s\n", kGameVersion);
    return 0;
  }
  const auto assets =
      FindAssetDir(opt.assetDir, ExecutablePath(argc > 0 ? argv[0] : nullptr), AssetDir::SourceTree(), error);
  if (!assets) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    return 2;
  }
  AssetDir::Set(*assets);
  // The whole of shop.json is read before anything starts, with this run's numbers, so a player who
  // installed the game wrongly or edited the file is told at once which file and which place is at
  // fault, and no game starts on half of it. The reading is kept for the start that follows.
  {
    std::vector<ShopDataOverride> overrides;
    for (const std::string& text : opt.overrides) {
      ShopDataOverride o;
      ShopDataOverrides::ParseAssignment(text, o, error);
      overrides.push_back(o);
    }
    try {
      // The file's own fault first, so that a broken file is not blamed on --set.
      if (!overrides.empty()) ShopData::Load(AssetDir::File("shop.json"), {});
      // A number that does not fit is a bad command line, found against the shop.json in use.
      error = ShopDataOverrides::CheckAgainstAssets(overrides);
      if (!error.empty()) {
        std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
        return 2;
      }
      ShopDataOverrides::Install(std::move(overrides));
      ShopLayout::Load();
    } catch (const ShopDataError& e) {
      std::fprintf(stderr, "tuftwick: %s\n", e.what());
      return 2;
    }
  }
  // The texts come from the same folder as the shop, so an installed game reads its own table;
  // a broken table stops the start as a broken shop does, rather than showing keys for texts.
  if (!Strings::Load(*assets / "strings.json", error)) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    return 2;
  }
  switch (opt.mode) {
    case Options::Mode::Help:
    case Options::Mode::Version:
      return 0;
    case Options::Mode::Scenario:
      if (opt.scenarioList) {
        std::fputs(ScenarioListText().c_str(), stdout);
        return 0;
      }
      return ScenarioRunner(opt).RunFile(opt.scenarioFile);
    case Options::Mode::Window:
      return RunWindow(opt);
    case Options::Mode::Headless:
      if (opt.replayFile) return RunReplay(opt);
      return RunHeadless(opt);
    case Options::Mode::Balance:
      return RunBalance(opt);
  }
  return 0;
}
