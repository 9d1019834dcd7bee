// tuftwick: the game in a window, the same simulation headless, or a scenario script.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "app/WindowFrontEnd.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
int RunHeadless(const Options& opt) {
  std::int64_t ticks = opt.frames.value_or(0);
  if (opt.minutes) ticks = static_cast<std::int64_t>(*opt.minutes * 60.0 * kTicksPerSecond + 0.5);
  if (!opt.frames && !opt.minutes) ticks = 60 * kTicksPerSecond;
  GameApp app(opt);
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
    Autoplay bot(app, [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    bot.Run(ticks);
  } else {
    for (std::int64_t i = 0; i < ticks; ++i) app.Tick();
  }
  app.Quit();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("headless: %lld ticks, %.2f simulated s, %.3f wall s\n", static_cast<long long>(ticks),
              static_cast<double>(ticks) / kTicksPerSecond, wall);
  return 0;
}

int RunWindow(const Options& opt) {
#if TUFTWICK_HAS_WINDOW
  GameApp app(opt);
  std::string error;
  if (!app.Init(error)) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    return 1;
  }
  WindowFrontEnd front(app);
  if (!front.Open(error)) {
    std::fprintf(stderr, "tuftwick: %s\n", error.c_str());
    return 1;
  }
  if (opt.screenshot) return front.Screenshot(*opt.screenshot, opt.frames.value_or(120));
  return front.Run();
#else
  if (opt.screenshot) {
    std::fprintf(stderr, "tuftwick: --screenshot needs the window build (-DTUFTWICK_WINDOW=ON)\n");
    return 2;
  }
  std::fprintf(stderr, "tuftwick: no window front end in this build; running the headless game instead\n");
  return RunHeadless(opt);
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
  LogLevel level = LogLevel::Info;
  Log::ParseLevel(opt.logLevel, level);
  Log::SetLevel(level);
  switch (opt.mode) {
    case Options::Mode::Help:
      std::fputs(UsageText(), stdout);
      return 0;
    case Options::Mode::Scenario:
      return ScenarioRunner(opt).RunFile(opt.scenarioFile);
    case Options::Mode::Window:
      return RunWindow(opt);
    case Options::Mode::Headless:
      return RunHeadless(opt);
  }
  return 0;
}
