// The layout sections of shop.json: the shipped file read member for member as it is written, and a
// broken member of any section named by its path.
#include "scene/ShopLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/GameDataDefaults.h"
#include "game/core/ShopData.h"

namespace {

using Json = nlohmann::json;

// Parses the file at ShopLayout::DefaultPath() straight into JSON, which gives the first test its
// expected values and the second a whole document to spoil. If the file can't be opened,
// Json::parse throws and the calling test fails, so an empty document is never compared.
Json Shipped() {
  std::ifstream in(ShopLayout::DefaultPath(), std::ios::binary);
  return Json::parse(in);
}

// Pairs j[0] with v.x and j[1] with v.y, so for a spot written [x, z] the y member of v holds z.
// operator[] on a const Json does no bounds check, so j must have two elements. A failed ASSERT
// leaves this helper but not the calling test, which is why what travels along to name the value.
void ExpectVec2(const Json& j, Vector2 v, const std::string& what) {
  ASSERT_TRUE(j.is_array()) << what;
  EXPECT_FLOAT_EQ(v.x, j[0].get<float>()) << what;
  EXPECT_FLOAT_EQ(v.y, j[1].get<float>()) << what;
}

}  // namespace

TEST(ShopLayout, TheShippedFileIsReadAsItIsWritten) {
  const Json file = Shipped();
  const ShopLayout layout = ShopLayout::Load();
  for (const char* mapName : {"map1", "map2"}) {
    SCOPED_TRACE(mapName);
    const Json& jm = file[mapName];
    const LayoutMap& m = std::string(mapName) == "map1" ? layout.map1 : layout.map2;
    EXPECT_TRUE(m.present);
    // Asserted, not just expected, because the loop indexes both sides with i: with 3 counters
    // loaded and 2 in the file, i = 2 would read past the end of the JSON array.
    ASSERT_EQ(m.counters.size(), jm["counters"].size());
    for (std::size_t i = 0; i < m.counters.size(); ++i) {
      const Json& c = jm["counters"][i];
      EXPECT_EQ(m.counters[i].id, c["id"].get<int>());
      EXPECT_EQ(m.counters[i].kind, c["kind"].get<std::string>());
      EXPECT_EQ(m.counters[i].price, c["price"].get<int>());
      EXPECT_EQ(m.counters[i].slots, c["slots"].get<int>());
      // reveal may be left out of the file. value() then gives an empty string, and the layout has
      // to hold the same.
      EXPECT_EQ(m.counters[i].reveal, c.value("reveal", std::string()));
      ExpectVec2(c["position"], m.counters[i].position, "counter position");
      ExpectVec2(c["upgrade"], m.counters[i].upgrade, "counter upgrade");
    }
    ASSERT_EQ(m.beds.size(), jm["beds"].size());
    for (std::size_t i = 0; i < m.beds.size(); ++i) {
      const Json& b = jm["beds"][i];
      EXPECT_EQ(m.beds[i].id, b["id"].get<int>());
      EXPECT_EQ(m.beds[i].area, b["area"].get<int>());
      EXPECT_EQ(m.beds[i].price, b["price"].get<int>());
      ExpectVec2(b["position"], m.beds[i].position, "bed position");
    }
    // These lists are compared by length alone, so a wrong value inside a wall or an area has to
    // be caught elsewhere. The posts sit under the map's own assistants object, not the top-level
    // one that holds petsPerTrip.
    EXPECT_EQ(m.walls.size(), jm["walls"].size());
    EXPECT_EQ(m.areas.size(), jm["areas"].size());
    EXPECT_EQ(m.reception.points.size(), jm["reception"]["points"].size());
    EXPECT_EQ(m.spawnPoints.size(), jm["spawnPoints"].size());
    EXPECT_EQ(m.assistantPosts.size(), jm["assistants"]["posts"].size());
  }
  // Tubs, offers and the second map's purchase are looked up under map1 alone, so they stay
  // outside the loop over both maps.
  EXPECT_EQ(layout.map1.tubs.size(), file["map1"]["tubs"].size());
  EXPECT_EQ(layout.map1.offers.size(), file["map1"]["offers"].size());
  EXPECT_EQ(layout.map1.map2Purchase.price, file["map1"]["map2Purchase"]["price"].get<int>());
  EXPECT_EQ(layout.economy.notePool, file["economy"]["notePool"].get<int>());
  EXPECT_EQ(layout.economy.pilePool, file["economy"]["pilePool"].get<int>());
  EXPECT_EQ(layout.economy.pileNotes, file["economy"]["pileNotes"].get<int>());
  EXPECT_EQ(layout.economy.pileGoldNotes, file["economy"]["pileGoldNotes"].get<int>());
  EXPECT_EQ(layout.assistantPetsPerTrip, file["assistants"]["petsPerTrip"].get<int>());
  const Json& hud = file["hud"];
  EXPECT_EQ(layout.hud.coins.fontSize, hud["coins"]["fontSize"].get<int>());
  ExpectVec2(hud["missionBar"]["offset"], layout.hud.missionBar.offset, "mission bar");
  ExpectVec2(hud["joystick"]["size"], layout.hud.joystick.size, "joystick");
  EXPECT_EQ(layout.hud.joystick.fontSize, 0) << "the joystick has no caption";
  EXPECT_FLOAT_EQ(layout.hud.joystickRadius, hud["joystickRadius"].get<float>());
  EXPECT_FLOAT_EQ(layout.hud.cameraFov, hud["camera"]["fov"].get<float>());
  // keep is an array in the file and a vector in the layout: index 2 is z.
  EXPECT_FLOAT_EQ(layout.hud.cameraKeep.z, hud["camera"]["keep"][2].get<float>());
  // The record a fresh save starts from: every price list and hire price as the file has it.
  const Json& record = file["record"];
  // GameData::Name turns the enum value into the member name used in the file, so a renamed list
  // breaks the lookup here. Whole vectors are compared, which covers the order and number of
  // levels as well as the prices.
  for (const PriceList list : {PriceList::PlayerUpgrade_Cost, PriceList::Worker1, PriceList::Worker3,
                               PriceList::DogUpGradePrice, PriceList::ExtraMoney_upgrade})
    EXPECT_EQ(layout.record.Prices(list), record[std::string(GameData::Name(list))].get<std::vector<int>>())
        << GameData::Name(list);
  EXPECT_EQ(layout.record.CasherHire_Prize, record["CasherHire_Prize"].get<int>());
  EXPECT_EQ(layout.record.AssistenHire4_PrizeMedical, record["AssistenHire4_PrizeMedical"].get<int>());
  // Comparing the two JSON forms also covers record members that have no line of their own above,
  // as far as ToJson writes them.
  EXPECT_EQ(GameDataDefaults::BuiltIn().ToJson(), layout.record.ToJson()) << "the same reading";
  // The missions and tutorial of the same reading.
  ASSERT_EQ(layout.meta.missions.size(), file["missions"].size());
  for (std::size_t i = 0; i < layout.meta.missions.size(); ++i) {
    EXPECT_EQ(layout.meta.missions[i].Item_ID, file["missions"][i]["Item_ID"].get<int>());
    EXPECT_EQ(layout.meta.missions[i].TargetCount, file["missions"][i]["TargetCount"].get<int>());
    EXPECT_EQ(layout.meta.missions[i].RewaredMoney, file["missions"][i]["RewaredMoney"].get<int>());
  }
  EXPECT_EQ(layout.meta.tutorial.First_String, file["tutorial"]["First_String"].get<std::string>());
  EXPECT_FLOAT_EQ(layout.meta.tutorial.DelayTime, file["tutorial"]["DelayTime"].get<float>());
  ASSERT_EQ(layout.meta.tutorial.steps.size(), file["tutorial"]["steps"].size());
  // Checks the last step only. back() needs at least one step, and the size comparison above
  // doesn't ensure that when both sides are empty.
  EXPECT_EQ(layout.meta.tutorial.steps.back().target,
            file["tutorial"]["steps"].back()["target"].get<std::string>());
}

TEST(ShopLayout, ABrokenMemberOfAnySectionIsNamedByItsPath) {
  // spoil edits a private copy of the shipped document, and line is the full text expected after
  // the source name, so rewording an error message means editing this table too.
  struct Case {
    const char* name;
    std::function<void(Json&)> spoil;
    const char* line;  // what follows "shop.json: "
  };
  // Each entry breaks one thing in an otherwise unchanged file, so the reported path can only come
  // from that edit. Indexes count from 0 and rely on the shipped file being long enough: writing
  // walls[2] into a shorter array would pad it with nulls, and an earlier wall could be reported
  // instead.
  const Case cases[] = {
      {"no first map", [](Json& j) { j.erase("map1"); }, "map1: is missing"},
      {"a first map without counters", [](Json& j) { j["map1"]["counters"] = Json::array(); },
       "map1.counters: needs at least 1 element(s), has 0"},
      {"a second map of the wrong kind", [](Json& j) { j["map2"] = 2; }, "map2: is number, not an object"},
      {"a wall that is no object", [](Json& j) { j["map1"]["walls"][2] = "wall"; },
       "map1.walls[2]: is string, not an object"},
      {"a wall height as text", [](Json& j) { j["map1"]["walls"][0]["height"] = "30"; },
       "map1.walls[0].height: is string, not a number"},
      {"a spot of one number", [](Json& j) { j["map1"]["reception"]["points"][5] = 3; },
       "map1.reception.points[5]: is 3, not a pair of numbers [x, z]"},
      {"a fraction of a price", [](Json& j) { j["map2"]["beds"][0]["price"] = 2.5; },
       "map2.beds[0].price: is a fraction, not a whole number"},
      {"a counter without slots", [](Json& j) { j["map1"]["counters"][1]["slots"] = 0; },
       "map1.counters[1].slots: is 0, not 1 to 64"},
      {"a counter without an id", [](Json& j) { j["map2"]["counters"][0].erase("id"); },
       "map2.counters[0].id: is missing"},
      {"demo as a number", [](Json& j) { j["map1"]["counters"][0]["demo"] = 1; },
       "map1.counters[0].demo: is number, not true or false"},
      {"an offer nobody grants", [](Json& j) { j["map1"]["offers"][1]["kind"] = "Jetpack"; },
       "map1.offers[1].kind: is \"Jetpack\", not one of Speed, Infinity, DoubleMoney, Pigibank"},
      {"an empty note pool", [](Json& j) { j["economy"]["notePool"] = 0; },
       "economy.notePool: is 0, not 1 to 10000"},
      {"no gold notes", [](Json& j) { j["economy"].erase("pileGoldNotes"); },
       "economy.pileGoldNotes: is missing"},
      {"no hud", [](Json& j) { j.erase("hud"); }, "hud: is missing"},
      {"a camera that keeps too little", [](Json& j) { j["hud"]["camera"]["keep"][1] = 0.05; },
       "hud.camera.keep: holds 0.050000, not 0.1 to 1"},
      {"a camera offset of two numbers",
       [](Json& j) {
         // The braces make a JSON array, since the elements are not key and value pairs. The
         // message quotes it back as [0,360].
         j["hud"]["camera"]["offset"] = {0, 360};
       },
       "hud.camera.offset: is [0,360], not three numbers [x, y, z]"},
      {"no record", [](Json& j) { j.erase("record"); }, "record: is missing"},
      {"an upgrade list short of its levels",
       [](Json& j) {
         // Three prices where the list needs eight, hence "has 3" in the expected text.
         j["record"]["Worker2"] = {0, 200, 400};
       },
       "record.Worker2: needs at least 8 element(s), has 3"},
      {"a hire price below 0", [](Json& j) { j["record"]["CasherHire_Prize"] = -1; },
       "record.CasherHire_Prize: is -1, not 0 to 1000000000"},
  };
  // Parsed once and copied for each case, so one case's damage doesn't reach the next.
  const Json shipped = Shipped();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json j = shipped;
    c.spoil(j);
    try {
      // dump() turns the spoiled document back into text because Parse takes text, and the second
      // argument becomes the prefix of the error. The failure line is reached only if Parse
      // returns. An exception other than ShopDataError isn't caught here and fails the test.
      ShopLayout::Parse(j.dump(), "shop.json");
      ADD_FAILURE() << "read as if it were fine";
    } catch (const ShopDataError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("shop.json: ") + c.line);
    }
  }
}
