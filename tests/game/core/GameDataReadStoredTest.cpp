// Reading a stored record at start: what a damaged text still gives, and which members it names
// as lost, so that the start rebuilds those and keeps the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"

namespace {

// The match is exact and the order of the unread list does not matter, so a case can list just the
// members it cares about.
bool Names(const GameDataRead& r, std::string_view member) {
  return std::find(r.unread.begin(), r.unread.end(), member) != r.unread.end();
}

}  // namespace

TEST(GameDataReadStored, ADamagedTextGivesWhatPrecedesTheDamageAndNamesTheRest) {
  struct Case {
    const char* what;
    std::string text;
    bool damaged;
    int money;                         // Money after the read (the built-in 0 when not read)
    std::vector<const char*> lost;     // members that must be named as unread
    std::vector<const char*> notLost;  // members that must not be
  };
  // Absence alone is not damage: the older record lacks PushInt and does not report it. Once a
  // text is damaged by a cut or by junk, absent members do count as lost, as PushInt does after
  // the trailing xyz. In the cut record Money 7 and Player_Level 2 are complete and stay, while
  // the half-written name and what follows it are lost. A list without its closing bracket is lost
  // as a whole.
  const Case cases[] = {
      {"an older record without the newer members",
       R"({"Money":5,"IS_Demo":true})",
       false,
       5,
       {},
       {"IS_Demo", "PushInt"}},
      {"a member of the wrong kind",
       R"({"Money":5,"IS_Demo":1})",
       true,
       5,
       {"IS_Demo"},
       {"Money", "PushInt"}},
      {"cut in the middle of a member",
       R"({"Money":7,"Player_Level":2,"isGameIns)",
       true,
       7,
       {"isGameInstallFirstTime", "IS_Demo", "PushInt"},
       {"Money", "Player_Level"}},
      {"a bad byte in a value",
       "{\"Money\":7,\"Player_Level\":\x01,\"IS_Demo\":true}",
       true,
       7,
       {"Player_Level", "IS_Demo"},
       {"Money"}},
      {"a bad byte in a name",
       R"({"Money":7,"IS_Demx":true,"PushInt":1})",
       true,
       7,
       {"IS_Demo"},
       {"Money", "PushInt"}},
      {"junk after the object",
       R"({"Money":7,"IS_Demo":true}xyz)",
       true,
       7,
       {"PushInt"},
       {"Money", "IS_Demo"}},
      {"a list inside cut short",
       R"({"Money":9,"PlayerUpgrade_Cost":[0,300,6)",
       true,
       9,
       {"PlayerUpgrade_Cost"},
       {"Money"}},
      {"not an object", "[1,2,3]", true, 0, {"Money", "IS_Demo"}, {}},
      {"nothing of it reads", "\x01{\"Money\":5}", true, 0, {"Money", "IS_Demo"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture quiet(LogLevel::Error);
    // A new built-in record for each case keeps a value read by one case from passing as the
    // result of the next.
    GameData d = GameDataDefaults::BuiltIn();
    const GameDataRead r = d.ReadStored(c.text);
    EXPECT_EQ(r.damaged, c.damaged);
    EXPECT_EQ(d.Money, c.money);
    for (const char* m : c.lost) EXPECT_TRUE(Names(r, m)) << m;
    for (const char* m : c.notLost) EXPECT_FALSE(Names(r, m)) << m;
  }
}

// An undamaged text must give the same record through both readers. Comparing the written form
// covers every stored member at once, including those the test did not change.
TEST(GameDataReadStored, AWholeRecordReadsAsFromJsonDoes) {
  GameData played = GameDataDefaults::BuiltIn();
  played.Money = 1234;
  played.IS_Demo = true;
  played.isGameInstallFirstTime = false;
  played.DogBadopen = 7;
  const std::string text = played.ToJson();
  GameData viaStored = GameDataDefaults::BuiltIn();
  GameData viaFromJson = GameDataDefaults::BuiltIn();
  const GameDataRead r = viaStored.ReadStored(text);
  EXPECT_EQ(viaFromJson.FromJson(text), GameDataReadResult::Read);
  EXPECT_EQ(r.result, GameDataReadResult::Read);
  EXPECT_FALSE(r.damaged);
  EXPECT_TRUE(r.whole);
  EXPECT_TRUE(r.unread.empty());
  EXPECT_EQ(viaStored.ToJson(), viaFromJson.ToJson());
  EXPECT_EQ(viaStored.ToJson(), text);

  // Empty text has its own result and is not damage, so a first start can be told from a broken
  // save.
  GameData empty = GameDataDefaults::BuiltIn();
  const GameDataRead none = empty.ReadStored("");
  EXPECT_EQ(none.result, GameDataReadResult::Empty);
  EXPECT_FALSE(none.damaged);
}
