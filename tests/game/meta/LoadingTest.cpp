// Start-up: the loading screen's fill and hand-over (first run with and without a connection, later
// starts), its dots and title, and the SDK hook-up that requests the splash once.
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "game/meta/FirstIn.h"
#include "services/SDKCallback.h"
#include "tests/game/meta/MetaFixture.h"

namespace {
bool Shown(GameObject* o) {
  return o && o->activeInHierarchy();
}
}  // namespace

TEST(Loading, HandsOverWhenTheBarIsFull) {
  struct Case {
    const char* name;
    bool tutorialDone;
    bool online;
    bool tutorialOn;
    bool welcomeShown;
    bool missionsOn;
  };
  const Case cases[] = {
      {"first run online", false, true, true, false, false},
      {"first run offline", false, false, false, false, false},
      {"later start", true, true, false, true, true},
      {"later start offline", true, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MetaRun run;
    Reachability::SetMode(c.online ? NetworkMode::Online : NetworkMode::Offline);
    MetaOptions o;
    o.tutorialDone = c.tutorialDone;
    o.withDemo = true;
    o.withLoading = true;
    o.missions = {Mission(TargetKind::BedBought, 1, 30)};
    LogCapture log(LogLevel::Info);
    run.Start(o);
    Loading& l = *run.loading;
    EXPECT_TRUE(Shown(l.Loadinb_Object));
    // The fill starts 0.8 s in and takes 3.2 s.
    run.scene.RunFor(3.95);
    EXPECT_FALSE(l.handedOver());
    EXPECT_TRUE(Shown(l.Loadinb_Object));
    EXPECT_LT(l.Fill_Bar->value(), 1.0f);
    EXPECT_GT(l.Fill_Bar->value(), 0.95f);
    EXPECT_FALSE(run.facade().CanShowInters);
    EXPECT_FALSE(log.Contains("游戏开始"));
    run.scene.RunFor(0.1);
    EXPECT_TRUE(l.handedOver());
    EXPECT_FLOAT_EQ(l.Fill_Bar->value(), 1.0f);
    EXPECT_FALSE(Shown(l.Loadinb_Object));
    EXPECT_TRUE(run.facade().CanShowInters);
    EXPECT_EQ(log.Count("游戏开始"), 1);
    EXPECT_EQ(run.demo->gameObject().activeSelf(), c.tutorialOn);
    EXPECT_EQ(Shown(run.welcome), c.welcomeShown);
    EXPECT_EQ(run.missions->IS_On, c.missionsOn);
    EXPECT_EQ(Shown(run.missions->Main_Popup), c.missionsOn);
    EXPECT_EQ(run.channel().bannerShown(), c.tutorialDone);
    if (c.tutorialOn) {
      run.scene.RunFor(1.1);
      EXPECT_TRUE(run.demo->Owener_Object->activeSelf());  // the introduction began
    }
  }
}

TEST(Loading, TitleDecorationsAndDots) {
  MetaRun run;
  MetaOptions o;
  o.withLoading = true;
  run.Start(o);
  Loading& l = *run.loading;
  const float cashY = l.Cash1->transform().LocalPosition().y;
  run.scene.RunFor(0.4);
  EXPECT_FLOAT_EQ(l.Titile->transform().LocalScale().x, 0.3f);
  run.scene.RunFor(0.5);  // 0.9 s
  EXPECT_FLOAT_EQ(l.Titile->transform().LocalPosition().y, Loading::kTitleY);
  run.scene.RunFor(0.2);  // 1.1 s
  EXPECT_FLOAT_EQ(l.Titile->transform().LocalScale().x, 1.0f);
  // Dots one by one, 0.4 s apart, from 0.8 s; all hidden again when the row is full.
  auto shownDots = [&] {
    int n = 0;
    for (GameObject* d : l.Dot_Img) n += d->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shownDots(), 1);
  run.scene.RunFor(0.4);  // 1.5 s
  EXPECT_EQ(shownDots(), 2);
  EXPECT_NE(l.Cash1->transform().LocalPosition().y, cashY);
  run.scene.RunFor(0.4);  // 1.9 s
  EXPECT_EQ(shownDots(), 3);
  run.scene.RunFor(0.2);  // 2.1 s: the row restarted
  EXPECT_EQ(shownDots(), 1);
  run.scene.RunFor(3.0);  // past the hand-over: the row ends hidden and stays so
  EXPECT_TRUE(l.handedOver());
  EXPECT_EQ(shownDots(), 0);
  run.scene.RunFor(2.0);
  EXPECT_EQ(shownDots(), 0);
  // The decorations go on bobbing after the screen is gone.
  EXPECT_TRUE(l.CashTween1.IsActive());
  EXPECT_TRUE(l.Food_Tween.IsActive());
}

TEST(Loading, WorksWithoutDotsOrBar) {
  MetaRun run;
  MetaOptions o;
  o.withLoading = true;
  o.missions = {Mission(TargetKind::BedBought, 1, 30)};
  o.beforeStart = [&] {
    run.loading->Dot_Img.clear();
    run.loading->Fill_Bar = nullptr;
  };
  run.Start(o);
  run.scene.RunFor(4.1);
  EXPECT_TRUE(run.loading->handedOver());
  EXPECT_TRUE(run.missions->IS_On);
}

TEST(FirstIn, SecondInstanceIsIgnoredAndTheSplashRequestedOnce) {
  MetaRun run;
  run.Start({});
  FirstIn& first = run.scene.CreateObject("FirstIn").AddComponent<FirstIn>();
  FirstIn& second = run.scene.CreateObject("FirstIn").AddComponent<FirstIn>();
  EXPECT_EQ(FirstIn::Instance, &first);
  EXPECT_FALSE(first.duplicate());
  EXPECT_TRUE(second.duplicate());
  EXPECT_FALSE(second.gameObject().activeSelf());
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_EQ(run.channel().splashCount(), 1);
  SDKCallback* callback = SDKCallback::Instance();
  ASSERT_NE(callback, nullptr);
  EXPECT_TRUE(callback->IsShowLogin);

  // The callbacks it registered.
  struct Case {
    const char* json;
    const char* line;
    LogLevel level;
  };
  for (const Case c : {Case{R"({"type":0,"msg":""})", "初始化成功，登录游戏", LogLevel::Info},
                       Case{R"({"type":1,"msg":""})", "SDK初始化失败！", LogLevel::Error},
                       Case{R"({"type":3,"msg":"x"})", "登录失败！", LogLevel::Error}}) {
    SCOPED_TRACE(c.line);
    LogCapture lines(c.level);
    callback->recieveMessageFromAndroid(c.json);
    EXPECT_EQ(lines.Count(c.line), 1) << lines.Text();
    EXPECT_FALSE(callback->IsLogin);
  }
  {
    LogCapture log(LogLevel::Info);
    callback->recieveMessageFromAndroid(R"({"type":2,"msg":""})");
    EXPECT_TRUE(callback->IsLogin);
    EXPECT_EQ(log.Count("登录成功,进入游戏..."), 1) << log.Text();
  }

  // A later one (a scene reload) asks for nothing once the player is in.
  FirstIn::Instance = nullptr;
  run.scene.CreateObject("FirstIn").AddComponent<FirstIn>();
  EXPECT_EQ(run.channel().splashCount(), 1);
}
