/*
 * Either prints the comparison of two finished reports, or starts this executable once for each
 * seed as a headless child and writes a report over the results. One loop in the parent does the
 * work: it starts children up to the number of hardware threads, collects those that have ended,
 * and otherwise redraws the progress bar and sleeps. Results come back through files: a child's
 * series is parsed after it has exited with 0, and its log feeds the progress bar while it runs.
 * Failed runs are counted and left out of the report.
 */
#include "app/BalanceRunner.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/BalanceReport.h"
#include "app/BalanceSeries.h"

namespace {

namespace fs = std::filesystem;

constexpr double kDefaultMinutes = 120;

// The state of one seed's child. `pid` is -1 until the start; `done` is set once the child has
// ended or could not be started, `ok` only if its series could be parsed too.
struct Run {
  long long seed = 0;
  pid_t pid = -1;
  fs::path series, log, save;
  std::chrono::steady_clock::time_point started;
  bool done = false, ok = false;
};

// A file that cannot be opened gives an empty string, which BalanceSeries::Parse then refuses for
// want of a seed line.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The simulated minute a running child last reported ("autoplay 12:00 money ..."), from the end
/// of its log.
int MinuteReached(const fs::path& log) {
  // Opening at the end makes tellg return the size. Only the last 4096 bytes are read, so asking
  // again and again stays cheap however long the log grows.
  std::ifstream in(log, std::ios::binary | std::ios::ate);
  if (!in) return 0;
  const std::streamoff size = in.tellg();
  const std::streamoff from = std::max<std::streamoff>(0, size - 4096);
  in.seekg(from);
  std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = tail.rfind("autoplay ");
  if (at == std::string::npos) return 0;
  // Steps over the nine characters of "autoplay ". atoi stops at the colon, so "12:30" counts as
  // 12.
  return std::atoi(tail.c_str() + at + 9);
}

// The parent returns at once with the child's pid, or with -1 when fork failed. Everything after
// that runs in the child, which never returns from here.
pid_t Spawn(const std::vector<std::string>& args, const fs::path& log) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // If the log cannot be opened, the child goes on writing to the output it inherited.
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  // The pointers lead into `args`, which must stay unchanged until execv. The closing null is how
  // execv finds the end of the list.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // On Linux this link leads to the running binary, so the child is the same program whatever path
  // it was started from. execv returns only when it fails.
  execv("/proc/self/exe", argv.data());
  // Unlike exit, _exit does not flush the stdio buffers copied from the parent, so pending output
  // is not printed twice. The 127 then shows up as the run's exit status.
  _exit(127);
}

// Milestones are simulated time, so 754 prints as 12:34, while `wall` is real seconds.
std::string RunLine(const Run& run, const BalanceSeries& s, double wall) {
  std::string line = "seed " + std::to_string(run.seed) + ":";
  for (const std::string& m : BalanceMilestoneNames()) {
    auto it = s.milestones.find(m);
    char b[64];
    if (it == s.milestones.end())
      std::snprintf(b, sizeof b, " %s -", m.c_str());
    else
      std::snprintf(b, sizeof b, " %s %d:%02d", m.c_str(), it->second / 60, it->second % 60);
    line += b;
  }
  char tail[160];
  std::snprintf(tail, sizeof tail, " | purchases %zu | held %lld | earned %lld | %.1f s", s.purchases.size(),
                s.samples.empty() ? 0LL : s.samples.back().held,
                s.samples.empty() ? 0LL : s.samples.back().earned, wall);
  return line + tail;
}

}  // namespace

// A comparison is handled first and needs no output folder; a `compare` that is not empty must
// hold two folders.
int RunBalance(const Options& opt) {
  if (!opt.compare.empty()) {
    std::vector<std::string> lines;
    std::string error;
    if (!CompareBalanceReports(opt.compare[0], opt.compare[1], opt.outDir.value_or(""), lines, error)) {
      std::fprintf(stderr, "tuftwick: balance --compare: %s\n", error.c_str());
      return 2;
    }
    for (const std::string& l : lines) std::printf("%s\n", l.c_str());
    return 0;
  }
  if (!opt.outDir) {
    std::fprintf(stderr, "tuftwick: balance needs --out DIR (or --compare A B)\n");
    return 2;
  }
  const double minutes = opt.minutes.value_or(kDefaultMinutes);
  const fs::path out(*opt.outDir);
  const fs::path runsDir = out / "runs";
  std::error_code ec;
  fs::create_directories(runsDir, ec);
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char scratchName[] = "/tmp/tuftwick-balance-XXXXXX";
  if (ec || !mkdtemp(scratchName)) {
    std::fprintf(stderr, "tuftwick: balance: cannot make %s or a scratch folder\n", runsDir.c_str());
    return 1;
  }
  const fs::path scratch(scratchName);

  std::vector<Run> runs(static_cast<size_t>(opt.seeds));
  for (size_t i = 0; i < runs.size(); ++i) {
    Run& r = runs[i];
    r.seed = static_cast<long long>(i) + 1;
    r.series = runsDir / ("seed" + std::to_string(r.seed) + ".series");
    r.log = runsDir / ("seed" + std::to_string(r.seed) + ".log");
    r.save = scratch / ("seed" + std::to_string(r.seed));
    // A series left in the same folder by an earlier report has to go, or a child that exits with
    // 0 without writing one would be counted with the old numbers.
    fs::remove(r.series, ec);
  }
  // hardware_concurrency may return 0 when the number is unknown; with 0 the loop below would
  // never start a child.
  const size_t parallel = std::max(1u, std::thread::hardware_concurrency());
  const bool terminal = isatty(STDERR_FILENO);
  const auto t0 = std::chrono::steady_clock::now();
  size_t next = 0, running = 0, finished = 0;
  int failed = 0;
  std::vector<BalanceSeries> results;
  std::map<pid_t, size_t> byPid;

  while (finished < runs.size()) {
    while (running < parallel && next < runs.size()) {
      Run& r = runs[next];
      char m[32];
      std::snprintf(m, sizeof m, "%g", minutes);
      std::vector<std::string> args = {"tuftwick",
                                       "--headless",
                                       "--autoplay",
                                       "--seed",
                                       std::to_string(r.seed),
                                       "--minutes",
                                       m,
                                       "--save-dir",
                                       r.save.string(),
                                       "--series",
                                       r.series.string(),
                                       "--log-level",
                                       "warning",
                                       "--channel",
                                       opt.channel,
                                       "--network",
                                       opt.network,
                                       "--advert",
                                       opt.advert};
      for (const std::string& o : opt.overrides) args.insert(args.end(), {"--set", o});
      r.started = std::chrono::steady_clock::now();
      r.pid = Spawn(args, r.log);
      // A run that could not start counts as finished at once, or the outer loop would wait for it
      // forever.
      if (r.pid < 0) {
        std::fprintf(stderr, "tuftwick: balance: cannot start the run of seed %lld\n", r.seed);
        r.done = true;
        ++finished;
        ++failed;
      } else {
        byPid[r.pid] = next;
        ++running;
      }
      ++next;
    }
    int status = 0;
    // WNOHANG makes the call return 0 at once while no child has ended, which leaves time for the
    // progress bar.
    const pid_t pid = waitpid(-1, &status, WNOHANG);
    // The lookup guards against a pid not started here: byPid[pid] would add it with index 0 and
    // charge the first seed with its end.
    if (pid > 0 && byPid.count(pid)) {
      Run& r = runs[byPid[pid]];
      r.done = true;
      --running;
      ++finished;
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - r.started).count();
      BalanceSeries s;
      std::string error;
      // The exit status is tested first, so the series of a crashed run is not parsed and `error`
      // stays empty. The message below uses that to choose between the parse error and the wait
      // status.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
          BalanceSeries::Parse(ReadAll(r.series), s, error)) {
        r.ok = true;
        if (terminal) std::fprintf(stderr, "\r\033[K");
        std::printf("%s\n", RunLine(r, s, wall).c_str());
        std::fflush(stdout);
        results.push_back(std::move(s));
      } else {
        ++failed;
        if (terminal) std::fprintf(stderr, "\r\033[K");
        const std::string why = !error.empty()        ? error
                                : WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                                      : "exit status " + std::to_string(WEXITSTATUS(status));
        std::fprintf(stderr, "seed %lld: the run failed (%s; see %s)\n", r.seed, why.c_str(), r.log.c_str());
      }
      // Goes back without sleeping, so the freed slot is filled right away.
      continue;
    }
    if (terminal) {
      // A good run counts in full, a failed or waiting one as 0, a running one by its log. With
      // two runs of 120 minutes, one done and one at minute 30, that is 150 of 240, or 18 of the
      // 30 marks.
      double simulated = 0;
      for (const Run& r : runs)
        simulated += r.done ? (r.ok ? minutes : 0) : (r.pid > 0 ? MinuteReached(r.log) : 0);
      const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const int width = 30;
      const int filled = static_cast<int>(width * simulated / (minutes * static_cast<double>(runs.size())));
      std::fprintf(stderr, "\r\033[K[%s%s] %zu/%zu runs  %.0f simulated min/s",
                   std::string(filled, '#').c_str(),
                   std::string(width - std::min(width, filled), '.').c_str(), finished, runs.size(),
                   wall > 0 ? simulated / wall : 0.0);
      std::fflush(stderr);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (terminal) std::fprintf(stderr, "\r\033[K");
  // Only the children's save folders go; the series and logs stay in the report's runs folder.
  fs::remove_all(scratch, ec);

  // Results arrive in the order the children ended; sorting keeps the report's rows independent of
  // timing.
  std::sort(results.begin(), results.end(),
            [](const BalanceSeries& a, const BalanceSeries& b) { return a.seed < b.seed; });
  BalanceSettings settings;
  settings.seeds = opt.seeds;
  settings.minutes = minutes;
  settings.overrides = opt.overrides;
  settings.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::string error;
  if (!WriteBalanceReport(results, settings, out.string(), error)) {
    std::fprintf(stderr, "tuftwick: balance: %s\n", error.c_str());
    return 1;
  }
  std::printf("balance: %zu runs of %g minutes in %.1f s wall; report in %s\n", results.size(), minutes,
              settings.wallSeconds, (out / "report.html").c_str());
  return failed ? 1 : 0;
}
