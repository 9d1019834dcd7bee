// The game manager: money and its saves, the pools, sounds and haptics behind their settings,
// the connectivity gate, the staged unlocks across restarts, the reveals, the interstitial
// countdowns and the tutorial aids.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Reachability.h"
#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/core/CoreFixture.h"

namespace {
using Json = nlohmann::json;

// Reads money from the stored record and not from the live one, so a change that was made in
// memory but not saved shows up. It needs an open store and at least one save before it, as the
// parse throws on text that is not JSON.
int StoredMoney() {
  return Json::parse(PlayerPrefs::GetString(PrefKeys::TuftwickAndroid))["Money"].get<int>();
}

// Reachability is process-wide; every test leaves it online.
struct NetworkMode_ {
  // Declare this before the run: the mode is then already set when the start hooks check the
  // connection, and it is put back only after the run has been destroyed.
  explicit NetworkMode_(NetworkMode m) { Reachability::SetMode(m); }
  ~NetworkMode_() { Reachability::SetMode(NetworkMode::Online); }
};

// A save from a player who finished the tutorial: the save store takes the normal-run branch.
void FinishTutorial(CoreRun& run) {
  // Has to be applied before the start hooks, which read these flags to choose between tutorial
  // and normal run. That is why tests pass this function to Start as the step between creation and
  // the first tick.
  run.data.isGameInstallFirstTime = false;
  run.data.IS_Demo = true;
}
}  // namespace

// Runs as a fresh install, since the tutorial flags are left at their defaults. Pool objects must
// be inactive because being inactive is what marks one as free.
TEST(GameManager, StartFillsBothPoolsParkedAndInactive) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start();
  GameManager& gm = *run.gm;
  EXPECT_EQ(GameManager::Instance, &gm);
  ASSERT_EQ(gm.Money_List.size(), 90u);
  ASSERT_EQ(gm.Ch_money_List.size(), 90u);
  for (GameObject* note : gm.Money_List) {
    EXPECT_FALSE(note->activeSelf());
    EXPECT_EQ(note->transform().Parent(), &gm.transform());
    EXPECT_EQ(note->transform().Position(), GameManager::kParkPosition);
  }
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::First_User), 123);
  EXPECT_TRUE(gm.IS_Game_Start);
  EXPECT_EQ(run.CoinText(), "0");
  EXPECT_FALSE(gm.Dog_Area->activeSelf()) << "reception area waits for the tutorial";

  // Piles are handed out first free first; none once all are out.
  EXPECT_EQ(gm.Charecter_Money_Get(), gm.Ch_money_List[0]);
  gm.Ch_money_List[0]->gameObject().SetActive(true);
  EXPECT_EQ(gm.Charecter_Money_Get(), gm.Ch_money_List[1]);
  for (Transform* pile : gm.Ch_money_List) pile->gameObject().SetActive(true);
  EXPECT_EQ(gm.Charecter_Money_Get(), nullptr);
  gm.Ch_money_List[57]->gameObject().SetActive(false);
  EXPECT_EQ(gm.Charecter_Money_Get(), gm.Ch_money_List[57]);
}

// The pools are handed over between creation and the start hooks. Three notes and one pile stay
// exactly that, where an unset pool would have been filled with 90 objects; parking and
// deactivating still apply to them.
TEST(GameManager, HandedInPoolsAreParkedAndNoNotesAreMade) {
  TempDir dir;
  CoreRun run(dir.path());
  std::vector<GameObject*> notes;
  std::vector<Transform*> piles;
  run.Start(true, [&](CoreRun& r) {
    for (int k = 0; k < 3; ++k) notes.push_back(&r.scene.CreateObject("note"));
    piles.push_back(&r.scene.CreateObject("pile").transform());
    r.gm->UsePools(notes, piles);
  });
  EXPECT_EQ(run.gm->Money_List, notes);
  EXPECT_EQ(run.gm->Ch_money_List, piles);
  EXPECT_FALSE(notes[2]->activeSelf());
  EXPECT_EQ(piles[0]->Position(), GameManager::kParkPosition);
}

TEST(GameManager, TutorialDoneShowsTheReceptionArea) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start(true, FinishTutorial);
  EXPECT_TRUE(run.gm->Dog_Area->activeSelf());
}

// The amount taken is limited by what is there, so 30 minus 50 leaves 0 and not -20, and a
// negative amount leaves 30 instead of adding 4. Even a call that takes nothing saves once.
TEST(GameManager, MoneyMinusTakesOnlyWhatIsThereAndSavesOnce) {
  struct Case {
    int money, take, left;
  };
  const Case cases[] = {{30, 50, 0}, {30, 10, 20}, {30, 30, 0}, {30, 0, 30}, {0, 5, 0}, {30, -4, 30}};
  TempDir dir;
  CoreRun run(dir.path());
  run.Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.money << " minus " << c.take);
    run.data.Money = c.money;
    const int saves = run.save->saveCount();
    run.gm->MoneyMinus(c.take);
    EXPECT_EQ(run.data.Money, c.left);
    EXPECT_EQ(run.save->saveCount(), saves + 1);
    EXPECT_EQ(StoredMoney(), c.left);
    // The counter is refreshed with every coin taken (and only then).
    if (c.money > 0 && c.take > 0) {
      EXPECT_EQ(run.CoinText(), std::to_string(c.left));
    }
  }
}

// A mission of kind 3 is the one that gets a report. Kind 3 comes last in the loop, so the
// reported list must hold that single entry. The sum is 5 from the first call plus five times 9,
// which is 50.
TEST(GameManager, MoneyAddSavesAndReportsOnlyToACoinMission) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start();
  GameManager& gm = *run.gm;
  gm.MoneyAdd(5);  // no mission panel in the scene: skipped
  EXPECT_EQ(run.data.Money, 5);

  std::vector<int> reported;
  int kind = 0;
  gm.Hooks.Target_ID = [&] { return kind; };
  gm.Hooks.Set_Target_Data = [&](int k) { reported.push_back(k); };
  for (int k : {1, 2, 4, 5, 3}) {
    kind = k;
    const int saves = run.save->saveCount();
    gm.MoneyAdd(9);
    EXPECT_EQ(run.save->saveCount(), saves + 1);
  }
  EXPECT_EQ(reported, std::vector<int>{3});
  EXPECT_EQ(run.data.Money, 50);
  EXPECT_EQ(StoredMoney(), 50);
  EXPECT_EQ(run.CoinText(), "50");
  EXPECT_EQ(gm.MoneyGet(), 50);

  // A pile adds to the record directly; the counter catches up after the frame.
  run.data.Money += 7;
  // Writing to the record bypasses MoneyAdd, so the counter text changes only once a tick has run.
  run.scene.Tick();
  EXPECT_EQ(run.CoinText(), "57");
}

// Played clips reach the recorder at the end of a tick, hence the tick before each check. The
// numbers 0, 5 and -1 are mixed in to show that values outside 1 to 4 play nothing.
TEST(GameManager, SoundsFollowTheSoundSetting) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start();
  GameManager& gm = *run.gm;
  for (int m : {1, 2, 3, 4}) gm.Sound_call(m);  // "Sound" absent: silent
  run.scene.Tick();
  EXPECT_TRUE(run.Sounds().empty());

  PlayerPrefs::SetInt(PrefKeys::Sound, 1);
  for (int m : {0, 1, 2, 3, 4, 5, -1}) gm.Sound_call(m);
  run.scene.Tick();
  EXPECT_EQ(run.Sounds(),
            (std::vector<std::string>{"Bad_Sound", "Achivment_Sound", "Button_Clip", "Money_GiveClip"}));

  PlayerPrefs::SetInt(PrefKeys::Sound, 2);  // anything but 1 is silent
  gm.Sound_call(1);
  run.scene.Tick();
  // The recorder keeps its history, so an unchanged count of four means the last call was silent.
  EXPECT_EQ(run.Sounds().size(), 4u);
}

// Activations are counted apart from effects: with the setting off, or for an unknown number, the
// haptics system must not even be switched on. The count is compared with its value before each
// call because it runs on across cases.
TEST(GameManager, VibrationFollowsTheVibeSetting) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start();
  Haptics& haptics = run.scene.System<Haptics>();
  for (int i : {0, 1, 2}) run.gm->Vibration(i);
  EXPECT_TRUE(haptics.played().empty());
  EXPECT_EQ(haptics.activations(), 0) << "the haptics library is not even switched on";

  PlayerPrefs::SetInt(PrefKeys::Vibe, 1);
  struct Case {
    int I;
    std::optional<HapticType> type;
  };
  const Case cases[] = {{0, HapticType::LightImpact},
                        {1, HapticType::SoftImpact},
                        {2, HapticType::SoftImpact},
                        {3, std::nullopt},
                        {-1, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.I);
    haptics.ClearPlayed();
    const int activations = haptics.activations();
    run.gm->Vibration(c.I);
    if (c.type) {
      ASSERT_EQ(haptics.played().size(), 1u);
      EXPECT_EQ(haptics.played()[0].type, *c.type);
      EXPECT_EQ(haptics.activations(), activations + 1);
    } else {
      EXPECT_TRUE(haptics.played().empty());
      EXPECT_EQ(haptics.activations(), activations);
    }
  }
}

TEST(GameManager, AfterTheTutorialEveryPollReopensTheGateWhenConnected) {
  TempDir dir;
  NetworkMode_ offline(NetworkMode::Offline);
  CoreRun run(dir.path());
  int closes = 0;
  run.Start(true, [&](CoreRun& r) {
    FinishTutorial(r);
    r.gm->Hooks.NoInternetclose = [&] { ++closes; };
  });
  GameManager& gm = *run.gm;
  LogCapture log;
  EXPECT_TRUE(gm.IS_Game_Start) << "the first check waits 4 s";
  run.scene.RunFor(3.9);
  EXPECT_TRUE(gm.IS_Game_Start);
  run.scene.RunFor(0.2);
  EXPECT_FALSE(gm.IS_Game_Start);
  EXPECT_TRUE(log.Contains("Internet_On"));

  Reachability::SetMode(NetworkMode::Online);
  run.scene.RunFor(2.0);  // first retry 2 s after the check
  EXPECT_TRUE(gm.IS_Game_Start);
  EXPECT_EQ(closes, 1);

  gm.IS_Game_Start = false;  // a panel closed the gate in between
  run.scene.RunFor(4.8);
  EXPECT_FALSE(gm.IS_Game_Start);
  run.scene.RunFor(0.3);
  EXPECT_TRUE(gm.IS_Game_Start) << "polls go on every 5 s";
  EXPECT_EQ(closes, 2);

  Reachability::SetMode(NetworkMode::Offline);
  run.scene.RunFor(5.0);
  EXPECT_FALSE(gm.IS_Game_Start);
  // The hook that closes the notice runs for a successful poll, so going offline leaves the count
  // at two.
  EXPECT_EQ(closes, 2);
}

// In the tutorial the check happens during start and not after 4 s, so the gate is already closed
// when Start returns. The 20 s afterwards are longer than the 4 s wait and several 5 s polls
// together.
TEST(GameManager, DuringTheTutorialAMissingConnectionClosesTheGateWithoutPolling) {
  TempDir dir;
  NetworkMode_ offline(NetworkMode::Offline);
  LogCapture log;
  CoreRun run(dir.path());
  int closes = 0;
  run.Start(true, [&](CoreRun& r) { r.gm->Hooks.NoInternetclose = [&] { ++closes; }; });
  EXPECT_FALSE(run.gm->IS_Game_Start);
  EXPECT_TRUE(log.Contains("Internet_On"));
  Reachability::SetMode(NetworkMode::Online);
  run.scene.RunFor(20);
  EXPECT_FALSE(run.gm->IS_Game_Start) << "no poll was scheduled";
  EXPECT_EQ(closes, 0);
}

TEST(GameManager, StagedUnlocksFireAtTheirBedAndOnlyOnceAcrossRestarts) {
  struct Unlock {
    const char* what;
    int bed;  // the bed purchase that reveals it
    int count = 0;
    int firedAt = 0;
  };
  // The order here has to match the counts array in buyBed, since both are walked with the same
  // index.
  Unlock unlocks[] = {{"free hire", 4},    {"second table", 6}, {"guide line", 7},   {"bath tub", 9},
                      {"third table", 13}, {"second map", 15},  {"grooming tub", 16}};
  TempDir dir;
  // Tries every unlock after each purchase, so each one must decide by itself from the bed count
  // whether its turn has come.
  auto buyBed = [&](CoreRun& run, int bed, int& freeHires, int& lines) {
    GameManager& gm = *run.gm;
    run.data.DogBadopen = bed;
    const bool lineBefore = gm.Line->enabled();
    gm.Free_HireOpen();
    gm.Second_Table_Open();
    gm.Upgrade_LineDrwa();
    gm.OpenTub();
    gm.Theird_Table_Open();
    gm.OpenSeconde_Map();
    gm.OpenHairTub();
    // The guide line has no camera whose activations could be counted, so its reveal is seen as
    // the change from off to on.
    if (!lineBefore && gm.Line->enabled()) ++lines;
    // A cut stores its marker when it ends, so the next purchase must not start while one is
    // running.
    run.scene.RunFor(3.0);  // every camera cut is over
    const int counts[] = {freeHires,
                          run.Enables(gm.SecondTable_Cam),
                          lines,
                          run.Enables(gm.Bath_Cam),
                          run.Enables(gm.TheirdCam),
                          run.Enables(gm.Map2Cam),
                          run.Enables(gm.hairCam)};
    for (size_t k = 0; k < std::size(unlocks); ++k) {
      // The first bed that raises a count is remembered and the count itself keeps following. A
      // reveal at the wrong bed therefore shows in firedAt, and a repeated one as a count of 2.
      if (counts[k] > unlocks[k].count && unlocks[k].firedAt == 0) unlocks[k].firedAt = bed;
      unlocks[k].count = counts[k];
    }
  };
  {
    CoreRun run(dir.path());
    int freeHires = 0, lines = 0;
    run.Start(true, [&](CoreRun& r) {
      FinishTutorial(r);
      r.gm->Hooks.Free_Hire_Open_Ui = [&] { ++freeHires; };
    });
    for (int bed = 1; bed <= 16; ++bed) buyBed(run, bed, freeHires, lines);
    EXPECT_TRUE(run.gm->Main_Cam->activeSelf());
    EXPECT_FALSE(run.gm->Joy_object->activeSelf()) << "the free-hire offer hid the joystick";
    // Writes the bed count and the finished tutorial to the directory. The restart below does not
    // call FinishTutorial and depends on this record.
    run.save->SaveData();
  }
  for (const Unlock& u : unlocks) {
    SCOPED_TRACE(u.what);
    EXPECT_EQ(u.firedAt, u.bed);
    EXPECT_EQ(u.count, 1);
  }
  for (auto key : {PrefKeys::Free_hireOpen, PrefKeys::SecondTable_Open, PrefKeys::Drwa_Linr,
                   PrefKeys::Bath_TubeFirstOpen, PrefKeys::TheirdTable_Open, PrefKeys::Seconde_Map_Open,
                   PrefKeys::Hair_TubeFirstOpen}) {
    // A run that is not started just opens the store, so the markers are read as they were left on
    // disk without any start hook touching them.
    CoreRun peek(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt(key), 123) << key;
  }

  // Restart: what was revealed is shown at once, and more beds reveal nothing again.
  CoreRun run(dir.path());
  int freeHires = 0, lines = 0;
  run.Start(true, [&](CoreRun& r) { r.gm->Hooks.Free_Hire_Open_Ui = [&] { ++freeHires; }; });
  GameManager& gm = *run.gm;
  for (GameObject* shown : {gm.Second_Table, gm.Theird_Table, gm.Bath_Tub, gm.HairTub, gm.Prize_Object_Map2})
    EXPECT_TRUE(shown->activeSelf());
  // The new run has new objects whose counters start at zero, so the totals of the first run must
  // be cleared before comparing.
  for (Unlock& u : unlocks) u.count = 0;
  for (int bed = 17; bed <= 18; ++bed) buyBed(run, bed, freeHires, lines);
  for (const Unlock& u : unlocks) EXPECT_EQ(u.count, 0) << u.what;
}

// The cut has three stages: the table is active but at zero size at 0.5 s, has its full size by
// 0.85 s, and the main camera returns between 2.65 and 2.75 s. The marker is stored with that
// return, so a run that ends in the middle of a cut has not recorded the reveal.
TEST(GameManager, TableRevealCutsToItsCameraAndStoresItsMarkerAtTheEnd) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start(true, FinishTutorial);
  GameManager& gm = *run.gm;
  run.data.DogBadopen = 6;
  gm.Second_Table_Open();
  EXPECT_FALSE(gm.Main_Cam->activeSelf());
  EXPECT_TRUE(gm.SecondTable_Cam->activeSelf());
  EXPECT_TRUE(gm.Second_Table->activeSelf());
  EXPECT_EQ(gm.Second_Table->transform().LocalScale(), Vector3::Zero());
  run.scene.RunFor(0.5);
  EXPECT_EQ(gm.Second_Table->transform().LocalScale(), Vector3::Zero());
  run.scene.RunFor(0.35);
  EXPECT_EQ(gm.Second_Table->transform().LocalScale(), Vector3(1.2f, 1.2f, 1.5f));
  run.scene.RunFor(1.8);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SecondTable_Open), 0) << "stored only when the cut ends";
  EXPECT_FALSE(gm.Main_Cam->activeSelf());
  run.scene.RunFor(0.1);
  EXPECT_TRUE(gm.Main_Cam->activeSelf());
  EXPECT_FALSE(gm.SecondTable_Cam->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::SecondTable_Open), 123);
}

TEST(GameManager, UpgradeTableStateAtStart) {
  struct Case {
    int stored;
    bool shown;
  };
  // The shown state is stored as 132, while 123, the marker used by other unlocks, counts as not
  // shown. The two are easy to swap by mistake, so both are tested.
  const Case cases[] = {{132, true}, {123, false}, {0, false}, {7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    TempDir dir;
    CoreRun run(dir.path());
    PlayerPrefs::SetInt(PrefKeys::Sound, 1);
    PlayerPrefs::SetInt(PrefKeys::Update_Hire, c.stored);
    // The table is switched on beforehand so that the hidden cases prove that start turns it off,
    // and do not pass just because it was off already.
    run.Start(true, [](CoreRun& r) { r.gm->Upgrade_Table->SetActive(true); });
    GameManager& gm = *run.gm;
    EXPECT_EQ(gm.Upgrade_Table->activeSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(gm.Upgrade_Table->transform().LocalScale(), Vector3(1.72f, 1.0f, 0.4f));
    }
    run.scene.RunFor(1.0);
    EXPECT_TRUE(run.Sounds().empty()) << "no pop-up sound on restore";
    EXPECT_FALSE(gm.Upgrade_Particle->isPlaying());
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Update_Hire), c.stored);
  }
}

// Unlike the restore at start, Call_Demo plays the full reveal whatever is stored. The sound is
// out by 0.5 s, while the particles wait until the table has grown, between 0.5 and 0.84 s.
TEST(GameManager, UpgradeTableRevealReplaysThePopUp) {
  TempDir dir;
  CoreRun run(dir.path());
  PlayerPrefs::SetInt(PrefKeys::Sound, 1);
  PlayerPrefs::SetInt(PrefKeys::Update_Hire, 132);  // even a table already shown pops up again
  run.Start(true, FinishTutorial);
  GameManager& gm = *run.gm;
  gm.Call_Demo();
  EXPECT_TRUE(gm.Cam_upgrade->activeSelf());
  EXPECT_FALSE(gm.Main_Cam->activeSelf());
  run.scene.RunFor(0.5);
  EXPECT_EQ(run.Sounds(), std::vector<std::string>{"Bad_Sound"});
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Update_Hire), 132);
  EXPECT_FALSE(gm.Upgrade_Particle->isPlaying());
  run.scene.RunFor(0.34);
  EXPECT_EQ(gm.Upgrade_Table->transform().LocalScale(), Vector3(1.72f, 1.0f, 0.4f));
  EXPECT_TRUE(gm.Upgrade_Particle->isPlaying());
  run.scene.RunFor(2.0);
  EXPECT_FALSE(gm.Cam_upgrade->activeSelf());
  EXPECT_TRUE(gm.Main_Cam->activeSelf());
}

// The 150 s are more than two full countdowns of 70 s, and the untouched count of 70 shows that
// none was running at all.
TEST(GameManager, NoInterstitialCountdownBeforeTheFourthBed) {
  TempDir dir;
  CoreRun run(dir.path());
  int shown = 0;
  run.Start(true, [&](CoreRun& r) {
    FinishTutorial(r);
    r.data.DogBadopen = 3;
    r.gm->Hooks.ShowInterstitialAd = [&] { ++shown; };
  });
  run.scene.RunFor(150);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(run.gm->Ad_Time_Count, 70);
}

// Four beds is the lowest number that starts a countdown. The count is back at 70 after the
// advert, ready for another countdown, but none starts by itself in the next 100 s.
TEST(GameManager, InterstitialCountdownShowsOneAdvertAfterSeventySeconds) {
  TempDir dir;
  CoreRun run(dir.path());
  int shown = 0;
  run.Start(true, [&](CoreRun& r) {
    FinishTutorial(r);
    r.data.DogBadopen = 4;
    r.gm->Hooks.ShowInterstitialAd = [&] { ++shown; };
  });
  run.scene.RunFor(69.9);
  EXPECT_EQ(shown, 0);
  run.scene.RunFor(0.2);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(run.gm->Ad_Time_Count, 70);
  run.scene.RunFor(100);
  EXPECT_EQ(shown, 1) << "the countdown ended";
}

// Both countdowns lower the same number. The first 10 s alone leave about 60, then two together
// take 2 a second, so the first advert comes near 40 s. The count returns to 70 and the remaining
// countdown needs the full 70 s by itself.
TEST(GameManager, ParallelCountdownsShareTheCountAndEachShowsOnce) {
  TempDir dir;
  CoreRun run(dir.path());
  std::vector<float> shownAt;
  run.Start(true, [&](CoreRun& r) {
    FinishTutorial(r);
    r.data.DogBadopen = 5;
    r.gm->Hooks.ShowInterstitialAd = [&] { shownAt.push_back(r.scene.time()); };
  });
  run.scene.RunFor(10);
  run.gm->StartRoutine(run.gm->Ad_Show_Intesteail());  // a bed bought 10 s in
  run.scene.RunFor(300);
  ASSERT_EQ(shownAt.size(), 2u);
  EXPECT_LT(shownAt[0], 45.0f) << "two countdowns count twice as fast";
  EXPECT_NEAR(shownAt[1] - shownAt[0], 70.0f, 1.5f);
}

// The line runs from the upgrade point at x 100 to the player. At x 79.5 the distance is 20.5 and
// it stays; at x 80 it is exactly 20, which already counts as reached. Moving away afterwards must
// not bring it back.
TEST(GameManager, GuideLineFollowsThePlayerUntilTheTableIsReached) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start(true, FinishTutorial);
  GameManager& gm = *run.gm;
  run.data.DogBadopen = 7;
  gm.Upgrade_LineDrwa();
  ASSERT_TRUE(gm.Line->enabled());
  gm.Player->transform().SetPosition({0, 0, 5});
  run.scene.Tick();
  EXPECT_EQ(gm.Line->points, (std::vector<Vector3>{{100, 0, 0}, {0, 0, 5}}));

  gm.Player->transform().SetPosition({79.5f, 0, 0});  // 20.5 away: still drawn
  run.scene.Tick();
  EXPECT_TRUE(gm.IS_Line);
  gm.Player->transform().SetPosition({80, 0, 0});  // exactly 20: done
  run.scene.Tick();
  EXPECT_FALSE(gm.IS_Line);
  EXPECT_FALSE(gm.Line->enabled());
  gm.Player->transform().SetPosition({0, 0, 0});
  run.scene.Tick();
  EXPECT_FALSE(gm.Line->enabled()) << "never comes back";
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Drwa_Linr), 123);
}

// The arrow rises by 0.2 in half a second and is back after one. The gate is still closed at 2.4 s
// and open at 2.6 s.
TEST(GameManager, UnpaidBillHintHoldsTheGateForTwoAndAHalfSeconds) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start(true, FinishTutorial);
  GameManager& gm = *run.gm;
  const float y0 = gm.Arrow->transform().LocalPosition().y;
  gm.StartRoutine(gm.NoBill());
  EXPECT_TRUE(gm.Arrow->activeSelf());
  EXPECT_TRUE(gm.Cam->activeSelf());
  EXPECT_FALSE(gm.IS_Game_Start);
  run.scene.RunFor(0.5);
  EXPECT_NEAR(gm.Arrow->transform().LocalPosition().y, y0 + 0.2f, 0.01f);
  run.scene.RunFor(0.5);
  EXPECT_NEAR(gm.Arrow->transform().LocalPosition().y, y0, 0.01f) << "yo-yo";
  run.scene.RunFor(1.4);
  EXPECT_FALSE(gm.IS_Game_Start);
  run.scene.RunFor(0.2);
  EXPECT_TRUE(gm.IS_Game_Start);
  EXPECT_FALSE(gm.Arrow->activeSelf());
  EXPECT_FALSE(gm.Cam->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::No_Bill), 123);
  // The height is taken after the hint has ended and compared a second later, since a bob left
  // running would go on moving the hidden arrow.
  const float stopped = gm.Arrow->transform().LocalPosition().y;
  run.scene.RunFor(1.0);
  EXPECT_EQ(gm.Arrow->transform().LocalPosition().y, stopped) << "the bob was stopped";
}

// The marker is stored as soon as the arrow appears, not when it goes after 4 s, unlike the table
// reveal, which stores at the end of its cut.
TEST(GameManager, TutorialUpgradeArrowShowsForFourSeconds) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start();
  GameManager& gm = *run.gm;
  gm.UpDate_hire();
  EXPECT_TRUE(gm.Demo_Uprade_Arrow->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Demo_upgrade), 123);
  run.scene.RunFor(3.9);
  EXPECT_TRUE(gm.Demo_Uprade_Arrow->activeSelf());
  run.scene.RunFor(0.2);
  EXPECT_FALSE(gm.Demo_Uprade_Arrow->activeSelf());
}

TEST(GameManager, HireCamerasGiveTheJoystickBackUnlessTheAchievementPopupIsUp) {
  TempDir dir;
  CoreRun run(dir.path());
  run.Start();
  GameManager& gm = *run.gm;
  bool popup = false;
  // The hook is asked when a camera closes, so changing the captured flag between passes is enough
  // to switch the behaviour.
  gm.Hooks.AchivetargetPopupActive = [&] { return popup; };
  struct Case {
    void (GameManager::*open)();
    void (GameManager::*close)();
    GameObject* cam;
  };
  for (const Case& c :
       {Case{&GameManager::Open_Ai_Cam, &GameManager::Close_Ai_Cam, gm.Assesten_HireCam},
        Case{&GameManager::Open_Casher_Cam, &GameManager::close_Casher_cam, gm.Casher_Hire_Cam}}) {
    // The order matters. The pass without the popup leaves the joystick on, so the next pass shows
    // that opening hides it and closing keeps it hidden. The second camera then starts with it
    // hidden and has to bring it back.
    for (bool up : {false, true}) {
      popup = up;
      (gm.*c.open)();
      EXPECT_TRUE(c.cam->activeSelf());
      EXPECT_FALSE(gm.Joy_object->activeSelf());
      (gm.*c.close)();
      EXPECT_FALSE(c.cam->activeSelf());
      EXPECT_EQ(gm.Joy_object->activeSelf(), !up);
    }
  }
}
