// The reward side put into a scene as the shop builder does it, after the meta setup: a later start
// goes from the loading screen to the welcome-back panel, and every offer's advert reaches the one
// router.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/SecureClock.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/StoreSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameDataDefaults.h"
#include "game/core/GameManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveAndLoad.h"
#include "game/expansion/Free_Assisten_Hire.h"
#include "game/expansion/UiManager_Ui.h"
#include "game/meta/Loading.h"
#include "game/meta/MaxADManager.h"
#include "game/meta/MetaSceneData.h"
#include "game/meta/MetaSetup.h"
#include "game/meta/Rate_Us.h"
#include "game/meta/RewardsUi.h"
#include "game/meta/Target_UI.h"
#include "game/meta/WelCome_Back.h"
#include "services/DesktopChannelSdk.h"
#include "services/FireBaseAnalyticsManager.h"
#include "services/GameSetting.h"
#include "services/SDKManager.h"

namespace {

// Assembles a small scene by hand, with the meta layer first and the reward side on top, and then
// plays one later start through it. The first checks read the links between the two layers before
// any time has passed. Scene time then takes the loading screen to its hand-over, which switches
// on the welcome-back object, and that panel opens after its own delay. Last, the free-assistant
// offer is taken through an advert, and the reward shows in the game data and the stored keys.
TEST(RewardsSetup, LaterStartOpensTheWelcomeBackAndRoutesEveryOffer) {
  ManualClock clock;
  Scene scene(5);
  scene.System<SecureClock>().SetSources(clock.Sources());
  SDKManager::SetConnectivityProbe({});
  // Left three hours ago, the tutorial long done.
  WelCome_Back::WriteTimestamp(PrefKeys::unbiasedTimer, clock.wall - TimeSpan::FromHours(3));
  GameData data = GameDataDefaults::BuiltIn();
  data.isGameInstallFirstTime = false;
  data.IS_Demo = true;
  GameManager* gm = nullptr;
  FireBaseAnalyticsManager* analytics = nullptr;
  Free_Assisten_Hire* hire = nullptr;
  MetaSetup::Objects meta;
  RewardsUi::Objects rewards;
  {
    // The batch lasts for the whole block, so the pointers set between the creations, such as the
    // manager's Data, Player and Joy_object, are all in place when it ends.
    auto batch = scene.Batch();
    scene.CreateObject("GameSetting").AddComponent<GameSetting>();
    scene.CreateObject("SaveAndLoad").AddComponent<SaveAndLoad>().gameData = &data;
    analytics = &scene.CreateObject("FireBaseAnalyticsManager").AddComponent<FireBaseAnalyticsManager>();
    gm = &scene.CreateObject("GameManager").AddComponent<GameManager>();
    gm->Data = &data;
    gm->Player = &scene.CreateObject("Player");
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    GameObject& joy = scene.CreateObject("Joy_object", &canvasObject.transform());
    joy.AddComponent<UiRect>();
    joy.AddComponent<Joystick>();
    gm->Joy_object = &joy;
    hire = &PanelsUi::BuildFreeHire(canvasObject.transform());
    hire->ConnectTo(*gm);
    meta = MetaSetup::Build(scene, canvasObject.transform(), *gm, MetaSceneData::Load());
    // Has to follow MetaSetup::Build, since it takes the mission panel and the loading screen made
    // there and links them to the router and the welcome-back object.
    rewards = RewardsUi::Build(scene, canvasObject.transform(), *gm, meta.missions, meta.loading);
  }
  ASSERT_NE(rewards.router, nullptr);
  EXPECT_EQ(MaxADManager::instance, rewards.router);
  EXPECT_EQ(meta.loading->WelCome_Object, rewards.welcomeObject);
  EXPECT_EQ(analytics->GetTime, rewards.welcome);
  EXPECT_EQ(rewards.router->Welcome, rewards.welcome);
  EXPECT_EQ(rewards.router->Gift, rewards.gift);
  EXPECT_EQ(meta.missions->ShowRewardedVideo != nullptr, true);
  EXPECT_EQ(gm->Rate_us, &rewards.rateUs->gameObject());
  // The object must still be off here, or the check after the hand-over would prove nothing.
  EXPECT_FALSE(rewards.welcomeObject->activeSelf());

  LogCapture quiet;
  // Waits for the delay and the fill, with 0.2 s to spare.
  scene.RunFor(Loading::kFillDelay + Loading::kFillSeconds + 0.2);
  ASSERT_TRUE(meta.loading->handedOver());
  EXPECT_TRUE(rewards.welcomeObject->activeSelf());
  // This delay is counted from the moment the hand-over switched the object on, so it needs a wait
  // of its own.
  scene.RunFor(WelCome_Back::kOpenDelay + 0.2);
  ASSERT_TRUE(rewards.welcome->IsOpen());
  EXPECT_EQ(rewards.welcome->GetMoney, 30);

  // The free-assistant offer asks the router, which gives the assistant.
  scene.RunFor(DesktopChannelSdk::kLoadSeconds);
  hire->Free_Button_Click();
  // Answers the waiting advert directly instead of letting it play out, so the reward can be
  // checked without running the scene further.
  ASSERT_TRUE(SDKManager::Instance().desktop()->AnswerPending("1"));
  EXPECT_TRUE(data.Is_AssistenHire);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Free_Hire), 123);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::Reward_Count), 1);
  // Ends the scene while `data` still exists: it is declared after the scene, so it is destroyed
  // first, and components hold pointers to it.
  scene.Quit();
}

}  // namespace
