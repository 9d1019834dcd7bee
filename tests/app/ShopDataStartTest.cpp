// A broken shop.json through the real executable: every way of starting the game (a window, headless,
// a scenario, a balance run) refuses it before anything starts, with exit code 2 and one line that
// names the file and the place at fault. A good file and a changed number still start.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/engine/store/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Outcome {
  int code = -1;
  std::string err;
};

/// Runs the game with `args`; its stderr kept, its stdout dropped.
Outcome RunExe(const std::string& args, const fs::path& scratch) {
  const fs::path errFile = scratch / "stderr.txt";
  const std::string command = "LSAN_OPTIONS=suppressions=" TUFTWICK_SOURCE_DIR
                              "/tests/app/lsan_fontconfig.supp " +
                              std::string(TUFTWICK_EXE) + " " + args + " >/dev/null 2>" + errFile.string();
  const int status = std::system(command.c_str());
  Outcome r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  r.err = s.str();
  return r;
}

Json Shipped() {
  std::ifstream in(fs::path(TUFTWICK_ASSET_DIR) / "shop.json", std::ios::binary);
  return Json::parse(in);
}

/// An asset folder of its own: the shipped texts and a shop.json as the case writes it.
fs::path Assets(const fs::path& root, const std::string& shopText) {
  const fs::path dir = root / "assets";
  fs::create_directories(dir);
  fs::copy_file(fs::path(TUFTWICK_ASSET_DIR) / "strings.json", dir / "strings.json",
                fs::copy_options::overwrite_existing);
  std::ofstream(dir / "shop.json", std::ios::binary) << shopText;
  return dir;
}

std::string Changed(const std::function<void(Json&)>& change) {
  Json j = Shipped();
  change(j);
  return j.dump(2);
}

}  // namespace

TEST(ShopDataStart, EveryWayOfStartingRefusesABrokenFileWithOneLineNamingThePlace) {
  struct Case {
    const char* name;
    std::string text;
    /// What the line names after the file: "line:column" or the member path.
    const char* place;
  };
  const std::vector<Case> cases = {
      {"bad JSON", "{\n  \"missions\": [\n    {\"Item_ID\": 1,,}\n  ]\n}\n", ":3:19:"},
      {"cut short", Shipped().dump(2).substr(0, 400), ":"},
      {"top level a list", "[1, 2, 3]", ": the top level: is array, not an object"},
      {"missing section", Changed([](Json& j) { j.erase("economy"); }), ": economy: is missing"},
      {"missing mission list", Changed([](Json& j) { j.erase("missions"); }), ": missions: is missing"},
      {"section of the wrong kind", Changed([](Json& j) { j["tutorial"] = "hello"; }),
       ": tutorial: is string, not an object"},
      {"member of the wrong kind", Changed([](Json& j) { j["map1"]["beds"][3]["price"] = "cheap"; }),
       ": map1.beds[3].price: is string"},
      {"position not a pair", Changed([](Json& j) {
         j["map2"]["counters"][1]["position"] = {1, 2, 3};
       }),
       ": map2.counters[1].position: is [1,2,3], not a pair"},
      {"price out of range", Changed([](Json& j) { j["map1"]["counters"][2]["price"] = -800; }),
       ": map1.counters[2].price: is -800, not 0 to"},
      {"pets a trip out of range", Changed([](Json& j) { j["assistants"]["petsPerTrip"] = 0; }),
       ": assistants.petsPerTrip: is 0, not 1 to 10"},
      {"mission kind out of range", Changed([](Json& j) { j["missions"][4]["Item_ID"] = 12; }),
       ": missions[4].Item_ID: is 12, not 1 to 11"},
      {"unknown counter kind", Changed([](Json& j) { j["map1"]["counters"][0]["kind"] = "Soup"; }),
       ": map1.counters[0].kind: is \"Soup\", not one of Food, Water, Milk"},
  };
  // One scenario for every case: it starts the game, which must never happen.
  TempDir scratch;
  const fs::path scenario = scratch.path() / "start.scn";
  std::ofstream(scenario) << "start\nwait 1\n";
  const std::vector<std::pair<const char*, std::string>> ways = {
      {"window", "--frames 1"},
      {"headless", "--headless --frames 60"},
      {"scenario", "scenario " + scenario.string()},
      {"balance", "balance --seeds 1 --minutes 1 --out " + (scratch.path() / "report").string()},
  };
  for (const Case& c : cases) {
    const fs::path assets = Assets(scratch.path() / "case", c.text);
    const std::string file = (assets / "shop.json").string();
    for (const auto& [way, args] : ways) {
      SCOPED_TRACE(std::string(c.name) + ", " + way);
      const Outcome r =
          RunExe(args + " --assets " + assets.string() + " --save-dir " + (scratch.path() / "save").string(),
                 scratch.path());
      EXPECT_EQ(r.code, 2) << r.err;
      EXPECT_EQ(r.err.rfind("tuftwick: " + file + c.place, 0), 0u) << r.err;
      ASSERT_FALSE(r.err.empty());
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_FALSE(fs::exists(scratch.path() / "save" / "prefs.sqlite3")) << c.name << ": a game started";
  }
}

TEST(ShopDataStart, AGoodFileAndAFittingNumberStartAndANumberOutOfRangeDoesNot) {
  TempDir scratch;
  const fs::path assets = Assets(scratch.path(), Shipped().dump(2));
  const std::string common = " --assets " + assets.string() + " --save-dir " +
                             (scratch.path() / "save").string() + " --headless --frames 60";
  EXPECT_EQ(RunExe(common, scratch.path()).code, 0);
  EXPECT_EQ(RunExe(common + " --set assistants.petsPerTrip=2", scratch.path()).code, 0);
  // --set keeps its own wording for a path the file lacks; a number that fits the kind but not the
  // range is the file's rule, named as the file's place.
  Outcome r = RunExe(common + " --set assistants.pets=2", scratch.path());
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "tuftwick: --set assistants.pets: shop.json has no \"pets\" in assistants\n");
  r = RunExe(common + " --set assistants.petsPerTrip=40", scratch.path());
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "tuftwick: " + (assets / "shop.json").string() +
                       ": assistants.petsPerTrip: is 40, not 1 to 10\n");
  // The same number set by a scenario stops its start: the scenario's line, then the file's place.
  const fs::path scenario = scratch.path() / "set.scn";
  std::ofstream(scenario) << "set assistants.petsPerTrip 40\nstart\n";
  r = RunExe("scenario " + scenario.string() + " --assets " + assets.string(), scratch.path());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("set.scn:2: " + (assets / "shop.json").string() + ": assistants.petsPerTrip: is 40"),
            std::string::npos)
      << r.err;
}

TEST(ShopDataStart, ABrokenTextTableStopsTheStartWithOneLineNamingThePlace) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no strings.json at all
    const char* place;
  };
  const Case cases[] = {
      {"bad JSON", "{\n  \"texts\": {\n    \"a\": {\"zh\": \"一\",}\n  }\n}\n", ":3:23: "},
      {"no texts object", "{\"text\": {}}", ": has no \"texts\" object"},
      {"missing file", nullptr, ": cannot be read"},
  };
  TempDir scratch;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path assets = Assets(scratch.path() / std::to_string(++n), Shipped().dump(2));
    fs::remove(assets / "strings.json");
    if (c.text) std::ofstream(assets / "strings.json", std::ios::binary) << c.text;
    const Outcome r = RunExe("--headless --frames 60 --assets " + assets.string() + " --save-dir " +
                                 (scratch.path() / "save").string(),
                             scratch.path());
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(r.err.rfind("tuftwick: " + (assets / "strings.json").string() + c.place, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  }
  EXPECT_FALSE(fs::exists(scratch.path() / "save" / "prefs.sqlite3")) << "a game started";
}
