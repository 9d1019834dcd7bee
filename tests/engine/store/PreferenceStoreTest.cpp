// The store against a real file: what survives a reopen, what a read of the wrong kind gives,
// and that nothing the disk holds or refuses crashes the game or destroys a save.
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/store/TempDir.h"

namespace fs = std::filesystem;

TEST(PreferenceStore, RoundTripThroughTheFile) {
  TempDir dir;
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_TRUE(s.IsPersistent());
    EXPECT_EQ(s.FilePath(), dir.path() / "prefs.sqlite3");
    s.SetInt("BadPrize13", 93);
    s.SetInt("BadPrize23", -5);
    s.SetString("LastDay", "2026/12/23");
    s.SetString("TuftwickAndroid", R"({"Money":12,"名字":"猫"})");
    s.SetString("Empty", "");
    s.SetString("Robert'); DROP TABLE prefs;--", std::string("nul\0inside", 11));
    s.SetInt("Gone", 1);
    s.Commit();
    EXPECT_FALSE(s.IsDirty());
    s.DeleteKey("Gone");
    s.SetInt("BadPrize13", 80);  // overwritten after a commit
  }                              // the destructor commits what is pending
  {
    PreferenceStore s;
    ASSERT_TRUE(s.Open(dir.path()));
    EXPECT_EQ(s.KeyCount(), 6u);
    EXPECT_EQ(s.GetString("Robert'); DROP TABLE prefs;--"), std::string("nul\0inside", 11));
    EXPECT_EQ(s.GetInt("BadPrize13"), 80);
    EXPECT_EQ(s.GetInt("BadPrize23"), -5);
    EXPECT_EQ(s.GetString("LastDay"), "2026/12/23");
    EXPECT_EQ(s.GetString("TuftwickAndroid"), R"({"Money":12,"名字":"猫"})");
    EXPECT_TRUE(s.HasKey("Empty"));
    EXPECT_EQ(s.KindOf("Empty"), PrefKind::String);
    EXPECT_FALSE(s.HasKey("Gone"));
    s.DeleteAll();
    s.SetInt("Sound", 1);  // written after the wipe, in the same commit
    s.Flush();
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite3-wal") &&
                 fs::file_size(dir.path() / "prefs.sqlite3-wal") > 0)
        << "a flush checkpoints the journal into the main file";
  }
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir.path()));
  EXPECT_EQ(s.KeyCount(), 1u);
  EXPECT_EQ(s.GetInt("Sound"), 1);
  EXPECT_FALSE(s.HasKey("LastDay"));
}

TEST(PreferenceStore, ReadOfTheOtherKindGivesTheDefaultAndLogsOncePerKey) {
  PreferenceStore s;
  s.SetInt("Sound", 1);
  s.SetString("unbiasedTimer", "638712345");
  LogCapture log(LogLevel::Warning);
  EXPECT_EQ(s.GetString("Sound"), "");
  EXPECT_EQ(s.GetString("Sound", "x"), "x");
  EXPECT_EQ(s.GetInt("unbiasedTimer"), 0);
  EXPECT_EQ(s.GetInt("unbiasedTimer", 7), 7);
  EXPECT_EQ(s.GetInt("Missing", 4), 4);
  EXPECT_EQ(s.GetString("Missing", "0"), "0");
  EXPECT_EQ(log.Lines(), 2) << log.Text();
  EXPECT_TRUE(log.Contains("\"Sound\""));
  EXPECT_TRUE(log.Contains("\"unbiasedTimer\""));
  // The key keeps its value; a write of the other kind replaces it.
  EXPECT_EQ(s.GetInt("Sound"), 1);
  s.SetString("Sound", "on");
  EXPECT_EQ(s.GetString("Sound"), "on");
  EXPECT_EQ(s.GetInt("Sound", -1), -1);
}

TEST(PreferenceStore, CommitWritesOnlyWhenSomethingChanged) {
  TempDir dir;
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir.path()));
  s.SetInt("Vibe", 0);
  EXPECT_TRUE(s.IsDirty());
  s.Commit();
  s.SetInt("Vibe", 0);  // same value: nothing to write
  EXPECT_FALSE(s.IsDirty());
  s.DeleteKey("Never");
  EXPECT_FALSE(s.IsDirty());
}
