// Saves nobody should have but some player will: every key at -1, 0, the largest int or the wrong
// kind, and game records with impossible numbers, broken lists and cut-off text. The real shop
// starts on each, the bot plays a minute, the game quits and starts again on what it wrote. It
// must never crash, must keep playing, and what it wrote itself must read back whole.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "game/core/GameDataDefaults.h"
#include "tests/app/ShopSession.h"

namespace {

using robustness::AllKnownKeys;
using robustness::KnownKey;
using robustness::ShopSession;
using robustness::TempSaveDir;
using Json = nlohmann::ordered_json;

constexpr int kSessionSeconds = 60;

/// The built-in record as JSON, to be spoiled member by member.
Json BuiltInRecord() {
  return Json::parse(GameDataDefaults::BuiltIn().ToJson());
}

/// Numbers a hand-edited file can hold, spliced in as bare text: past any float (an infinity once
/// narrowed), past any double (the reader refuses the whole text), past any integer.
constexpr const char* kTooLargeFloat = "@1e39@";
constexpr const char* kTooSmallFloat = "@-1e39@";
constexpr const char* kPastDouble = "@1e400@";
constexpr const char* kPastInt64 = "@123456789012345678901234567890@";

std::string Text(const Json& record) {
  std::string text = record.dump();
  for (const char* raw : {kTooLargeFloat, kTooSmallFloat, kPastDouble, kPastInt64}) {
    std::string quoted = std::string("\"") + raw + "\"";
    std::string bare = std::string(raw).substr(1, std::string(raw).size() - 2);
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted))
      text.replace(at, quoted.size(), bare);
  }
  return text;
}

void WriteRecord(PreferenceStore& s, const Json& record) {
  s.SetString(PrefKeys::TuftwickAndroid, Text(record));
}

/// A record member set to `value`, everything else built in (and the tutorial done, so a restart
/// keeps the record instead of starting over).
std::function<void(PreferenceStore&)> Member(const char* name, Json value) {
  return [name, value](PreferenceStore& s) {
    Json r = BuiltInRecord();
    r["isGameInstallFirstTime"] = false;
    r["IS_Demo"] = true;
    r[name] = value;
    WriteRecord(s, r);
  };
}

/// Every whole-number member and price of the record set to `value`, the tutorial done.
std::function<void(PreferenceStore&)> EveryNumber(int value) {
  return [value](PreferenceStore& s) {
    Json r = BuiltInRecord();
    for (auto& [k, v] : r.items()) {
      if (v.is_number_integer()) v = value;
      if (v.is_array())
        for (auto& e : v) e = value;
    }
    r["isGameInstallFirstTime"] = false;
    r["IS_Demo"] = true;
    WriteRecord(s, r);
  };
}

/// Every int key of the game set to `value`, string keys left alone.
std::function<void(PreferenceStore&)> EveryIntKey(int value) {
  return [value](PreferenceStore& s) {
    for (const KnownKey& k : AllKnownKeys())
      if (!k.string) s.SetInt(k.name, value);
  };
}

struct SessionResult;

struct Hostile {
  std::string what;
  std::function<void(PreferenceStore&)> write;
  /// A further check of what the store holds after each run, for cases with one.
  std::function<void(const std::map<std::string, std::string>&)> after = {};
};

/// Plays one minute with the bot on the current save, checking it each simulated second; returns
/// what the store holds under the record key after quitting.
struct SessionResult {
  std::string record;
  std::map<std::string, std::string> keys;
};

SessionResult PlayAMinute(const std::string& dir, std::uint64_t seed, const std::string& what,
                          const std::string* expectLoaded) {
  SessionResult out;
  ShopSession game(dir, seed);
  if (!game.started()) return out;
  Shop* shop = game.shop();
  EXPECT_NE(shop, nullptr) << what;
  if (!shop) return out;
  if (expectLoaded) {
    // The record was loaded while the shop was built: it must be what the last run stored, read
    // the one way the game reads it.
    GameData expected = GameDataDefaults::BuiltIn();
    expected.FromJson(*expectLoaded);
    EXPECT_EQ(shop->record.ToJson(), expected.ToJson()) << what << ": the record did not come back as saved";
  }
  game.Begin();
  Autoplay bot(game.app());
  Vector3 start = shop->player ? shop->player->transform().Position() : Vector3{};
  float walked = 0;
  for (int t = 1; t <= kSessionSeconds * kTicksPerSecond; ++t) {
    bot.BeforeTick();
    game.app().Tick();
    if (t % kTicksPerSecond != 0) continue;
    if (shop->record.Money < 0) {
      ADD_FAILURE() << what << ": the purse went negative at " << t / kTicksPerSecond << " s";
      break;
    }
    if (shop->player) {
      Vector3 p = shop->player->transform().Position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z)) << what << ": the player left the world at " << t;
      walked = std::max(walked, std::hypot(p.x - start.x, p.z - start.z));
    }
  }
  EXPECT_EQ(game.app().ticks(), kSessionSeconds * kTicksPerSecond) << what;
  if (shop->record.Money < 0) return out;
  // The bot always has somewhere to go in the first minute (the tutorial, a pet, a bed).
  EXPECT_GT(walked, 5.0f) << what << ": the player never got anywhere";
  game.Quit();
  out.record = game.store().GetString(PrefKeys::TuftwickAndroid);
  out.keys = robustness::Snapshot(game.store());
  return out;
}

/// What was written must be what the disk holds, and a record the game wrote itself (not the
/// hostile text left as it was) must read back to the same text.
void ExpectReadable(const SessionResult& r, const std::string& dir, const std::string& hostileRecord,
                    const std::string& what) {
  EXPECT_EQ(robustness::SnapshotOnDisk(dir), r.keys) << what << ": the disk lost keys the game wrote";
  if (r.record == hostileRecord) return;
  GameData back;
  EXPECT_EQ(back.FromJson(r.record), GameDataReadResult::Read) << what << ": " << r.record;
  EXPECT_EQ(back.ToJson(), r.record) << what << ": the saved record does not read back as written";
}

void Survive(const Hostile& h, std::uint64_t seed) {
  SCOPED_TRACE(h.what);
  LogCapture quiet(LogLevel::Error);
  TempSaveDir dir;
  ASSERT_FALSE(dir.path().empty());
  std::string hostileRecord;
  {
    PreferenceStore s;
    s.Open(dir.path());
    h.write(s);
    hostileRecord = s.GetString(PrefKeys::TuftwickAndroid);
    s.Commit();
  }
  SessionResult first = PlayAMinute(dir.path(), seed, h.what + " (first run)", nullptr);
  ExpectReadable(first, dir.path(), hostileRecord, h.what + " (first run)");
  SessionResult second = PlayAMinute(dir.path(), seed + 1, h.what + " (after restart)", &first.record);
  ExpectReadable(second, dir.path(), hostileRecord, h.what + " (after restart)");
  if (h.after) {
    h.after(first.keys);
    h.after(second.keys);
  }
}

/// Loose keys at the edges of an int and of the wrong kind.
std::vector<Hostile> KeyTable() {
  return {
      {"every int key -1", EveryIntKey(-1)},
      {"every int key 0", EveryIntKey(0)},
      {"every int key at the largest int", EveryIntKey(INT_MAX),
       [](const std::map<std::string, std::string>& keys) {
         // Counters and paid-so-far stop at the top; none wraps round to a negative number.
         for (const auto& [key, value] : keys)
           EXPECT_FALSE(value.rfind("i:-", 0) == 0) << key << " wrapped to " << value;
       }},
      {"every int key at the smallest int", EveryIntKey(INT_MIN)},
      {"every int key a string",
       [](PreferenceStore& s) {
         for (const KnownKey& k : AllKnownKeys())
           if (!k.string) s.SetString(k.name, "12");
       }},
      {"every string key an int",
       [](PreferenceStore& s) {
         for (const KnownKey& k : AllKnownKeys())
           if (k.string) s.SetInt(k.name, 7);
       }},
      {"moments far in the past and future",
       [](PreferenceStore& s) {
         s.SetString(PrefKeys::unbiasedTimer, "-9223372036854775808");
         s.SetString(PrefKeys::unbiasedTimerClock, "9223372036854775807 -1 x");
         s.SetString(PrefKeys::LastDay, "9999/99/99");
       }},
      {"the largest moment",
       [](PreferenceStore& s) { s.SetString(PrefKeys::unbiasedTimer, "9223372036854775807"); }},
      {"a garbage clock anchor and day",
       [](PreferenceStore& s) {
         s.SetString(PrefKeys::unbiasedTimer, "12x");
         s.SetString(PrefKeys::unbiasedTimerClock, std::string(5000, '9'));
         s.SetString(PrefKeys::LastDay, "\xff\xfe/");
       }},
  };
}

/// Game records with numbers no run reaches, broken lists and text that is not a record.
std::vector<Hostile> RecordTable() {
  std::vector<Json> hugeList(2000, INT_MAX);
  return {
      {"negative money", Member("Money", -500)},
      {"the largest money", Member("Money", INT_MAX)},
      {"the smallest money", Member("Money", INT_MIN)},
      {"capacity 0", Member("Capacity", 0)},
      {"capacity huge", Member("Capacity", INT_MAX)},
      {"capacity negative", Member("Capacity", -3)},
      {"pet capacity 0", Member("DogCapacity", 0)},
      {"pet capacity huge", Member("DogCapacity", INT_MAX)},
      {"beds bought far past the map", Member("DogBadopen", 99)},
      {"beds bought negative", Member("DogBadopen2", -7)},
      {"tables open 0", Member("OpneTable", 0)},
      {"tables open 3 on map two", Member("OpneTable2", 3)},
      {"tables open 99", Member("OpneTable", 99)},
      {"player level past its table", Member("Player_Level", 99)},
      {"pet speed level past its table", Member("Dog_Speed", 99)},
      {"stack level past its table", Member("Player_Stack", 99)},
      {"speed level past its table", Member("Player_Speed", 99)},
      {"assistant levels past their tables",
       [](PreferenceStore& s) {
         Json r = BuiltInRecord();
         r["isGameInstallFirstTime"] = false;
         r["IS_Demo"] = true;
         for (const char* f :
              {"Assisten_PlayerSpeed", "Assisten_PlayerCapacity", "Assisten_MedicalPlayerSpeed",
               "Assisten_MedicalPlayerCapacity", "AiAssistan_Speed1", "AiAssistan_Speed2",
               "AiAssistan_Speed3", "PushInt", "Double_Money", "Free_Cash", "PlayerSpeed"})
           r[f] = 99;
         WriteRecord(s, r);
       }},
      {"levels negative",
       [](PreferenceStore& s) {
         Json r = BuiltInRecord();
         r["isGameInstallFirstTime"] = false;
         r["IS_Demo"] = true;
         for (const char* f :
              {"Player_Level", "Dog_Speed", "Player_Stack", "Player_Speed", "Assisten_PlayerSpeed",
               "Assisten_PlayerCapacity", "PushInt", "ExtraMony", "PlayerSpeed"})
           r[f] = -1;
         WriteRecord(s, r);
       }},
      {"speeds 0",
       [](PreferenceStore& s) {
         Json r = BuiltInRecord();
         r["isGameInstallFirstTime"] = false;
         r["IS_Demo"] = true;
         for (const char* f :
              {"Player_Speed", "PlayerSpeed", "Dog_Speed", "AiAssistan_Speed1", "AiAssistan_Speed2",
               "AiAssistan_Speed3", "Assisten_PlayerSpeed", "Assisten_MedicalPlayerSpeed"})
           r[f] = 0;
         WriteRecord(s, r);
       }},
      {"price lists empty",
       [](PreferenceStore& s) {
         Json r = BuiltInRecord();
         for (auto& [k, v] : r.items())
           if (v.is_array()) v = Json::array();
         WriteRecord(s, r);
       }},
      {"price lists huge",
       [hugeList](PreferenceStore& s) {
         Json r = BuiltInRecord();
         r["IS_Demo"] = true;
         r["isGameInstallFirstTime"] = false;
         for (auto& [k, v] : r.items())
           if (v.is_array()) v = hugeList;
         WriteRecord(s, r);
       }},
      {"prices negative and zero",
       [](PreferenceStore& s) {
         Json r = BuiltInRecord();
         r["IS_Demo"] = true;
         r["isGameInstallFirstTime"] = false;
         int n = 0;
         for (auto& [k, v] : r.items())
           if (v.is_array())
             for (auto& e : v) e = (n++ % 2) ? 0 : -100;
         r["CasherHire_Prize"] = -1;
         r["AssistenHire_Prize"] = 0;
         WriteRecord(s, r);
       }},
      {"a price list with a string in it", Member("Worker1", Json::array({1, "two", 3}))},
      {"a wait time past any float", Member("AiAssistan_WaitTime1", kTooLargeFloat)},
      {"a wait time past any double", Member("AiAssistan_WaitTime1", kPastDouble)},
      {"a wait time below any float", Member("AiAssistan_WaitTime2", kTooSmallFloat)},
      {"wait time negative", Member("AiAssistan_WaitTime3", -5.0)},
      {"money past any integer", Member("Money", kPastInt64)},
      {"every whole number at the largest int", EveryNumber(INT_MAX)},
      {"every whole number -1", EveryNumber(-1)},
      {"a field of every wrong kind",
       [](PreferenceStore& s) {
         Json r = BuiltInRecord();
         int n = 0;
         for (auto& [k, v] : r.items()) {
           switch (n++ % 4) {
             case 0:
               v = "12";
               break;
             case 1:
               v = nullptr;
               break;
             case 2:
               v = Json::object();
               break;
             default:
               v = v.is_boolean() ? Json(5) : Json(true);
               break;
           }
         }
         WriteRecord(s, r);
       }},
      {"the record cut in half",
       [](PreferenceStore& s) {
         std::string text = GameDataDefaults::BuiltIn().ToJson();
         s.SetString(PrefKeys::TuftwickAndroid, text.substr(0, text.size() / 2));
       }},
      {"the record not an object",
       [](PreferenceStore& s) { s.SetString(PrefKeys::TuftwickAndroid, "[1,2,3]"); }},
      {"the record null", [](PreferenceStore& s) { s.SetString(PrefKeys::TuftwickAndroid, "null"); }},
      {"the record an int", [](PreferenceStore& s) { s.SetInt(PrefKeys::TuftwickAndroid, 5); }},
      {"the record binary junk",
       [](PreferenceStore& s) {
         s.SetString(PrefKeys::TuftwickAndroid, std::string("\x00\xff{\"Money\":", 11));
       }},
  };
}

/// A test name from a case's description: its number first (names stay unique), then the words.
std::string CaseName(std::size_t index, const std::string& what) {
  std::string name = std::to_string(index);
  bool gap = true;
  for (char c : what) {
    const bool word = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (word && gap) name += '_';
    if (word) name += c;
    gap = !word;
  }
  return name;
}

// One ctest per case (gtest_discover_tests), so the cases spread over the machine's cores rather
// than one test playing them all back to back. Each case keeps the seed it had in the old loop.
class BadKeys : public ::testing::TestWithParam<std::size_t> {};
class BadRecords : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BadKeys, NeitherCrashNorLoseWhatTheGameWrites) {
  Survive(KeyTable().at(GetParam()), 11 + GetParam());
}

TEST_P(BadRecords, NeitherCrashNorLoseWhatTheGameWrites) {
  Survive(RecordTable().at(GetParam()), 51 + GetParam());
}

std::string KeyCaseName(const ::testing::TestParamInfo<std::size_t>& c) {
  return CaseName(c.param, KeyTable().at(c.param).what);
}
std::string RecordCaseName(const ::testing::TestParamInfo<std::size_t>& c) {
  return CaseName(c.param, RecordTable().at(c.param).what);
}

INSTANTIATE_TEST_SUITE_P(HostileSave, BadKeys, ::testing::Range<std::size_t>(0, KeyTable().size()),
                         KeyCaseName);
INSTANTIATE_TEST_SUITE_P(HostileSave, BadRecords, ::testing::Range<std::size_t>(0, RecordTable().size()),
                         RecordCaseName);

/// A random spoil of the save: each key and each record member hit with some chance.
Hostile RandomHostile(std::uint64_t seed) {
  return {
      "random save " + std::to_string(seed), [seed](PreferenceStore& s) {
        std::mt19937_64 rng(seed);
        auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
        auto pick = [&](auto const& list) { return list[rng() % list.size()]; };
        const std::vector<int> ints = {-1, 0, 1, 2, 3, 99, 123, 124, 132, INT_MAX, INT_MIN, 1000000};
        const std::vector<std::string> texts = {
            "",          "x", "123", "-1", "0", "99999999999999999999999", "\xff\xfe", std::string(3000, 'a'),
            "2024/13/45"};
        for (const KnownKey& k : AllKnownKeys()) {
          if (k.name == PrefKeys::TuftwickAndroid || !chance(0.3)) continue;
          if (chance(0.75) != k.string)
            s.SetInt(k.name, pick(ints));
          else
            s.SetString(k.name, pick(texts));
        }
        if (!chance(0.85)) return;
        Json r = BuiltInRecord();
        if (chance(0.7)) {
          r["isGameInstallFirstTime"] = false;
          r["IS_Demo"] = true;
        }
        const std::vector<Json> values = {-1,
                                          0,
                                          1,
                                          3,
                                          99,
                                          INT_MAX,
                                          INT_MIN,
                                          -2147483649LL,
                                          0.5,
                                          -0.0,
                                          kTooLargeFloat,
                                          kTooSmallFloat,
                                          kPastDouble,
                                          kPastInt64,
                                          "12",
                                          true,
                                          nullptr,
                                          Json::array(),
                                          Json::object(),
                                          Json::array({-5, 0, INT_MAX}),
                                          Json(std::vector<int>(500, INT_MAX))};
        for (auto& [k, v] : r.items())
          if (chance(0.2)) v = pick(values);
        std::string text = Text(r);
        if (chance(0.1)) text.resize(rng() % text.size());
        s.SetString(PrefKeys::TuftwickAndroid, text);
      }};
}

// The seeds are listed when the tests are: ctest runs the suite's 12, and a long run by hand
// (TUFTWICK_MONKEY_SEEDS=200 build/asan/tests/tuftwick_app_tests --gtest_filter='*RandomBadSaves*')
// lists and plays as many as it asks for.
class RandomBadSaves : public ::testing::TestWithParam<int> {};

TEST_P(RandomBadSaves, NeitherCrashNorLoseWhatTheGameWrites) {
  const int i = GetParam();
  Survive(RandomHostile(1000 + static_cast<std::uint64_t>(i)), 500 + static_cast<std::uint64_t>(i));
}

std::string SeedName(const ::testing::TestParamInfo<int>& c) {
  return "seed_" + std::to_string(1000 + c.param);
}

INSTANTIATE_TEST_SUITE_P(HostileSave, RandomBadSaves, ::testing::Range(0, robustness::SeedCount(12)),
                         SeedName);

}  // namespace
