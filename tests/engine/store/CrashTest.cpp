// The game killed at any moment, again and again: every reopen finds the store exactly as one
// commit left it, with the record's JSON intact. A crash loses at most the last tick, whether the
// kill comes during a flush, a background checkpoint or a restart of the journal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/store/TempDir.h"

namespace {
constexpr int kPrices = 10;

std::string PriceKey(int k) {
  return "BadPrize1" + std::to_string(k);
}

// What the child writes in the commit that makes "CurrentTargetNo" = n; `padding` bytes at least
// in the record.
void WriteTick(PreferenceStore& s, int n, int padding) {
  s.SetInt("CurrentTargetNo", n);
  for (int k = 0; k < kPrices; ++k) s.SetInt(PriceKey(k), n * 10 + k);
  nlohmann::json record = {{"Money", n},
                           {"IS_Demo", n % 2 == 0},
                           {"Names", {"猫", "dog", std::to_string(n)}},
                           {"Padding", std::string(static_cast<size_t>(padding + n % 1500), 'x')}};
  s.SetString("TuftwickAndroid", record.dump());
  s.SetString("LastDay", "day-" + std::to_string(n));
  if (n % 2) {
    s.SetInt("Free_Hire", 1);
  } else {
    s.DeleteKey("Free_Hire");
  }
}

struct Case {
  int flushEvery;  // ticks between flushes; 0: the journal is only ever folded back in the background
  int maxLifeUs;   // the child is killed after a random time up to this
  int padding;     // the record's least size: how fast the journal grows
};

// Commits tick after tick and reports each commit on `report` (never blocking on it): n once the
// tick is in the file, -n when the commit left it pending for the next one.
[[noreturn]] void RunChild(const std::filesystem::path& dir, int report, const Case& c) {
  Log::SetLevel(LogLevel::Off);
  PreferenceStore s;
  if (!s.Open(dir)) _exit(3);
  for (int n = s.GetInt("CurrentTargetNo") + 1;; ++n) {
    if (n % 37 == 0) s.DeleteAll();  // start over, rewritten in the same commit
    WriteTick(s, n, c.padding);
    s.Commit();
    const int told = s.IsDirty() ? -n : n;
    if (write(report, &told, sizeof told) < 0) {
      // A full pipe only makes the parent's bounds older.
    }
    if (c.flushEvery > 0 && n % c.flushEvery == 0) s.Flush();
  }
}

struct Reported {
  int committed = -1;  // the last tick reported in the file
  int attempted = -1;  // the last tick whose commit returned, in the file or pending
};
Reported ReadReports(int fd) {
  Reported r;
  int n = 0;
  while (read(fd, &n, sizeof n) == static_cast<ssize_t>(sizeof n)) {
    if (n > 0) r.committed = n;
    r.attempted = n > 0 ? n : -n;
  }
  return r;
}

// The store as one commit left it: every key from the same tick n (or nothing yet).
void ExpectOneWholeTick(const PreferenceStore& s, int& n) {
  n = s.GetInt("CurrentTargetNo", -1);
  if (n == -1) {
    EXPECT_EQ(s.KeyCount(), 0u);
    n = 0;
    return;
  }
  for (int k = 0; k < kPrices; ++k) EXPECT_EQ(s.GetInt(PriceKey(k), -1), n * 10 + k) << PriceKey(k);
  EXPECT_EQ(s.GetString("LastDay"), "day-" + std::to_string(n));
  EXPECT_EQ(s.HasKey("Free_Hire"), n % 2 == 1);
  const nlohmann::json record = nlohmann::json::parse(s.GetString("TuftwickAndroid"), nullptr, false);
  ASSERT_FALSE(record.is_discarded()) << "the record's JSON does not parse";
  EXPECT_EQ(record.value("Money", -1), n);
  EXPECT_EQ(s.KeyCount(), static_cast<size_t>(kPrices + 3 + n % 2));
}
}  // namespace

TEST(StoreCrash, KilledAtRandomMomentsTheStoreAlwaysReopensWhole) {
  // Flushing every 400 ticks; and never, with a big record and children that live long enough for
  // the journal to be folded back and restarted in the background while they keep committing.
  for (const Case c : {Case{400, 25000, 500}, Case{0, 150000, 12000}}) {
    SCOPED_TRACE("flush every " + std::to_string(c.flushEvery));
    TempDir dir;
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(0, c.maxLifeUs);
    LogCapture log(LogLevel::Warning);
    int last = 0;
    int advanced = 0;
    for (int round = 0; round < 30; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      int pipeFds[2];
      ASSERT_EQ(pipe2(pipeFds, O_NONBLOCK), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(pipeFds[0]);
        RunChild(dir.path(), pipeFds[1], c);
      }
      close(pipeFds[1]);
      // Most kills count from the child's first report, so a loaded machine that is slow to start
      // the child cannot leave every round killed before its first commit; every fifth round counts
      // from the fork and may land while the store is still opening.
      if (round % 5 != 4) {
        pollfd ready{pipeFds[0], POLLIN, 0};
        poll(&ready, 1, 10000);
      }
      usleep(static_cast<useconds_t>(delayUs(rng)));
      kill(child, SIGKILL);
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;
      const Reported reported = ReadReports(pipeFds[0]);
      close(pipeFds[0]);

      PreferenceStore s;
      ASSERT_TRUE(s.Open(dir.path()));
      int n = 0;
      ExpectOneWholeTick(s, n);
      if (HasFatalFailure()) return;
      EXPECT_GE(n, last) << "a committed tick was lost";
      if (reported.committed >= 0) {
        EXPECT_GE(n, reported.committed) << "a committed tick was lost";
      }
      if (reported.attempted >= 0) {
        // At most the tick being written when the kill came may be there beyond the last report.
        EXPECT_LE(n, reported.attempted + 1);
      }
      if (n > last) ++advanced;
      last = n;
    }
    EXPECT_GE(advanced, 10) << "the child should get through commits in most rounds";
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
  }
}
