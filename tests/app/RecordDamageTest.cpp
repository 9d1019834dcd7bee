// A played shop whose game record is damaged (cut short, a byte gone bad, a member of the wrong
// kind, the record row gone) starts as the same shop three times over: no start-over wipe, the
// beds and tables still bought, and the save as it was kept aside once, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameData.h"
#include "tests/app/ShopSession.h"
#include "tests/engine/store/AsideFiles.h"

namespace fs = std::filesystem;

namespace {

using robustness::ShopSession;
using robustness::TempSaveDir;

using store_test::AsideFiles;
using store_test::ReadAll;

// The keys that stand for what the player bought and paid; starting the game alone changes none.
bool IsProgressKey(const std::string& key) {
  // rfind with position 0 can match only at the start of the key, so this is a prefix test:
  // "WorkerLvL" also takes in "WorkerLvL2". The spellings must stay exactly as the keys are
  // stored, since a prefix that matches nothing drops its keys from both sides of the comparison
  // without a failure.
  for (const char* prefix :
       {"First_BuyBad", "Opne_counter", "Room_First", "BadPrize", "RoomBuyPrize", "BuyFirst",
        "AssitancePrize", "Assistance_LvL", "WorkerLvL", "Bath_tube", "First_BathTube"})
    if (key.rfind(prefix, 0) == 0) return true;
  return false;
}

std::map<std::string, std::string> Progress(const PreferenceStore& s) {
  std::map<std::string, std::string> out;
  for (const auto& [key, value] : robustness::Snapshot(s))
    if (IsProgressKey(key)) out[key] = value;
  return out;
}

// A shop as a player leaves it after a few minutes: the tutorial done, beds and a table bought.
struct PlayedShop {
  std::string dir;
  std::map<std::string, std::string> progress;
  GameData record;
};

// The session is played on the first call and kept for later ones. The folder is static too,
// because the result holds just its path and the cases copy from it long after the lambda has
// returned.
const PlayedShop& Played() {
  static const PlayedShop shop = [] {
    static TempSaveDir dir;
    PlayedShop p;
    p.dir = dir.path();
    LogCapture quiet(LogLevel::Error);
    ShopSession game(p.dir, 3);
    game.Begin();
    Autoplay bot(game.app());
    for (int t = 0; t < 6 * 60 * kTicksPerSecond; ++t) {
      bot.BeforeTick();
      game.app().Tick();
    }
    // The keys and the record are read after the quit, so they describe the shop as it was left,
    // but before game goes out of scope, as the store is reached through it.
    game.Quit();
    p.progress = Progress(game.store());
    p.record.FromJson(game.store().GetString(PrefKeys::TuftwickAndroid));
    return p;
  }();
  return shop;
}

struct Damage {
  const char* what;
  // The record comes by value, so a case can cut or edit its own copy and must store the result
  // itself for the damage to take effect.
  std::function<void(PreferenceStore&, std::string record)> spoil;
};

}  // namespace

TEST(RecordDamage, APlayedShopStaysPlayedOverThreeStarts) {
  const PlayedShop& played = Played();
  // These three checks guard the comparisons below: if the bot had bought nothing, a wiped shop
  // could look the same as the played one and the test would prove little.
  ASSERT_TRUE(played.record.IS_Demo) << "the bot did not finish the tutorial";
  ASSERT_GT(played.record.DogBadopen, 0);
  ASSERT_FALSE(played.progress.empty());

  const Damage cases[] = {
      {"the tutorial flag of the wrong kind",
       [](PreferenceStore& s, std::string r) {
         const size_t at = r.find("\"IS_Demo\":true");
         ASSERT_NE(at, std::string::npos);
         // 14 is the length of "IS_Demo":true with its quotes: 9 for the quoted name, 1 for the
         // colon, 4 for the value. The ASSERT above leaves just this lambda when the text isn't
         // found, not the whole test.
         s.SetString(PrefKeys::TuftwickAndroid, r.replace(at, 14, "\"IS_Demo\":1"));
       }},
      {"the record cut short before the tutorial flag",
       [](PreferenceStore& s, std::string r) { s.SetString(PrefKeys::TuftwickAndroid, r.substr(0, 20)); }},
      {"the record cut short after it",
       [](PreferenceStore& s, std::string r) {
         s.SetString(PrefKeys::TuftwickAndroid, r.substr(0, r.size() / 2));
       }},
      {"a bad byte in the middle",
       [](PreferenceStore& s, std::string r) {
         // JSON allows no raw control character, inside a string or outside one, so this byte
         // spoils the text wherever the middle falls, while its length stays the same.
         r[r.size() / 2] = '\x01';
         s.SetString(PrefKeys::TuftwickAndroid, r);
       }},
      {"the record not an object",
       [](PreferenceStore& s, std::string) { s.SetString(PrefKeys::TuftwickAndroid, "[1,2,3]"); }},
      {"the record an int", [](PreferenceStore& s, std::string) { s.SetInt(PrefKeys::TuftwickAndroid, 5); }},
      {"the record gone", [](PreferenceStore& s, std::string) { s.DeleteKey(PrefKeys::TuftwickAndroid); }},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    TempSaveDir dir;
    fs::copy(played.dir, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    {
      // The inner block closes this store before the file is read as bytes and before a game opens
      // the same folder.
      PreferenceStore s;
      ASSERT_TRUE(s.Open(dir.path()));
      c.spoil(s, s.GetString(PrefKeys::TuftwickAndroid));
      s.Flush();
    }
    // Taken after the damage, so the copy kept aside is compared with the spoiled save and not
    // with the healthy one.
    const std::string original = ReadAll(fs::path(dir.path()) / "prefs.sqlite3");
    // The starts share one folder, so the second and third run on what the one before left behind.
    // That shows whether a repair lasts and whether a later start sets a second copy aside.
    for (int start = 1; start <= 3; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      LogCapture quiet(LogLevel::Error);
      ShopSession game(dir.path(), 10 + start);
      ASSERT_TRUE(game.started());
      game.Begin();
      // One simulated second without the bot: the game gets to run, but nobody buys anything, so
      // the progress keys must still equal those of the played shop.
      for (int t = 0; t < kTicksPerSecond; ++t) game.app().Tick();
      const GameData& record = game.shop()->record;
      EXPECT_TRUE(record.IS_Demo) << "the shop went back to its tutorial";
      EXPECT_FALSE(record.isGameInstallFirstTime);
      EXPECT_EQ(record.DogBadopen, played.record.DogBadopen);
      EXPECT_EQ(record.OpneTable, played.record.OpneTable);
      game.Quit();
      EXPECT_EQ(Progress(game.store()), played.progress) << "purchases were lost";
      const std::vector<fs::path> aside = AsideFiles(dir.path());
      // ASSERT rather than EXPECT, because the next line reads aside[0].
      ASSERT_EQ(aside.size(), 1u) << "the save is kept aside once";
      EXPECT_EQ(ReadAll(aside[0]), original) << "the copy aside is the save as it was";
    }
  }
}
