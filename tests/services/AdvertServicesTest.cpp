// The advert facade over the simulated channel: callbacks by type, readiness, channels, the timed
// interstitial, purchase pacing and the usage counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "services/AnalyticsClock.h"
#include "services/BuyCompleteTool.h"
#include "services/DesktopChannelSdk.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/GameSetting.h"
#include "services/SDKCallback.h"
#include "services/SDKInterface.h"
#include "services/SDKManager.h"

namespace {

// Gives each test a scene of its own and a network that is up until the test sets online to false.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The probe reads online whenever it is called, so a test can cut the network at any point by
    // changing the flag.
    SDKManager::SetConnectivityProbe([this] { return online; });
  }
  // The probe is set on the class, not on an instance, and captures this fixture, so it must be
  // cleared before the fixture is destroyed.
  void TearDown() override { SDKManager::SetConnectivityProbe({}); }

  /// Makes the scene's channel setting, then the facade.
  SDKManager& Facade(ChannelType channel = ChannelType::XiaoMi) {
    // The channel is set before SDKManager::Instance() is first called, so the facade finds the
    // setting already in place.
    auto& settingObject = scene.CreateObject("GameSetting");
    settingObject.AddComponent<GameSetting>().appChannelType = channel;
    return SDKManager::Instance();
  }

  Scene scene{7};
  bool online = true;
};

TEST_F(ServicesTest, CallbackDispatchByType) {
  struct Case {
    std::string json;
    // The handlers expected to run, in order, each with the code it was given.
    std::vector<std::string> calls;
    bool loginAfter;
    const char* logged = nullptr;  // a piece of the line the rejection logs, for the rejected ones
  };
  // Type 7 runs the reward handler and then the interstitial one, both with msg as the code. A
  // numeric msg of 1 arrives as "1" and a missing one as empty text. Types 4, 11 and 99 run no
  // handler. 4294967303 is 2^32 + 7 and -4294967289 is -2^32 + 7, so either would become 7 if cut
  // to 32 bits. 18446744073709551623 is 2^64 + 7, too large for a 64-bit integer, and is rejected
  // with a different line. 2147483647 still fits an int, and one more doesn't.
  const std::vector<Case> cases = {
      {R"({"type":0,"msg":""})", {"init"}, false},
      {R"({"type":1,"msg":""})", {"initFail"}, false},
      {R"({"type":2,"msg":""})", {"login"}, true},
      {R"({"type":3,"msg":"x"})", {"loginFail"}, false},
      {R"({"type":7,"msg":"1"})", {"reward:1", "inters:1"}, false},
      {R"({"type":7,"msg":"106"})", {"reward:106", "inters:106"}, false},
      {R"({"type":4,"msg":""})", {}, false},
      {R"({"type":11,"msg":""})", {}, false},
      {R"({"type":99,"msg":""})", {}, false},
      {R"({"msg":"1"})", {}, false},
      {R"({"type":"7","msg":"1"})", {}, false},
      {R"(not json at all)", {}, false},
      {R"([7,"1"])", {}, false},
      {"", {}, false},
      {R"({"type":7,"msg":1})", {"reward:1", "inters:1"}, false},
      {R"({"type":7})", {"reward:", "inters:"}, false},
      {R"({"type":2.5,"msg":""})", {}, false},
      {R"({"type":7,"msg":"1")", {}, false},
      {"{\"type\":99,\"msg\":\"" + std::string(1 << 20, 'x') + "\"}", {}, false},
      {"{\"type\":0,\"msg\":\"" + std::string(1 << 20, 'y') + "\"}", {"init"}, false},
      // A type past int does not wrap onto 7; a msg nested deeper than any stack reads as empty.
      {R"({"type":4294967303,"msg":"1"})", {}, false, "out of range"},
      {R"({"type":-4294967289,"msg":"1"})", {}, false, "out of range"},
      {R"({"type":18446744073709551623,"msg":"1"})", {}, false, "unreadable message"},
      {R"({"type":2147483648,"msg":"1"})", {}, false, "out of range"},
      {R"({"type":-2147483649,"msg":"1"})", {}, false, "out of range"},
      {R"({"type":2147483647,"msg":"1"})", {}, false},
      {R"({"type":-2147483648,"msg":"1"})", {}, false},
      {"{\"type\":7,\"msg\":" + std::string(500000, '[') + std::string(500000, ']') + "}",
       {"reward:", "inters:"},
       false},
  };
  auto& facade = Facade();
  SDKInterface& sdk = facade.sdk();
  SDKCallback* receiver = SDKCallback::Instance();
  ASSERT_NE(receiver, nullptr);
  for (const auto& c : cases) {
    // Cut to 80 characters because some of the inputs are over a megabyte long.
    SCOPED_TRACE(c.json.substr(0, 80));
    std::vector<std::string> calls;
    // All six handlers are assigned anew on each pass because they capture that pass's calls,
    // which is gone once the pass ends.
    sdk.OnInitSDKSuccessful = [&] { calls.push_back("init"); };
    sdk.OnInitSDKFail = [&] { calls.push_back("initFail"); };
    sdk.OnLoginSuccess = [&] { calls.push_back("login"); };
    sdk.OnLoginFail = [&] { calls.push_back("loginFail"); };
    sdk.OnRewardVideo = [&](const std::string& code) { calls.push_back("reward:" + code); };
    sdk.OnIntersClose = [&](const std::string& code) { calls.push_back("inters:" + code); };
    // The receiver is shared by all the cases, so a login left over from an earlier one would
    // otherwise show up in the next.
    receiver->IsLogin = false;
    LogCapture quiet;
    receiver->recieveMessageFromAndroid(c.json);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(receiver->IsLogin, c.loginAfter);
    if (c.logged) {
      EXPECT_TRUE(quiet.Contains(c.logged)) << quiet.Text();
    }
  }
  // A login success with nobody registered does not mark the player logged in.
  sdk.OnLoginSuccess = nullptr;
  // IsLogin is still false from the last case, so a true here could only come from this message.
  receiver->recieveMessageFromAndroid(R"({"type":2,"msg":""})");
  EXPECT_FALSE(receiver->IsLogin);
}

TEST_F(ServicesTest, RewardedVideoPlaysThenPaysOnlyTheLatestHandler) {
  auto& facade = Facade();
  int first = 0, second = 0, failed = 0;
  // Asked while the advert is still loading: neither handler runs, which the zero counts at the
  // end confirm.
  facade.ShowReward([&] { ++first; }, [&] { ++failed; });
  {
    LogCapture log;
    facade.ShowReward([&] { ++first; }, nullptr);
    EXPECT_TRUE(log.Contains("暂时没有广告！"));  // still loading at start
  }
  // The extra 0.1 s carries the scene safely past the end of loading; the other waits in these
  // tests use the same margin.
  scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
  ASSERT_TRUE(facade.IsVideoFlag());
  facade.ShowReward([&] { ++first; }, nullptr);
  // The advert started by the line above keeps playing and only its handlers are swapped. When it
  // ends, second is paid once and first gets nothing.
  facade.ShowReward([&] { ++second; }, [&] { ++failed; });  // replaces, and is not shown twice
  ASSERT_TRUE(facade.desktop()->IsPlaying());
  EXPECT_FALSE(facade.IsVideoFlag());
  scene.RunFor(DesktopChannelSdk::kRewardSeconds + 0.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(failed, 0);
  // It loads again after a while.
  EXPECT_FALSE(facade.IsVideoFlag());
  scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
  EXPECT_TRUE(facade.IsVideoFlag());
}

// Watched pays once, Skipped fails once, and Unavailable calls neither handler. A watched advert
// that is closed early counts as a failure.
TEST_F(ServicesTest, AdvertOutcomes) {
  struct Case {
    AdvertOutcome outcome;
    int wins, fails;
    bool closeEarly;
  };
  for (const Case& c :
       {Case{AdvertOutcome::Watched, 1, 0, false}, Case{AdvertOutcome::Skipped, 0, 1, false},
        Case{AdvertOutcome::Unavailable, 0, 0, false}, Case{AdvertOutcome::Watched, 0, 1, true}}) {
    // Each case gets its own scene and setting, so an outcome set for one doesn't carry over to
    // the next.
    Scene local{3};
    auto& settingObject = local.CreateObject("GameSetting");
    settingObject.AddComponent<GameSetting>();
    auto& facade = SDKManager::Instance();
    // Called for its effect, with the result dropped, before desktop() is used.
    facade.sdk();
    facade.desktop()->SetOutcome(c.outcome);
    local.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
    int wins = 0, fails = 0;
    LogCapture quiet;
    facade.ShowReward([&] { ++wins; }, [&] { ++fails; });
    if (c.closeEarly) {
      EXPECT_TRUE(facade.desktop()->CloseEarly());
    }
    // Runs for the advert's full length even when it was closed early, so a reward still paid at
    // the normal end would show up as a win.
    local.RunFor(DesktopChannelSdk::kRewardSeconds + 0.1);
    EXPECT_EQ(wins, c.wins);
    EXPECT_EQ(fails, c.fails);
  }
}

TEST_F(ServicesTest, OfflineRewardOnlyLogs) {
  // NoAd is included because online it pays inside the request; offline it must not pay either.
  for (ChannelType channel : {ChannelType::XiaoMi, ChannelType::NoAd}) {
    Scene local{3};
    online = false;
    auto& settingObject = local.CreateObject("GameSetting");
    settingObject.AddComponent<GameSetting>().appChannelType = channel;
    auto& facade = SDKManager::Instance();
    // Waits until an advert would be ready, so the missing reward is down to the network and not
    // to loading.
    local.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
    int wins = 0;
    LogCapture log;
    facade.ShowReward([&] { ++wins; }, nullptr);
    local.RunFor(DesktopChannelSdk::kRewardSeconds + 0.1);
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(log.Contains("请连接网络！"));
  }
}

TEST_F(ServicesTest, NoAdChannelRewardsInsideTheRequest) {
  auto& facade = Facade(ChannelType::NoAd);
  int wins = 0;
  // No time is run between the request and the check, so the handler has to be called before
  // ShowReward returns. A caller must therefore be ready for its reward at once.
  facade.ShowReward([&] { ++wins; }, nullptr);
  EXPECT_EQ(wins, 1);
  // There is no simulated channel here, so code that uses desktop() has to allow for null.
  EXPECT_EQ(facade.desktop(), nullptr);
}

TEST_F(ServicesTest, HuaweiTestNeverAsksForBannerOrBigNative) {
  auto& facade = Facade(ChannelType::HuaweiTest);
  facade.sdk();
  // Adverts have had time to load, so nothing being shown is the channel's doing.
  scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
  facade.ShowBanner("0");
  facade.ShowBigNative();
  EXPECT_FALSE(facade.desktop()->bannerShown());
  EXPECT_FALSE(facade.desktop()->bigNativeShown());
}

TEST_F(ServicesTest, BannerHidesTheBigNativeAndTheOtherWayRound) {
  auto& facade = Facade();
  facade.sdk();
  facade.ShowBigNative();  // not loaded yet: nothing
  EXPECT_FALSE(facade.desktop()->bigNativeShown());
  scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);
  facade.ShowBanner("0");
  // The banner is already up, so this call has to show the big native and take the banner down.
  // The second ShowBanner below checks the opposite direction.
  facade.ShowBigNative();
  EXPECT_TRUE(facade.desktop()->bigNativeShown());
  EXPECT_FALSE(facade.desktop()->bannerShown());
  facade.ShowBanner("0");
  EXPECT_TRUE(facade.desktop()->bannerShown());
  EXPECT_FALSE(facade.desktop()->bigNativeShown());
  facade.ShowFloatIcon(0.05f, 0.05f);
  EXPECT_TRUE(facade.desktop()->floatIconShown());
  facade.HidenFloatIcon();
  EXPECT_FALSE(facade.desktop()->floatIconShown());
  facade.CentermutualPush();
  // The two kinds of push are told apart by number: 1 for the centre call, 2 for the select call.
  EXPECT_EQ(facade.desktop()->lastPush(), 1);
  facade.SelectmutualPush();
  EXPECT_EQ(facade.desktop()->lastPush(), 2);
}

TEST_F(ServicesTest, TimedInterstitialRestartsTheCountEvenWhenNoneIsReady) {
  auto& facade = Facade();
  facade.sdk();
  facade.desktop()->SetOutcome(AdvertOutcome::Unavailable);
  // Turns on the timed count that the waits below rely on.
  facade.CanShowInters = true;
  // After 45.0 s the timer still stands above 44.9. Another 0.1 s takes it over the limit, and it
  // drops below 0.2 although no advert could be shown. Without that restart the attempt would be
  // repeated on each following tick.
  scene.RunFor(45.0);
  EXPECT_GT(facade.Intertimer, 44.9f);
  scene.RunFor(0.1);
  EXPECT_LT(facade.Intertimer, 0.2f);
  EXPECT_FALSE(facade.desktop()->IsPlaying());

  // With adverts available, the attempt shows one and a closed interstitial reports "106".
  facade.desktop()->SetOutcome(AdvertOutcome::Watched);
  int closed = 0;
  facade.ShowInters([&] { ++closed; }, nullptr);
  EXPECT_TRUE(facade.desktop()->IsPlaying());
  // An interstitial asked for directly also sets the count back to 0, so a timed one doesn't
  // follow right behind it.
  EXPECT_FLOAT_EQ(facade.Intertimer, 0.0f);
  scene.RunFor(DesktopChannelSdk::kIntersSeconds + 0.1);
  EXPECT_EQ(closed, 1);
}

TEST_F(ServicesTest, PurchasePacingSkipsTheFirstThree) {
  std::vector<bool> asks;
  LogCapture log;
  // The first three calls are refused and counted, and from the fourth on the answer is yes. The
  // count stops at 3, even after six calls.
  for (int i = 0; i < 6; ++i) asks.push_back(BuyCompleteTool::CanPlayBuyCompleteInters());
  EXPECT_EQ(asks, (std::vector<bool>{false, false, false, true, true, true}));
  EXPECT_EQ(BuyCompleteTool::GetBuyCompleteCount(), 3);
  EXPECT_TRUE(log.Contains("次数：3"));
}

TEST_F(ServicesTest, GameSettingMadeWhenMissingAndDuplicatesIgnored) {
  LogCapture log;
  // No setting exists yet, so Instance() makes one under the name "GameSetting", with XiaoMi as
  // its channel, and logs that it did.
  GameSetting& made = GameSetting::Instance();
  EXPECT_TRUE(log.Contains("GameSettingis nothing"));
  EXPECT_TRUE(made.IsXiaoMi());
  EXPECT_NE(scene.Find("GameSetting"), nullptr);
  auto& second = scene.CreateObject("Another");
  // The first setting stays the one in use. The newcomer ends up disabled, so the NoAd written to
  // it doesn't reach the facade.
  auto& duplicate = second.AddComponent<GameSetting>();
  duplicate.appChannelType = ChannelType::NoAd;
  EXPECT_EQ(&GameSetting::Instance(), &made);
  EXPECT_FALSE(duplicate.enabled());
}

TEST_F(ServicesTest, GameRoundCountsStartsPerDayAndCountersPersist) {
  std::string day = "2026/12/23";
  auto& object = scene.CreateObject("Analytics");
  auto& analytics = object.AddComponent<FireBaseAnalyticsManager>();
  // Captures day by reference, so assigning a new date below moves the calendar without waiting.
  analytics.today = [&] { return day; };
  LogCapture log;
  scene.RunFor(7.9);
  EXPECT_FALSE(PlayerPrefs::HasKey("GameRound"));  // the day check waits 8 s
  scene.RunFor(0.2);
  // Each check adds 2: the first leaves 2 and a second on the same day leaves 4. A check on a new
  // date starts over, which gives 2 again and not 6.
  EXPECT_EQ(PlayerPrefs::GetInt("GameRound"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("LastDay"), day);
  EXPECT_TRUE(log.Contains("2026/12/23Dateaaaaaaa"));
  analytics.Check_Day();  // a second start the same day
  EXPECT_EQ(PlayerPrefs::GetInt("GameRound"), 4);
  day = "2026/12/24";
  analytics.Check_Day();
  EXPECT_EQ(PlayerPrefs::GetInt("GameRound"), 2);
  EXPECT_FALSE(analytics.device_id.empty());

  EXPECT_EQ(analytics.Reward_Count, 0);    // in-memory copies stay 0 until bumped
  PlayerPrefs::SetInt("Reward_Count", 5);  // a count from earlier runs
  // The bump starts from the stored 5, not from the 0 in memory, so both end at 6. Counting up
  // from memory would lose the earlier runs.
  analytics.RewardedAd_Analytics("DoubleMoney");
  EXPECT_EQ(analytics.Reward_Count, 6);
  EXPECT_EQ(PlayerPrefs::GetInt("Reward_Count"), 6);
  analytics.Target_Analytics();
  analytics.InterestaialAd_Analytics();
  analytics.InterestaialAd_Analytics();
  // The key is spelled "Taget_count" in the store; changing the spelling would orphan counts that
  // are already saved.
  EXPECT_EQ(PlayerPrefs::GetInt("Taget_count"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("IntAd_count"), 2);
  EXPECT_EQ(analytics.IntAd_count, 2);
}

TEST_F(ServicesTest, PauseTimesThePlayPeriodAndRefreshesMoney) {
  // Stands in for the real clock and only counts its calls.
  struct Clock : AnalyticsClock {
    int starts = 0, ends = 0;
    void Analytics_StartTime() override { ++starts; }
    void Analytics_EndTime() override { ++ends; }
  } clock;
  auto& object = scene.CreateObject("Analytics");
  auto& analytics = object.AddComponent<FireBaseAnalyticsManager>();
  analytics.GetTime = &clock;
  int refreshed = 0;
  analytics.refreshMoney = [&] { ++refreshed; };
  // Long enough for the first play period to have been started, exactly once.
  scene.RunFor(2.1);
  EXPECT_EQ(clock.starts, 1);
  scene.Pause(true);
  // The results are read after pausing and resuming together: one period ended and one refresh of
  // the money.
  scene.Pause(false);
  EXPECT_EQ(clock.ends, 1);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(clock.starts, 1);  // resuming takes no new start
}

}  // namespace
