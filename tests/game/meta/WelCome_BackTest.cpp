// The welcome-back reward: the prize for the time away on the tamper-resistant clock, the panel,
// the coin payout, the tripled prize after an advert, and the moment kept across pause and quit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "tests/engine/store/TempDir.h"
#include "tests/game/meta/RewardsFixture.h"

namespace {

/// Stores a moment `hoursAgo` before the clock's now, as an earlier pause would have.
void StoreAway(RewardsRun& r, double hoursAgo) {
  const DateTime now = r.run.scene.System<SecureClock>().Now();
  // A negative hoursAgo puts the moment ahead of the clock: -5 stores one five hours in the
  // future, which is how the "clock wound back" cases are made.
  WelCome_Back::WriteTimestamp(PrefKeys::unbiasedTimer, now - TimeSpan::FromHours(hoursAgo));
}

// A missing key and a stored "0" both come back as "0", so callers cannot tell them apart. The
// tests treat both as nothing stored.
std::string Stored() {
  return PlayerPrefs::GetString(PrefKeys::unbiasedTimer, "0");
}

// The table fixes the rule of 10 coins per whole hour away, capped at twelve hours. 3 h 59 min
// counts as 3 and gives 30, 13 h is held at 120, and less than one hour or a negative time gives 0
// and no panel.
TEST(WelCome_Back, PrizeByTimeAway) {
  struct Case {
    const char* name;
    std::optional<double> hoursAgo;  // none: nothing stored (first start ever)
    int prize;                       // 0: no panel
  };
  const Case cases[] = {
      {"first start ever", std::nullopt, 0},
      {"59 minutes", 59.0 / 60, 0},
      {"one hour", 1.0, 10},
      {"three hours", 3.0, 30},
      {"three hours 59 minutes: whole hours only", 3 + 59.0 / 60, 30},
      {"eleven hours", 11.0, 110},
      {"twelve hours", 12.0, 120},
      {"thirteen hours", 13.0, 120},
      {"23 and a half hours", 23.5, 120},
      {"exactly a day", 24.0, 120},
      {"25 hours", 25.0, 120},
      {"two days", 48.0, 120},
      {"a year", 24.0 * 365, 120},
      {"clock wound back", -5.0, 0},
      {"clock wound back two days", -48.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManualClock clock;
    RewardsRun r(clock);
    LogCapture quiet;
    r.Start([&](RewardsRun& rr) {
      // The moment has to be stored during Start, because ShowWelcome below already works from it.
      if (c.hoursAgo) StoreAway(rr, *c.hoursAgo);
    });
    // Taken after Start but before ShowWelcome, so the comparison below covers what showing the
    // panel does to the stored moment.
    const std::string before = Stored();
    r.ShowWelcome();
    WelCome_Back& w = *r.objects.welcome;
    r.run.scene.RunFor(WelCome_Back::kOpenDelay + 0.1);
    // The moment is written back as it was; a first start leaves the key at "0".
    EXPECT_EQ(Stored(), before);
    if (!c.hoursAgo) {
      EXPECT_EQ(Stored(), "0");
    }
    if (c.prize == 0) {
      EXPECT_FALSE(w.IsOpen());
      EXPECT_FALSE(w.Main_Ui->activeSelf());
      // With no prize the screen state must stay Empty. The continue then skips the collecting
      // part, which needs an open panel.
      EXPECT_EQ(r.run.gm->Screen_ui, ScreenUi::Empty);
      continue;
    }
    ASSERT_TRUE(w.IsOpen());
    EXPECT_TRUE(w.Main_Ui->activeSelf());
    EXPECT_EQ(w.GetMoney, c.prize);
    EXPECT_EQ(w.Cash_Prize->text(), "$" + std::to_string(c.prize));
    // The advert label shows the prize already tripled: three hours away reads "$30" on one label
    // and "$90" on the other.
    EXPECT_EQ(w.Video_Cash_Prize->text(), "$" + std::to_string(3 * c.prize));
    EXPECT_EQ(r.run.gm->Screen_ui, ScreenUi::Full);
    EXPECT_FALSE(r.run.gm->Joy_object->activeSelf());

    // Collect: the four coin images together pay the prize the panel showed.
    ASSERT_EQ(w.Cash_Imge.size(), 4u);
    const int before_money = r.Money();
    w.No_Thanks_Click();
    // The payout is spread over the coin images, so the scene runs past the close delay before the
    // money is compared.
    r.run.scene.RunFor(WelCome_Back::kCloseDelay + 0.5);
    EXPECT_EQ(r.Money() - before_money, c.prize);
    EXPECT_FALSE(w.Main_Ui->activeSelf());
    EXPECT_EQ(r.run.gm->Screen_ui, ScreenUi::Empty);
    EXPECT_TRUE(r.run.gm->Joy_object->activeSelf());
  }
}

// Each image gets the whole-number quotient and the last one also takes the remainder. For 30 over
// 4 that is 7, 7, 7 and 30 - 21 = 9; for 3 over 4 the first three get 0 and the last gets 3. The
// shares therefore always add up to the total in this table.
TEST(WelCome_Back, CoinImagesAddUpToThePrize) {
  struct Case {
    int total;
    int images;
    std::vector<int> shares;
  };
  const Case cases[] = {
      {10, 4, {2, 2, 2, 4}}, {30, 4, {7, 7, 7, 9}}, {120, 4, {30, 30, 30, 30}}, {360, 4, {90, 90, 90, 90}},
      {3, 4, {0, 0, 0, 3}},  {10, 1, {10}},         {110, 3, {36, 36, 38}},     {0, 4, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " over " + std::to_string(c.images));
    std::vector<int> got;
    for (int i = 0; i < c.images; ++i) got.push_back(WelCome_Back::CoinShare(c.total, c.images, i));
    EXPECT_EQ(got, c.shares);
  }
  // Out of range asks pay nothing rather than a share twice.
  EXPECT_EQ(WelCome_Back::CoinShare(30, 4, 4), 0);
  // Zero images must be answered before any division by the image count.
  EXPECT_EQ(WelCome_Back::CoinShare(30, 0, 0), 0);
}

TEST(WelCome_Back, NoPanelBeforeTheDelayAndTheAdvertButtonComesLater) {
  ManualClock clock;
  RewardsRun r(clock);
  r.Start([](RewardsRun& rr) { StoreAway(rr, 3); });
  r.ShowWelcome();
  WelCome_Back& w = *r.objects.welcome;
  // Stops 0.2 s short of the delay. The 0.3 s run that follows ends 0.1 s past it, so the opening
  // is pinned to a narrow window.
  r.run.scene.RunFor(WelCome_Back::kOpenDelay - 0.2);
  EXPECT_FALSE(w.IsOpen());
  r.run.scene.RunFor(0.3);
  ASSERT_TRUE(w.IsOpen());
  // The button is hidden by a scale of 0 while the panel is already open, so its scale is checked
  // here and not its active state.
  EXPECT_EQ(w.Ad_Button->transform().LocalScale().x, 0.0f);
  r.run.scene.RunFor(WelCome_Back::kButtonDelay + 0.3);
  // The bound sits just under 0.9, the low end of the pulse, to leave room for float rounding.
  EXPECT_GE(w.Ad_Button->transform().LocalScale().x, 0.89f);  // popped in, now pulsing 0.9 to 1
}

TEST(WelCome_Back, AdvertTriplesThePrizeOnlyWhenWatched) {
  struct Case {
    const char* code;
    int paid;
    int flagAfter;
    bool openAfter;
  };
  // Three hours away: 30, or 90 with the advert, all of it paid.
  for (const Case& c : {Case{"1", 90, 0, false}, Case{"0", 0, 1, true}}) {
    SCOPED_TRACE(c.code);
    ManualClock clock;
    RewardsRun r(clock);
    r.Start([](RewardsRun& rr) { StoreAway(rr, 3); });
    r.ShowWelcome();
    r.run.scene.RunFor(WelCome_Back::kOpenDelay + WelCome_Back::kButtonDelay + 0.5);
    WelCome_Back& w = *r.objects.welcome;
    ASSERT_TRUE(w.IsOpen());
    const int before = r.Money();
    w.Watch_Ad();
    // The flag is raised by Watch_Ad itself, before any answer has come in; only the "1" answer
    // takes it back to 0.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AD_Type_welcome), 1);
    // An advert must be pending here, or AnswerPending below would have nothing to answer.
    ASSERT_TRUE(r.run.channel().IsPlaying());
    r.run.channel().AnswerPending(c.code);
    r.run.scene.RunFor(WelCome_Back::kCloseDelay + 0.5);
    EXPECT_EQ(r.Money() - before, c.paid);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AD_Type_welcome), c.flagAfter);
    EXPECT_EQ(w.IsOpen(), c.openAfter);
  }
}

TEST(WelCome_Back, AdvertUnavailableLeavesThePanelAndTheFlag) {
  ManualClock clock;
  RewardsRun r(clock);
  r.Start([](RewardsRun& rr) { StoreAway(rr, 3); });
  r.ShowWelcome();
  r.run.scene.RunFor(WelCome_Back::kOpenDelay + 0.1);
  r.run.channel().SetOutcome(AdvertOutcome::Unavailable);
  WelCome_Back& w = *r.objects.welcome;
  const int before = r.Money();
  LogCapture log;
  w.Watch_Ad();
  // Runs a second longer than a desktop advert takes to reward, so a reward arriving late would
  // still show up in the money check.
  r.run.scene.RunFor(DesktopChannelSdk::kRewardSeconds + 1);
  EXPECT_EQ(r.Money(), before);
  EXPECT_TRUE(w.IsOpen());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AD_Type_welcome), 1);
}

TEST(WelCome_Back, PauseAndQuitKeepTheMomentAcrossARestart) {
  TempDir dir;
  // The clock and the directory outlive both runs. The inner scope destroys the first run before
  // the second one opens the same directory, as a real restart would.
  ManualClock clock;
  {
    RewardsRun first(clock, dir.path());
    first.Start();
    first.ShowWelcome();
    first.run.scene.RunFor(1);
    // Showing the panel on a first start stores no moment; it takes a pause or a quit to do that.
    EXPECT_EQ(Stored(), "0");
    first.run.scene.Pause(true);
    const DateTime paused = first.run.scene.System<SecureClock>().Now();
    EXPECT_EQ(Stored(), std::to_string(paused.ToBinary()));
    EXPECT_EQ(first.objects.welcome->unbiasedTimerEndTimestamp, paused);
    first.run.scene.Pause(false);
    EXPECT_EQ(first.objects.welcome->unbiasedTimerEndTimestamp, paused);  // resuming reads it back
    clock.Advance(30);
    LogCapture log;
    first.run.scene.Quit();
    EXPECT_TRUE(log.Contains("ApplicationQuit"));
  }
  // The second start comes 3 h 1 min after the quit and 30 s more after the pause. Either moment
  // gives three whole hours, hence the prize of 30.
  clock.Advance(3 * 3600 + 60);
  RewardsRun second(clock, dir.path());
  second.Start();
  second.ShowWelcome();
  second.run.scene.RunFor(WelCome_Back::kOpenDelay + 0.1);
  ASSERT_TRUE(second.objects.welcome->IsOpen());
  EXPECT_EQ(second.objects.welcome->GetMoney, 30);
}

TEST(WelCome_Back, WindingTheWallClockForwardBetweenRunsPaysNothingWithinABoot) {
  struct Case {
    const char* name;
    double wallHours;  // how far the wall clock moves between the runs
    double bootHours;  // how long really passed (the boot clock)
    bool reboot;
    int prize;
  };
  // Within one boot the boot clock decides: 0.01 h is 36 s, so five hours on the wall clock still
  // pay nothing. After a reboot the two boot readings cannot be compared, the wall clock's five
  // hours count, and 5 * 10 = 50 is paid.
  const Case cases[] = {
      {"really away three hours", 3, 3, false, 30},
      {"wall wound forward five hours", 5, 0.01, false, 0},
      {"wound forward, then a reboot: wall time is all there is", 5, 0.01, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ManualClock clock;
    {
      RewardsRun first(clock, dir.path());
      first.Start();
      first.ShowWelcome();
      first.run.scene.RunFor(1);
      first.run.scene.Quit();
      // Quitting also leaves a record under a second key, next to the plain moment.
      EXPECT_NE(PlayerPrefs::GetString(PrefKeys::unbiasedTimerClock, ""), "");
    }
    // The wall and boot clocks are moved separately, not through Advance, so that they can
    // disagree about the time that passed.
    clock.wall = clock.wall.AddSeconds(c.wallHours * 3600);
    // The boot clock counts nanoseconds. Three hours are 1.08e13 of them, far beyond 32 bits,
    // hence the 64-bit cast.
    clock.bootNs += static_cast<std::int64_t>(c.bootHours * 3600 * 1e9);
    if (c.reboot) clock.bootId = "boot-2";
    RewardsRun second(clock, dir.path());
    second.Start();
    second.ShowWelcome();
    second.run.scene.RunFor(WelCome_Back::kOpenDelay + 0.1);
    EXPECT_EQ(second.objects.welcome->IsOpen(), c.prize > 0);
    if (c.prize > 0) {
      EXPECT_EQ(second.objects.welcome->GetMoney, c.prize);
    }
  }
}

TEST(WelCome_Back, ResumeWithNothingStoredCountsAMinuteAhead) {
  ManualClock clock;
  RewardsRun r(clock);
  r.Start();
  r.ShowWelcome();
  r.run.scene.Tick();
  // Puts the key back to "nothing stored" after the panel has started, so the resume below has no
  // moment to read.
  PlayerPrefs::SetString(PrefKeys::unbiasedTimer, "0");
  r.run.scene.Pause(false);
  const DateTime now = r.run.scene.System<SecureClock>().Now();
  // The fallback lies 60 s in the future. A moment ahead of the clock earns no prize, as the
  // wound-back cases above show.
  EXPECT_EQ(r.objects.welcome->unbiasedTimerEndTimestamp, now.AddSeconds(60));
}

TEST(WelCome_Back, UnreadableMomentIsLoggedAndGivesNoPrize) {
  // "12abc" makes sure that leading digits alone are not accepted, and the long row of nines does
  // not fit into 64 bits.
  for (const char* bad : {"yesterday", "12abc", "", "99999999999999999999999"}) {
    SCOPED_TRACE(bad);
    ManualClock clock;
    RewardsRun r(clock);
    r.Start([bad](RewardsRun&) { PlayerPrefs::SetString(PrefKeys::unbiasedTimer, bad); });
    // Capturing starts before ShowWelcome so that a message logged while the panel is being shown
    // is not missed.
    LogCapture log;
    r.ShowWelcome();
    r.run.scene.RunFor(WelCome_Back::kOpenDelay + 0.5);
    EXPECT_FALSE(r.objects.welcome->IsOpen());
    EXPECT_TRUE(log.Contains("unreadable moment"));
  }
}

TEST(WelCome_Back, PlayPeriodForTheAnalytics) {
  ManualClock clock;
  RewardsRun r(clock);
  r.Start();
  WelCome_Back& w = *r.objects.welcome;
  w.Analytics_StartTime();
  w.Analytics_EndTime();  // the clock has not moved: nothing
  EXPECT_EQ(w.EndTimeAnalytics, "");
  // 3600 + 120 + 3 seconds become "1:02:03": the hours are not padded, while minutes and seconds
  // take two digits.
  clock.Advance(3600 + 2 * 60 + 3);
  LogCapture log;
  w.Analytics_EndTime();
  EXPECT_EQ(w.EndTimeAnalytics, "1:02:03");
  EXPECT_TRUE(log.Contains("Timeeeeeeee1:02:03"));
}

}  // namespace
