// Where the game reads shop.json from: beside an installed binary first, the source tree for a
// build folder, --assets over both. (A shop.json it cannot use: ShopDataTest and ShopDataStartTest.)
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AssetLocation.h"

namespace fs = std::filesystem;

namespace {

class AssetLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    m_root = fs::temp_directory_path() / ("tuftwick-assets-" + std::to_string(::getpid()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    fs::create_directories(m_root / "usr/bin");
    fs::create_directories(m_root / "src/assets");
  }
  void TearDown() override { fs::remove_all(m_root); }

  fs::path Write(const fs::path& rel, const std::string& text) {
    const fs::path p = m_root / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  fs::path Exe() const { return m_root / "usr/bin/tuftwick"; }
  fs::path Source() const { return m_root / "src/assets"; }

  fs::path m_root;
};

TEST_F(AssetLocation, InstalledBeforeSourceTreeAndChosenOverBoth) {
  std::string error;
  Write("src/assets/shop.json", "{}");
  EXPECT_EQ(FindAssetDir(std::nullopt, Exe(), Source(), error), Source())
      << "a build folder uses the source tree";

  Write("usr/share/tuftwick/shop.json", "{}");
  EXPECT_EQ(FindAssetDir(std::nullopt, Exe(), Source(), error), m_root / "usr/share/tuftwick");

  // The chosen folder is taken as given, even one without shop.json: the check then names it.
  EXPECT_EQ(FindAssetDir(std::string("/elsewhere"), Exe(), Source(), error), fs::path("/elsewhere"));
}

TEST_F(AssetLocation, NoShopAnywhereNamesWhereItLooked) {
  std::string error;
  // A folder named shop.json is not the file.
  fs::create_directories(m_root / "usr/share/tuftwick/shop.json");
  EXPECT_FALSE(FindAssetDir(std::nullopt, Exe(), Source(), error));
  EXPECT_NE(error.find((m_root / "usr/share/tuftwick/shop.json").string()), std::string::npos) << error;
  EXPECT_NE(error.find((Source() / "shop.json").string()), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
