// The ease curves against their textbook formulas at the start, the middle and the end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Ease.h"

namespace {
struct EaseCase {
  Ease ease;
  float param;  // < 0: the curve's default
  float at0, atHalf, at1;
};

// Middle values worked out by hand from the formulas (see Ease.h / docs/engine.md, "Tweens").
const EaseCase kCases[] = {
    {Ease::Linear, -1, 0, 0.5f, 1},
    {Ease::InSine, -1, 0, 0.29289322f, 1},
    {Ease::OutSine, -1, 0, 0.70710678f, 1},
    {Ease::InOutSine, -1, 0, 0.5f, 1},
    {Ease::InQuad, -1, 0, 0.25f, 1},
    {Ease::OutQuad, -1, 0, 0.75f, 1},
    {Ease::InOutQuad, -1, 0, 0.5f, 1},
    {Ease::InCubic, -1, 0, 0.125f, 1},
    {Ease::OutCubic, -1, 0, 0.875f, 1},
    {Ease::InOutCubic, -1, 0, 0.5f, 1},
    {Ease::InQuart, -1, 0, 0.0625f, 1},
    {Ease::OutQuart, -1, 0, 0.9375f, 1},
    {Ease::InOutQuart, -1, 0, 0.5f, 1},
    {Ease::InQuint, -1, 0, 0.03125f, 1},
    {Ease::OutQuint, -1, 0, 0.96875f, 1},
    {Ease::InOutQuint, -1, 0, 0.5f, 1},
    {Ease::InExpo, -1, 0, 0.03125f, 1},
    {Ease::OutExpo, -1, 0, 0.96875f, 1},
    {Ease::InOutExpo, -1, 0, 0.5f, 1},
    {Ease::InCirc, -1, 0, 0.13397460f, 1},
    {Ease::OutCirc, -1, 0, 0.86602540f, 1},
    {Ease::InOutCirc, -1, 0, 0.5f, 1},
    {Ease::InElastic, -1, 0, -0.05288374f, 1},
    {Ease::OutElastic, -1, 0, 0.97836626f, 1},
    {Ease::InOutElastic, -1, 0, 0.5f, 1},
    {Ease::InBack, -1, 0, -0.0876975f, 1},
    {Ease::OutBack, -1, 0, 1.0876975f, 1},
    {Ease::InOutBack, -1, 0, 0.5f, 1},
    {Ease::InBounce, -1, 0, 0.234375f, 1},
    {Ease::OutBounce, -1, 0, 0.765625f, 1},
    {Ease::InOutBounce, -1, 0, 0.5f, 1},
    {Ease::Flash, -1, 0, 0.5f, 1},
    {Ease::InFlash, -1, 0, 0.25f, 1},
    {Ease::OutFlash, -1, 0, 0.75f, 1},
    {Ease::InOutFlash, -1, 0, 0.5f, 1},
    // Two flashes: up by the middle, back down at the end.
    {Ease::Flash, 2, 0, 1, 0},
    {Ease::InFlash, 2, 0, 1, 0},
    {Ease::OutFlash, 2, 0, 1, 0},
    {Ease::InOutFlash, 2, 0, 1, 0},
    // Three flashes: at the middle the second flash is half way down.
    {Ease::Flash, 3, 0, 0.5f, 1},
    {Ease::OutFlash, 3, 0, 0.75f, 1},
    // A larger overshoot pulls InBack further below 0.
    {Ease::InBack, 3, 0, 4 * 0.125f - 3 * 0.25f, 1},
};
}  // namespace

TEST(Ease, EveryCurveAtStartMiddleAndEnd) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " param " << c.param);
    auto at = [&](float t) { return c.param < 0 ? EaseValue(c.ease, t) : EaseValue(c.ease, t, c.param); };
    EXPECT_EQ(at(0), c.at0);  // the ends are exact, not merely close
    EXPECT_NEAR(at(0.5f), c.atHalf, 1e-5f);
    EXPECT_EQ(at(1), c.at1);
    // Outside [0, 1] the curve is clamped.
    EXPECT_EQ(at(-0.5f), c.at0);
    EXPECT_EQ(at(2), c.at1);
  }
}

TEST(Ease, OutFlashWithOneFlashIsOutQuadAndBounceIsMirrored) {
  for (float t = 0; t <= 1.0f; t += 0.05f) {
    EXPECT_NEAR(EaseValue(Ease::OutFlash, t), EaseValue(Ease::OutQuad, t), 1e-6f) << t;
    EXPECT_NEAR(EaseValue(Ease::InBounce, t), 1 - EaseValue(Ease::OutBounce, 1 - t), 1e-6f) << t;
  }
  // The four bounce parabolas meet without jumps.
  for (float edge : {1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f})
    EXPECT_NEAR(EaseValue(Ease::OutBounce, edge - 1e-4f), EaseValue(Ease::OutBounce, edge + 1e-4f), 2e-3f);
}

TEST(Ease, NamesRoundTripCaseInsensitively) {
  for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
    Ease e = static_cast<Ease>(i);
    Ease back = Ease::Linear;
    ASSERT_TRUE(EaseFromName(EaseName(e), back)) << i;
    EXPECT_EQ(back, e);
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(EaseFromName("outBOUNCE", e));
  EXPECT_EQ(e, Ease::OutBounce);
  EXPECT_FALSE(EaseFromName("OutWobble", e));
  EXPECT_EQ(e, Ease::OutBounce);
  EXPECT_EQ(EaseName(static_cast<Ease>(999)), "Unknown");
}
