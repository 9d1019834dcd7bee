// Where the game reads shop.json from: beside an installed binary first, the source tree for a
// build folder, --assets over both; and a shop.json it cannot use is refused with the file named.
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

TEST_F(AssetLocation, ShopJsonItCannotUseIsOneLineNamingIt) {
  struct Case {
    const char* text;  // nullptr: no file at all
    const char* says;
  };
  const Case cases[] = {
      {nullptr, "cannot read"},        {"", "is broken"},
      {"{ \"map1\": ", "is broken"},   {"{ \"a\": 1 }\n}", "is broken"},
      {"[1, 2]", "not a JSON object"}, {"\"text\"", "not a JSON object"},
      {"\xff\xfe{}", "is broken"},
  };
  for (const auto& c : cases) {
    const fs::path file = m_root / "case/shop.json";
    fs::remove_all(file.parent_path());
    if (c.text) Write("case/shop.json", c.text);
    std::string error;
    EXPECT_FALSE(CheckShopJson(file, error)) << (c.text ? c.text : "(none)");
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST_F(AssetLocation, TheGameOwnShopJsonPasses) {
  std::string error;
  EXPECT_TRUE(CheckShopJson(fs::path(TUFTWICK_ASSET_DIR) / "shop.json", error)) << error;
  EXPECT_TRUE(CheckShopJson(Write("ok/shop.json", "{ \"map1\": {} }"), error)) << error;
}

}  // namespace
