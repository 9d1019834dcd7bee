// The advert offers: the offer pickups' popup, free uses and advert path, the four popups' advert
// hooks, and the free-coin button's show cycle and amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/core/PrefKeys.h"
#include "game/expansion/UiManager.h"
#include "game/meta/OfferPanels.h"
#include "tests/game/meta/RewardsFixture.h"

namespace {

// The faces are found by child order under the action button, child 0 for a free use and child 1
// for an advert, so reordering the button's children breaks both helpers. activeSelf ignores
// inactive parents, so the answer holds even while the popup is closed.
bool FreeFace(const ItemData& item) {
  return item.Button->transform().GetChild(0)->gameObject().activeSelf();
}
bool AdvertFace(const ItemData& item) {
  return item.Button->transform().GetChild(1)->gameObject().activeSelf();
}

// Make has to come first in a test: until then item is null, and Open and Take dereference it.
class OfferTest : public ::testing::Test {
 protected:
  void Make(Objectname kind, float seconds = 10) {
    r.Start([&](RewardsRun& rr) {
      item = &RewardsUi::AddPickup(rr.objects, rr.run.scene, kind, seconds);
      item->gameObject().SetActive(true);
    });
    // A known starting value: AdvertSkippedLeavesTheOfferPending expects it to be still 3, which
    // shows that nothing was granted.
    r.run.data.ExtraMony = 3;
    r.run.scene.RunFor(DesktopChannelSdk::kLoadSeconds + 0.1);  // adverts loaded
  }
  /// Opens the popup and waits for its pop-in.
  void Open() {
    item->Open_ui();
    r.run.scene.RunFor(0.9);
  }
  /// Presses the popup's action button (the scene binds id 1, a rewarded advert).
  void Take() {
    // Invoking onClick instead of calling Watch_Ad puts the scene's own binding under test. The
    // 0.6 s that follows outlasts the 0.5 s after which the pickup is hidden.
    item->Button->GetComponent<Button>()->onClick().Invoke();
    r.run.scene.RunFor(0.6);
  }

  // Declared before r, which is built from it: members are initialised in declaration order and
  // destroyed in reverse, so the clock also outlives the run.
  ManualClock clock;
  RewardsRun r{clock};
  ItemData* item = nullptr;
};

TEST_F(OfferTest, PopupHoldsTheGameAndClosingGivesTheColliderBackLater) {
  Make(Objectname::Speed);
  Open();
  EXPECT_TRUE(item->Is_OpenUi);
  EXPECT_TRUE(item->popup->activeSelf());
  EXPECT_TRUE(item->Object->activeSelf());
  // The collider is off from opening until well after closing, so a player who is still standing
  // there cannot trigger the pickup during that time.
  EXPECT_FALSE(item->colliders->enabled());
  EXPECT_FALSE(r.run.gm->IS_Game_Start);
  EXPECT_EQ(r.run.gm->Screen_ui, ScreenUi::Full);
  EXPECT_FALSE(r.run.gm->Joy_object->activeSelf());
  EXPECT_NEAR(item->popup->transform().LocalScale().x, 1.0f, 0.02f);

  LogCapture log;
  item->close_ui();
  EXPECT_TRUE(log.Contains("close_ui"));
  r.run.scene.RunFor(0.4);
  EXPECT_FALSE(item->Is_OpenUi);
  EXPECT_FALSE(item->popup->activeSelf());
  EXPECT_TRUE(r.run.gm->IS_Game_Start);
  EXPECT_EQ(r.run.gm->Screen_ui, ScreenUi::Empty);
  EXPECT_TRUE(r.run.gm->Joy_object->activeSelf());
  EXPECT_TRUE(item->gameObject().activeSelf());  // closing without taking leaves the pickup
  EXPECT_FALSE(item->colliders->enabled());
  // The full delay is run on top of the 0.4 s above. The check before it proves that the collider
  // does not return together with the joystick and the game.
  r.run.scene.RunFor(ItemData::kColliderBackDelay);
  EXPECT_TRUE(item->colliders->enabled());
}

TEST_F(OfferTest, PlayerStandingStillOnThePickupOpensIt) {
  Make(Objectname::Infinity);
  // The trigger callback is called by hand, so Is_moving is the one thing that differs between the
  // two calls: the same contact opens the popup once the player stands still.
  r.mover->Is_moving = true;
  r.stack->OnTriggerStay(*item->colliders);
  EXPECT_FALSE(item->Is_OpenUi);
  r.mover->Is_moving = false;
  r.stack->OnTriggerStay(*item->colliders);
  EXPECT_TRUE(item->Is_OpenUi);
  EXPECT_TRUE(item->popup->activeSelf());
}

// Closing the popup with X while standing on the pickup: it does not come back while the player
// stays there once its trigger is back, only after stepping off; walking away while the trigger is
// off counts as stepping off.
TEST_F(OfferTest, ClosedPopupOpensAgainOnlyAfterThePlayerSteppedOff) {
  Make(Objectname::Speed);
  GameObject& player = *r.run.gm->Player;
  player.AddComponent<BoxCollider>().SetSize({6, 20, 6});
  const Vector3 onPickup = item->gameObject().transform().Position();
  // Both passes use the same pickup, so the end of the loop must restore it: popup closed, contact
  // ended and the collider back on. Without that the second pass would start with a contact
  // already spent.
  for (bool walksAway : {false, true}) {
    SCOPED_TRACE(walksAway ? "walked away while the trigger was off" : "stayed on the pickup");
    player.transform().SetPosition(onPickup);
    r.run.scene.Tick();
    r.mover->Is_moving = false;
    r.stack->OnTriggerStay(*item->colliders);
    ASSERT_TRUE(item->Is_OpenUi);
    r.run.scene.RunFor(0.9);
    item->close_ui();
    // The move happens while the collider is still off. The test calls no OnTriggerExit of its own
    // in this pass before the popup reopens, so leaving has to be noticed without that call.
    if (walksAway) player.transform().SetPosition(onPickup + Vector3{200, 0, 0});
    r.run.scene.RunFor(0.4 + ItemData::kColliderBackDelay);
    ASSERT_TRUE(item->colliders->enabled());
    if (walksAway) player.transform().SetPosition(onPickup);  // back on it
    r.stack->OnTriggerStay(*item->colliders);
    if (!walksAway) {
      EXPECT_FALSE(item->Is_OpenUi);
      // Five more seconds on the spot show that the block does not simply time out. The
      // OnTriggerExit below is what lifts it, and the next stay opens the popup.
      r.run.scene.RunFor(5);
      r.stack->OnTriggerStay(*item->colliders);
      EXPECT_FALSE(item->Is_OpenUi);
      r.stack->OnTriggerExit(*item->colliders);
      r.stack->OnTriggerStay(*item->colliders);
    }
    EXPECT_TRUE(item->Is_OpenUi);
    item->close_ui();
    r.stack->OnTriggerExit(*item->colliders);
    r.run.scene.RunFor(0.4 + ItemData::kColliderBackDelay);
  }
}

TEST_F(OfferTest, FreeUsesFirstThenTheAdvert) {
  Make(Objectname::Speed);
  // This is the count of free uses. Each Take uses one up, 2 to 1 to 0, so the loop runs twice and
  // the third opening has to show the advert face.
  r.run.data.Player_Speed = 2;
  for (int use = 0; use < 2; ++use) {
    SCOPED_TRACE(use);
    // The previous Take hid the pickup, so it must be switched on again before it can be opened.
    item->gameObject().SetActive(true);
    Open();
    EXPECT_TRUE(FreeFace(*item));
    EXPECT_FALSE(AdvertFace(*item));
    LogCapture log;
    Take();
    EXPECT_TRUE(log.Contains("1"));
    EXPECT_TRUE(r.mover->Is_Speed_Increse);
    EXPECT_FALSE(r.run.channel().IsPlaying());
    EXPECT_FALSE(item->gameObject().activeSelf());  // hidden 0.5 s after taking
    // The button is locked after a take, so a second press cannot spend another use. Line by line
    // below, the next opening must unlock it again.
    EXPECT_FALSE(item->Button->GetComponent<Button>()->interactable());
    r.run.scene.RunFor(ItemData::kColliderBackDelay);
  }
  EXPECT_EQ(r.run.data.Player_Speed, 0);
  // No free use left: the advert face, and the grant waits for a watched advert.
  r.run.scene.RunFor(11);
  // Make's default boost lasts 10 s, so 11 s is enough to end it. Otherwise the later checks could
  // mistake the old boost for a new grant.
  EXPECT_FALSE(r.mover->Is_Speed_Increse);
  item->gameObject().SetActive(true);
  Open();
  EXPECT_FALSE(FreeFace(*item));
  EXPECT_TRUE(AdvertFace(*item));
  EXPECT_TRUE(item->Button->GetComponent<Button>()->interactable());
  Take();
  // With no free use left, Take only records the gift: AD_Type goes to 1 and the router holds the
  // kind and duration. The boost starts when the channel answers "1", and AD_Type then becomes
  // 123.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AD_Type), 1);
  EXPECT_EQ(r.objects.router->Count_Id, Free_Gift::kSpeed);
  EXPECT_FLOAT_EQ(r.objects.router->Gift_Time, 10);
  EXPECT_FALSE(r.mover->Is_Speed_Increse);
  ASSERT_TRUE(r.run.channel().AnswerPending("1"));
  EXPECT_TRUE(r.mover->Is_Speed_Increse);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AD_Type), 123);
  EXPECT_EQ(r.run.data.Player_Speed, 0);
}

TEST_F(OfferTest, AdvertSkippedLeavesTheOfferPending) {
  Make(Objectname::DoubleMoney);
  // Zero free uses force the advert path; with one left, Take would grant at once and there would
  // be no pending answer to give.
  r.run.data.Double_Money = 0;
  Open();
  Take();
  ASSERT_TRUE(r.run.channel().AnswerPending("0"));
  EXPECT_EQ(r.run.data.ExtraMony, 3);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AD_Type), 1);
  EXPECT_FALSE(item->gameObject().activeSelf());  // the pickup is gone all the same
}

TEST_F(OfferTest, NonRewardedButtonPlaysTheHiddenVideoAndPaysNothing) {
  Make(Objectname::Infinity);
  r.run.data.Player_Stack = 0;
  Open();
  // Called directly because the scene's button is bound to id 1. Running past kRewardSeconds gives
  // the video time to finish, so the missing reward is not just a matter of stopping too early.
  item->Watch_Ad(0);
  r.run.scene.RunFor(DesktopChannelSdk::kRewardSeconds + 1);
  EXPECT_FALSE(r.stack->Player_Infinity);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::AD_Type), 1);
}

TEST_F(OfferTest, PiggyBankWithFreeCashPaysThenPlaysAnAdvert) {
  Make(Objectname::Pigibank);
  r.run.data.Free_Cash = 1;
  Open();
  Take();
  // The order is the reverse of the speed offer's advert path: the cash is paid first and an
  // advert plays afterwards, so answering that advert must leave the balance at 100.
  EXPECT_EQ(r.Money(), 100);
  EXPECT_EQ(r.run.data.Free_Cash, 1);  // never used up
  EXPECT_TRUE(r.run.channel().IsPlaying());
  // Nothing was pending: the watched advert pays nothing more.
  r.run.channel().AnswerPending("1");
  EXPECT_EQ(r.Money(), 100);
}

TEST_F(OfferTest, OfferPopupsRunTheNativeAdvertAndTheFloatingIcon) {
  Make(Objectname::Speed);
  DesktopChannelSdk& ads = r.run.channel();
  r.run.scene.RunFor(5);  // the big native loads too
  // Switching the popup object on and off is enough to drive the adverts; no ItemData method is
  // called. The banner gives way while a popup is open and returns when it closes.
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    GameObject* popup = r.objects.offers[static_cast<size_t>(k)].popup;
    ASSERT_NE(popup->GetComponent<OfferPanel>(), nullptr);
    popup->SetActive(true);
    EXPECT_TRUE(ads.bigNativeShown());
    EXPECT_TRUE(ads.floatIconShown());
    EXPECT_FALSE(ads.bannerShown());
    popup->SetActive(false);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_FALSE(ads.floatIconShown());
  }
  // The loop proves only the behaviour the popups share. These checks pin which panel sits at
  // which index of offers, counted from 1.
  EXPECT_NE(r.objects.offers[1].popup->GetComponent<Infinity_PopupPanel>(), nullptr);
  EXPECT_NE(r.objects.offers[2].popup->GetComponent<Player_SpeedPanel>(), nullptr);
  EXPECT_NE(r.objects.offers[3].popup->GetComponent<DoubleMoneyPanel>(), nullptr);
  EXPECT_NE(r.objects.offers[4].popup->GetComponent<PigBankPanel>(), nullptr);
}

// Free-coin button -------------------------------------------------------------------------------

class FreeCoinTest : public ::testing::Test {
 protected:
  void Make(int beds) {
    r.Start([beds](RewardsRun& rr) { rr.run.data.DogBadopen = beds; });
    button = r.objects.freeCoins;
  }
  bool In() const { return button->D == 0 && button->T_time >= 0; }
  // The anchored position tells whether the slide has really finished, which the state read by
  // In() does not show.
  float X() const { return button->gameObject().GetComponent<UiRect>()->anchoredPosition().x; }

  ManualClock clock;
  RewardsRun r{clock};
  Free_VideoAD* button = nullptr;
};

// The cases sit on both sides of each boundary: 2 beds give nothing, 3 to 8 draw from Zone1Ad, 9
// to 16 from Zone2Ad, and 17 from Zone3Ad.
TEST_F(FreeCoinTest, AmountGrowsWithTheShop) {
  struct Case {
    int beds;
    const std::vector<int>* zone;
  };
  // Must run before the case list is built, because the list takes addresses inside button, which
  // is null until then.
  Make(0);
  for (Case c : {Case{0, nullptr}, Case{2, nullptr}, Case{3, &button->Zone1Ad}, Case{8, &button->Zone1Ad},
                 Case{9, &button->Zone2Ad}, Case{16, &button->Zone2Ad}, Case{17, &button->Zone3Ad}}) {
    SCOPED_TRACE(c.beds);
    r.run.data.DogBadopen = c.beds;
    // A marker no offer would have: below three beds it must survive the call, and from three beds
    // on it must be replaced by the returned amount.
    button->Give_Coine = -5;
    const int coins = button->coinRewared();
    if (!c.zone) {
      EXPECT_EQ(coins, 0);
      EXPECT_EQ(button->Give_Coine, -5);
      continue;
    }
    EXPECT_EQ(coins, button->Give_Coine);
    EXPECT_NE(std::find(c.zone->begin(), c.zone->end(), coins), c.zone->end());
  }
}

TEST_F(FreeCoinTest, FewerThanThreeBedsNeverShowIt) {
  Make(2);
  r.run.scene.RunFor(600);
  EXPECT_FALSE(In());
  EXPECT_FLOAT_EQ(X(), Free_VideoAD::kAwayX);
  // A third bed: it comes in once its wait is over.
  r.run.data.DogBadopen = 3;
  // No kSettleWait is added here, unlike at the start of the next test: after 600 s that part is
  // over, and at most kFirstWait is left.
  r.run.scene.RunFor(Free_VideoAD::kFirstWait + 1);
  EXPECT_TRUE(In());
  EXPECT_FLOAT_EQ(X(), Free_VideoAD::kShownX);
}

TEST_F(FreeCoinTest, ComesBackAfterATimeoutOrAClick) {
  Make(9);
  r.run.scene.RunFor(Free_VideoAD::kSettleWait + Free_VideoAD::kFirstWait - 0.5);
  EXPECT_FALSE(In());
  r.run.scene.RunFor(1.2);
  ASSERT_TRUE(In());
  EXPECT_EQ(button->Price_text->text(), "$" + std::to_string(button->Give_Coine));
  EXPECT_NE(std::find(button->Zone2Ad.begin(), button->Zone2Ad.end(), button->Give_Coine),
            button->Zone2Ad.end());
  // Timed out: away after 30 s, back 5 s + 180 s later.
  r.run.scene.RunFor(Free_VideoAD::kCountdown + 0.5);
  EXPECT_FALSE(In());
  EXPECT_EQ(button->D, 1);
  r.run.scene.RunFor(0.5);
  EXPECT_FLOAT_EQ(X(), Free_VideoAD::kAwayX);
  // Together with the 0.5 s just run this makes 0.5 + 5 + 180 - 1.5 = 184 s, still away. The next
  // 1.5 s reach 185.5 s, past the 185 s wait.
  r.run.scene.RunFor(Free_VideoAD::kSettleWait + Free_VideoAD::kNextWait - 1.5);
  EXPECT_FALSE(In());
  r.run.scene.RunFor(1.5);
  ASSERT_TRUE(In());
  // Clicked: the advert pays the amount on offer, and the button is back 185 s later.
  const int offered = button->Give_Coine;
  const int before = r.Money();
  button->Watch_Ad_click();
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_ad_), 1);
  ASSERT_TRUE(r.run.channel().AnswerPending("1"));
  EXPECT_EQ(r.Money() - before, offered);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_ad_), 123);
  r.run.scene.Tick();
  EXPECT_EQ(button->D, 1);
  r.run.scene.RunFor(Free_VideoAD::kSettleWait + Free_VideoAD::kNextWait - 1);
  EXPECT_FALSE(In());
  r.run.scene.RunFor(1.5);
  EXPECT_TRUE(In());
}

// A pop-up over the HUD: the button waits for it to close before sliding in, and a countdown
// already running stands still behind it, so the 30 s are always time the button can be tapped.
TEST_F(FreeCoinTest, WaitsAndPausesBehindAPopup) {
  // cover puts the pop-up up when given true and takes it down when given false, so one sequence
  // can test three different ways of covering the HUD.
  struct Case {
    const char* popup;
    std::function<void(RewardsRun&, bool)> cover;
  };
  const Case cases[] = {
      {"full-screen panel",
       [](RewardsRun& rr, bool on) { rr.run.gm->Screen_ui = on ? ScreenUi::Full : ScreenUi::Empty; }},
      {"mission pop-up", [](RewardsRun& rr, bool on) { rr.run.missions->current_Target->SetActive(on); }},
      {"settings panel",
       [](RewardsRun& rr, bool on) {
         // Each case starts a fresh run, so the manager is created the first time it is needed and
         // reused when the cover is lifted.
         if (!UiManager::Instance) rr.run.scene.CreateObject("UiManager").AddComponent<UiManager>();
         UiManager::Instance->Back = on ? SystemBack::Setting : SystemBack::none;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.popup);
    // These locals replace the fixture's clock and run, which this test never starts, so no case
    // inherits another's timers.
    ManualClock clock;
    RewardsRun run{clock};
    run.Start([](RewardsRun& rr) { rr.run.data.DogBadopen = 9; });
    Free_VideoAD* b = run.objects.freeCoins;
    run.run.scene.RunFor(Free_VideoAD::kSettleWait);
    c.cover(run, true);
    // The first wait runs out behind the pop-up with 60 s to spare. The button must still stay
    // out, then come in within a second of uncovering.
    run.run.scene.RunFor(Free_VideoAD::kFirstWait + 60);
    EXPECT_EQ(b->D, 1);
    c.cover(run, false);
    run.run.scene.RunFor(1);
    ASSERT_EQ(b->D, 0);
    run.run.scene.RunFor(10);
    const float left = b->T_time;
    EXPECT_NEAR(left, Free_VideoAD::kCountdown - 10, 0.6f);
    c.cover(run, true);
    // Twice the 30 s countdown: if it ran on behind the pop-up, the offer would be gone by now.
    run.run.scene.RunFor(60);
    EXPECT_FLOAT_EQ(b->T_time, left);
    EXPECT_EQ(b->D, 0);
    c.cover(run, false);
    // Stops one second short of the frozen remainder, then goes one second past it, so the
    // countdown must resume from exactly where it stood.
    run.run.scene.RunFor(left - 1);
    EXPECT_EQ(b->D, 0);
    run.run.scene.RunFor(2);
    EXPECT_EQ(b->D, 1);
  }
}

TEST(FreeCoin, NoAdvertChannelPaysTheBigAmount) {
  ManualClock clock;
  RewardsRun r(clock);
  r.Start([](RewardsRun& rr) {
    // The channel type is set inside Start's callback, before the click. The coins are then
    // expected straight from Watch_Ad_click, with no advert answer and no frame run in between.
    rr.run.scene.Find("GameSetting")->GetComponent<GameSetting>()->appChannelType = ChannelType::NoAd;
  });
  const int before = r.Money();
  r.objects.freeCoins->Watch_Ad_click();
  EXPECT_EQ(r.Money() - before, Free_VideoAD::kNoAdCoins);
}

}  // namespace
