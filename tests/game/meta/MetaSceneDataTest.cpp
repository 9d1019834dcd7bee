// The missions and tutorial sections of the shop data: the shipped file, and the member a broken
// one is refused for.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Strings.h"
#include "game/core/ShopData.h"
#include "game/meta/MetaSceneData.h"

namespace {

bool HasNonAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

const char* kGoodTutorial = R"("tutorial": {"First_String": "你好", "Second_String": "再见",
    "Waiting_Text": "吃饭", "DelayTime": 0.04, "Check_Dis": 30, "steps": [{"target": "bed1", "event": "BedBought"}]})";
const char* kGoodMissions =
    R"("missions": [{"Item_ID": 2, "TargetStringList": "买床", "TargetCount": 1, "RewaredMoney": 30}])";

}  // namespace

TEST(MetaSceneData, ShippedMissionChainFitsTheGame) {
  LogCapture log(LogLevel::Warning);
  const MetaSceneData d = MetaSceneData::Load();
  EXPECT_EQ(log.Lines(), 0) << log.Text();

  const auto& m = d.missions;
  ASSERT_GE(m.size(), 18u);
  std::set<std::string> texts;
  for (const auto& t : m) {
    // The text is a table key; what the bar shows is the key's text with the count filled in.
    EXPECT_TRUE(Strings::Has(t.TargetStringList)) << t.TargetStringList;
    const std::string shown =
        Strings::Format(t.TargetStringList, {std::to_string(t.TargetCount)}, Language::zh);
    EXPECT_TRUE(HasNonAscii(shown)) << shown;
    EXPECT_TRUE(texts.insert(shown).second) << "twice: " << shown;
    EXPECT_GE(t.TargetCount, 1);
    EXPECT_GT(t.RewaredMoney, 0);
  }
  // The skip rule's fixed places: hire an assistant, open a second table, buy the bath tub.
  EXPECT_EQ(m[5].Item_ID, TargetKind::AssistantHired);
  EXPECT_EQ(m[9].Item_ID, TargetKind::TableBought);
  EXPECT_EQ(m[14].Item_ID, TargetKind::TubBought);
  // Everywhere else a kind that keeps coming however much is bought (pets served, coins
  // collected): a stock that can run out would block the list for good once it has.
  for (std::size_t i = 0; i < m.size(); ++i) {
    if (i == 5 || i == 9 || i == 14) continue;
    EXPECT_TRUE(m[i].Item_ID == TargetKind::PetServed || m[i].Item_ID == TargetKind::CoinsEarned) << i;
  }
  // Counts grow along the list within each kind, so a later mission is never one already done.
  for (int kind : {TargetKind::PetServed, TargetKind::CoinsEarned}) {
    int last = 0;
    for (const auto& t : m) {
      if (t.Item_ID != kind) continue;
      EXPECT_GT(t.TargetCount, last) << t.TargetStringList;
      last = t.TargetCount;
    }
  }
  // An early game where a bed costs about 50: the first rewards stay around a bed's price, and
  // rewards never fall as the chain goes on.
  for (int i = 0; i < 3; ++i) EXPECT_LE(m[i].RewaredMoney, 60) << i;
  for (std::size_t i = 1; i < m.size(); ++i) EXPECT_GE(m[i].RewaredMoney, m[i - 1].RewaredMoney) << i;

  // The speeches are table keys whose Chinese is the game's own text.
  for (const std::string* key :
       {&d.tutorial.First_String, &d.tutorial.Second_String, &d.tutorial.Waiting_Text}) {
    EXPECT_TRUE(Strings::Has(*key)) << *key;
    EXPECT_TRUE(HasNonAscii(Strings::Get(*key, Language::zh))) << *key;
  }
  EXPECT_FALSE(d.tutorial.steps.empty());
  EXPECT_GT(d.tutorial.Check_Dis, 0);
}

TEST(MetaSceneData, ABrokenSectionStopsTheReadingAndNamesTheMember) {
  struct Case {
    const char* name;
    std::string text;
    /// The member path the error names, or "" when the text is good.
    const char* place;
  };
  const std::string good = std::string("{") + kGoodMissions + "," + kGoodTutorial + "}";
  auto withMissions = [](const std::string& m) { return "{\"missions\": " + m + "," + kGoodTutorial + "}"; };
  auto withTutorial = [](const std::string& t) {
    return std::string("{") + kGoodMissions + ", \"tutorial\": " + t + "}";
  };
  // A good tutorial with one member changed (or, with "", taken out).
  auto tutorialWith = [&](const std::string& key, const std::string& value) {
    nlohmann::ordered_json t =
        nlohmann::ordered_json::parse(std::string("{") + kGoodTutorial + "}")["tutorial"];
    if (value.empty())
      t.erase(key);
    else
      t[key] = nlohmann::ordered_json::parse(value);
    return withTutorial(t.dump());
  };
  // A list of one good mission with one member changed (or, with "", taken out).
  auto missionWith = [&](const std::string& key, const std::string& value) {
    nlohmann::ordered_json m = nlohmann::ordered_json::parse(
        R"({"Item_ID": 1, "TargetStringList": "x", "TargetCount": 1, "RewaredMoney": 1})");
    if (value.empty())
      m.erase(key);
    else
      m[key] = nlohmann::ordered_json::parse(value);
    return withMissions("[" + m.dump() + "]");
  };
  const std::vector<Case> cases = {
      {"good", good, ""},
      {"not json", "{ this is not json", "test.json:1:4"},
      {"not an object", "[1, 2, 3]", "test.json: the top level"},
      {"empty text", "", "test.json:1:1"},
      {"no missions", std::string("{") + kGoodTutorial + "}", "missions: is missing"},
      {"missions not a list", withMissions("{}"), "missions: is object"},
      {"empty mission list", withMissions("[]"), "missions: needs at least 1"},
      {"kind 0", missionWith("Item_ID", "0"), "missions[0].Item_ID: is 0, not 1 to 11"},
      {"kind 12", missionWith("Item_ID", "12"), "missions[0].Item_ID: is 12"},
      {"count as text", missionWith("TargetCount", "\"3\""), "missions[0].TargetCount: is string"},
      {"count 0", missionWith("TargetCount", "0"), "missions[0].TargetCount: is 0"},
      {"negative reward", missionWith("RewaredMoney", "-5"), "missions[0].RewaredMoney: is -5"},
      {"huge reward", missionWith("RewaredMoney", "99999999999"), "missions[0].RewaredMoney: is 99999999999"},
      {"missing text", missionWith("TargetStringList", ""), "missions[0].TargetStringList: is missing"},
      {"one bad among good",
       withMissions(R"([{"Item_ID": 1, "TargetStringList": "x", "TargetCount": 1, "RewaredMoney": 1}, 7])"),
       "missions[1]: is number"},
      {"no tutorial", std::string("{") + kGoodMissions + "}", "tutorial: is missing"},
      {"tutorial not an object", withTutorial("\"hi\""), "tutorial: is string"},
      {"no first text", tutorialWith("First_String", ""), "tutorial.First_String: is missing"},
      {"no hint while eating", tutorialWith("Waiting_Text", ""), "tutorial.Waiting_Text: is missing"},
      {"text not a string", tutorialWith("First_String", "5"), "tutorial.First_String: is number"},
      {"delay as text", tutorialWith("DelayTime", "\"fast\""), "tutorial.DelayTime: is string"},
      {"zero delay", tutorialWith("DelayTime", "0"), "tutorial.DelayTime: is 0"},
      {"no steps", tutorialWith("steps", ""), "tutorial.steps: is missing"},
      {"unknown event", tutorialWith("steps", R"([{"target": "x", "event": "Dance"}])"),
       "tutorial.steps[0].event: is no event"},
      {"steps not a list", tutorialWith("steps", "3"), "tutorial.steps: is number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.place == 0) {
      const MetaSceneData d = MetaSceneData::Read(*ShopData::Parse(c.text, "test.json"));
      ASSERT_EQ(d.missions.size(), 1u);
      EXPECT_EQ(d.missions[0].TargetStringList, "买床");
      EXPECT_EQ(d.missions[0].RewaredMoney, 30);
      EXPECT_EQ(d.tutorial.First_String, "你好");
      EXPECT_EQ(d.tutorial.Waiting_Text, "吃饭");
      EXPECT_FLOAT_EQ(d.tutorial.DelayTime, 0.04f);
      ASSERT_EQ(d.tutorial.steps.size(), 1u);
      EXPECT_EQ(d.tutorial.steps[0].event, DemoEvent::BedBought);
      continue;
    }
    try {
      MetaSceneData::Read(*ShopData::Parse(c.text, "test.json"));
      ADD_FAILURE() << "read as if it were fine";
    } catch (const ShopDataError& e) {
      const std::string line = e.what();
      EXPECT_EQ(line.rfind("test.json", 0), 0u) << line;
      EXPECT_NE(line.find(c.place), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }
}
