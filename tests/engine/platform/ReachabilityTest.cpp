// Network reachability: the fixed modes, and what auto mode makes of the interface list and how
// often it asks the OS.
#include <gtest/gtest.h>
#include <net/if.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"

namespace {
// Drives the static Reachability functions through a scripted probe, so the interface list, the
// success of listing it and the clock are plain fixture members that a test can change between
// queries. Current and IsReachable go through the probe in auto mode, and the asked counter tells
// a fresh query from a cached answer. Probe, mode and cache are shared by the whole process, so
// the tests put the mode back to Online when they are done. An interface counts as usable only
// with both flags of this mask set.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

class ReachabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambdas read the members when they are called, so a test can change them after SetUp and
    // the next query sees it.
    Reachability::SetProbe({[this](std::vector<NetworkInterface>& out) {
                              ++asked;
                              out = interfaces;
                              return listOk;
                            },
                            [this] { return clockMs; }});
    // Setting the mode also drops the cache, so an answer left by an earlier test cannot leak into
    // this one.
    Reachability::SetMode(NetworkMode::Auto);
  }
  void TearDown() override {
    // The installed lambdas point into this fixture, which is destroyed after the test, so they
    // must not stay registered.
    Reachability::SetProbe({});
    Reachability::SetMode(NetworkMode::Online);
  }
  std::vector<NetworkInterface> interfaces;
  bool listOk = true;
  std::int64_t clockMs = 10'000;
  int asked = 0;
};
}  // namespace

TEST_F(ReachabilityTest, FixedModesNeverAskTheOs) {
  Reachability::SetMode(NetworkMode::Online);
  EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Reachability::SetMode(NetworkMode::Offline);
  EXPECT_FALSE(Reachability::IsReachable());
  EXPECT_EQ(asked, 0);
}

TEST_F(ReachabilityTest, AutoClassifiesTheInterfaceList) {
  struct Case {
    const char* what;
    std::vector<NetworkInterface> list;
    NetworkReachability expected;
  };
  const Case cases[] = {
      {"nothing", {}, NetworkReachability::NotReachable},
      {"loopback only", {{"lo", kUp | IFF_LOOPBACK}}, NetworkReachability::NotReachable},
      {"ethernet down", {{"lo", kUp | IFF_LOOPBACK}, {"eth0", IFF_UP}}, NetworkReachability::NotReachable},
      {"ethernet up but not running", {{"eth0", IFF_UP}}, NetworkReachability::NotReachable},
      {"ethernet running",
       {{"lo", kUp | IFF_LOOPBACK}, {"eth0", kUp}},
       NetworkReachability::ReachableViaLocalAreaNetwork},
      {"wifi", {{"wlan0", kUp}}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {"mobile data", {{"wwan0", kUp}}, NetworkReachability::ReachableViaCarrierDataNetwork},
      {"wifi beats mobile",
       {{"rmnet0", kUp}, {"wlan0", kUp}},
       NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) {
    interfaces = c.list;
    // An answer exactly kCacheMs old has already expired; without this step each case would get
    // the answer of the one before.
    clockMs += Reachability::kCacheMs;  // past the cache
    EXPECT_EQ(Reachability::Current(), c.expected) << c.what;
  }
}

TEST_F(ReachabilityTest, AutoAsksAtMostOncePerCachePeriod) {
  interfaces = {{"eth0", kUp}};
  EXPECT_TRUE(Reachability::IsReachable());
  interfaces.clear();  // the cable is pulled
  clockMs += Reachability::kCacheMs - 1;
  EXPECT_TRUE(Reachability::IsReachable()) << "still the cached answer";
  EXPECT_EQ(asked, 1);
  // The age is now kCacheMs - 1 + 1, exactly the cache period, which is enough for a second query.
  clockMs += 1;
  EXPECT_FALSE(Reachability::IsReachable());
  EXPECT_EQ(asked, 2);
  Reachability::SetMode(NetworkMode::Auto);  // a mode change drops the cache
  EXPECT_FALSE(Reachability::IsReachable());
  EXPECT_EQ(asked, 3);
}

TEST_F(ReachabilityTest, FailingInterfaceListIsNotReachableWithAWarning) {
  interfaces = {{"eth0", kUp}};
  // eth0 is up and running in the list, so only the failed listing can make the answer
  // unreachable.
  listOk = false;
  LogCapture log;
  EXPECT_FALSE(Reachability::IsReachable());
  EXPECT_TRUE(log.Contains("cannot list interfaces"));
}

TEST(ReachabilityModes, ParseAndNameRoundTrip) {
  for (NetworkMode m : {NetworkMode::Online, NetworkMode::Offline, NetworkMode::Auto}) {
    NetworkMode parsed = NetworkMode::Offline;
    ASSERT_TRUE(Reachability::ParseMode(Reachability::ModeName(m), parsed));
    EXPECT_EQ(parsed, m);
  }
  NetworkMode untouched = NetworkMode::Auto;
  // Names must match exactly, capitals included, and a failed parse leaves the output argument
  // alone.
  EXPECT_FALSE(Reachability::ParseMode("Online", untouched));
  EXPECT_FALSE(Reachability::ParseMode("", untouched));
  EXPECT_EQ(untouched, NetworkMode::Auto);
}

TEST(ReachabilityModes, RealProbeAnswersWithoutCrashing) {
  // The machine's own interfaces: whatever the answer, asking must work and be cached.
  Reachability::SetMode(NetworkMode::Auto);
  // The query count runs on for the whole process, so the test compares it with its earlier value
  // rather than with a fixed number.
  const std::int64_t before = Reachability::QueryCount();
  const NetworkReachability first = Reachability::Current();
  EXPECT_EQ(Reachability::Current(), first);
  EXPECT_EQ(Reachability::QueryCount(), before + 1);
  Reachability::SetMode(NetworkMode::Online);
}
