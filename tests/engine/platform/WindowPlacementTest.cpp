// The remembered window: what the game wrote comes back, and a window file that is broken,
// hostile or left by another version opens the window at sane values instead of failing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/WindowPlacement.h"

namespace {
std::filesystem::path FreshDir(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(TUFTWICK_TEST_BINARY_DIR) / "window-placement" / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void WriteFile(const std::filesystem::path& dir, const std::string& text) {
  std::ofstream(dir / WindowPlacement::kFileName, std::ios::binary) << text;
}
}  // namespace

TEST(WindowPlacement, RoundTripsSizePositionAndFullscreen) {
  const std::filesystem::path dir = FreshDir("round-trip");
  EXPECT_EQ(WindowPlacement::Load(dir), WindowPlacement{}) << "no file yet: the portrait default";

  WindowPlacement p;
  p.width = 1200;
  p.height = 700;
  p.x = -40;  // a window partly off the left edge of a second screen is still a placement
  p.y = 25;
  p.fullscreen = true;
  ASSERT_TRUE(p.Save(dir));
  EXPECT_EQ(WindowPlacement::Load(dir), p);

  // Saved again without a position (the desktop placed it): the old position does not linger.
  p.x.reset();
  p.y.reset();
  p.fullscreen = false;
  ASSERT_TRUE(p.Save(dir));
  EXPECT_EQ(WindowPlacement::Load(dir), p);
  EXPECT_FALSE(std::filesystem::exists(dir / (std::string(WindowPlacement::kFileName) + ".tmp")));
}

TEST(WindowPlacement, BadFilesFallBackPerLineWithOneLogLine) {
  struct Case {
    const char* name;
    std::string text;
    WindowPlacement expected;
    bool logs;
  };
  WindowPlacement wide;
  wide.width = 1920;
  wide.height = 1080;
  WindowPlacement placed;
  placed.x = 10;
  placed.y = 20;
  const Case cases[] = {
      {"empty", "", {}, false},
      {"binary noise", std::string("\x00\xff\x13size\x00", 9), {}, true},
      {"size too small", "size 10x10\nfullscreen 0\n", {}, true},
      {"size too large", "size 99999x99999\n", {}, true},
      {"size not numbers", "size widexhigh\n", {}, true},
      {"size with a sign", "size -540x960\n", {}, true},
      {"size overflow", "size 99999999999999999999x960\n", {}, true},
      {"position far away", "position 99999999,0\n", {}, true},
      {"position half given", "position 10\n", {}, true},
      {"fullscreen not 0 or 1", "fullscreen 7\n", {}, true},
      {"unknown key kept apart", "size 1920x1080\ncolour blue\n", wide, true},
      {"extra words", "size 1920x1080 please\n", {}, true},
      {"good lines survive a bad one", "position 10,20\nsize 5x5\n", placed, true},
      {"windows line ends are fine", "size 1920x1080\r\n", wide, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path dir = FreshDir("bad");
    WriteFile(dir, c.text);
    LogCapture log;
    EXPECT_EQ(WindowPlacement::Load(dir), c.expected);
    EXPECT_EQ(log.Contains("window:"), c.logs);
  }
}

TEST(WindowPlacement, AnUnwritableDirectoryIsALogLineNotACrash) {
  const std::filesystem::path dir = FreshDir("unwritable") / "missing" / "deeper";
  LogCapture log;
  WindowPlacement p;
  EXPECT_FALSE(p.Save(dir));
  EXPECT_TRUE(log.Contains("window: cannot write"));
  // A directory where the file should be: read as absent, not as a crash.
  const std::filesystem::path odd = FreshDir("odd");
  std::filesystem::create_directories(odd / WindowPlacement::kFileName);
  EXPECT_EQ(WindowPlacement::Load(odd), WindowPlacement{});
}
