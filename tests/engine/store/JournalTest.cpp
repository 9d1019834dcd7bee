// The store's journal over a long session: tick commits only append to it, it is folded back
// into the file off the game thread and started over, and the file alone then holds a whole save.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/store/TempDir.h"

namespace fs = std::filesystem;

namespace {
constexpr int kPrices = 9;

// A busy tick: the mission counter, station prices and the record's JSON, all from tick n.
void WriteTick(PreferenceStore& s, int n) {
  s.SetInt("CurrentTargetNo", n);
  for (int k = 0; k < kPrices; ++k) s.SetInt("BadPrize1" + std::to_string(k), n * 10 + k);
  s.SetString("TuftwickAndroid",
              "{\"Money\":" + std::to_string(n) + ",\"Pad\":\"" + std::string(3000, 'p') + "\"}");
}

// The tick a store holds, checking that every key comes from that same tick; -1 when empty.
int WholeTick(const PreferenceStore& s) {
  const int n = s.GetInt("CurrentTargetNo", -1);
  if (n == -1) {
    EXPECT_EQ(s.KeyCount(), 0u);
    return -1;
  }
  for (int k = 0; k < kPrices; ++k) EXPECT_EQ(s.GetInt("BadPrize1" + std::to_string(k)), n * 10 + k) << n;
  const std::string record = s.GetString("TuftwickAndroid");
  EXPECT_EQ(record.rfind("{\"Money\":" + std::to_string(n) + ",", 0), 0u) << record.substr(0, 20);
  return n;
}

// What the main file says without its journal, as after a power loss that took the journal's
// unsynced pages: the file alone is copied to a fresh directory and opened there.
int TickInMainFileAlone(const fs::path& dir) {
  TempDir alone;
  fs::copy_file(dir / "prefs.sqlite3", alone.path() / "prefs.sqlite3");
  PreferenceStore s;
  EXPECT_TRUE(s.Open(alone.path()));
  return WholeTick(s);
}
}  // namespace

TEST(StoreJournal, ALongSessionIsFoldedIntoTheFileAndTheJournalStartsOver) {
  TempDir dir;
  LogCapture log(LogLevel::Warning);
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir.path()));
  int n = 0;
  int startsOver = 0;
  int previousFrames = s.Journal().frames;
  // Commits come back to back, far faster than a game's, and the checkpointer lags behind them.
  // A loaded machine can starve its thread for good, so once kLag commits have gone by without a
  // round finishing, this side waits for the round: a condition, never the clock, so a busy
  // machine sees the same starts-over as an idle one. The bound only ends a run that would never
  // see the journal start over.
  constexpr int kLag = 24;
  constexpr int kMostCommits = 50000;
  int roundsSeen = 0;
  int sinceRound = 0;
  auto tick = [&] {
    WriteTick(s, ++n);
    s.Commit();
    const PreferenceStore::JournalStats j = s.Journal();
    if (j.frames < previousFrames) ++startsOver;
    previousFrames = j.frames;
    if (j.rounds != roundsSeen) {
      roundsSeen = j.rounds;
      sinceRound = 0;
    } else if (++sinceRound >= kLag) {
      s.WaitForCheckpoints();
      sinceRound = 0;
    }
  };
  while (s.Journal().restarts < 3 && n < kMostCommits) tick();
  ASSERT_GE(s.Journal().restarts, 3) << "the journal never started over in " << n << " commits";
  EXPECT_GT(s.Journal().rounds, 0);

  // A commit that met a restart left its tick pending; the next one, with the checkpointer idle,
  // writes it, in the fresh journal.
  s.WaitForCheckpoints();
  tick();
  EXPECT_FALSE(s.IsDirty());
  EXPECT_GE(startsOver, 3) << "commits should go on in the fresh journal each time";
  const int folded = TickInMainFileAlone(dir.path());
  EXPECT_GT(folded, 0) << "the main file alone holds a whole, recent tick without any flush";
  EXPECT_LE(folded, n);
  {
    PreferenceStore again;
    ASSERT_TRUE(again.Open(dir.path()));
    EXPECT_EQ(WholeTick(again), n);
  }
  EXPECT_EQ(log.Lines(), 0) << log.Text();
}

TEST(StoreJournal, EveryExplicitSaveLeavesTheWholeSaveInTheMainFile) {
  struct Case {
    const char* name;
    void (*save)(PreferenceStore&);
    int framesAfter;  // journal pages right after the save, -1 for "any"
  };
  const Case cases[] = {
      // In the middle of play: committed now, folded back on the checkpointer's thread.
      {"Save",
       [](PreferenceStore& s) {
         s.Save();
         s.WaitForCheckpoints();
       },
       -1},
      // Going to the background: folded back now, and the fresh journal's first page is written
      // ahead so the first commit after coming back does not sync.
      {"Suspend", [](PreferenceStore& s) { s.Suspend(); }, 1},
      // Quitting: folded back now and the journal emptied.
      {"Flush", [](PreferenceStore& s) { s.Flush(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    LogCapture log(LogLevel::Warning);
    PreferenceStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    for (int n = 1; n <= 40; ++n) {
      WriteTick(s, n);
      s.Commit();
    }
    c.save(s);
    EXPECT_FALSE(s.IsDirty());
    if (c.framesAfter >= 0) {
      EXPECT_EQ(s.Journal().frames, c.framesAfter);
    }
    EXPECT_EQ(TickInMainFileAlone(dir.path()), 40);
    // Play goes on after it, in the same journal.
    WriteTick(s, 41);
    s.Commit();
    EXPECT_FALSE(s.IsDirty());
    s.OpenInMemory();
    PreferenceStore again;
    ASSERT_TRUE(again.Open(dir.path()));
    EXPECT_EQ(WholeTick(again), 41);
    EXPECT_EQ(log.Lines(), 0) << log.Text();
  }
}
