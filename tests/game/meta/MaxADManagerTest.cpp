// The rewarded-advert router: a watched advert pays the first pending flag in the fixed order and
// clears it ("Free_Hire" besides the next one); a skipped or unavailable one pays nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "services/SDKInterface.h"
#include "tests/game/meta/RewardsFixture.h"

namespace {

// A case resets and compares exactly these five flags, so a flag left out here would carry its
// value from one case to the next without the comparison showing it.
const std::vector<std::string_view> kFlags = {PrefKeys::Free_Hire, PrefKeys::AD_Type,
                                              PrefKeys::AD_Type_welcome, PrefKeys::Free_ad_,
                                              PrefKeys::Target_Ad};

// Reads the flags into a map keyed by name, so a single comparison covers all five and a failure
// prints which one differs.
std::map<std::string, int> Flags() {
  std::map<std::string, int> out;
  for (std::string_view k : kFlags) out[std::string(k)] = PlayerPrefs::GetInt(k);
  return out;
}

struct Paid {
  int coins = 0;
  bool hired = false;
  int hireRefresh = 0;
  bool piggy = false;  // the power-up was granted (piggy bank: +100)
  bool welcome = false;
};

// The two payments are given different sizes so that the change in money alone tells which was
// made: 100 is the piggy bank, 40 the free coins, and 140 both. A test that changes Free_coin has
// to keep the amounts distinguishable.
class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r.Start([this](RewardsRun& rr) {
      // Counts the calls instead of noting that one happened, so a hire that refreshed twice would
      // fail as well as one that never refreshed.
      rr.objects.router->Check_Hired = [this] { ++hireRefresh; };
      rr.objects.router->Free_coin = 40;
      rr.objects.router->Count_Id = Free_Gift::kPiggyBank;
      rr.objects.router->Gift_Time = 0;
    });
    router = r.objects.router;
  }
  // Only adds pending flags and clears none, so a flag that an earlier step left unpaid stays
  // pending beside the new ones.
  void Raise(std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys) PlayerPrefs::SetInt(k, PrefKeys::kPending);
  }

  ManualClock clock;
  RewardsRun r{clock};
  MaxADManager* router = nullptr;
  int hireRefresh = 0;
};

TEST_F(RouterTest, OneSuccessPaysTheFirstPendingFlag) {
  struct Case {
    const char* name;
    std::vector<std::string_view> pending;
    int coins;  // piggy bank 100 + Free_coin 40 where paid
    bool hired;
    // Expected flag values: 0 was never raised, 1 is still waiting for a later advert, and 123 has
    // been paid.
    std::map<std::string, int> after;
  };
  const std::string H(PrefKeys::Free_Hire), A(PrefKeys::AD_Type), W(PrefKeys::AD_Type_welcome),
      F(PrefKeys::Free_ad_), T(PrefKeys::Target_Ad);
  // The free hire does not use up the turn. In the last row one success hires the assistant and
  // also grants the power-up for 100, while the free coins and the mission stay at 1. The hire
  // brings no coins, so alone it gives a difference of 0.
  const Case cases[] = {
      {"nothing pending", {}, 0, false, {{H, 0}, {A, 0}, {W, 0}, {F, 0}, {T, 0}}},
      {"power-up before coins",
       {PrefKeys::AD_Type, PrefKeys::Free_ad_},
       100,
       false,
       {{H, 0}, {A, 123}, {W, 0}, {F, 1}, {T, 0}}},
      {"free coins", {PrefKeys::Free_ad_}, 40, false, {{H, 0}, {A, 0}, {W, 0}, {F, 123}, {T, 0}}},
      {"mission double reward", {PrefKeys::Target_Ad}, 40, false, {{H, 0}, {A, 0}, {W, 0}, {F, 0}, {T, 123}}},
      {"free hire and the mission both",
       {PrefKeys::Free_Hire, PrefKeys::Target_Ad},
       40,
       true,
       {{H, 123}, {A, 0}, {W, 0}, {F, 0}, {T, 123}}},
      {"free hire alone", {PrefKeys::Free_Hire}, 0, true, {{H, 123}, {A, 0}, {W, 0}, {F, 0}, {T, 0}}},
      {"coins before the mission",
       {PrefKeys::Free_ad_, PrefKeys::Target_Ad},
       40,
       false,
       {{H, 0}, {A, 0}, {W, 0}, {F, 123}, {T, 1}}},
      {"all of them",
       {PrefKeys::Free_Hire, PrefKeys::AD_Type, PrefKeys::Free_ad_, PrefKeys::Target_Ad},
       100,
       true,
       {{H, 123}, {A, 123}, {W, 0}, {F, 1}, {T, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one run, so flags, hire state and refresh count are put back by hand.
    // Without this the 123 that the power-up row leaves in AD_Type would fail the free coins row,
    // which expects 0. Money is not put back, which is why the check uses a difference.
    for (std::string_view k : kFlags) PlayerPrefs::SetInt(k, 0);
    r.run.data.Is_AssistenHire = false;
    hireRefresh = 0;
    for (std::string_view k : c.pending) PlayerPrefs::SetInt(k, PrefKeys::kPending);
    const int before = r.Money();
    // Calls the payment step directly with no advert involved, so a failure here points to the
    // order of the flags and not to the channel.
    router->GetReward();
    EXPECT_EQ(r.Money() - before, c.coins);
    EXPECT_EQ(r.run.data.Is_AssistenHire, c.hired);
    EXPECT_EQ(hireRefresh, c.hired ? 1 : 0);
    EXPECT_EQ(Flags(), c.after);
  }
}

TEST_F(RouterTest, TwoPendingArePaidByTwoSuccessesInOrder) {
  Raise({PrefKeys::AD_Type, PrefKeys::Free_ad_});
  const int before = r.Money();
  // The request is made once the channel's load time has passed, with 0.1 s to spare. The second
  // request below waits in the same way.
  r.run.scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
  router->ShowRewardedVideo();
  // Answers the advert by hand, so its playing time need not be run. A failed answer stops the
  // test, because the sums below would mean nothing.
  ASSERT_TRUE(r.run.channel().AnswerPending("1"));
  EXPECT_EQ(r.Money() - before, 100);
  r.run.scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
  router->ShowRewardedVideo();
  ASSERT_TRUE(r.run.channel().AnswerPending("1"));
  // Still measured from before the first advert: 100 for the power-up plus 40 for the coins.
  EXPECT_EQ(r.Money() - before, 140);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AD_Type), 123);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_ad_), 123);
}

TEST_F(RouterTest, SkippedOrUnavailableAdvertsPayNothing) {
  r.run.scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
  for (AdvertOutcome outcome : {AdvertOutcome::Skipped, AdvertOutcome::Unavailable}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    Raise({PrefKeys::Free_ad_});
    r.run.channel().SetOutcome(outcome);
    const int before = r.Money();
    LogCapture quiet;
    router->ShowRewardedVideo();
    // Covers the full playing time and another load, so a late payment would be caught and the
    // next request finds the load time already passed.
    r.run.scene.RunFor(DesktopChannelSdk::kRewardSeconds + DesktopChannelSdk::kLoadSeconds + 0.5);
    EXPECT_EQ(r.Money(), before);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_ad_), 1);
  }
  // Closed early by the player: not earned either.
  r.run.channel().SetOutcome(AdvertOutcome::Watched);
  // Nothing is raised again here: the flag is the one the loop left at 1, and it has to survive
  // this early close too.
  router->ShowRewardedVideo();
  ASSERT_TRUE(r.run.channel().CloseEarly());
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_ad_), 1);
  // The next watched one pays what was left pending.
  r.run.scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
  const int before = r.Money();
  router->ShowRewardedVideo();
  // No hand-made answer this time: the advert runs to its end on scene time, and the payment has
  // to follow from that.
  r.run.scene.RunFor(DesktopChannelSdk::kRewardSeconds + 0.2);
  EXPECT_EQ(r.Money() - before, 40);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_ad_), 123);
}

TEST_F(RouterTest, FreeCoinsCountTowardsACoinMission) {
  // Lets the mission popup open and closes it first, so that the mission is under way before the
  // coins arrive.
  r.run.scene.RunFor(Target_UI::kPopupDelay + 0.5);
  r.run.missions->CloseTarget();
  // Guards the set-up: the current mission must be the coin one, or the progress check at the end
  // would prove nothing.
  ASSERT_EQ(r.run.missions->Target_ID, 3);
  const int last = r.run.missions->Last_Money;
  Raise({PrefKeys::Free_ad_});
  router->GetReward();
  EXPECT_EQ(r.run.missions->Last_Money, last + 40);
}

TEST_F(RouterTest, MissionDoubleRewardGoesThroughTheRouter) {
  // The mission panel hands its doubled reward to the router as the free-coin amount.
  ASSERT_TRUE(r.run.missions->ShowRewardedVideo);
  // The 120 replaces the 40 from SetUp, so the next free-coin payment would use the mission's
  // amount.
  r.run.missions->ShowRewardedVideo(120);
  EXPECT_EQ(router->Free_coin, 120);
  // The game manager's interstitial call reaches the router (which leaves it to the facade).
  EXPECT_TRUE(r.run.gm->Hooks.ShowInterstitialAd);
}

// Builds its own run because the channel type is chosen inside the Start callback, and the shared
// fixture has already been through Start when a test body begins.
TEST(Router, NoAdvertChannelPaysInsideTheRequest) {
  ManualClock clock;
  RewardsRun r(clock);
  r.Start([](RewardsRun& rr) {
    rr.run.scene.Find("GameSetting")->GetComponent<GameSetting>()->appChannelType = ChannelType::NoAd;
    rr.objects.router->Free_coin = 7;
  });
  PlayerPrefs::SetInt(PrefKeys::Free_ad_, PrefKeys::kPending);
  const int before = r.Money();
  r.objects.router->ShowRewardedVideo();
  // No scene time passes between the request and this check, so the 7 coins can only have been
  // paid within the call itself.
  EXPECT_EQ(r.Money() - before, 7);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_ad_), 123);
}

}  // namespace

namespace {

TEST_F(RouterTest, InterstitialCountdownDisplay) {
  GameObject& canvas = r.run.scene.CreateObject("Ad_Canvas");
  // Starts hidden, so finding it active below shows that the routine switched it on.
  canvas.SetActive(false);
  GameObject& img = r.run.scene.CreateObject("Ad_Img");
  router->Canvas = &canvas;
  router->Img = &img;
  LogCapture log;
  router->StartRoutine(router->StartAdsShow());
  EXPECT_TRUE(canvas.activeSelf());
  r.run.scene.RunFor(1.0);
  EXPECT_TRUE(canvas.activeSelf());  // still turning
  // Brings the total to 1.6 s, by which time the turn must be over and the canvas hidden again.
  r.run.scene.RunFor(0.6);
  EXPECT_FALSE(canvas.activeSelf());
  EXPECT_TRUE(log.Contains("StartAdsShow"));
  // The image has to end at its starting angle, within rounding, so that repeated turns do not add
  // up to a tilt.
  EXPECT_NEAR(img.transform().LocalEulerAngles().z, 0, 1e-3);

  // A count still running only turns the image; at 0 the countdown starts over.
  router->Time_Count = 3;
  // The count stays at 3, so this call does not itself count down.
  router->ShowInterstitial();
  EXPECT_EQ(router->Time_Count, 3);
  router->Time_Count = 0;
  router->ShowInterstitial();
  EXPECT_EQ(router->Time_Count, 0);
  router->ShowInterstitialAd();  // interstitials are the facade's: nothing here
  EXPECT_FALSE(r.run.channel().IsPlaying());
}

}  // namespace
