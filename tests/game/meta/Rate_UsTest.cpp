// The rate prompt: stars lit, the panel closing after a pause, the in-app review for the fifth
// star only, and the remind-later marker.
#include <gtest/gtest.h>

#include "engine/platform/ReviewService.h"
#include "engine/store/PlayerPrefs.h"
#include "game/core/PrefKeys.h"
#include "tests/game/meta/RewardsFixture.h"

namespace {

// Puts a full rewards run behind the rate panel, presses one of the panel's buttons per check and
// lets scene time pass. The outcome is read in three places: the panel's own active flag, the
// review service's counters and the stored marker. The counters belong to the scene's service and
// keep their values within a test, so the star test compares each click with a reading taken just
// before it.
class RateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r.Start();
    rate = r.objects.rateUs;
    rate->gameObject().SetActive(true);  // the scene shows it
  }
  int Lit() const {
    int n = 0;
    for (GameObject* s : rate->Star_Image) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  ReviewService& reviews() { return r.run.scene.System<ReviewService>(); }

  // Must stay above `r`, which keeps using the clock: members are built in this order and
  // destroyed in reverse.
  ManualClock clock;
  RewardsRun r{clock};
  Rate_Us* rate = nullptr;
};

TEST_F(RateTest, StarsLightUpToTheChoiceAndOnlyTheFifthAsksForAReview) {
  struct Case {
    int M;
    int lit;
    int tickets;
  };
  // M counts stars from zero, so M = 2 lights stars 0, 1 and 2, three in all, and the fifth star
  // is M = 4.
  for (Case c : {Case{0, 1, 0}, Case{2, 3, 0}, Case{3, 4, 0}, Case{4, 5, 1}}) {
    SCOPED_TRACE(c.M);
    // The rounds share one panel, so the stars are put out first to make Lit() count this click
    // alone.
    for (GameObject* s : rate->Star_Image) s->SetActive(false);
    rate->gameObject().SetActive(true);
    const int before = reviews().ticketRequests();
    rate->StarClick(c.M);
    EXPECT_EQ(Lit(), c.lit);
    r.run.scene.RunFor(Rate_Us::kCloseDelay - 0.1);
    EXPECT_TRUE(rate->gameObject().activeSelf());
    r.run.scene.RunFor(0.2);
    EXPECT_FALSE(rate->gameObject().activeSelf());
    EXPECT_EQ(reviews().ticketRequests() - before, c.tickets);
  }
  // The flow launched with the ticket goes on after the panel closed.
  r.run.scene.RunFor(1);
  EXPECT_EQ(reviews().flowsShown(), 1);
}

TEST_F(RateTest, FiveStarsCloseEvenWhenTheReviewServiceFails) {
  ReviewService::Settings s = reviews().settings();
  s.available = false;
  reviews().SetSettings(s);
  LogCapture quiet;
  rate->StarClick(4);
  r.run.scene.RunFor(Rate_Us::kCloseDelay + 0.1);
  EXPECT_FALSE(rate->gameObject().activeSelf());
  // The request is counted even though the service is unavailable; what is absent is the flow
  // after it.
  EXPECT_EQ(reviews().ticketRequests(), 1);
  EXPECT_EQ(reviews().flowsShown(), 0);
}

TEST_F(RateTest, ReviewButtonRunsBothSteps) {
  rate->GoogleRate_Us();
  // Long enough for the first step, which leaves the ticket in _playReviewInfo; the next wait
  // covers the flow, which uses the ticket up.
  r.run.scene.RunFor(0.6);
  EXPECT_EQ(reviews().ticketRequests(), 1);
  EXPECT_TRUE(rate->_playReviewInfo.valid());
  r.run.scene.RunFor(1.5);
  EXPECT_EQ(reviews().flowsShown(), 1);
  EXPECT_FALSE(rate->_playReviewInfo.valid());
  EXPECT_TRUE(rate->gameObject().activeSelf());  // the review button alone does not close it
}

TEST_F(RateTest, RemindLaterMovesTheMarkerOnlyFromOffered) {
  struct Case {
    int before, after;
  };
  // 123 is the offered marker and the one value that moves, to 2; the others stay, yet the panel
  // closes for each of them.
  for (Case c : {Case{0, 0}, Case{123, 2}, Case{2, 2}, Case{124, 124}}) {
    SCOPED_TRACE(c.before);
    rate->gameObject().SetActive(true);
    PlayerPrefs::SetInt(PrefKeys::Rate_Us, c.before);
    rate->Reminde_Click();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Rate_Us), c.after);
    EXPECT_FALSE(rate->gameObject().activeSelf());
  }
}

}  // namespace
