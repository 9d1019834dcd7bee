// Preference store costs the game pays: the end-of-tick commit of a busy tick, a long session of
// them (where the journal has to be folded back into the file now and then), and loading the save
// at start. All on a real file in a temp dir; per-operation figures reported as counters.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {
class BenchDir {
 public:
  BenchDir() {
    std::string tmpl = (fs::temp_directory_path() / "tuftwick-bench-XXXXXX").string();
    if (char* p = mkdtemp(tmpl.data())) m_path = p;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

using Clock = std::chrono::steady_clock;

void ReportMedian(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  state.counters["p99.9_us"] = us[std::min(us.size() - 1, us.size() * 999 / 1000)];
  state.counters["max_us"] = us.back();
}

void ReportWrittenMedian(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["written_median_us"] = us[us.size() / 2];
}

// A save of the size the game reaches: station keys, markers, the record's JSON.
void FillSave(PreferenceStore& s, int keys) {
  s.SetString("TuftwickAndroid", std::string(3000, 'r'));
  for (int i = 1; i < keys; ++i) {
    if (i % 10 == 0)
      s.SetString("Text" + std::to_string(i), "2026/12/23");
    else
      s.SetInt("BadPrize" + std::to_string(i), i * 7);
  }
}
}  // namespace

// One tick that changed 10 keys: nine station ints and the record's JSON, then the commit. Back to
// back the journal is restarted now and then, and commits meeting that return at once with their
// changes pending: "written_median_us" is the median of those that wrote.
static void BM_CommitTickOf10Keys(benchmark::State& state) {
  BenchDir dir;
  PreferenceStore s;
  if (!s.Open(dir.path())) {
    state.SkipWithError("cannot open the store");
    return;
  }
  FillSave(s, 120);
  s.Flush();
  std::vector<double> us, written;
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    const auto t0 = Clock::now();
    for (int k = 0; k < 9; ++k) s.SetInt("BadPrize" + std::to_string(k + 1), tick + k);
    s.SetString("TuftwickAndroid", std::string(3000, static_cast<char>('a' + tick % 26)));
    s.Commit();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    if (!s.IsDirty()) written.push_back(us.back());
  }
  ReportMedian(state, us);
  ReportWrittenMedian(state, written);
}
BENCHMARK(BM_CommitTickOf10Keys)->Unit(benchmark::kMicrosecond);

// A long session without a pause: busy ticks one after another, every one changing ten keys.
// Back to back (100,000 commits, 30 minutes of such play at 60 Hz) it is the worst case for the
// checkpointer; with a gap of 2 ms between ticks (10,000 commits, still eight times the game's
// rate) it is closer to play. The tail over all calls is what the tick pays; "deferred" counts the
// commits that found the journal being restarted and left their changes for the next tick (and
// "longest_pending_ms" the longest time changes waited in memory for it); the journal's largest
// size shows that it is folded back and reused instead of growing.
static void BM_CommitLongSession(benchmark::State& state) {
  const auto gap = std::chrono::microseconds(state.range(0));
  BenchDir dir;
  PreferenceStore s;
  if (!s.Open(dir.path())) {
    state.SkipWithError("cannot open the store");
    return;
  }
  FillSave(s, 120);
  s.Flush();
  const fs::path wal = dir.path() / "prefs.sqlite3-wal";
  std::vector<double> us, written;
  us.reserve(static_cast<size_t>(state.max_iterations));
  written.reserve(static_cast<size_t>(state.max_iterations));
  std::uintmax_t walMax = 0;
  std::vector<std::string> keys;
  for (int k = 0; k < 9; ++k) keys.push_back("BadPrize" + std::to_string(k + 1));
  std::string record(3000, 'a');
  int tick = 0;
  bool pending = false;
  Clock::time_point pendingSince;  // the first commit of a run that left changes pending
  Clock::duration longestPending{};
  auto next = Clock::now();
  for (auto _ : state) {
    ++tick;
    if (gap.count() > 0) {
      next += gap;
      std::this_thread::sleep_until(next);
    }
    const auto t0 = Clock::now();
    for (int k = 0; k < 9; ++k) s.SetInt(keys[static_cast<size_t>(k)], tick + k);
    record[static_cast<size_t>(tick % 3000)] = static_cast<char>('a' + tick % 26);
    s.SetString("TuftwickAndroid", record);
    s.Commit();
    const auto t1 = Clock::now();
    const double t = std::chrono::duration<double, std::micro>(t1 - t0).count();
    us.push_back(t);
    if (!s.IsDirty()) {
      written.push_back(t);
      if (pending) longestPending = std::max(longestPending, t1 - pendingSince);
      pending = false;
    } else if (!pending) {
      pending = true;
      pendingSince = t0;
    }
    if (tick % 256 == 0) {
      std::error_code ec;
      walMax = std::max(walMax, fs::file_size(wal, ec));
    }
  }
  ReportMedian(state, us);
  ReportWrittenMedian(state, written);
  state.counters["wal_max_kib"] = static_cast<double>(walMax) / 1024.0;
  const PreferenceStore::JournalStats j = s.Journal();
  state.counters["checkpoints"] = j.rounds;
  state.counters["restarts"] = j.restarts;
  state.counters["deferred"] = j.deferredCommits;
  state.counters["longest_pending_ms"] = std::chrono::duration<double, std::milli>(longestPending).count();
}
BENCHMARK(BM_CommitLongSession)->Unit(benchmark::kMicrosecond)->Arg(0)->Iterations(100000);
BENCHMARK(BM_CommitLongSession)->Unit(benchmark::kMicrosecond)->Arg(2000)->Iterations(10000);

// A tick that changed nothing: the commit must cost next to nothing.
static void BM_CommitIdleTick(benchmark::State& state) {
  BenchDir dir;
  PreferenceStore s;
  s.Open(dir.path());
  FillSave(s, 120);
  s.Commit();
  for (auto _ : state) s.Commit();
}
BENCHMARK(BM_CommitIdleTick);

// Start-up: open the file and load a 500-key save into memory.
static void BM_Open500Keys(benchmark::State& state) {
  BenchDir dir;
  {
    PreferenceStore s;
    if (!s.Open(dir.path())) {
      state.SkipWithError("cannot open the store");
      return;
    }
    FillSave(s, 500);
  }
  std::vector<double> us;
  for (auto _ : state) {
    PreferenceStore s;
    const auto t0 = Clock::now();
    const bool ok = s.Open(dir.path());
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    if (!ok || s.KeyCount() != 500) {
      state.SkipWithError("the save did not load");
      return;
    }
  }
  ReportMedian(state, us);
}
BENCHMARK(BM_Open500Keys)->Unit(benchmark::kMicrosecond);

// The explicit flush the game asks for after a purchase: commit plus checkpoint.
static void BM_FlushAfterOneKey(benchmark::State& state) {
  BenchDir dir;
  PreferenceStore s;
  s.Open(dir.path());
  FillSave(s, 120);
  s.Flush();
  std::vector<double> us;
  int n = 0;
  for (auto _ : state) {
    s.SetInt("BuyCompleteCount", ++n);
    const auto t0 = Clock::now();
    s.Flush();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  ReportMedian(state, us);
}
BENCHMARK(BM_FlushAfterOneKey)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
