// A disk that refuses the save: the game plays on from memory, says so once, and writes everything
// once the disk takes it again; a save it never managed to read is never overwritten.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "tests/engine/store/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Root ignores directory permissions; those cases need another way to make the disk refuse.
bool PermissionsHonoured(const fs::path& dir) {
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  const fs::path probe = dir / "probe";
  const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0600);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
  }
  fs::permissions(dir, fs::perms::owner_all);
  return fd < 0;
}

void WriteSave(const fs::path& dir) {
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir));
  s.SetInt("Sound", 1);
  s.SetInt("BadPrize13", 93);
  s.SetString("LastDay", "2026/12/22");
}

// Tick commits until the pending changes are on disk; how many it took (at most 200 tried).
int CommitsUntilWritten(PreferenceStore& s) {
  int commits = 0;
  while (s.IsDirty() && commits < 200) {
    s.Commit();
    ++commits;
  }
  return commits;
}

// Lowers a resource limit for the lifetime of the object.
class Limit {
 public:
  Limit(int resource, rlim_t soft) : m_resource(resource) {
    getrlimit(resource, &m_old);
    rlimit lowered = m_old;
    lowered.rlim_cur = soft;
    EXPECT_EQ(setrlimit(resource, &lowered), 0);
  }
  ~Limit() { Restore(); }
  void Restore() {
    if (m_restored) return;
    m_restored = true;
    setrlimit(m_resource, &m_old);
  }

 private:
  int m_resource;
  rlimit m_old{};
  bool m_restored = false;
};
}  // namespace

TEST(UnwritableSave, PlayGoesOnInMemoryAndIsWrittenWhenTheDiskComesBack) {
  struct Case {
    const char* name;
    bool needsPermissions;
    bool withSave;
    std::function<void(const fs::path&)> block, unblock;
  };
  const auto readOnly = [](const fs::path& d) {
    fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
  };
  const auto writable = [](const fs::path& d) { fs::permissions(d, fs::perms::owner_all); };
  const Case cases[] = {
      {"read-only directory with a save", true, true, readOnly, writable},
      {"read-only directory on first run", true, false, readOnly, writable},
      {"journal index cannot be made", false, true,
       [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite3-shm"); },
       [](const fs::path& d) { fs::remove(d / "prefs.sqlite3-shm"); }},
      {"journal cannot be made", false, true,
       [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite3-wal"); },
       [](const fs::path& d) { fs::remove(d / "prefs.sqlite3-wal"); }},
      {"save path taken by a directory", false, false,
       [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite3"); },
       [](const fs::path& d) { fs::remove(d / "prefs.sqlite3"); }},
  };
  int ran = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.needsPermissions && !PermissionsHonoured(dir.path())) continue;
    ++ran;
    if (c.withSave) WriteSave(dir.path());
    c.block(dir.path());
    {
      LogCapture log(LogLevel::Warning);
      PreferenceStore s;
      EXPECT_FALSE(s.Open(dir.path()));
      EXPECT_FALSE(s.IsPersistent());
      if (c.withSave) {
        // The save is still played from, when it can be read at all.
        EXPECT_EQ(s.GetInt("BadPrize13", -1), 93);
        EXPECT_EQ(s.GetInt("Sound"), 1);
      } else {
        EXPECT_EQ(s.KeyCount(), 0u);
      }
      for (int tick = 0; tick < 5; ++tick) {
        s.SetInt("BadPrize13", 90 - tick);
        s.SetString("LastDay", "2026/12/23");
        s.Commit();
        EXPECT_TRUE(s.IsDirty());
      }
      s.DeleteKey("Sound");
      s.Commit();
      EXPECT_EQ(s.GetInt("BadPrize13"), 86);
      EXPECT_EQ(log.Lines(), 1) << log.Text();

      c.unblock(dir.path());
      EXPECT_LE(CommitsUntilWritten(s), 65);
      EXPECT_TRUE(s.IsPersistent());
      EXPECT_FALSE(s.IsDirty());
      EXPECT_EQ(log.Lines(), 1) << log.Text();
    }
    PreferenceStore again;
    ASSERT_TRUE(again.Open(dir.path()));
    EXPECT_EQ(again.GetInt("BadPrize13"), 86);
    EXPECT_EQ(again.GetString("LastDay"), "2026/12/23");
    EXPECT_FALSE(again.HasKey("Sound"));
  }
  EXPECT_GE(ran, 3);
}

TEST(UnwritableSave, ASaveThatCouldNotBeReadAtStartIsNeverOverwritten) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizers probe memory through a pipe of their own; with every descriptor taken they
  // report type errors that are not there. Release and Debug runs keep this case.
  GTEST_SKIP() << "needs a free file descriptor under the sanitizers";
#endif
  TempDir dir;
  WriteSave(dir.path());
  LogCapture log(LogLevel::Warning);
  PreferenceStore s;
  {
    // Out of file descriptors: nothing can be opened, not even to read.
    const int probe = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(probe, 0);
    ::close(probe);
    Limit fds(RLIMIT_NOFILE, static_cast<rlim_t>(probe));
    EXPECT_FALSE(s.Open(dir.path()));
  }
  EXPECT_EQ(s.KeyCount(), 0u);
  s.SetInt("Sound", 0);
  s.SetInt("BadPrize13", 5);
  s.Commit();
  s.Commit();
  EXPECT_EQ(s.GetInt("BadPrize13"), 5);
  EXPECT_EQ(log.Lines(), 2) << log.Text();
  EXPECT_TRUE(log.Contains("never loaded")) << log.Text();

  PreferenceStore again;
  ASSERT_TRUE(again.Open(dir.path()));
  EXPECT_EQ(again.GetInt("Sound"), 1);
  EXPECT_EQ(again.GetInt("BadPrize13"), 93);
}

TEST(UnwritableSave, AFullDiskKeepsChangesPendingUntilWritesSucceed) {
  TempDir dir;
  PreferenceStore s;
  ASSERT_TRUE(s.Open(dir.path()));
  s.SetInt("Money", 1);
  s.Commit();
  const fs::path journal = dir.path() / "prefs.sqlite3-wal";
  ASSERT_GT(fs::file_size(journal), 0u);
  {
    LogCapture log(LogLevel::Warning);
    // Files may not grow past their current size: the next journal frame cannot be written.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    Limit size(RLIMIT_FSIZE, static_cast<rlim_t>(fs::file_size(journal)));
    for (int tick = 2; tick <= 6; ++tick) {
      s.SetInt("Money", tick);
      s.SetString("TuftwickAndroid", R"({"Money":)" + std::to_string(tick) + "}");
      s.Commit();
      EXPECT_TRUE(s.IsDirty());
    }
    s.Flush();
    size.Restore();
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(s.GetInt("Money"), 6);
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("cannot write")) << log.Text();

    s.Commit();
    EXPECT_TRUE(s.IsDirty()) << "right after failures, a tick commit waits before trying again";
    s.Flush();  // the quit and pause path tries at once
    EXPECT_FALSE(s.IsDirty());
    EXPECT_EQ(log.Lines(), 1) << log.Text();
  }
  s.OpenInMemory();
  PreferenceStore again;
  ASSERT_TRUE(again.Open(dir.path()));
  EXPECT_EQ(again.GetInt("Money"), 6);
  EXPECT_EQ(again.GetString("TuftwickAndroid"), R"({"Money":6})");
}
