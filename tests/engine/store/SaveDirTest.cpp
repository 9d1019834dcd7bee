// Which directory the save goes to, and what the player is told when it cannot be made.
#include "engine/store/SaveDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "tests/engine/store/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Sets or clears an environment variable for one test and puts the old value back.
class EnvVar {
 public:
  // The old value is copied into a string because the pointer from getenv may no longer be valid
  // after setenv. A null value means the variable is unset, which is a different case from an
  // empty one.
  EnvVar(const char* name, const char* value) : m_name(name) {
    if (const char* old = getenv(name)) m_old = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // An empty m_old means the variable did not exist before, so it is removed again and not set to
  // "".
  ~EnvVar() {
    if (m_old)
      setenv(m_name, m_old->c_str(), 1);
    else
      unsetenv(m_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* m_name;
  std::optional<std::string> m_old;
};
}  // namespace

TEST(SaveDir, ChoosesCommandLineThenXdgThenHome) {
  TempDir tmp;
  const std::string xdg = (tmp.path() / "xdg").string();
  const std::string home = (tmp.path() / "home").string();
  struct Case {
    std::optional<std::string> cli;
    const char* xdgValue;
    const char* homeValue;
    fs::path expected;
  };
  // A command line path is used as it stands, while the other two get "tuftwick" below them. An
  // empty command line counts as none, and a relative or empty XDG_DATA_HOME falls through to
  // HOME.
  const Case cases[] = {
      {(tmp.path() / "cli" / "deep").string(), xdg.c_str(), home.c_str(), tmp.path() / "cli" / "deep"},
      {std::nullopt, xdg.c_str(), home.c_str(), tmp.path() / "xdg" / "tuftwick"},
      {std::string(), xdg.c_str(), home.c_str(), tmp.path() / "xdg" / "tuftwick"},
      {std::nullopt, "relative/data", home.c_str(), tmp.path() / "home" / ".local" / "share" / "tuftwick"},
      {std::nullopt, "", home.c_str(), tmp.path() / "home" / ".local" / "share" / "tuftwick"},
      {std::nullopt, nullptr, home.c_str(), tmp.path() / "home" / ".local" / "share" / "tuftwick"},
  };
  for (const Case& c : cases) {
    EnvVar x("XDG_DATA_HOME", c.xdgValue);
    EnvVar h("HOME", c.homeValue);
    std::string error;
    EXPECT_EQ(ResolveSaveDir(c.cli, error), c.expected) << (c.xdgValue ? c.xdgValue : "(unset)");
    EXPECT_EQ(error, "");
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST(SaveDir, ReportsADirectoryThatCannotBeMade) {
  TempDir tmp;
  std::ofstream(tmp.path() / "blocker") << "a file, not a directory";
  std::string error;
  // The empty path is the sign of failure, and the error text has to name the path concerned.
  EXPECT_EQ(ResolveSaveDir((tmp.path() / "blocker").string(), error), fs::path());
  EXPECT_NE(error.find("blocker"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(ResolveSaveDir((tmp.path() / "blocker" / "below").string(), error), fs::path());
  EXPECT_NE(error.find("cannot create save directory"), std::string::npos) << error;

  // With no command line and neither variable set there is nothing to build a path from.
  EnvVar x("XDG_DATA_HOME", nullptr);
  EnvVar h("HOME", nullptr);
  error.clear();
  EXPECT_EQ(ResolveSaveDir(std::nullopt, error), fs::path());
  EXPECT_FALSE(error.empty());
}
