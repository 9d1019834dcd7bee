// Numbers of shop.json changed for one run: which paths and values fit, and that both readers of
// the file (the layout and the missions) see the changed numbers.
#include "game/core/ShopDataOverrides.h"

#include <gtest/gtest.h>

#include "game/core/detail/ShopJson.h"
#include "game/meta/MetaSceneData.h"
#include "scene/ShopLayout.h"

namespace {

const char* kText =
    R"({"about": "x", "economy": {"pileNotes": 5}, "tutorial": {"DelayTime": 0.05, "First_String": "hi"},
  "map1": {"beds": [{"id": 1, "price": 50}, {"id": 2, "price": 60}], "floor": {"size": [10, 20]}}})";

/// Installs overrides for one test and takes them away after, so no other test reads them.
struct Installed {
  explicit Installed(std::vector<ShopDataOverride> o) { ShopDataOverrides::Install(std::move(o)); }
  ~Installed() { ShopDataOverrides::Install({}); }
};

TEST(ShopDataOverrides, ChecksPathAndKindOfEveryValue) {
  struct Case {
    const char* path;
    const char* value;
    /// A part of the error, or "" when the override fits.
    const char* error;
  };
  const Case cases[] = {
      {"economy.pileNotes", "7", ""},
      {"map1.beds.1.price", "0", ""},
      {"map1.floor.size.0", "12", ""},
      {"tutorial.DelayTime", "0.2", ""},
      {"tutorial.DelayTime", "3", ""},  // a whole number is a number too
      {"economy.pileNotes", "1.5", "whole number"},
      {"map1.beds.0.price", "-5", "0 or more"},  // a count or a price the file keeps positive
      {"economy.pileNotes", "many", "whole number"},
      {"tutorial.DelayTime", "nan", "needs a number"},
      {"tutorial.DelayTime", "0.2s", "needs a number"},
      {"economy.notes", "3", "no \"notes\" in economy"},
      {"map1.beds.2.price", "3", "list of 2"},
      {"map1.beds.x.price", "3", "no element 'x'"},
      {"map1.beds", "3", "not a number"},
      {"tutorial.First_String", "3", "not a number"},
      {"economy.pileNotes.deeper", "3", "is a value"},
      {"economy..pileNotes", "3", "empty step"},
  };
  for (const Case& c : cases) {
    const std::string error = ShopDataOverrides::Check(kText, {{c.path, c.value}});
    if (*c.error == 0)
      EXPECT_EQ(error, "") << c.path << "=" << c.value;
    else
      EXPECT_NE(error.find(c.error), std::string::npos)
          << c.path << "=" << c.value << " gave '" << error << "'";
  }
}

TEST(ShopDataOverrides, ParsesAssignments) {
  ShopDataOverride o;
  std::string error;
  ASSERT_TRUE(ShopDataOverrides::ParseAssignment("map1.beds.3.price=90", o, error));
  EXPECT_EQ(o.path, "map1.beds.3.price");
  EXPECT_EQ(o.value, "90");
  for (const char* bad : {"map1.beds.3.price", "=90", "map1.beds.3.price=", ""})
    EXPECT_FALSE(ShopDataOverrides::ParseAssignment(bad, o, error)) << bad;
}

TEST(ShopDataOverrides, ApplyChangesOnlyTheNamedNumbersAndKeepsTheOrder) {
  ShopJson root = ShopJson::parse(kText);
  std::string error;
  ASSERT_TRUE(ShopDataOverrides::ApplyTo(root, {}, error));
  EXPECT_EQ(root, ShopJson::parse(kText)) << "nothing to apply: the reading as it is";
  ASSERT_TRUE(
      ShopDataOverrides::ApplyTo(root, {{"map1.beds.1.price", "75"}, {"tutorial.DelayTime", "0.5"}}, error))
      << error;
  const std::string out = root.dump();
  EXPECT_NE(out.find("\"price\":75"), std::string::npos) << out;
  EXPECT_NE(out.find("\"price\":50"), std::string::npos) << out;
  EXPECT_NE(out.find("\"DelayTime\":0.5"), std::string::npos) << out;
  EXPECT_LT(out.find("\"about\""), out.find("\"economy\"")) << "members keep the file's order";
  EXPECT_LT(out.find("\"tutorial\""), out.find("\"map1\""));
  // An override that does not fit is an error for the start to report, not a quiet skip.
  EXPECT_FALSE(ShopDataOverrides::ApplyTo(root, {{"map1.nothing", "1"}}, error));
  EXPECT_NE(error.find("map1.nothing"), std::string::npos) << error;
}

TEST(ShopDataOverrides, BothReadersOfTheRealFileSeeTheChangedNumbers) {
  const ShopLayout plain = ShopLayout::Load();
  const MetaSceneData plainMeta = MetaSceneData::Load();
  ASSERT_GE(plain.map1.beds.size(), 4u);
  ASSERT_FALSE(plainMeta.missions.empty());
  const std::vector<ShopDataOverride> set = {
      {"map1.beds.3.price", "91"}, {"economy.pileNotes", "4"}, {"missions.0.TargetCount", "2"}};
  ASSERT_EQ(ShopDataOverrides::CheckAgainstAssets(set), "");
  {
    Installed on(set);
    const ShopLayout layout = ShopLayout::Load();
    const MetaSceneData meta = MetaSceneData::Load();
    EXPECT_EQ(layout.map1.beds[3].price, 91);
    EXPECT_EQ(layout.map1.beds[2].price, plain.map1.beds[2].price);
    EXPECT_EQ(layout.economy.pileNotes, 4);
    EXPECT_EQ(meta.missions[0].TargetCount, 2);
    EXPECT_EQ(meta.missions.size(), plainMeta.missions.size());
  }
  // Taken away again: the next run reads the file as it is.
  EXPECT_EQ(ShopLayout::Load().map1.beds[3].price, plain.map1.beds[3].price);
}

}  // namespace
