// Slider clamping and notification, the button press pulse, fills and draw colours.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

// The steps share one slider and run in order, so each expected value builds on the step before;
// moving or removing one changes those after it. The listener's record is compared once at the
// end, where setting 7 twice shows up as a single entry.
TEST(Slider, ValueStaysWithinBoundsAndNotifiesOnRealChanges) {
  Scene scene;
  GameObject& o = scene.CreateObject("slider");
  Slider& s = o.AddComponent<Slider>();
  std::vector<float> seen;
  s.onValueChanged().AddListener([&](float v) { seen.push_back(v); });

  // The value and its place between the bounds are checked after each step: 7 within 0 to 100
  // gives 0.07, and 3 within 0 to 10 gives 0.3.
  struct Step {
    const char* what;
    std::function<void()> act;
    float value, normalized;
  } steps[] = {
      {"max up", [&] { s.SetMaxValue(100); }, 0, 0},
      {"paid 7", [&] { s.SetValue(7); }, 7, 0.07f},
      {"same value again", [&] { s.SetValue(7); }, 7, 0.07f},
      {"above max", [&] { s.SetValue(250); }, 100, 1},
      {"below min", [&] { s.SetValue(-5); }, 0, 0},
      {"normalized", [&] { s.SetNormalizedValue(0.25f); }, 25, 0.25f},
      {"lowering max clamps", [&] { s.SetMaxValue(10); }, 10, 1},
      {"whole numbers round",
       [&] {
         // The value is 10 at this point, already whole, so switching the mode reports nothing;
         // the 3 in the record comes from rounding 2.6.
         s.SetWholeNumbers(true);
         s.SetValue(2.6f);
       },
       3, 0.3f},
      {"bounds cross: min wins", [&] { s.SetMinValue(20); }, 20, 0},
      {"silent set",
       [&] {
         s.SetMinValue(0);
         s.SetValueWithoutNotify(5);
       },
       5, 0.5f},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    st.act();
    EXPECT_FLOAT_EQ(s.value(), st.value);
    EXPECT_NEAR(s.normalizedValue(), st.normalized, 1e-5f);
  }
  // Lowering min back to 0 brings the value under max 10 again; the silent set is not reported.
  EXPECT_EQ(seen, (std::vector<float>{7, 100, 0, 25, 10, 3, 20, 10}));
}

TEST(Slider, EqualBoundsGiveZeroAndTheFillFollowsTheValue) {
  Scene scene;
  GameObject& o = scene.CreateObject("Fill_Bar");
  Slider& s = o.AddComponent<Slider>();
  UiRect& fill = scene.CreateObject("Fill", &o.transform()).AddComponent<UiRect>();
  // Both bounds are now 0, so the range is empty and the normalized value has to be 0 rather than
  // the result of a division by zero.
  s.SetMaxValue(0);
  EXPECT_FLOAT_EQ(s.normalizedValue(), 0);
  s.SetFillRect(&fill);
  s.SetMaxValue(30);
  s.SetValue(12);
  EXPECT_EQ(fill.anchorMin(), (Vector2{0, 0}));
  // 12 of 30 is 0.4, so the fill spans the first 40 percent of the bar's width.
  EXPECT_NEAR(fill.anchorMax().x, 0.4f, 1e-6f);
  // The change of direction lays the fill out at once, without a new value. Filling from the top
  // puts the lower edge at 1 - 0.4 = 0.6, and the x anchor that was 0.4 goes back to 1.
  s.SetDirection(SliderDirection::TopToBottom);
  EXPECT_NEAR(fill.anchorMin().y, 0.6f, 1e-6f);
  EXPECT_EQ(fill.anchorMax(), (Vector2{1, 1}));
}

// The pulse shrinks the button to 0.8 in 13 ticks and brings it back in 5, and the handlers run
// only when it ends. The tick counts below are cumulative, so changing one shifts every later
// check.
TEST(Button, PressPulseScalesDownAndBackBeforeTheHandlersRun) {
  Scene scene;
  GameObject& canvas = scene.CreateObject("Hud");
  canvas.AddComponent<Canvas>();
  GameObject& o = scene.CreateObject("SettingButton", &canvas.transform());
  o.AddComponent<UiRect>().SetSizeDelta({100, 100});
  Button& b = o.AddComponent<Button>();
  ButtonPulse pulse;
  // Only the switch is set; the scale and the two durations checked below are the defaults of
  // ButtonPulse.
  pulse.enabled = true;
  b.SetPulse(pulse);
  int clicks = 0;
  b.onClick().AddListener([&] { ++clicks; });

  // The tap counts as handled straight away, although the handler has not run yet.
  ASSERT_TRUE(scene.System<UiSystem>().Click({540, 960}));
  EXPECT_EQ(clicks, 0);
  scene.RunTicks(6);
  const float mid = o.transform().LocalScale().x;
  EXPECT_LT(mid, 1.0f);
  EXPECT_GT(mid, 0.8f);
  EXPECT_TRUE(b.Press());  // a second tap while pulsing is swallowed
  scene.RunTicks(7);       // 0.21 s rounds up to 13 ticks
  EXPECT_EQ(o.transform().LocalScale(), (Vector3{0.8f, 0.8f, 0.8f}));
  // Hiding the button does not stop the pulse: like a tween, it finishes and the action runs.
  o.SetActive(false);
  scene.RunTicks(4);
  // Four of the five return ticks have passed, so the action is still waiting.
  EXPECT_EQ(clicks, 0);
  scene.RunTicks(1);  // 0.07 s rounds up to 5 ticks
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(o.transform().LocalScale(), Vector3::One());
  EXPECT_FALSE(b.pulsing());
  EXPECT_FALSE(b.Press());  // inactive now
  // Thirty ticks are longer than a whole pulse of 18, so a pulse started by either swallowed press
  // would have raised the count by now.
  scene.RunTicks(30);
  EXPECT_EQ(clicks, 1);
}

// A press runs the handlers that were listed when it began. The one added during the first press
// waits for the second, and by then the first has been removed.
TEST(Button, HandlersMayChangeTheListWhileRunning) {
  Scene scene;
  GameObject& o = scene.CreateObject("b");
  Button& b = o.AddComponent<Button>();
  int first = 0, second = 0;
  b.onClick().AddListener([&] {
    ++first;
    // This removes the handler that is running, and the next line still uses its captures, so the
    // call has to keep the handler alive until it returns.
    b.onClick().RemoveAllListeners();
    b.onClick().AddListener([&] { ++second; });
  });
  EXPECT_TRUE(b.Press());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(b.Press());
  EXPECT_EQ(second, 1);
}

TEST(Graphics, DrawColourCarriesGroupAlphaAndDisabledTint) {
  Scene scene;
  GameObject& row = scene.CreateObject("AssistenSpeed_Bg");
  CanvasGroup& group = row.AddComponent<CanvasGroup>();
  group.SetAlpha(1.7f);
  // Alpha is clamped to 1, so a group can never brighten what is inside it.
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  group.SetAlpha(0.8f);
  GameObject& o = scene.CreateObject("Assistan_Speed_button", &row.transform());
  Image& img = o.AddComponent<Image>();
  img.SetColor(Color(1, 1, 1, 0.5f));
  Button& b = o.AddComponent<Button>();
  // The image's own 0.5 times the group's 0.8 gives 0.4; an interactable button on the same object
  // adds no tint.
  EXPECT_FLOAT_EQ(img.DrawColor().a, 0.4f);
  b.SetInteractable(false);
  // The disabled tint halves the alpha again, 0.4 to 0.2, and darkens the colour as well.
  EXPECT_FLOAT_EQ(img.DrawColor().a, 0.2f);
  EXPECT_NEAR(img.DrawColor().r, 0.784f, 1e-6f);
  GameObject& inner = scene.CreateObject("Badge", &o.transform());
  CanvasGroup& own = inner.AddComponent<CanvasGroup>();
  own.SetAlpha(0.5f);
  own.SetIgnoreParentGroups(true);
  // With the parents ignored the result is the badge's own 0.5, not 0.5 x 0.8 = 0.4.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), 0.5f);
}

TEST(Graphics, FilledImagesShowTheirFraction) {
  Image img;
  img.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img.fillAmount(), 1.0f);
  img.SetFillAmount(-1);
  EXPECT_FLOAT_EQ(img.fillAmount(), 0.0f);
  const Rect2D r{100, 100, 200, 50};
  img.SetFillAmount(0.25f);
  EXPECT_EQ(img.FilledRect(r), r);  // only filled images are cut
  img.SetType(ImageType::Filled);
  // A quarter of the 200 width is 50, kept at the left; with origin 1 it is kept at the right,
  // from 300 - 50 = 250.
  EXPECT_EQ(img.FilledRect(r), (Rect2D{100, 100, 50, 50}));
  img.SetFillOrigin(1);
  EXPECT_EQ(img.FilledRect(r), (Rect2D{250, 100, 50, 50}));

  img.SetFillMethod(FillMethod::Radial360);
  img.SetFillOrigin(2);  // from the top, clockwise: a quarter ends at the right
  RadialFill f = img.Radial();
  EXPECT_FLOAT_EQ(f.startDegrees, 90);
  // A quarter of 360 degrees is 90, negative because the sweep runs clockwise. Radial90 below
  // applies the same quarter to 90 degrees, which gives 22.5.
  EXPECT_FLOAT_EQ(f.sweepDegrees, -90);
  img.SetFillMethod(FillMethod::Radial90);
  img.SetFillOrigin(0);  // about the bottom-left corner, clockwise from the top edge
  f = img.Radial();
  EXPECT_EQ(f.center, (Vector2{0, 0}));
  EXPECT_FLOAT_EQ(f.startDegrees, 90);
  EXPECT_FLOAT_EQ(f.sweepDegrees, -22.5f);
}
