// The save store's three start branches against a real store file, across restarts, and what a
// damaged save does at start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/core/CoreFixture.h"

namespace {
using Json = nlohmann::json;

Json StoredRecord() {
  return Json::parse(PlayerPrefs::GetString(PrefKeys::TuftwickAndroid));
}

// Plays a first run that leaves the record and a few keys behind, as a player would.
void PlayFirstRun(const TempDir& dir, bool finishTutorial) {
  CoreRun run(dir.path());
  run.Start(/*withManager=*/false);
  run.data.Money = 500;
  run.data.DogBadopen = 5;
  run.data.ExtraMony = 11;  // an extra-income upgrade
  run.data.Worker1[3] = 7;  // a level partly paid: not a first-run field
  run.data.IS_Demo = finishTutorial;
  run.save->SaveData();
  PlayerPrefs::SetInt(PrefKeys::Sound, 1);
  PlayerPrefs::SetInt(PrefKeys::Vibe, 1);
  PlayerPrefs::SetInt(PrefKeys::BadPrize(1, 3), 40);
  PlayerPrefs::SetString(PrefKeys::LastDay, "2026/12/23");
}
}  // namespace

TEST(SaveAndLoad, FirstRunWritesFirstRunValuesAndStoresTheRecord) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start(/*withManager=*/false);
  const GameData& d = run.data;
  EXPECT_FALSE(d.isGameInstallFirstTime);
  EXPECT_EQ(d.Money, 0);
  EXPECT_EQ(d.Capacity, 3);
  EXPECT_EQ(d.DogCapacity, 3);
  EXPECT_EQ(d.PlayerSpeed, 90);
  EXPECT_EQ(d.ExtraMony, 3);
  EXPECT_FALSE(d.IS_Demo);
  for (bool hired : {d.Is_CasherHire, d.Is_AssistenHire, d.Is_AssistenHire2, d.Is_AssistenHire3,
                     d.Is_AssistenHire4, d.Is_AssistenHire_Medical1, d.Is_AssistenHire_Medical2,
                     d.Is_AssistenHire_Medical3, d.Is_AssistenHire_Medical4})
    EXPECT_FALSE(hired);
  ASSERT_TRUE(PlayerPrefs::HasKey(PrefKeys::TuftwickAndroid));
  EXPECT_EQ(StoredRecord()["isGameInstallFirstTime"], false);
  EXPECT_EQ(run.save->saveCount(), 1);
  EXPECT_EQ(SaveAndLoad::instance, run.save);
}

TEST(SaveAndLoad, UnfinishedTutorialStartsOverWithAWipedStore) {
  TempDir dir;
  PlayFirstRun(dir, /*finishTutorial=*/false);

  CoreRun run(dir.path());
  run.Start(/*withManager=*/false);
  PreferenceStore& store = PlayerPrefs::Store();
  // Every key is gone, settings included; only the record and the two bed markers are written.
  EXPECT_EQ(store.KeyCount(), 3u);
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::Sound));
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::Vibe));
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::BadPrize(1, 3)));
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::LastDay));
  for (int bed : {1, 2}) {
    EXPECT_TRUE(PlayerPrefs::HasKey(PrefKeys::First(1, bed)));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::First(1, bed), -1), 0);
  }
  // Back at first-run values; fields the first-run step does not name keep the loaded values.
  EXPECT_EQ(run.data.Money, 0);
  EXPECT_EQ(run.data.DogBadopen, 0);
  EXPECT_EQ(run.data.ExtraMony, 3);
  EXPECT_EQ(run.data.Worker1[3], 7);
  EXPECT_FALSE(run.data.isGameInstallFirstTime);
  EXPECT_EQ(StoredRecord()["Money"], 0);
  EXPECT_EQ(StoredRecord()["Worker1"][3], 7);
}

TEST(SaveAndLoad, StartOverKeepsThePlayersLanguageOnEveryStart) {
  TempDir dir;
  PlayFirstRun(dir, /*finishTutorial=*/false);
  {
    CoreRun run(dir.path());
    run.Start(/*withManager=*/false);                           // wipes (the tutorial was left unfinished)...
    PlayerPrefs::SetString(PrefKeys::Tuftwick_Language, "en");  // ...and the player picks English
  }
  // Two more starts, both wiping again since the tutorial is still unfinished: the choice stays,
  // as the one string it was, while the progress keys go.
  for (int start = 0; start < 2; ++start) {
    CoreRun run(dir.path());
    run.Start(/*withManager=*/false);
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::Tuftwick_Language), "en") << "start " << start;
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::BadPrize(1, 3)));
    EXPECT_EQ(PlayerPrefs::Store().KeyCount(), 4u);
  }
}

TEST(SaveAndLoad, NormalRestartKeepsProgressButResetsExtraIncome) {
  TempDir dir;
  PlayFirstRun(dir, /*finishTutorial=*/true);

  CoreRun run(dir.path());
  run.Start(/*withManager=*/false);
  EXPECT_EQ(run.data.Money, 500);
  EXPECT_EQ(run.data.DogBadopen, 5);
  EXPECT_EQ(run.data.Worker1[3], 7);
  EXPECT_EQ(run.data.ExtraMony, 3);
  EXPECT_EQ(run.save->saveCount(), 0) << "a normal start writes nothing";
  EXPECT_EQ(StoredRecord()["ExtraMony"], 11) << "the reset is in memory until the next save";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Sound), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::BadPrize(1, 3)), 40);
}

TEST(SaveAndLoad, ASecondStoreNeitherReloadsNorReplacesTheFirst) {
  TempDir dir;
  PlayFirstRun(dir, /*finishTutorial=*/false);
  CoreRun run(dir.path());
  run.Start(/*withManager=*/false);
  PlayerPrefs::SetInt(PrefKeys::Sound, 1);
  run.data.Money = 20;
  run.save->SaveData();

  GameData other = GameDataDefaults::BuiltIn();
  other.isGameInstallFirstTime = false;  // as if it had been loaded: tutorial still unfinished
  SaveAndLoad& second = run.scene.CreateObject("SaveAndLoad2").AddComponent<SaveAndLoad>();
  second.gameData = &other;
  run.scene.Tick();
  EXPECT_EQ(SaveAndLoad::instance, run.save);
  EXPECT_EQ(other.Money, 0) << "not reloaded from the store";
  // Its own start logic still runs: the tutorial is unfinished, so the store is wiped again.
  EXPECT_FALSE(PlayerPrefs::HasKey(PrefKeys::Sound));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::First(1, 1), -1), 0);
}

TEST(SaveAndLoad, UnreadableRecordIsKeptAsideAndTheGameStartsFresh) {
  TempDir dir;
  const std::string broken = R"({"Money":900,"IS_Demo":tr)";
  {
    CoreRun seed(dir.path());
    PlayerPrefs::SetString(PrefKeys::TuftwickAndroid, broken);
  }
  {
    LogCapture log;
    CoreRun run(dir.path());
    run.Start(/*withManager=*/false);
    EXPECT_TRUE(log.Contains("could not be read")) << log.Text();
    EXPECT_EQ(run.data.Money, 0);
    EXPECT_FALSE(run.data.isGameInstallFirstTime);
    EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::TuftwickAndroid_unreadable), broken);
    EXPECT_EQ(StoredRecord()["Money"], 0) << "a readable record replaces the broken one";
  }
  // The tutorial is still unfinished next time: the wipe keeps the copy of the broken text.
  CoreRun again(dir.path());
  again.Start(/*withManager=*/false);
  EXPECT_EQ(PlayerPrefs::GetString(PrefKeys::TuftwickAndroid_unreadable), broken);
  EXPECT_EQ(PlayerPrefs::Store().KeyCount(), 4u);
}

TEST(SaveAndLoad, ShortStoredPriceListIsPaddedAtLoad) {
  TempDir dir;
  {
    CoreRun seed(dir.path());
    PlayerPrefs::SetString(PrefKeys::TuftwickAndroid,
                           R"({"isGameInstallFirstTime":false,"IS_Demo":true,"Money":12,"Worker1":[0,5],)"
                           R"("ExtraMoney_upgrade":[1,2,3]})");
  }
  LogCapture log;
  CoreRun run(dir.path());
  run.Start(/*withManager=*/false);
  EXPECT_EQ(run.data.Money, 12);
  ASSERT_EQ(run.data.Worker1.size(), GameDataDefaults::Prices(PriceList::Worker1).size());
  EXPECT_EQ(run.data.Worker1[1], 5);
  EXPECT_EQ(run.data.Worker1[7], GameDataDefaults::Prices(PriceList::Worker1)[7]);
  EXPECT_EQ(run.data.PriceAt(PriceList::ExtraMoney_upgrade, 5),
            GameDataDefaults::Prices(PriceList::ExtraMoney_upgrade)[5]);
  EXPECT_EQ(run.data.PriceAt(PriceList::ExtraMoney_upgrade, 2), 3);
}

TEST(SaveAndLoad, CounterAssistantValuesPastTheTopStayAtTheTopOverTwoStarts) {
  TempDir dir;
  {
    CoreRun seed(dir.path());
    PlayerPrefs::SetString(PrefKeys::TuftwickAndroid,
                           R"({"isGameInstallFirstTime":false,"IS_Demo":true,"AiAssistan_Speed1":59,)"
                           R"("AiAssistan_WaitTime1":-1.1,"AiAssistan_Speed2":43})");
  }
  // A start repairs the record it reads; the repaired values reach the store with the game's next
  // save (the second start's here). Every start sees the top, never the first-run values.
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    LogCapture log;
    CoreRun run(dir.path());
    run.Start(/*withManager=*/false);
    EXPECT_EQ(run.data.AiAssistan_Speed1, 49);
    EXPECT_NEAR(run.data.AiAssistan_WaitTime1, 0.4f, 1e-6);
    EXPECT_EQ(run.data.AiAssistan_Speed2, 43);
    EXPECT_EQ(log.Contains("\"AiAssistan_Speed1\" is 59"), start < 3) << log.Text();
    if (start == 2) run.save->SaveData();
  }
  CoreRun check(dir.path());
  const Json stored = StoredRecord();
  EXPECT_EQ(stored["AiAssistan_Speed1"], 49);
  EXPECT_NEAR(stored["AiAssistan_WaitTime1"].get<double>(), 0.4, 1e-6);
}

TEST(SaveAndLoad, WrongTypedMembersInTheStoreKeepBuiltInValues) {
  TempDir dir;
  {
    CoreRun seed(dir.path());
    PlayerPrefs::SetString(
        PrefKeys::TuftwickAndroid,
        R"({"isGameInstallFirstTime":false,"IS_Demo":true,"Money":"many","PlayerSpeed":120,)"
        R"("Capacity":[5]})");
  }
  LogCapture log;
  CoreRun run(dir.path());
  run.Start(/*withManager=*/false);
  EXPECT_TRUE(log.Contains("\"Money\" has the wrong type")) << log.Text();
  EXPECT_TRUE(log.Contains("\"Capacity\" has the wrong type")) << log.Text();
  EXPECT_EQ(run.data.Money, 0);
  EXPECT_EQ(run.data.Capacity, 3);
  EXPECT_EQ(run.data.PlayerSpeed, 120) << "well-typed members beside them are read";
  EXPECT_TRUE(run.data.IS_Demo) << "normal run: nothing wiped";
}
