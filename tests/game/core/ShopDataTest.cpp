// The one reader of shop.json: a file it cannot use is one line naming the file and the place, and
// one reading serves every builder of a start until the file, the folder or the numbers change.
#include "game/core/ShopData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/core/AssetDir.h"
#include "game/core/ShopDataOverrides.h"
#include "scene/ShopLayout.h"
#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;

/// Points the game at a folder of its own for one test, with the overrides taken away after.
struct OwnAssets {
  OwnAssets() {
    fs::copy_file(AssetDir::SourceTree() / "shop.json", file());
    AssetDir::Set(dir.path());
  }
  ~OwnAssets() {
    AssetDir::Set(AssetDir::SourceTree());
    ShopDataOverrides::Install({});
  }
  fs::path file() const { return dir.path() / "shop.json"; }
  TempDir dir;
};

}  // namespace

TEST(ShopData, AFileItCannotUseIsOneLineNamingFileAndPlace) {
  struct Case {
    const char* name;
    std::string text;  // "-": no file at all
    const char* says;
  };
  const Case cases[] = {
      {"no file", "-", "cannot read"},
      {"empty", "", ":1:1: "},
      {"cut short", "{ \"map1\": ", ":1:11: "},
      {"more after the end", "{ \"a\": 1 }\n}", ":2:1: "},
      {"a list", "[1, 2]", ": the top level: is array, not an object"},
      {"a text", "\"text\"", ": the top level: is string, not an object"},
      {"not UTF-8", "\xff\xfe{}", ":1:1: "},
      {"a broken line further down", "{\n  \"a\": 1,\n  \"b\": [1 2]\n}", ":3:11: "},
  };
  TempDir dir;
  const fs::path file = dir.path() / "shop.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file);
    if (c.text != "-") std::ofstream(file, std::ios::binary) << c.text;
    try {
      ShopData::Load(file, {});
      ADD_FAILURE() << "read as if it were fine";
    } catch (const ShopDataError& e) {
      const std::string line = e.what();
      EXPECT_NE(line.find(file.string()), std::string::npos) << line;
      EXPECT_NE(line.find(c.says), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }
}

TEST(ShopData, OneReadingServesAStartUntilTheFileOrTheNumbersChange) {
  OwnAssets assets;
  const auto first = ShopData::Current();
  EXPECT_EQ(ShopData::Current(), first) << "the layout and the missions share one reading";
  const int price = ShopLayout::Read(*first).map1.beds[3].price;

  ShopDataOverrides::Install({{"map1.beds.3.price", std::to_string(price + 7)}});
  const auto changed = ShopData::Current();
  EXPECT_NE(changed, first);
  EXPECT_EQ(ShopLayout::Load().map1.beds[3].price, price + 7);
  ShopDataOverrides::Install({});
  EXPECT_EQ(ShopLayout::Load().map1.beds[3].price, price);

  // A file spoilt between two starts is refused at the next; the spoilt reading is not kept, so the
  // mended file starts again.
  std::ofstream(assets.file(), std::ios::binary | std::ios::trunc) << "{ \"map1\": [";
  EXPECT_THROW(ShopData::Current(), ShopDataError);
  EXPECT_THROW(ShopLayout::Load(), ShopDataError);
  fs::remove(assets.file());
  fs::copy_file(AssetDir::SourceTree() / "shop.json", assets.file());
  EXPECT_EQ(ShopLayout::Load().map1.beds[3].price, price);
}

TEST(ShopData, AnOverrideThatDoesNotFitTheReadingIsRefused) {
  TempDir dir;
  const fs::path file = dir.path() / "shop.json";
  fs::copy_file(AssetDir::SourceTree() / "shop.json", file);
  try {
    ShopData::Load(file, {{"map1.beds.99.price", "5"}});
    ADD_FAILURE() << "read as if it were fine";
  } catch (const ShopDataError& e) {
    EXPECT_NE(std::string(e.what()).find("--set map1.beds.99.price"), std::string::npos) << e.what();
  }
}
