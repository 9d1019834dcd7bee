// A file that is damaged in one place keeps everything else: the untouched original goes aside, the
// rows that still read carry over to the fresh file, and later starts neither lose them nor touch
// the copy kept aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/store/AsideFiles.h"
#include "tests/engine/store/TempDir.h"

namespace fs = std::filesystem;

namespace {

using store_test::AsideFiles;
using store_test::ReadAll;

using Keys = std::map<std::string, std::string>;

// Tags each value with its kind, so the int 123 becomes "i:123" and the string "123" would become
// "s:123"; a key that came back as the other kind then fails the comparison with kProgress. A
// wanted key that is neither kind is left out, which also shows as a difference. Keys that were
// not asked for, such as "Sound", are ignored.
Keys Snapshot(const PreferenceStore& s, const Keys& wanted) {
  Keys out;
  for (const auto& [key, _] : wanted) {
    if (s.KindOf(key) == PrefKind::Int) out[key] = "i:" + std::to_string(s.GetInt(key));
    if (s.KindOf(key) == PrefKind::String) out[key] = "s:" + s.GetString(key);
  }
  return out;
}

// A save the game could have written: a few progress keys, all folded into the main file.
const Keys kProgress = {{"First_BuyBad11", "i:123"},
                        {"BadPrize12", "i:40"},
                        {"Opne_counter11", "i:123"},
                        {"TuftwickAndroid", "s:{\"Money\":93}"}};

// Undoes the tagging that Snapshot applies: "i:123" is cut after two characters and stored as the
// int 123. The return type has to be void because ASSERT_TRUE returns from the function it stands
// in.
void WriteProgress(const fs::path& dir) {
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir));
  for (const auto& [key, value] : kProgress) {
    if (value[0] == 'i')
      s.SetInt(key, std::stoi(value.substr(2)));
    else
      s.SetString(key, value.substr(2));
  }
  // The tests read prefs.sqlite3 as raw bytes, so the rows must be in that file and not only in
  // the journal.
  s.Flush();
}

// Goes straight to SQLite, so it can insert rows that SetInt and SetString have no way to express.
// It expects the store to be closed again. The error text belongs to the caller and is released
// with sqlite3_free, which accepts null when there was no error.
void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

// The journal of another program's database, left beside our file by a careless copy or restore.
void PutForeignJournal(const fs::path& dir) {
  TempDir other;
  const fs::path file = other.path() / "scores.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // In WAL mode commits go to a side journal, and an autocheckpoint of 0 stops SQLite from copying
  // them back by itself. The table and the 50 rows, 51 commits in all, therefore stay in
  // scores.db-wal.
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
  for (int i = 0; i < 50; ++i)
    sqlite3_exec(db, "INSERT INTO scores VALUES('x', 1)", nullptr, nullptr, nullptr);
  // Copied while that database is open, its journal still holds every commit.
  fs::copy_file(other.path() / "scores.db-wal", dir / "prefs.sqlite3-wal",
                fs::copy_options::overwrite_existing);
  // Closing the last connection checkpoints the journal and deletes it, so this must come after
  // the copy.
  sqlite3_close(db);
}

// One way to spoil a closed save. The name only labels failures; spoil gets the save directory
// after WriteProgress has filled it.
struct Damage {
  const char* name;
  std::function<void(const fs::path& dir)> spoil;
};

}  // namespace

TEST(Salvage, OneBadPlaceLosesNothingElseOverThreeStarts) {
  const Damage cases[] = {
      {"a row of an unknown kind",
       [](const fs::path& d) { Exec(d / "prefs.sqlite3", "INSERT INTO prefs VALUES('Odd', 7, 1, NULL)"); }},
      {"an int row holding NULL",
       [](const fs::path& d) {
         // The second column is the kind, 0 for an int and 1 for a string; the value columns that
         // follow have to agree with it.
         Exec(d / "prefs.sqlite3", "INSERT INTO prefs VALUES('Vibe', 0, NULL, NULL)");
       }},
      {"a string row holding an int as well",
       [](const fs::path& d) {
         Exec(d / "prefs.sqlite3", "INSERT INTO prefs VALUES('LastDay', 1, 5, 'x')");
       }},
      {"an int past any int",
       [](const fs::path& d) {
         // 1099511627776 is 2^40: SQLite stores it as a 64-bit integer, but a 32-bit int ends at
         // 2147483647.
         Exec(d / "prefs.sqlite3", "INSERT INTO prefs VALUES('Money', 0, 1099511627776, NULL)");
       }},
      {"several bad rows",
       [](const fs::path& d) {
         Exec(d / "prefs.sqlite3",
              "INSERT INTO prefs VALUES('Odd', 7, 1, NULL); INSERT INTO prefs VALUES('Vibe', 0, NULL, NULL);"
              "INSERT INTO prefs VALUES('Sound', 1, NULL, NULL)");
       }},
      {"a journal of another database", PutForeignJournal},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteProgress(dir.path());
    c.spoil(dir.path());
    // A failed ASSERT inside WriteProgress or a spoil function ends only that helper, so the test
    // has to stop itself here.
    if (testing::Test::HasFatalFailure()) return;
    // Read after the spoiling: the copy kept aside must match the damaged bytes, not the good save
    // from before.
    const std::string original = ReadAll(dir.path() / "prefs.sqlite3");
    const bool hadJournal = fs::exists(dir.path() / "prefs.sqlite3-wal");
    const std::string originalJournal = hadJournal ? ReadAll(dir.path() / "prefs.sqlite3-wal") : "";

    std::vector<fs::path> aside;
    // The store is destroyed at the end of each pass, so every start opens what the one before it
    // left on disk.
    for (int start = 1; start <= 3; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      LogCapture log(LogLevel::Warning);
      PreferenceStore s;
      ASSERT_TRUE(s.Open(dir.path()));
      EXPECT_EQ(Snapshot(s, kProgress), kProgress) << log.Text();
      if (start == 1) {
        EXPECT_EQ(log.Count("kept aside as"), 1) << log.Text();
        EXPECT_TRUE(log.Contains("carrying over the")) << log.Text();
        aside = AsideFiles(dir.path());
        ASSERT_FALSE(aside.empty());
      } else {
        // The fresh file holds only good rows, so a warning here would mean the damage came along
        // or the salvage ran again.
        EXPECT_EQ(log.Lines(), 0) << log.Text();
        EXPECT_EQ(AsideFiles(dir.path()), aside) << "a later start kept something else aside";
      }
      // Checked on every start, so a later one that changed the copy would be caught too. The
      // journal's copy has the same name with "-wal" added.
      EXPECT_EQ(ReadAll(aside[0]), original) << "the original is kept as it was";
      if (hadJournal) {
        EXPECT_EQ(ReadAll(aside[0].string() + "-wal"), originalJournal);
      }
      s.SetInt("Sound", start);  // play goes on and saves into the fresh file
    }
  }
}

TEST(Salvage, RowsOnEitherSideOfADamagedPageAreCarriedWithTheirValues) {
  TempDir dir;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    // The value follows from the key number, Key1000 holding 200 times 'a' and Key1001 200 times
    // 'b', so any surviving row can be checked without a list of what was written.
    for (int i = 0; i < 400; ++i)
      s.SetString("Key" + std::to_string(1000 + i), std::string(200, 'a' + i % 26));
    s.Flush();
  }
  const fs::path file = dir.path() / "prefs.sqlite3";
  // One page in the middle overwritten, as a bad sector or a stray write would leave it.
  std::string bytes = ReadAll(file);
  // The values alone take 80,000 bytes; keys and page overhead bring the file past 81,920. This
  // makes sure that bytes 40,960 to 45,055, overwritten next, lie well inside it.
  ASSERT_GT(bytes.size(), 20u * 4096u);
  std::fill(bytes.begin() + 10 * 4096, bytes.begin() + 11 * 4096, '\xa5');
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before it is read again and opened.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  const std::string original = ReadAll(file);
  LogCapture log(LogLevel::Warning);
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir.path()));
  EXPECT_GT(s.KeyCount(), 0u) << log.Text();
  // Which rows are lost depends on what the page held, so only the bounds are fixed: some survive,
  // not all. The loop below then accepts a missing key but not a wrong value.
  EXPECT_LT(s.KeyCount(), 400u);
  for (int i = 0; i < 400; ++i) {
    const std::string key = "Key" + std::to_string(1000 + i);
    if (s.HasKey(key)) {
      EXPECT_EQ(s.GetString(key), std::string(200, 'a' + i % 26)) << key;
    }
  }
  const std::vector<fs::path> aside = AsideFiles(dir.path());
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(ReadAll(aside[0]), original);
}

TEST(Salvage, ACopyKeptAsideOnRequestIsTheFileAsOpenedAndIsMadeOnce) {
  TempDir dir;
  WriteProgress(dir.path());
  const std::string original = ReadAll(dir.path() / "prefs.sqlite3");
  {
    LogCapture log(LogLevel::Warning);
    PreferenceStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_TRUE(s.KeepCopyAside("the record is unreadable"));
    // A second request also reports success, but the single log line and the single file show that
    // no new copy was made.
    EXPECT_TRUE(s.KeepCopyAside("asked twice"));
    EXPECT_EQ(log.Count("kept aside as"), 1) << log.Text();
    EXPECT_TRUE(log.Contains("the record is unreadable")) << log.Text();
    s.SetInt("Sound", 1);
    // Puts the new key into the main file, so the comparison below shows that the copy does not
    // follow later writes.
    s.Flush();
  }
  const std::vector<fs::path> aside = AsideFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadAll(aside[0]), original);
  PreferenceStore again;
  ASSERT_TRUE(again.Open(dir.path()));
  EXPECT_EQ(again.GetInt("Sound"), 1) << "the store went on with its own file";
  EXPECT_EQ(Snapshot(again, kProgress), kProgress);

  PreferenceStore memory;
  EXPECT_FALSE(memory.KeepCopyAside("no file")) << "a store in memory has nothing to copy";
}
