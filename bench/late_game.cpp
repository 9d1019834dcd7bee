// The late game as the autoplay bot plays it: whole headless games from a fresh save, with the
// figures of a stretch of late minutes (by default 91 to 120) side by side for carriers bringing
// 1 or 3 pets a trip and for feeders held back by queued beds (the old dispatch) or not. A plain
// program, not a Google Benchmark: each game takes half a minute, so they run as child processes
// side by side.
//
//   bench_late_game [--seeds 3,5,11] [--minutes 120] [--from 91] [--jobs 4] [--pets 1|3]
//                   [--feeders wait|mended] [--progress]
// (--pets and --feeders play only that setup; --progress prints each game's minute lines.)
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/assistants/AiPlayerHandle.h"
#include "scene/ShopLayout.h"

namespace {

// Compares two dispatch settings by playing bot games and tabulating their late minutes. main
// turns the options into a list of setups and forks one child for each. The child runs Play, which
// returns its figures as one line of text, and that line travels through a pipe to the parent,
// where Parse turns it back into numbers. A result is stored at its setup's index, so the table
// keeps the setup order however the children finish. Play and Parse share no format definition and
// must be changed together.
struct Setup {
  int petsPerTrip = 3;
  bool feedersWait = false;
  std::uint64_t seed = 3;
};

struct Result {
  Setup setup;
  // Filled from map argument 0 of AutoplayStats::Minutes; late1 and late2 come from 1 and 2 and
  // receive just emptyShare and waiting.
  AutoplayFigures late;
  AutoplayFigures late1;
  AutoplayFigures late2;
  // Stays -1 when the bot's summary gives no such minute.
  int missionsDoneMinute = -1;
  double wall = 0;
  bool ok = false;
};

// One game in this (child) process; the figures go back as one line of numbers.
std::string Play(const Setup& setup, int minutes, int from, int to, bool progress) {
  // The process id keeps games running side by side out of each other's saves. Clearing the
  // directory first matters because ids are reused, and a leftover save would not be a fresh game.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tuftwick_late_game_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  Options options;
  options.seed = setup.seed;
  options.saveDir = dir.string();
  GameApp app(options);
  app.adjustLayout = [&](ShopLayout& layout) { layout.assistantPetsPerTrip = setup.petsPerTrip; };
  std::string error;
  if (!app.Init(error)) return "error " + error;
  if (AiPlayerHandle::Instance) AiPlayerHandle::Instance->Feeders_Wait_For_Beds = setup.feedersWait;
  app.scene().SetCosmetics(false);  // headless: the figures are the same, the games quicker
  app.Begin();
  auto t0 = std::chrono::steady_clock::now();
  int doneMinute = -1;
  Autoplay bot(app, [&](const std::string& line) {
    // Finding the prefix at position 0 means the line starts with it, so the summary is dropped.
    // Progress goes to stderr, leaving the table on stdout intact.
    if (progress && line.rfind("autoplay summary", 0) != 0)
      std::fprintf(stderr, "seed %llu pets %d %s: %s\n", static_cast<unsigned long long>(setup.seed),
                   setup.petsPerTrip, setup.feedersWait ? "wait" : "mended", line.c_str());
  });
  // Widened before multiplying, so the tick count is computed in 64 bits.
  bot.Run(static_cast<std::int64_t>(minutes) * 60 * kTicksPerSecond);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::string summary = bot.Summary();
  // 21 is the length of the searched text with its trailing space, so atoi starts right at the
  // number.
  if (size_t at = summary.find("missions_done_minute "); at != std::string::npos)
    doneMinute = std::atoi(summary.c_str() + at + 21);
  app.Quit();
  std::filesystem::remove_all(dir);
  const AutoplayStats& stats = bot.stats();
  char line[400];
  auto f = [&](int map) { return stats.Minutes(from, to, map); };
  // Eleven values after "ok ", in the order Parse reads them: both per-map empty shares come
  // before both per-map waiting figures. A new value needs a place here, in the sscanf and in its
  // count.
  std::snprintf(line, sizeof line, "ok %.4f %.3f %.3f %.4f %.4f %.3f %.3f %.3f %.3f %d %.2f", f(0).emptyShare,
                f(0).waiting, f(0).servedPerMinute, f(1).emptyShare, f(2).emptyShare, f(1).waiting,
                f(2).waiting, f(0).beds, f(0).emptyBeds, doneMinute, wall);
  return line;
}

// Anything but a complete "ok" line, such as an error text or the empty answer of a crashed child,
// yields a result with ok false and the setup filled in, so the table can still name the failed
// game.
Result Parse(const Setup& setup, const std::string& line) {
  Result r;
  r.setup = setup;
  if (line.rfind("ok ", 0) != 0) return r;
  // Whole numbers are read as doubles too, so one array serves for the whole line; the minute is
  // cast back below.
  double v[11] = {};
  if (std::sscanf(line.c_str() + 3, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3],
                  &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10]) != 11)
    return r;
  r.late.emptyShare = v[0];
  r.late.waiting = v[1];
  r.late.servedPerMinute = v[2];
  r.late1.emptyShare = v[3];
  r.late2.emptyShare = v[4];
  r.late1.waiting = v[5];
  r.late2.waiting = v[6];
  r.late.beds = v[7];
  r.late.emptyBeds = v[8];
  r.missionsDoneMinute = static_cast<int>(v[9]);
  r.wall = v[10];
  r.ok = true;
  return r;
}

// Splits at commas: "3,5,11" is cut at positions 1 and 3, and the last piece runs to the end of
// the text. An empty list gives no seeds.
std::vector<std::uint64_t> Seeds(const std::string& list) {
  std::vector<std::uint64_t> seeds;
  size_t at = 0;
  while (at < list.size()) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    seeds.push_back(std::strtoull(list.substr(at, comma - at).c_str(), nullptr, 10));
    at = comma + 1;
  }
  return seeds;
}

}  // namespace

// Returns 2 for a bad command line and 1 when a pipe cannot be made. A failed game is shown in the
// table and does not change the exit code.
int main(int argc, char** argv) {
  std::string seedList = "3,5,11";
  int minutes = 120, from = 91, jobs = 4, onlyPets = 0;
  std::string onlyFeeders;
  bool progress = false;
  for (int i = 1; i < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--progress") {
      progress = true;
      // This flag has no value, so stepping back one turns the loop's step of two into one: from
      // index 1 the next key read is at 2.
      --i;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "bench_late_game: %s needs a value\n", key.c_str());
      return 2;
    }
    if (key == "--pets")
      onlyPets = std::atoi(argv[i + 1]);
    else if (key == "--feeders")
      onlyFeeders = argv[i + 1];
    else if (key == "--seeds")
      seedList = argv[i + 1];
    else if (key == "--minutes")
      minutes = std::atoi(argv[i + 1]);
    else if (key == "--from")
      from = std::atoi(argv[i + 1]);
    else if (key == "--jobs")
      jobs = std::max(1, std::atoi(argv[i + 1]));
    else {
      std::fprintf(stderr, "bench_late_game: unknown option %s\n", key.c_str());
      return 2;
    }
  }
  // The stretch ends with the game's last minute. By default that is 91 to 120, which the heading
  // counts as 120 - 91 + 1 = 30 samples.
  const int to = minutes;
  // Set before the forks, so the children inherit the level.
  Log::SetLevel(LogLevel::Error);

  std::vector<Setup> setups;
  // Without filters the default seeds give 2 x 2 x 3 = 12 games. An onlyPets of 0 or an empty
  // onlyFeeders means no filter.
  for (int pets : {1, 3})
    for (bool wait : {true, false})
      for (std::uint64_t seed : Seeds(seedList))
        if ((onlyPets == 0 || onlyPets == pets) &&
            (onlyFeeders.empty() || onlyFeeders == (wait ? "wait" : "mended")))
          setups.push_back({pets, wait, seed});

  // Games side by side in child processes, each answering through its own pipe.
  struct Child {
    pid_t pid;
    // Read end of the child's pipe, held by the parent until reap closes it.
    int fd;
    size_t index;
  };
  std::vector<Result> results(setups.size());
  std::vector<Child> running;
  size_t next = 0;
  auto reap = [&](Child c) {
    std::string line;
    char buf[512];
    // Reads to end of file before waiting for the process: in the other order, a child blocked on
    // a full pipe and a parent waiting for its exit would hold each other up.
    for (ssize_t n; (n = read(c.fd, buf, sizeof buf)) > 0;) line.append(buf, static_cast<size_t>(n));
    close(c.fd);
    waitpid(c.pid, nullptr, 0);
    results[c.index] = Parse(setups[c.index], line);
  };
  while (next < setups.size() || !running.empty()) {
    while (next < setups.size() && static_cast<int>(running.size()) < jobs) {
      int fds[2];
      if (pipe(fds) != 0) return 1;
      // Output still buffered at the fork would be copied into the child and could be printed
      // twice.
      std::fflush(nullptr);
      pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        std::string line = Play(setups[next], minutes, from, to, progress);
        if (write(fds[1], line.data(), line.size()) < 0) _exit(1);
        close(fds[1]);
        // _exit skips the exit handlers and static destructors copied from the parent.
        _exit(0);
      }
      // The parent must drop its write end, or reap would never see end of file. It also keeps
      // later children from inheriting it.
      close(fds[1]);
      running.push_back({pid, fds[0], next++});
    }
    // Takes the oldest child first; a younger one that is already done leaves its line waiting in
    // its pipe.
    reap(running.front());
    running.erase(running.begin());
  }

  std::printf("late game, minutes %d-%d of a fresh bot game (%d samples a game)\n", from, to, to - from + 1);
  std::printf("%-6s %-14s %-5s %8s %12s %9s %10s %8s %8s %10s %7s\n", "pets", "feeders", "seed", "empty",
              "empty/beds", "waiting", "served/min", "empty_1", "empty_2", "missions", "wall");
  // Holds pointers into results, which must not grow from here on. Failed games are left out, so a
  // group always has at least one entry and the means never divide by zero.
  std::map<std::pair<int, bool>, std::vector<const Result*>> byConfig;
  for (const Result& r : results) {
    const char* feeders = r.setup.feedersWait ? "wait for beds" : "mended";
    if (!r.ok) {
      std::printf("%-6d %-14s %-5llu  failed\n", r.setup.petsPerTrip, feeders,
                  static_cast<unsigned long long>(r.setup.seed));
      continue;
    }
    byConfig[{r.setup.petsPerTrip, r.setup.feedersWait}].push_back(&r);
    std::printf("%-6d %-14s %-5llu %8.2f %5.1f/%-6.1f %9.1f %10.1f %8.2f %8.2f %10d %6.1fs\n",
                r.setup.petsPerTrip, feeders, static_cast<unsigned long long>(r.setup.seed),
                r.late.emptyShare, r.late.emptyBeds, r.late.beds, r.late.waiting, r.late.servedPerMinute,
                r.late1.emptyShare, r.late2.emptyShare, r.missionsDoneMinute, r.wall);
  }
  std::printf("\nmeans over the seeds\n");
  // The map orders by pets and then false before true, so "mended" comes before "wait for beds"
  // here, the reverse of the table above.
  for (const auto& [config, rs] : byConfig) {
    double empty = 0, waiting = 0, served = 0;
    for (const Result* r : rs) {
      empty += r->late.emptyShare;
      waiting += r->late.waiting;
      served += r->late.servedPerMinute;
    }
    const double n = static_cast<double>(rs.size());
    std::printf("%-6d %-14s empty %.2f  waiting %.1f  served/min %.1f\n", config.first,
                config.second ? "wait for beds" : "mended", empty / n, waiting / n, served / n);
  }
  return 0;
}
