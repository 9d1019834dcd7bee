// The stored form of the game-data record: member order, number and flag forms, overwrite-only
// reading, and what a damaged or older record does to the fields and price lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/PrefKeys.h"

namespace {
using Json = nlohmann::ordered_json;

// The ordered JSON type keeps members as they stand in the text; the default nlohmann type would
// sort them by name and hide a change of order. Malformed text makes the parse throw, which fails
// the calling test.
std::vector<std::string> MemberNames(const std::string& text) {
  std::vector<std::string> names;
  const Json j = Json::parse(text);
  for (auto it = j.begin(); it != j.end(); ++it) names.push_back(it.key());
  return names;
}
}  // namespace

// Other tests here use this record as their starting point and rely on values such as PlayerSpeed
// 90, so a changed default shows up here first.
TEST(GameData, BuiltInRecordIsAFreshInstall) {
  const GameData& d = GameDataDefaults::BuiltIn();
  EXPECT_TRUE(d.isGameInstallFirstTime);
  EXPECT_FALSE(d.IS_Demo);
  EXPECT_EQ(d.Money, 0);
  EXPECT_EQ(d.ExtraMony, 3);
  EXPECT_EQ(d.PlayerSpeed, 90);
  // Every list is long enough for the highest level that indexes it.
  EXPECT_GE(d.PlayerUpgrade_Cost.size(), 5u);  // Player_Level 0..3, read at level + 1
  // The level is the index, so level 7 needs eight entries; entry 0 exists just to keep the two
  // aligned.
  for (auto* w : {&d.Worker1, &d.Worker2, &d.Worker3}) EXPECT_GE(w->size(), 8u);  // levels 1..7
  for (auto* l : {&d.DogUpGradePrice, &d.Assisten_Speed_upgrade, &d.Player_Stack_upgrade,
                  &d.Assisten_Stack_upgrade, &d.ExtraMoney_upgrade})
    EXPECT_GE(l->size(), 6u);  // levels 0..5
  // A price of zero or less would make a hire free, so a forgotten default is caught here.
  for (int price : {d.CasherHire_Prize, d.AssistenHire_Prize, d.AssistenHire2_Prize, d.AssistenHire3_Prize,
                    d.AssistenHire4_Prize, d.AssistenHire1_PrizeMedical, d.AssistenHire2_PrizeMedical,
                    d.AssistenHire3_PrizeMedical, d.AssistenHire4_PrizeMedical})
    EXPECT_GT(price, 0);
}

// Checks the exact text form, not just that it can be read back. The float members are set to
// values with no exact binary form so that the way they are widened shows in the output.
TEST(GameData, JsonMembersInDeclarationOrderCompactWithPlainForms) {
  GameData d = GameDataDefaults::BuiltIn();
  d.Money = 1234;
  d.AiAssistan_WaitTime1 = 2.2f;
  d.AiAssistan_WaitTime2 = 0.1f;
  d.Is_AssistenHire3 = true;
  std::string text = d.ToJson();

  // The whole list is compared, so adding, removing, renaming or moving a member of the record
  // fails until this list is changed as well.
  const std::vector<std::string> expected = {"Money",
                                             "Player_Level",
                                             "isGameInstallFirstTime",
                                             "Capacity",
                                             "DogCapacity",
                                             "IS_Demo",
                                             "PlayerUpgrade_Cost",
                                             "AiAssistan_Speed1",
                                             "AiAssistan_Speed2",
                                             "AiAssistan_Speed3",
                                             "AiAssistan_WaitTime1",
                                             "AiAssistan_WaitTime2",
                                             "AiAssistan_WaitTime3",
                                             "DogBadopen",
                                             "DogBadopen2",
                                             "Worker1",
                                             "Worker2",
                                             "Worker3",
                                             "OpneTable",
                                             "OpneTable2",
                                             "ExtraMony",
                                             "Dog_Speed",
                                             "DogUpGradePrice",
                                             "Assisten_Speed_upgrade",
                                             "Player_Stack_upgrade",
                                             "Assisten_Stack_upgrade",
                                             "ExtraMoney_upgrade",
                                             "Is_CasherHire",
                                             "Is_AssistenHire",
                                             "Is_AssistenHire2",
                                             "Is_AssistenHire3",
                                             "Is_AssistenHire4",
                                             "Is_AssistenHire_Medical1",
                                             "Is_AssistenHire_Medical2",
                                             "Is_AssistenHire_Medical3",
                                             "Is_AssistenHire_Medical4",
                                             "CasherHire_Prize",
                                             "AssistenHire_Prize",
                                             "AssistenHire2_Prize",
                                             "AssistenHire3_Prize",
                                             "AssistenHire4_Prize",
                                             "AssistenHire1_PrizeMedical",
                                             "AssistenHire2_PrizeMedical",
                                             "AssistenHire3_PrizeMedical",
                                             "AssistenHire4_PrizeMedical",
                                             "Assisten_PlayerSpeed",
                                             "Assisten_PlayerCapacity",
                                             "Assisten_MedicalPlayerSpeed",
                                             "Assisten_MedicalPlayerCapacity",
                                             "Player_Speed",
                                             "Player_Stack",
                                             "Double_Money",
                                             "Free_Cash",
                                             "PlayerSpeed",
                                             "PushInt"};
  EXPECT_EQ(MemberNames(text), expected);

  // Searching backwards from position 0 can match at the start alone, which makes this a prefix
  // check. The text is printed on failure.
  EXPECT_EQ(text.rfind("{\"Money\":1234,\"Player_Level\":0,\"isGameInstallFirstTime\":true,", 0), 0u) << text;
  EXPECT_EQ(text.find(' '), std::string::npos) << "compact";
  // The float is widened to double before it is written, so 2.2f appears as 2.200000047683716 and
  // 0.1f as 0.10000000149011612. The 2.5 further down is exact in binary and stays short.
  EXPECT_NE(text.find("\"AiAssistan_WaitTime1\":2.200000047683716,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"AiAssistan_WaitTime2\":0.10000000149011612,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"AiAssistan_WaitTime3\":2.5,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Worker1\":[0,150,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"Is_AssistenHire3\":true,\"Is_AssistenHire4\":false"), std::string::npos) << text;
}

// The target starts as a plain record, not a built-in one, so its values, price lists included,
// have to come from the text. A member missing from either the writer or the reader of the record
// would make the two texts differ.
TEST(GameData, RoundTripRestoresEveryField) {
  GameData a = GameDataDefaults::BuiltIn();
  a.Money = 77;
  a.isGameInstallFirstTime = false;
  a.IS_Demo = true;
  a.AiAssistan_WaitTime3 = 1.9f;
  a.Worker2[4] = 33;
  a.Is_AssistenHire_Medical4 = true;
  a.PushInt = 9;
  GameData b;
  ASSERT_EQ(b.FromJson(a.ToJson()), GameDataReadResult::Read);
  EXPECT_EQ(b.ToJson(), a.ToJson());
  // Exact equality is intended: the digits written for the widened float are enough to get the
  // same float back.
  EXPECT_EQ(b.AiAssistan_WaitTime3, 1.9f);
}

// DogBadopen is set to 5 beforehand so that a reader which first resets the record to defaults
// would be caught. The unknown member holds a list, which shows that whole nested values are
// skipped and not just plain ones.
TEST(GameData, ReadingOverwritesOnlyMembersPresentAndIgnoresUnknownOnes) {
  GameData d = GameDataDefaults::BuiltIn();
  d.DogBadopen = 5;
  ASSERT_EQ(d.FromJson(R"({"Money":40,"SomethingNew":[1,2],"IS_Demo":true})"), GameDataReadResult::Read);
  EXPECT_EQ(d.Money, 40);
  EXPECT_TRUE(d.IS_Demo);
  EXPECT_EQ(d.DogBadopen, 5);
  EXPECT_EQ(d.PlayerSpeed, 90);
  EXPECT_TRUE(d.isGameInstallFirstTime);
}

// A wrong type costs one member and not the record: the result is still Read, the field keeps its
// old value and a log line names the member.
TEST(GameData, WrongMemberTypesLeaveTheirFieldsAsTheyWere) {
  struct Case {
    const char* json;
    const char* member;
  };
  // Numbers are not converted: 12.5 is refused for an integer, 99999999999 does not fit a 32-bit
  // int, and 1 is not accepted as a flag. One bad entry refuses the whole list, so Worker1 is not
  // left half stored and half old.
  const Case cases[] = {
      {R"({"Money":"lots"})", "Money"},
      {R"({"Money":12.5})", "Money"},
      {R"({"Money":99999999999})", "Money"},
      {R"({"IS_Demo":1})", "IS_Demo"},
      {R"({"AiAssistan_WaitTime1":"2"})", "AiAssistan_WaitTime1"},
      {R"({"Worker1":7})", "Worker1"},
      {R"({"Worker1":[0,1,"x",3,4,5,6,7]})", "Worker1"},
      {R"({"Capacity":null})", "Capacity"},
  };
  const GameData before = GameDataDefaults::BuiltIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    GameData d = before;
    LogCapture log;
    EXPECT_EQ(d.FromJson(c.json), GameDataReadResult::Read);
    // Comparing the full text also shows that no neighbouring field was changed by the refused
    // member.
    EXPECT_EQ(d.ToJson(), before.ToJson());
    EXPECT_TRUE(log.Contains(std::string("\"") + c.member + "\" has the wrong type")) << log.Text();
  }
  // The well-typed members beside a wrong one still count.
  GameData d = before;
  LogCapture log;
  d.FromJson(R"({"Money":"lots","Capacity":9})");
  EXPECT_EQ(d.Capacity, 9);
  EXPECT_EQ(d.Money, before.Money);
}

// Speed is held to 35..49 and the pause to 0.4..2.5. The two run in opposite directions: the top
// level is the highest speed with the shortest pause. A stored 59 with -1.1 therefore becomes 49
// with 0.4, and 0 with 9 becomes 35 with 2.5.
TEST(GameData, CounterAssistantValuesPastEitherEndTakeTheNearestEnd) {
  struct Case {
    const char* json;
    int speed;
    float pause;
    bool logged;
  };
  // The cases sit well outside, just outside and exactly on both ends. Values on an end are valid,
  // so they pass unchanged and without a log line.
  const Case cases[] = {
      // Both maps' stations pushed one slot past its top: the top level, not the first run.
      {R"({"AiAssistan_Speed1":59,"AiAssistan_WaitTime1":-1.1})", 49, 0.4f, true},
      {R"({"AiAssistan_Speed1":50,"AiAssistan_WaitTime1":0.1})", 49, 0.4f, true},
      {R"({"AiAssistan_Speed1":0,"AiAssistan_WaitTime1":9})", 35, 2.5f, true},
      {R"({"AiAssistan_Speed1":34,"AiAssistan_WaitTime1":2.6})", 35, 2.5f, true},
      {R"({"AiAssistan_Speed1":49,"AiAssistan_WaitTime1":0.4})", 49, 0.4f, false},
      {R"({"AiAssistan_Speed1":41,"AiAssistan_WaitTime1":1.6})", 41, 1.6f, false},
      {R"({"AiAssistan_Speed1":35,"AiAssistan_WaitTime1":2.5})", 35, 2.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    GameData d = GameDataDefaults::BuiltIn();
    LogCapture log;
    EXPECT_EQ(d.FromJson(c.json), GameDataReadResult::Read);
    EXPECT_EQ(d.AiAssistan_Speed1, c.speed);
    EXPECT_NEAR(d.AiAssistan_WaitTime1, c.pause, 1e-6);
    // Either member's name in the log is enough, since this checks whether a correction was
    // reported and not how it was worded.
    EXPECT_EQ(log.Contains("\"AiAssistan_Speed1\"") || log.Contains("\"AiAssistan_WaitTime1\""), c.logged)
        << log.Text();
  }
  // The other two slots are held to the same range.
  GameData d = GameDataDefaults::BuiltIn();
  LogCapture log;
  // The values are mixed so that both slots are pushed past opposite ends: 61 and -2 go to the top
  // level, -4 and 40 to the lowest.
  d.FromJson(
      R"({"AiAssistan_Speed2":61,"AiAssistan_WaitTime2":-2,"AiAssistan_Speed3":-4,"AiAssistan_WaitTime3":40})");
  EXPECT_EQ(d.AiAssistan_Speed2, 49);
  EXPECT_NEAR(d.AiAssistan_WaitTime2, 0.4f, 1e-6);
  EXPECT_EQ(d.AiAssistan_Speed3, 35);
  EXPECT_NEAR(d.AiAssistan_WaitTime3, 2.5f, 1e-6);
}

// FromJson is all or nothing on broken text. The first sample has a complete Money member before
// the cut, yet nothing is taken from it, whereas ReadStored keeps such members. Valid JSON that is
// not an object, such as 42 or a list, is refused in the same way.
TEST(GameData, UnreadableTextLeavesTheRecordUntouched) {
  for (const char* text : {"{\"Money\":5", "not json at all", "[1,2,3]", "42", "\"Money\""}) {
    SCOPED_TRACE(text);
    GameData d = GameDataDefaults::BuiltIn();
    LogCapture log;
    EXPECT_EQ(d.FromJson(text), GameDataReadResult::Unreadable);
    EXPECT_EQ(d.ToJson(), GameDataDefaults::BuiltIn().ToJson());
    EXPECT_TRUE(log.Contains("not a JSON object")) << log.Text();
  }
  // Empty text is reported apart from unreadable text, so a caller can tell nothing stored from
  // something broken.
  GameData d;
  EXPECT_EQ(d.FromJson(""), GameDataReadResult::Empty);
}

// Code that indexes a list by level needs the full length, so a short stored list is filled up by
// position: entries 0 to 2 come from the text and the rest from the same positions of the built-in
// list. An empty list becomes the built-in list entirely.
TEST(GameData, ShortStoredPriceListIsPaddedFromTheBuiltInList) {
  GameData d = GameDataDefaults::BuiltIn();
  LogCapture log;
  d.FromJson(R"({"Worker1":[0,11,22],"DogUpGradePrice":[]})");
  const auto& builtIn = GameDataDefaults::Prices(PriceList::Worker1);
  ASSERT_EQ(d.Worker1.size(), builtIn.size());
  EXPECT_EQ(d.Worker1[1], 11);  // stored entries kept
  EXPECT_EQ(d.Worker1[2], 22);
  EXPECT_EQ(d.Worker1[7], builtIn[7]);  // tail from the built-in list
  EXPECT_EQ(d.DogUpGradePrice, GameDataDefaults::Prices(PriceList::DogUpGradePrice));
  // One log line for each padded list, not one for each added entry: Worker1 and DogUpGradePrice
  // make two.
  EXPECT_EQ(log.Count("padded from the built-in list"), 2);

  // A longer stored list is kept whole.
  d.FromJson(R"({"Worker2":[0,1,2,3,4,5,6,7,8,9]})");
  EXPECT_EQ(d.Worker2.size(), 10u);
}

// A plain record is the hardest case, because there is no stored entry to fall back on. Reads then
// use the built-in list with the index held to its ends: 500 gives the last price and -1 the
// first.
TEST(GameData, PriceAccessorsNeverIndexPastTheEnd) {
  GameData d;  // plain record: every list empty
  LogCapture log;
  const auto& builtIn = GameDataDefaults::Prices(PriceList::ExtraMoney_upgrade);
  EXPECT_EQ(d.PriceAt(PriceList::ExtraMoney_upgrade, 2), builtIn[2]);
  EXPECT_EQ(d.PriceAt(PriceList::ExtraMoney_upgrade, 500), builtIn.back());
  EXPECT_EQ(d.PriceAt(PriceList::ExtraMoney_upgrade, -1), builtIn.front());

  // Writing past the end grows the list just far enough. Setting index 5 on an empty list gives
  // six entries, with 0 to 4 filled from the built-in prices so that the gap does not read as
  // free.
  d.SetPriceAt(PriceList::Worker3, 5, 42);
  ASSERT_EQ(d.Worker3.size(), 6u);
  EXPECT_EQ(d.Worker3[5], 42);
  EXPECT_EQ(d.Worker3[4], GameDataDefaults::Prices(PriceList::Worker3)[4]);
  EXPECT_EQ(d.PriceAt(PriceList::Worker3, 5), 42);
  // A negative index is ignored: the list neither grows nor shrinks.
  d.SetPriceAt(PriceList::Worker3, -3, 1);
  EXPECT_EQ(d.Worker3.size(), 6u);
}

// These strings are the keys under which progress is stored, so changing how they are composed
// would lose existing saves. Parts are joined without a separator or padding: map 2 with id 10
// ends in 210.
TEST(PrefKeys, ComposedKeysJoinPrefixMapAndIdInPlainDecimal) {
  EXPECT_EQ(PrefKeys::BadPrize(1, 3), "BadPrize13");
  EXPECT_EQ(PrefKeys::First(1, 2), "First12");
  EXPECT_EQ(PrefKeys::RoomBuyPrize(2, 10), "RoomBuyPrize210");
  EXPECT_EQ(PrefKeys::Bath_tubeBuy(1), "Bath_tubeBuy1");
  EXPECT_EQ(PrefKeys::Ai_Assistence_StackCapacity(2), "Ai_Assistence_StackCapacity2");
  // Same bed id on two maps: two keys.
  EXPECT_NE(PrefKeys::First_BuyBad(1, 4), PrefKeys::First_BuyBad(2, 4));
}
