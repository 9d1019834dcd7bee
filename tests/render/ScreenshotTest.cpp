// The real executable under a virtual display: `--screenshot` must give a picture, not a blank
// or a single-colour frame, with the HUD drawn over the world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/render/PngRead.h"

namespace {
struct Shot {
  DecodedPng png;
  std::string error;
};

bool TakeShot(int frames, Shot& shot) {
  std::filesystem::path dir = std::filesystem::path(TUFTWICK_TEST_BINARY_DIR) / "render-shots";
  std::filesystem::create_directories(dir);
  std::string file = (dir / ("shot-" + std::to_string(frames) + ".png")).string();
  std::filesystem::remove(file);
  // Under a sanitizer build the GL driver's own lifetime allocations are not the game's leaks.
  const char* asan = std::getenv("ASAN_OPTIONS");
  std::string env =
      "ASAN_OPTIONS='" + std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0' ";
  std::string cmd = env + "'" TUFTWICK_ON_XVFB "' 1280x1024x24 '" TUFTWICK_EXE "' --screenshot '" + file +
                    "' --frames " + std::to_string(frames) + " --save-dir '" + (dir / "save").string() +
                    "' --log-level warning";
  int rc = std::system(cmd.c_str());
  if (rc != 0) {
    shot.error = "exit status " + std::to_string(rc) + " from: " + cmd;
    return false;
  }
  return ReadStoredPng(file, shot.png, shot.error);
}

int DistinctColours(const DecodedPng& p, int x0, int y0, int x1, int y1) {
  std::set<std::uint32_t> colours;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* c =
          &p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4];
      colours.insert((std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2]);
    }
  return static_cast<int>(colours.size());
}
}  // namespace

TEST(Screenshot, ShowsAShopAndItsHud) {
  if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  Shot shot;
  // Past the loading screen (3.2 s): the shop and its HUD.
  ASSERT_TRUE(TakeShot(300, shot)) << shot.error;
  const DecodedPng& p = shot.png;
  ASSERT_EQ(p.width, 540);
  ASSERT_EQ(p.height, 960);
  // A lit, shaded world has hundreds of colours; a blank or failed frame has one or two.
  EXPECT_GT(DistinctColours(p, 0, 0, p.width, p.height), 200);
  // The middle of the screen is the world, not the clear colour alone.
  EXPECT_GT(DistinctColours(p, 100, 300, 440, 700), 30);
  // The HUD's bottom band, where the joystick sits, is drawn over the world: its anti-aliased
  // rims give it many shades.
  EXPECT_GT(DistinctColours(p, 90, p.height * 2 / 3, p.width - 90, p.height), 20);
}
