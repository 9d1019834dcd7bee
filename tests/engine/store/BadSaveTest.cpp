// Every kind of file the store cannot use is kept aside byte for byte, logged once, and the game
// starts with a store that works and saves, holding the rows of it that could still be read.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/store/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Each case plants a damaged prefs.sqlite3 in a fresh directory, and its bytes are read before a
// store opens it, because opening moves the file away. The first store must accept the directory,
// show the rows the case expects and take new values. It is destroyed before a second store opens
// the same place, which shows that the replacement file is sound and causes no further copy. A
// separate test repeats the damage in one directory to check that the kept copies never overwrite
// each other.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the bytes
// are on hand for whoever opens the file next.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Builds a database by hand, the way another program (or an older build) might have left it.
void MakeDb(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  // A failed assertion returns from this helper only; the test loop has to check for it after the
  // builder has run.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  // The message is SQLite's own allocation and is released after the check has printed it; on
  // success the pointer is still null, which sqlite3_free accepts.
  sqlite3_free(err);
  sqlite3_close(db);
}

// STRICT makes SQLite refuse values of the wrong type, so rows built on this table can only be
// wrong in their kind, their range or their choice of filled columns.
constexpr const char* kOurTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT) "
    "STRICT, WITHOUT ROWID;";
// Without STRICT a column type is only a preference, which lets the cases below store text, reals
// and blobs where they do not belong.
constexpr const char* kLooseTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT);";

// A store of a few pages, closed cleanly so that everything sits in the main file.
void MakeBigStore(const fs::path& dir) {
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir));
  for (int i = 0; i < 400; ++i)
    s.SetString("Key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
  // The builders that use this edit prefs.sqlite3 alone, so rows still sitting in the journal
  // would escape the damage.
  s.Flush();
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    // The -shm index is rebuilt from the journal by SQLite; only the file and its journal matter.
    if (e.path().filename().string().starts_with("prefs.sqlite3.corrupt-") &&
        !e.path().filename().string().ends_with("-shm"))
      out.push_back(e.path());
  // A file's name is a prefix of its journal's name, so sorting puts the database first and its
  // -wal copy right after it.
  std::sort(out.begin(), out.end());
  return out;
}

struct BadSave {
  const char* name;
  std::function<void(const fs::path& dir)> make;
  /// The rows the fresh store carries over ("Key" -> int value); none unless given.
  std::map<std::string, int> carried = {};
  /// Damage inside the big store: some of its rows carry over, each with its own value.
  bool partOfBigStore = false;
};

// Both bounds are strict: at least one row must be rescued and at least one lost. Whatever
// survives must be exact; Key27, for example, must hold 200 times 'b', since 27 % 26 is 1.
void ExpectPartOfBigStore(const PreferenceStore& s) {
  EXPECT_GT(s.KeyCount(), 0u);
  EXPECT_LT(s.KeyCount(), 400u);
  for (int i = 0; i < 400; ++i) {
    const std::string key = "Key" + std::to_string(i);
    if (s.HasKey(key)) {
      EXPECT_EQ(s.GetString(key), std::string(200, static_cast<char>('a' + i % 26))) << key;
    }
  }
}
}  // namespace

TEST(BadSave, IsKeptAsideAndTheStoreKeepsOnlyTheRowsItCouldRead) {
  const BadSave cases[] = {
      {"garbage bytes",
       [](const fs::path& d) {
         std::string junk(5000, '\0');
         // A fixed formula gives the same bytes on every run: 13, then 252, and so on, with
         // nothing like SQLite's header at the start.
         for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919u + 13u) & 0xff);
         WriteAll(d / "prefs.sqlite3", junk);
       }},
      {"garbage with a journal beside it",
       [](const fs::path& d) {
         WriteAll(d / "prefs.sqlite3",
                  "{\"Money\": 12}  not a database at all, but long enough to look like one");
         // This makes hadJournal true, so the journal's bytes must be kept beside the database's.
         WriteAll(d / "prefs.sqlite3-wal", std::string(100, 'w'));
       }},
      {"text file shorter than a header", [](const fs::path& d) { WriteAll(d / "prefs.sqlite3", "SQLite"); }},
      {"truncated database",
       [](const fs::path& d) {
         MakeBigStore(d);
         // The extra 100 bytes make the cut fall inside a page instead of on a page boundary. No
         // rows are expected to carry over.
         fs::resize_file(d / "prefs.sqlite3", fs::file_size(d / "prefs.sqlite3") / 2 + 100);
       }},
      {"damaged pages",
       [](const fs::path& d) {
         MakeBigStore(d);
         std::string bytes = ReadAll(d / "prefs.sqlite3");
         ASSERT_GT(bytes.size(), 5u * 4096u);
         // With 4096-byte pages this overwrites the start of the third page, bytes 8192 to 8791.
         // The header and the schema on the first page stay intact, so the table can still be
         // found.
         for (size_t i = 2 * 4096; i < 2 * 4096 + 600; ++i) bytes[i] = static_cast<char>(0xa5);
         WriteAll(d / "prefs.sqlite3", bytes);
       },
       {},
       true},
      {"damaged header",
       [](const fs::path& d) {
         MakeBigStore(d);
         std::string bytes = ReadAll(d / "prefs.sqlite3");
         // The replacement is exactly 16 characters long, so everything after SQLite's magic
         // string stays at its offset.
         bytes.replace(0, 16, "NotSQLite here!!");
         WriteAll(d / "prefs.sqlite3", bytes);
       }},
      {"a header that names a newer write format (SQLite reads the file but never writes it)",
       [](const fs::path& d) {
         MakeDb(d / "prefs.sqlite3",
                (std::string(kOurTable) + "INSERT INTO prefs VALUES('Sound', 0, 1, NULL);").c_str());
         std::string bytes = ReadAll(d / "prefs.sqlite3");
         // Byte 18 is the write version and byte 19 the read version; changing only the first
         // leaves the row readable, so it must carry over.
         bytes[18] = 5;
         WriteAll(d / "prefs.sqlite3", bytes);
       },
       {{"Sound", 1}}},
      {"table of another shape",
       [](const fs::path& d) {
         MakeDb(d / "prefs.sqlite3",
                "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                "INSERT INTO prefs VALUES('Sound', '1');");
       }},
      {"columns in another order",
       [](const fs::path& d) {
         // The column names are all there and the table is empty, so the order alone must be
         // enough to reject the file.
         MakeDb(d / "prefs.sqlite3",
                "CREATE TABLE prefs(kind INTEGER, key TEXT PRIMARY KEY, ival INTEGER, sval TEXT);");
       }},
      {"someone else's database",
       [](const fs::path& d) {
         MakeDb(d / "prefs.sqlite3", "CREATE TABLE scores(name TEXT, points INTEGER);");
       }},
      {"unknown kind",
       [](const fs::path& d) {
         // One good row and one bad: the key count must be 1, so 'Odd' is dropped without taking
         // 'Sound' with it.
         MakeDb(d / "prefs.sqlite3",
                (std::string(kOurTable) + "INSERT INTO prefs VALUES('Sound', 0, 1, NULL);"
                                          "INSERT INTO prefs VALUES('Odd', 2, 1, NULL);")
                    .c_str());
       },
       {{"Sound", 1}}},
      {"int row without its value",
       [](const fs::path& d) {
         MakeDb(d / "prefs.sqlite3",
                (std::string(kOurTable) + "INSERT INTO prefs VALUES('Vibe', 0, NULL, NULL);").c_str());
       }},
      {"string row with both values",
       [](const fs::path& d) {
         MakeDb(
             d / "prefs.sqlite3",
             (std::string(kOurTable) + "INSERT INTO prefs VALUES('LastDay', 1, 5, '2026/12/23');").c_str());
       }},
      {"int out of range",
       [](const fs::path& d) {
         // The number is 2 to the 40th, which fits SQLite's 64-bit INTEGER but not a 32-bit int.
         MakeDb(
             d / "prefs.sqlite3",
             (std::string(kOurTable) + "INSERT INTO prefs VALUES('Money', 0, 1099511627776, NULL);").c_str());
       }},
      {"text where an int belongs",
       [](const fs::path& d) {
         MakeDb(d / "prefs.sqlite3",
                (std::string(kLooseTable) + "INSERT INTO prefs VALUES('Sound', 0, 'one', NULL);").c_str());
       }},
      {"a real where an int belongs",
       [](const fs::path& d) {
         MakeDb(d / "prefs.sqlite3",
                (std::string(kLooseTable) + "INSERT INTO prefs VALUES('Sound', 0, 1.5, NULL);").c_str());
       }},
      {"a blob for a key",
       [](const fs::path& d) {
         // The blob's bytes spell "AB", so only its storage type tells it from a proper key.
         MakeDb(d / "prefs.sqlite3",
                (std::string(kLooseTable) + "INSERT INTO prefs VALUES(x'4142', 0, 1, NULL);").c_str());
       }},
      {"a blob for a string",
       [](const fs::path& d) {
         MakeDb(
             d / "prefs.sqlite3",
             (std::string(kLooseTable) + "INSERT INTO prefs VALUES('LastDay', 1, NULL, x'00ff');").c_str());
       }},
  };
  const std::regex asideName(R"(prefs\.sqlite3\.corrupt-\d{8}T\d{6}Z)");

  for (const BadSave& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir.path());
    // An assertion that failed inside the builder ended only the builder, and going on would test
    // a half-made file.
    if (testing::Test::HasFatalFailure()) return;
    const std::string original = ReadAll(dir.path() / "prefs.sqlite3");
    const bool hadJournal = fs::exists(dir.path() / "prefs.sqlite3-wal");
    const std::string originalJournal = hadJournal ? ReadAll(dir.path() / "prefs.sqlite3-wal") : "";
    std::vector<fs::path> keptAside;

    {
      LogCapture log(LogLevel::Warning);
      PreferenceStore s;
      EXPECT_TRUE(s.Open(dir.path()));
      EXPECT_TRUE(s.IsPersistent());
      if (c.partOfBigStore) {
        ExpectPartOfBigStore(s);
      } else {
        // The exact count catches rows that should have been dropped; the loop alone would miss
        // them.
        EXPECT_EQ(s.KeyCount(), c.carried.size());
        for (const auto& [key, value] : c.carried) EXPECT_EQ(s.GetInt(key, -1), value) << key;
      }
      EXPECT_EQ(log.Lines(), 1) << log.Text();
      EXPECT_TRUE(log.Contains("kept aside as")) << log.Text();

      const std::vector<fs::path> aside = AsideFiles(dir.path());
      ASSERT_GE(aside.size(), 1u);
      ASSERT_LE(aside.size(), 2u);
      // The whole name must match, with nothing after the time stamp, as the directory is new and
      // no earlier copy can hold the name.
      EXPECT_TRUE(std::regex_match(aside[0].filename().string(), asideName)) << aside[0];
      EXPECT_EQ(ReadAll(aside[0]), original) << "the bad file is kept as it was";
      const fs::path asideJournal = aside[0].string() + "-wal";
      if (hadJournal) {
        EXPECT_EQ(ReadAll(asideJournal), originalJournal);
      } else if (aside.size() == 2) {  // SQLite may have made an empty journal while reading
        EXPECT_EQ(fs::file_size(asideJournal), 0u);
      }
      keptAside = aside;

      s.SetInt("Sound", 1);
      s.SetString("LastDay", "2026/12/23");
      s.Commit();
    }
    LogCapture log(LogLevel::Warning);
    PreferenceStore again;
    EXPECT_TRUE(again.Open(dir.path()));
    // Some cases already carried Sound over as 1, so there it is LastDay that proves the new
    // values were saved.
    EXPECT_EQ(again.GetInt("Sound"), 1);
    EXPECT_EQ(again.GetString("LastDay"), "2026/12/23");
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    EXPECT_EQ(AsideFiles(dir.path()), keptAside) << "nothing more is kept aside";
  }
}

TEST(BadSave, ASecondBadFileInTheSameSecondGetsItsOwnName) {
  TempDir dir;
  LogCapture log(LogLevel::Warning);
  for (int round = 0; round < 3; ++round) {
    // From the second round on, this overwrites the working file that the previous round's store
    // left behind.
    WriteAll(dir.path() / "prefs.sqlite3",
             "round " + std::to_string(round) + " of garbage, garbage, garbage....");
    PreferenceStore s;
    EXPECT_TRUE(s.Open(dir.path()));
  }
  const std::vector<fs::path> aside = AsideFiles(dir.path());
  // AsideFiles also lists -wal copies, so a count of three means one database per round and no
  // journals.
  ASSERT_EQ(aside.size(), 3u);
  std::vector<std::string> contents;
  for (auto& p : aside) contents.push_back(ReadAll(p).substr(0, 7));
  // Name order need not follow the order of the rounds, so the contents are sorted before they are
  // compared.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"round 0", "round 1", "round 2"}));
  EXPECT_EQ(log.Count("kept aside as"), 3);
}
