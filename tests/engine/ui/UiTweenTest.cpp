// UI value tweens run on the scene's tween manager and can be stopped through their component.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTween.h"

// The four tweens start together and end at different times, and the ticks are cumulative at 60 a
// second: 3 finish the slider, 6 the fade and 30 the ring and the slide.
TEST(UiTween, FadesSlidesAndFillsReachTheirEnds) {
  Scene scene;
  GameObject& panel = scene.CreateObject("UpgradeAndHire_Panel");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  group.SetAlpha(0);
  Slider& slider = scene.CreateObject("slider").AddComponent<Slider>();
  slider.SetMaxValue(100);
  int changes = 0;
  slider.onValueChanged().AddListener([&](float) { ++changes; });
  Image& ring = scene.CreateObject("ring").AddComponent<Image>();
  UiRect& owner = scene.CreateObject("Owener_Object").AddComponent<UiRect>();
  owner.SetAnchoredPosition({-900, 40});

  bool faded = false;
  UiTween::Fade(group, 1, 0.1f).SetEase(Ease::InSine).OnComplete([&] { faded = true; });
  UiTween::Value(slider, 7, 0.05f);
  UiTween::FillAmount(ring, 0.25f, 0.5f).SetEase(Ease::Linear);
  UiTween::AnchorPosX(owner, -350, 0.5f).SetEase(Ease::Linear);

  scene.RunTicks(3);
  // Three of the fade's six ticks have run; only the range is checked because the ease is not
  // linear.
  EXPECT_GT(group.alpha(), 0);
  EXPECT_LT(group.alpha(), 1);
  scene.RunTicks(3);  // 0.1 s
  EXPECT_FLOAT_EQ(group.alpha(), 1);
  EXPECT_TRUE(faded);
  EXPECT_FLOAT_EQ(slider.value(), 7);
  EXPECT_GT(changes, 1);  // every step goes through SetValue
  scene.RunTicks(24);     // 0.5 s
  EXPECT_FLOAT_EQ(ring.fillAmount(), 0.25f);
  // Only x is tweened, so y keeps the 40 it started with.
  EXPECT_EQ(owner.anchoredPosition(), (Vector2{-350, 40}));
}

TEST(UiTween, KillAllOnTheComponentStopsItsTweens) {
  Scene scene;
  CanvasGroup& group = scene.CreateObject("canvasgroup").AddComponent<CanvasGroup>();
  UiTween::Fade(group, 0, 0.3f).SetEase(Ease::Linear);
  scene.RunTicks(9);
  // Nine of 18 ticks with linear easing put the alpha exactly halfway.
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
  // The tween is found by the component's address, and the result is the number stopped.
  EXPECT_EQ(scene.System<TweenManager>().KillAll(&group), 1);
  // Twenty ticks exceed the nine that were left, so a tween still running would have reached 0.
  scene.RunTicks(20);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
}
