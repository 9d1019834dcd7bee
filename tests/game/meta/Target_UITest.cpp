// The mission panel: progress per kind, the coin total, the completion popup and its double
// reward through the simulated channel, the skip rule, persistence across a restart, and the
// popups' waits.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/meta/MetaFixture.h"

namespace {

// Plays short made-up mission lists on the mission panel, moving scene time by hand so that a wait
// can be checked just before and just after its end. Set_Target_Data raises the current mission's
// progress; at the count the mission stops counting, its completion popup follows a second later,
// and OK_Achivment pays and moves the index on. Index, progress and coin total live in
// PlayerPrefs, which some tests fill before the start to begin in mid-list. Chain pays 10, 20, 30
// and so on, so an amount tells which mission paid it.
std::vector<TargetData> Chain(int n, int kind = TargetKind::PetServed, int count = 2) {
  std::vector<TargetData> out;
  for (int i = 0; i < n; ++i) out.push_back(Mission(kind, count, 10 * (i + 1)));
  return out;
}

// Null counts as not shown, and an object that is itself on counts as hidden while a parent is
// off.
bool Shown(GameObject* o) {
  return o && o->activeInHierarchy();
}

/// A run with the panel switched on, as loading leaves it on a later start.
void StartOpen(MetaRun& run, std::vector<TargetData> missions) {
  MetaOptions o;
  o.missions = std::move(missions);
  run.Start(o);
  // Reports sent before this call are dropped, so tests that count progress have to open the panel
  // first.
  run.missions->OpenMain();
}

/// Brings the current mission to its count and waits until its completion popup is up.
void Complete(MetaRun& run) {
  Target_UI& t = *run.missions;
  const TargetData* m = t.Current();
  ASSERT_NE(m, nullptr);
  // A coin mission takes its progress from the running total, so the total is raised by the whole
  // count and reported once. Other kinds advance by one per report, and the loop sends just what
  // is still needed: with 1 of 3 done it reports twice.
  if (m->Item_ID == TargetKind::CoinsEarned) {
    t.Last_Money += m->TargetCount;
    t.Set_Target_Data(TargetKind::CoinsEarned);
  } else {
    for (int i = t.Complited_TargetNo; i < m->TargetCount; ++i) t.Set_Target_Data(m->Item_ID);
  }
  // Just over the one second between reaching the count and the popup.
  run.scene.RunFor(1.1);
  // A failed ASSERT leaves this helper but not the test that called it, so the caller's later
  // checks still run and may fail as well.
  ASSERT_TRUE(t.AchivementOpen());
}

}  // namespace

TEST(Target_UI, OnlyTheCurrentKindAdvancesItsMission) {
  for (int kind = TargetKind::First; kind <= TargetKind::Last; ++kind) {
    SCOPED_TRACE(kind);
    // A new run per kind, so progress from the kind before cannot leak into this one.
    MetaRun run;
    // A count of 50 is out of reach of the 2 reports or 17 coins below, so the mission stays open
    // and the bar shows a partial value.
    StartOpen(run, {Mission(kind, 50, 20, "目标"), Mission(TargetKind::PetServed, 1, 5)});
    Target_UI& t = *run.missions;
    // The next kind in the range, with Last wrapping round to 1: kind 1 is tested against 2, and
    // Last against 1.
    const int other = kind % TargetKind::Last + 1;
    t.Set_Target_Data(other);
    EXPECT_EQ(t.Complited_TargetNo, 0);
    t.Set_Target_Data(kind);
    t.Set_Target_Data(kind);
    if (kind == TargetKind::CoinsEarned) {
      // Coins count only through the running total, never by the report itself.
      EXPECT_EQ(t.Complited_TargetNo, 0);
      t.Last_Money += 17;
      t.Set_Target_Data(kind);
      EXPECT_EQ(t.Complited_TargetNo, 17);
    } else {
      EXPECT_EQ(t.Complited_TargetNo, 2);
    }
    const int expected = kind == TargetKind::CoinsEarned ? 17 : 2;
    // Store, bar text, popup text and slider must all agree after a report, without any scene time
    // in between.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Complited_TargetNo), expected);
    EXPECT_EQ(t.ShowFill_Text->text(), std::to_string(expected) + "/50");
    EXPECT_EQ(t.Target_FillText->text(), std::to_string(expected) + "/50");
    EXPECT_FLOAT_EQ(t.Show_Slider->value(), static_cast<float>(expected));
    EXPECT_FLOAT_EQ(t.Show_Slider->maxValue(), 50.0f);
    EXPECT_EQ(t.ShowTarget_Text->text(), "目标");
    EXPECT_TRUE(t.Is_NotComplited);
  }
}

TEST(Target_UI, EventsBeforeOpenMainAreLost) {
  MetaRun run;
  MetaOptions o;
  o.missions = Chain(2);
  run.Start(o);
  Target_UI& t = *run.missions;
  EXPECT_FALSE(t.IS_On);
  EXPECT_FALSE(Shown(t.Main_Popup));
  t.Set_Target_Data(TargetKind::PetServed);
  EXPECT_EQ(t.Complited_TargetNo, 0);
  t.OpenMain();
  EXPECT_TRUE(Shown(t.Main_Popup));
  t.Set_Target_Data(TargetKind::PetServed);
  EXPECT_EQ(t.Complited_TargetNo, 1);
}

TEST(Target_UI, CoinMissionCountsTheRunningTotalNotMoneyAdd) {
  MetaRun run;
  StartOpen(run, {Mission(TargetKind::CoinsEarned, 100, 40), Mission(TargetKind::PetServed, 3, 50)});
  Target_UI& t = *run.missions;
  // Checkout notes, gifts and rewards go through MoneyAdd: the bar refreshes, progress stays.
  run.gm->MoneyAdd(500);
  EXPECT_EQ(t.Complited_TargetNo, 0);
  t.Last_Money += 60;
  run.gm->MoneyAdd(3);  // the manager reports kind 3 on its own gains
  // The report caused by MoneyAdd picks up the 60 already in Last_Money; the 3 coins just added
  // are not part of it.
  EXPECT_EQ(t.Complited_TargetNo, 60);
  // A marker value: reading 0 further down then proves that completion cleared the stored total,
  // and not that it was never written.
  PlayerPrefs::SetInt(PrefKeys::Target_LastMoney, 77);
  // The total is now 60 + 45 = 105, five more than the mission needs.
  t.Last_Money += 45;
  t.Set_Target_Data(TargetKind::CoinsEarned);
  EXPECT_EQ(t.Complited_TargetNo, 100);  // capped at the count
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Target_LastMoney), 0);
  EXPECT_TRUE(t.Target_Data[0].Complite);
  EXPECT_FALSE(t.Is_NotComplited);
  // The completion popup follows after its second.
  run.scene.RunFor(0.9);
  EXPECT_FALSE(t.AchivementOpen());
  run.scene.RunFor(0.2);
  EXPECT_TRUE(t.AchivementOpen());
  EXPECT_TRUE(Shown(t.AchivetargetPopup));
  // An open popup holds the game and takes the joystick away until the reward is collected.
  EXPECT_FALSE(run.gm->IS_Game_Start);
  EXPECT_FALSE(Shown(run.gm->Joy_object));
  EXPECT_EQ(t.Reward_Text->text(), "40");
  EXPECT_EQ(t.RewaredButtonText->text(), "80");
  // No more counting while the mission waits for its reward.
  t.Set_Target_Data(TargetKind::CoinsEarned);
  EXPECT_EQ(t.Complited_TargetNo, 100);
}

TEST(Target_UI, CollectPaysOnceAndOpensTheNextMission) {
  MetaRun run;
  StartOpen(run, {Mission(TargetKind::BedBought, 1, 30), Mission(TargetKind::PetServed, 3, 50, "照顾宠物")});
  Target_UI& t = *run.missions;
  Complete(run);
  // An assistant's hire camera closing meanwhile leaves the joystick to the popup.
  run.gm->Close_Ai_Cam();
  EXPECT_FALSE(Shown(run.gm->Joy_object));
  // Read after the popup is up and before the first tap, so the difference holds the reward alone.
  const int before = run.data.Money;
  t.OK_Achivment();
  t.OK_Achivment();  // a second tap during the closing fade
  // One reward of 30 for two taps; the index likewise moves by one, and progress starts again at 0
  // for the new mission.
  EXPECT_EQ(run.data.Money, before + 30);
  EXPECT_EQ(t.CurrentTargetNo, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Complited_TargetNo), 0);
  EXPECT_TRUE(t.Is_NotComplited);
  EXPECT_TRUE(run.gm->IS_Game_Start);
  EXPECT_EQ(t.ShowTarget_Text->text(), "照顾宠物");
  // The game resumes at once, while the popup object goes off and the joystick comes back by the
  // end of the fade.
  run.scene.RunFor(0.4);
  EXPECT_FALSE(Shown(t.AchiveTarget));
  EXPECT_TRUE(Shown(run.gm->Joy_object));
  // The next mission's popup: 1.5 s to ask, then its own 1 s wait.
  run.scene.RunFor(2.0);
  // 2.4 s have passed since the tap, just short of 1.5 + 1; the next 0.3 s carry it over.
  EXPECT_FALSE(t.TargetPopupOpen());
  run.scene.RunFor(0.3);
  EXPECT_TRUE(t.TargetPopupOpen());
  EXPECT_EQ(t.Target_MsgText->text(), "照顾宠物");
  EXPECT_EQ(t.Target_Rewared->text(), "50");
  EXPECT_EQ(t.Target_FillText->text(), "0/3");
  EXPECT_FALSE(run.gm->IS_Game_Start);
  run.scene.RunFor(0.5);
  EXPECT_FLOAT_EQ(t.current_Target_Popup->GetComponent<CanvasGroup>()->alpha(), 1.0f);
  t.CloseTarget();
  // Closing hands the game back at once; the objects may take up to 0.4 s more to disappear.
  EXPECT_TRUE(run.gm->IS_Game_Start);
  run.scene.RunFor(0.4);
  EXPECT_FALSE(Shown(t.current_Target));
  EXPECT_FALSE(Shown(&t.Bg->gameObject()));
}

TEST(Target_UI, DoubleRewardThroughTheAdvert) {
  struct Case {
    const char* name;
    AdvertOutcome outcome;
    bool paid;
  };
  for (const Case c :
       {Case{"watched", AdvertOutcome::Watched, true}, Case{"skipped", AdvertOutcome::Skipped, false},
        Case{"unavailable", AdvertOutcome::Unavailable, false}}) {
    SCOPED_TRACE(c.name);
    MetaRun run;
    StartOpen(run, {Mission(TargetKind::PetServed, 1, 25), Mission(TargetKind::BedBought, 2, 40)});
    Target_UI& t = *run.missions;
    // Chosen before Double_Ad, so that the advert asked for below ends this way.
    run.channel().SetOutcome(c.outcome);
    run.scene.RunFor(2.5);  // the channel's adverts have loaded
    Complete(run);
    const int before = run.data.Money;
    t.Double_Ad();
    // 1 marks a double reward that was asked for and not yet paid; a watched advert turns it into
    // kDone, the other outcomes leave it.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Target_Ad), 1);
    // Time for the simulated advert to run and give its answer.
    run.scene.RunFor(6.0);
    if (c.paid) {
      // Twice the mission's 25, paid in place of the single reward and not on top of it.
      EXPECT_EQ(run.data.Money, before + 50);
      EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Target_Ad), PrefKeys::kDone);
      EXPECT_EQ(t.CurrentTargetNo, 1);
      EXPECT_FALSE(t.AchivementOpen());
    } else {
      // Nothing paid; the popup waits for the player, the double reward stays pending.
      EXPECT_EQ(run.data.Money, before);
      EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Target_Ad), 1);
      EXPECT_EQ(t.CurrentTargetNo, 0);
      EXPECT_TRUE(t.AchivementOpen());
      // The plain reward can still be collected after a failed advert, and pays 25 once.
      t.OK_Achivment();
      EXPECT_EQ(run.data.Money, before + 25);
      EXPECT_EQ(t.CurrentTargetNo, 1);
    }
  }
}

TEST(Target_UI, RouterTakesTheDoubleRewardWhenPresent) {
  MetaRun run;
  StartOpen(run, Chain(2));
  Target_UI& t = *run.missions;
  std::vector<int> asked;
  // With this hook set, Double_Ad passes the request on; the test stands in for the router and
  // just records the amount.
  t.ShowRewardedVideo = [&](int coins) { asked.push_back(coins); };
  Complete(run);
  t.Double_Ad();
  // Asked once, for the doubled amount: Chain's first mission pays 10, so the router gets 20.
  EXPECT_EQ(asked, std::vector<int>{20});
  run.scene.RunFor(6.0);
  EXPECT_TRUE(t.AchivementOpen());  // only the router's success closes it
  // Stands for the router's success; it moves the chain on to mission 1.
  t.Close_Achivement();
  EXPECT_EQ(t.CurrentTargetNo, 1);
  t.Close_Achivement();  // a late second call moves nothing on
  EXPECT_EQ(t.CurrentTargetNo, 1);
}

TEST(Target_UI, SkipRuleSkipsOneMissionPerChange) {
  struct Case {
    const char* name;
    // The mission that gets completed; the skip rule then looks at from + 1. From 4 the chain
    // would go to 5, and with an assistant hired it goes to 6.
    int from;
    std::function<void(MetaRun&)> setUp;
    int expected;
  };
  // Places 5, 9 and 14 each have their own condition: an assistant hired, two tables open, tub 1
  // bought. The near misses show that a second-map assistant, a single table or tub 2 alone do not
  // count, and the last row that a hired assistant skips nothing when 6 comes next.
  const std::vector<Case> cases = {
      {"assistant hired at 5", 4, [](MetaRun& r) { r.data.Is_AssistenHire = true; }, 6},
      {"no assistant at 5", 4, [](MetaRun&) {}, 5},
      {"map-2 assistant does not count", 4, [](MetaRun& r) { r.data.Is_AssistenHire_Medical1 = true; }, 5},
      {"two tables at 9", 8, [](MetaRun& r) { r.data.OpneTable = 2; }, 10},
      {"one table at 9", 8, [](MetaRun& r) { r.data.OpneTable = 1; }, 9},
      {"tub bought at 14", 13, [](MetaRun&) { PlayerPrefs::SetInt(PrefKeys::Bath_tubeBuy(1), 123); }, 15},
      {"tub 2 only at 14", 13, [](MetaRun&) { PlayerPrefs::SetInt(PrefKeys::Bath_tubeBuy(2), 123); }, 14},
      {"all true, one skip", 4,
       [](MetaRun& r) {
         r.data.Is_AssistenHire = true;
         r.data.OpneTable = 5;
         PlayerPrefs::SetInt(PrefKeys::Bath_tubeBuy(1), 123);
       },
       6},
      {"assistant hired elsewhere in the chain", 5, [](MetaRun& r) { r.data.Is_AssistenHire = true; }, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MetaRun run;
    MetaOptions o;
    o.missions = Chain(20);
    // The index has to be in the store before the start, which is when the panel reads it.
    o.beforeStart = [&] { PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, c.from); };
    run.Start(o);
    run.missions->OpenMain();
    // Applied after the start and before the mission is completed, because the rule is checked as
    // the index changes.
    c.setUp(run);
    Complete(run);
    run.missions->OK_Achivment();
    EXPECT_EQ(run.missions->CurrentTargetNo, c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo), c.expected);
  }
}

TEST(Target_UI, MissionIndexAndProgressSurviveARestart) {
  TempDir dir;
  {
    // Lives in its own block so that this run is gone before the second one opens the same folder.
    MetaRun run(dir.path());
    StartOpen(run,
              {Mission(TargetKind::BedBought, 1, 30), Mission(TargetKind::PetServed, 3, 50, "照顾宠物")});
    Complete(run);
    run.missions->OK_Achivment();
    // Leaves mission 1 at 1 of 3, a value that neither a fresh start nor a finished mission would
    // show.
    run.missions->Set_Target_Data(TargetKind::PetServed);
    run.scene.RunFor(0.1);
  }
  MetaRun run(dir.path());
  MetaOptions o;
  // The store keeps an index and not the mission itself, so the same list is needed for index 1 to
  // mean the same mission again.
  o.missions = {Mission(TargetKind::BedBought, 1, 30), Mission(TargetKind::PetServed, 3, 50, "照顾宠物")};
  run.Start(o);
  Target_UI& t = *run.missions;
  EXPECT_EQ(t.CurrentTargetNo, 1);
  EXPECT_EQ(t.Complited_TargetNo, 1);
  EXPECT_EQ(t.Target_ID, TargetKind::PetServed);
  EXPECT_EQ(t.ShowTarget_Text->text(), "照顾宠物");
  EXPECT_EQ(t.ShowFill_Text->text(), "1/3");
  EXPECT_EQ(run.data.Money, 30);  // the reward was saved with the record
  t.OpenMain();
  t.Set_Target_Data(TargetKind::PetServed);
  EXPECT_EQ(t.Complited_TargetNo, 2);
}

TEST(Target_UI, ProgressAtCountAtStartReopensTheCompletionPopup) {
  MetaRun run;
  MetaOptions o;
  o.missions = Chain(3, TargetKind::BedBought, 2);
  // Stored as if the game had ended between reaching the count of 2 and collecting the reward.
  o.beforeStart = [] {
    PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, 1);
    PlayerPrefs::SetInt(PrefKeys::Complited_TargetNo, 2);
  };
  run.Start(o);
  Target_UI& t = *run.missions;
  // The panel is still off, so the popup below comes from the start itself and needs neither
  // OpenMain nor a report.
  EXPECT_FALSE(t.IS_On);
  run.scene.RunFor(1.1);
  EXPECT_TRUE(t.AchivementOpen());
  // Index 1 in Chain pays 20, which shows that the stored mission is the one being rewarded.
  EXPECT_EQ(t.Reward_Text->text(), "20");
  t.OK_Achivment();
  EXPECT_EQ(t.CurrentTargetNo, 2);
  EXPECT_EQ(run.data.Money, 20);
}

TEST(Target_UI, EveryFifthCompletionUsesTheCentrePush) {
  MetaRun run;
  StartOpen(run, Chain(12, TargetKind::BedBought, 1));
  // Starting at 2 makes the nine completions count 3 to 11, which takes in two multiples of five.
  run.data.PushInt = 2;
  std::vector<int> pushes;
  for (int i = 0; i < 9; ++i) {
    Complete(run);
    // Read while the completion popup is up, before collecting can bring another push.
    pushes.push_back(run.channel().lastPush());
    run.missions->OK_Achivment();
    run.scene.RunFor(0.4);
  }
  // PushInt 3..11: centre (1) at 5 and 10, select (2) otherwise.
  EXPECT_EQ(pushes, (std::vector<int>{2, 2, 1, 2, 2, 2, 2, 1, 2}));
  EXPECT_EQ(run.data.PushInt, 11);
}

TEST(Target_UI, LastMissionClosesTheChain) {
  MetaRun run;
  StartOpen(run, Chain(1, TargetKind::BedBought, 1));
  Target_UI& t = *run.missions;
  Complete(run);
  t.OK_Achivment();
  // The index is now 1, equal to the list's length, which is how a finished chain is stored.
  EXPECT_EQ(t.Current(), nullptr);
  EXPECT_FALSE(Shown(t.Main_Popup));
  run.scene.RunFor(4.0);
  EXPECT_FALSE(t.TargetPopupOpen());
  EXPECT_FALSE(t.AchivementOpen());
  t.Set_Target_Data(TargetKind::BedBought);  // no visible effect, no crash
  EXPECT_EQ(t.CurrentTargetNo, 1);
  // Opening the panel again must not bring the bar back once no mission is left.
  t.OpenMain();
  EXPECT_FALSE(Shown(t.Main_Popup));
}

TEST(Target_UI, PopupsWaitForFullScreenPanels) {
  MetaRun run;
  StartOpen(run, Chain(2, TargetKind::BedBought, 1));
  Target_UI& t = *run.missions;
  // Set before the report, so the count is reached while another panel covers the screen.
  run.gm->Screen_ui = ScreenUi::Full;
  t.Set_Target_Data(TargetKind::BedBought);
  run.scene.RunFor(3.0);
  EXPECT_FALSE(t.AchivementOpen());
  run.gm->Screen_ui = ScreenUi::Empty;
  // The second is counted from here: the 3 s spent behind the panel earn nothing, so 0.9 s is
  // still too early.
  run.scene.RunFor(0.9);
  EXPECT_FALSE(t.AchivementOpen());
  run.scene.RunFor(0.2);
  EXPECT_TRUE(t.AchivementOpen());
  // Panel opened again during the second wait: the sequence starts over.
  t.OK_Achivment();
  // 1.5 s until the next mission's popup is asked for, then half of its own one-second wait.
  run.scene.RunFor(1.5 + 0.5);
  run.gm->Screen_ui = ScreenUi::Full;
  run.scene.RunFor(0.6);
  run.gm->Screen_ui = ScreenUi::Empty;
  // Half a second free is less than the wait needs, and the panel is back before it is over.
  run.scene.RunFor(0.5);
  run.gm->Screen_ui = ScreenUi::Full;
  run.scene.RunFor(0.6);
  EXPECT_FALSE(t.TargetPopupOpen());
  run.gm->Screen_ui = ScreenUi::Empty;
  // Left alone this time, the sequence has room to run through from its beginning.
  run.scene.RunFor(2.1);
  EXPECT_TRUE(t.TargetPopupOpen());
}

TEST(Target_UI, RatePromptIsOfferedAfterTheThirdMission) {
  // Index 2 is the third mission, whose popup does not yet lead to the offer; index 3, reached
  // once three are done, does.
  for (int index : {2, 3}) {
    SCOPED_TRACE(index);
    MetaRun run;
    MetaOptions o;
    o.missions = Chain(6);
    o.beforeStart = [index] { PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, index); };
    run.Start(o);
    run.missions->OpenMain();
    // Brings up the mission popup directly, without completing a mission first; its one-second
    // wait still applies.
    run.missions->Open_Target();
    run.scene.RunFor(1.1);
    ASSERT_TRUE(run.missions->TargetPopupOpen());
    run.missions->CloseTarget();
    // The offer is written about one second after the popup is closed, so this reading must still
    // find 0.
    run.scene.RunFor(0.9);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Rate_Us), 0);
    run.scene.RunFor(0.2);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Rate_Us), index > 2 ? 123 : 0);
  }
  // A later stage of the prompt is left alone.
  MetaRun run;
  MetaOptions o;
  o.missions = Chain(6);
  o.beforeStart = [] {
    PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, 4);
    PlayerPrefs::SetInt(PrefKeys::Rate_Us, 2);
  };
  run.Start(o);
  // Called directly to skip the wait. Index 4 is far enough for an offer, so the stored 2 is what
  // holds it back.
  run.missions->Late_Call_Rate_Us();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Rate_Us), 2);
}

TEST(Target_UI, PopupsSwapTheBannerForABigNative) {
  MetaRun run;
  StartOpen(run, Chain(2, TargetKind::BedBought, 1));
  // Without this wait there would be no loaded advert for the popup to swap in.
  run.scene.RunFor(2.5);  // adverts loaded
  DesktopChannelSdk& ch = run.channel();
  Complete(run);
  EXPECT_TRUE(ch.bigNativeShown());
  EXPECT_FALSE(ch.bannerShown());
  run.missions->OK_Achivment();
  run.scene.RunFor(0.5);
  EXPECT_TRUE(ch.bannerShown());
  EXPECT_FALSE(ch.bigNativeShown());
}

TEST(Target_UI, DamagedStoreValuesStartCleanly) {
  struct Case {
    const char* name;
    // What the store holds before the start; the expected values below are what the panel makes of
    // it.
    int index, progress, coins;
    int expectIndex, expectProgress;
    bool barShown;
  };
  const Case cases[] = {
      {"negative index", -3, 0, 0, 0, 0, true},
      {"negative progress", 1, -5, 0, 1, 0, true},
      {"negative coin total", 0, 0, -40, 0, 0, true},
      {"index past the chain", 9999, 0, 0, 2, 0, false},
      {"index at the top of an int", 2147483647, 7, 0, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MetaRun run;
    MetaOptions o;
    o.missions = {Mission(TargetKind::CoinsEarned, 50, 10), Mission(TargetKind::PetServed, 2, 20)};
    // `c` is captured by reference, which works because Start runs this within the same pass of
    // the loop.
    o.beforeStart = [&] {
      PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, c.index);
      PlayerPrefs::SetInt(PrefKeys::Complited_TargetNo, c.progress);
      PlayerPrefs::SetInt(PrefKeys::Target_LastMoney, c.coins);
    };
    LogCapture quiet(LogLevel::Warning);
    run.Start(o);
    Target_UI& t = *run.missions;
    t.OpenMain();
    EXPECT_EQ(t.CurrentTargetNo, c.expectIndex);
    EXPECT_EQ(t.Complited_TargetNo, c.expectProgress);
    // A negative total would have to be earned back before a coin mission could advance.
    EXPECT_GE(t.Last_Money, 0);
    EXPECT_EQ(Shown(t.Main_Popup), c.barShown);
    run.scene.RunFor(1.5);
    EXPECT_FALSE(t.AchivementOpen());
    if (c.barShown) {
      // The chain goes on normally from there.
      t.Last_Money += 50;
      // Reports both kinds because the rows leave different missions current. At index 0 the 50
      // coins finish it and the pet reports are ignored; at index 1 the coin report is ignored and
      // the two pets finish it.
      t.Set_Target_Data(TargetKind::CoinsEarned);
      t.Set_Target_Data(TargetKind::PetServed);
      t.Set_Target_Data(TargetKind::PetServed);
      run.scene.RunFor(1.1);
      EXPECT_TRUE(t.AchivementOpen());
    }
  }
}

// A save from a longer mission list: the list counts as done, the stored index is brought to its
// end with a log line, and the next start keeps that value instead of repairing or resetting again.
TEST(Target_UI, IndexPastTheListEndCountsAsDoneAcrossRestarts) {
  TempDir dir;
  // Three missions make 3 the end value that the stored 25 is brought down to.
  const std::vector<TargetData> missions = Chain(3);
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    MetaRun run(dir.path());
    MetaOptions o;
    o.missions = missions;
    // The second start gets no prepared values and reads what the first one left in the folder.
    if (start == 1)
      o.beforeStart = [] {
        PlayerPrefs::SetInt(PrefKeys::CurrentTargetNo, 25);
        PlayerPrefs::SetInt(PrefKeys::Complited_TargetNo, 4);
      };
    LogCapture log(LogLevel::Warning);
    run.Start(o);
    Target_UI& t = *run.missions;
    EXPECT_EQ(log.Contains("past the 3 missions"), start == 1) << log.Text();
    EXPECT_EQ(t.CurrentTargetNo, 3);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::CurrentTargetNo), 3);
    // The 4 belonged to a mission this list does not have, so it is cleared along with the index.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Complited_TargetNo), 0);
    EXPECT_EQ(t.Current(), nullptr);
    t.OpenMain();
    EXPECT_FALSE(Shown(t.Main_Popup));
    t.Set_Target_Data(TargetKind::PetServed);
    run.scene.RunFor(2.0);
    EXPECT_FALSE(t.AchivementOpen());
    EXPECT_FALSE(t.TargetPopupOpen());
    // A list that counts as done pays nothing for the missions passed over.
    EXPECT_EQ(run.data.Money, 0);
  }
}

TEST(Target_UI, LateAdvertRewardAfterCollectingPaysNothingMore) {
  MetaRun run;
  StartOpen(run, Chain(3));
  Target_UI& t = *run.missions;
  run.scene.RunFor(2.5);
  Complete(run);
  // Taken before the advert is asked for, so it covers both the single reward and a possible late
  // double one.
  const int before = run.data.Money;
  t.Double_Ad();
  t.OK_Achivment();  // collected while the advert plays
  run.scene.RunFor(6.0);
  // Only the single reward of 10; the advert's answer comes when its mission is already paid.
  EXPECT_EQ(run.data.Money, before + 10);
  // The late answer must not move the index a second time, which would drop mission 1 unplayed.
  EXPECT_EQ(t.CurrentTargetNo, 1);
}
