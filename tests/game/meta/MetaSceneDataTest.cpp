// The missions and tutorial sections of the shop data: the shipped file, and what broken input
// falls back to.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Strings.h"
#include "game/meta/MetaSceneData.h"
#include "tests/engine/store/TempDir.h"

namespace {

bool HasNonAscii(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

const char* kGoodTutorial = R"("tutorial": {"First_String": "你好", "Second_String": "再见",
    "steps": [{"target": "bed1", "event": "BedBought"}]})";
const char* kGoodMissions =
    R"("missions": [{"Item_ID": 2, "TargetStringList": "买床", "TargetCount": 1, "RewaredMoney": 30}])";

}  // namespace

TEST(MetaSceneData, ShippedMissionChainFitsTheGame) {
  LogCapture log(LogLevel::Warning);
  const MetaSceneData d = MetaSceneData::Load();
  EXPECT_TRUE(d.missionsFromFile);
  EXPECT_TRUE(d.tutorialFromFile);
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

TEST(MetaSceneData, BrokenSectionsFallBackOnTheirOwn) {
  struct Case {
    const char* name;
    std::string text;
    bool missionsOk;
    bool tutorialOk;
  };
  const std::string good = std::string("{") + kGoodMissions + "," + kGoodTutorial + "}";
  auto withMissions = [](const std::string& m) { return "{\"missions\": " + m + "," + kGoodTutorial + "}"; };
  auto withTutorial = [](const std::string& t) {
    return std::string("{") + kGoodMissions + ", \"tutorial\": " + t + "}";
  };
  const std::vector<Case> cases = {
      {"good", good, true, true},
      {"not json", "{ this is not json", false, false},
      {"not an object", "[1, 2, 3]", false, false},
      {"empty text", "", false, false},
      {"no missions", std::string("{") + kGoodTutorial + "}", false, true},
      {"missions not a list", withMissions("{}"), false, true},
      {"empty mission list", withMissions("[]"), false, true},
      {"kind 0",
       withMissions(R"([{"Item_ID": 0, "TargetStringList": "x", "TargetCount": 1, "RewaredMoney": 1}])"),
       false, true},
      {"kind 12",
       withMissions(R"([{"Item_ID": 12, "TargetStringList": "x", "TargetCount": 1, "RewaredMoney": 1}])"),
       false, true},
      {"count as text",
       withMissions(R"([{"Item_ID": 1, "TargetStringList": "x", "TargetCount": "3", "RewaredMoney": 1}])"),
       false, true},
      {"count 0",
       withMissions(R"([{"Item_ID": 1, "TargetStringList": "x", "TargetCount": 0, "RewaredMoney": 1}])"),
       false, true},
      {"negative reward",
       withMissions(R"([{"Item_ID": 1, "TargetStringList": "x", "TargetCount": 1, "RewaredMoney": -5}])"),
       false, true},
      {"huge reward",
       withMissions(
           R"([{"Item_ID": 1, "TargetStringList": "x", "TargetCount": 1, "RewaredMoney": 99999999999}])"),
       false, true},
      {"missing text", withMissions(R"([{"Item_ID": 1, "TargetCount": 1, "RewaredMoney": 1}])"), false, true},
      {"one bad among good",
       withMissions(R"([{"Item_ID": 1, "TargetStringList": "x", "TargetCount": 1, "RewaredMoney": 1}, 7])"),
       false, true},
      {"no tutorial", std::string("{") + kGoodMissions + "}", true, false},
      {"tutorial not an object", withTutorial("\"hi\""), true, false},
      {"no first text", withTutorial(R"({"Second_String": "b"})"), true, false},
      {"text not a string", withTutorial(R"({"First_String": 5, "Second_String": "b"})"), true, false},
      {"delay as text", withTutorial(R"({"First_String": "a", "Second_String": "b", "DelayTime": "fast"})"),
       true, false},
      {"zero delay", withTutorial(R"({"First_String": "a", "Second_String": "b", "DelayTime": 0})"), true,
       false},
      {"unknown event",
       withTutorial(
           R"({"First_String": "a", "Second_String": "b", "steps": [{"target": "x", "event": "Dance"}]})"),
       true, false},
      {"steps not a list", withTutorial(R"({"First_String": "a", "Second_String": "b", "steps": 3})"), true,
       false},
  };
  const auto builtInMissions = MetaSceneData::BuiltInMissions();
  const auto builtInTutorial = MetaSceneData::BuiltInTutorial();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log(LogLevel::Warning);
    const MetaSceneData d = MetaSceneData::Parse(c.text, "test.json");
    EXPECT_EQ(d.missionsFromFile, c.missionsOk);
    EXPECT_EQ(d.tutorialFromFile, c.tutorialOk);
    const int errors = (c.missionsOk ? 0 : 1) + (c.tutorialOk ? 0 : 1);
    // One error line per broken section, naming the source; a wholly unreadable text says so once.
    if (errors == 0) {
      EXPECT_EQ(log.Lines(), 0) << log.Text();
    } else {
      EXPECT_GE(log.Lines(), 1);
      EXPECT_LE(log.Lines(), errors);
      EXPECT_TRUE(log.Contains("test.json")) << log.Text();
    }
    if (c.missionsOk) {
      ASSERT_EQ(d.missions.size(), 1u);
      EXPECT_EQ(d.missions[0].TargetStringList, "买床");
      EXPECT_EQ(d.missions[0].RewaredMoney, 30);
    } else {
      ASSERT_EQ(d.missions.size(), builtInMissions.size());
      EXPECT_EQ(d.missions[0].TargetStringList, builtInMissions[0].TargetStringList);
    }
    if (c.tutorialOk) {
      EXPECT_EQ(d.tutorial.First_String, "你好");
      ASSERT_EQ(d.tutorial.steps.size(), 1u);
      EXPECT_EQ(d.tutorial.steps[0].event, DemoEvent::BedBought);
    } else {
      EXPECT_EQ(d.tutorial.First_String, builtInTutorial.First_String);
    }
  }
}

TEST(MetaSceneData, MissingOrUnreadableFileUsesTheBuiltInData) {
  TempDir dir;
  for (const char* what : {"missing", "garbage"}) {
    SCOPED_TRACE(what);
    const auto path = dir.path() / (std::string(what) + ".json");
    if (std::string(what) == "garbage")
      std::ofstream(path, std::ios::binary) << std::string("\0\xff\xfe{", 4);
    LogCapture log(LogLevel::Error);
    const MetaSceneData d = MetaSceneData::Load(path);
    EXPECT_GE(log.Lines(), 1);
    EXPECT_TRUE(log.Contains(path.string())) << log.Text();
    EXPECT_FALSE(d.missionsFromFile);
    EXPECT_FALSE(d.tutorialFromFile);
    // The stand-in keeps the hire-assistant mission where the skip rule looks for it.
    ASSERT_GT(d.missions.size(), 5u);
    EXPECT_EQ(d.missions[5].Item_ID, TargetKind::AssistantHired);
    EXPECT_FALSE(d.tutorial.First_String.empty());
  }
}
