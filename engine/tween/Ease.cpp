/*
 * Turns normalised time into eased progress with a closed formula per curve and no stored state,
 * so calls may come in any order. The full EaseValue clamps time and settles the two ends, then a
 * switch picks the formula. Power curves share three helpers, InBounce and InOutBounce are built
 * from OutBounce, and the Flash curves first fold time into a triangle wave and then shape it. The
 * short EaseValue only fills in default parameters. One table of names serves lookups in both
 * directions.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/Math.h"

namespace {

constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float Pow(float t, int k) {
  float r = 1.0f;
  for (int i = 0; i < k; ++i) r *= t;
  return r;
}

float InPow(float t, int k) {
  return Pow(t, k);
}
float OutPow(float t, int k) {
  return 1.0f - Pow(1.0f - t, k);
}
float InOutPow(float t, int k) {
  // The factor 2^(k-1) makes this half reach exactly 0.5 at the middle, where the other half
  // starts: with k = 2, t = 0.25 gives 2 * 0.0625 = 0.125. In the second half the base runs from 1
  // down to 0, so it stays positive and odd powers need no sign handling.
  if (t < 0.5f) return Pow(2.0f, k - 1) * Pow(t, k);
  return 1.0f - Pow(-2.0f * t + 2.0f, k) * 0.5f;
}

// Four parabolas of the same steepness. The first climbs to 1 at t = 1/2.75; each later one is
// shifted to its own low point (0.75, 0.9375, 0.984375) and touches 1 at both ends, so the pieces
// join without a jump. Changing n or d alone would break those joins.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Penner's elastic: an amplitude below 1 cannot reach the target, so it counts as 1 and the
// phase shift becomes a quarter period.
float ElasticShift(float& amplitude, float period) {
  if (amplitude < 1.0f) {
    // The reference is to the caller's own parameter, so the wave it computes next uses the same
    // raised amplitude this shift was made for.
    amplitude = 1.0f;
    return period / 4.0f;
  }
  // This shift makes amplitude * sin(shift * 2pi / period) equal 1, which is what lets the wave
  // meet the target. Amplitude is at least 1 here, so asin stays defined; 1.70158 with period 0.3
  // gives a shift of about 0.03.
  return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float a, float p) {
  float s = ElasticShift(a, p);
  float u = t - 1.0f;
  // At t = 1 the envelope is 1 and the sine gives -1/a, so the result is 1. At t = 0 the envelope
  // is still 2^-10, not 0, which is why the caller settles the start itself.
  return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  float s = ElasticShift(a, p);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
  float s = ElasticShift(a, p);
  float u = t * 2.0f - 1.0f;
  // u runs from -1 to 1 and the swing is widest in the middle, where both halves give 0.5.
  if (u < 0.0f) return -0.5f * (a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p));
  return a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1.0f;
}

// The Flash family runs `flashes` triangle waves: odd waves rise 0 -> 1, even waves fall back.
float FlashPhase(float t, float flashes) {
  // Halves round away from zero, so 2.5 counts as 3 waves.
  int n = static_cast<int>(std::lround(flashes));
  if (n < 1) n = 1;
  float tn = t * static_cast<float>(n);
  // Rounding up gives the end of a wave to that wave, not to the next. With 2 flashes, t = 0.5 is
  // wave 1 at its peak of 1, t = 0.75 is wave 2 halfway down at 0.5, and t = 1 ends at 0.
  int k = static_cast<int>(std::ceil(tn));
  float x = tn - static_cast<float>(k) + 1.0f;
  return (k % 2 == 1) ? x : 1.0f - x;
}

struct NameEntry {
  Ease ease;
  std::string_view name;
};

// An enumerator added to Ease needs a row here, or EaseName reports "Unknown" for it and
// EaseFromName rejects its name.
constexpr std::array kNames{
    NameEntry{Ease::Linear, "Linear"},
    NameEntry{Ease::InSine, "InSine"},
    NameEntry{Ease::OutSine, "OutSine"},
    NameEntry{Ease::InOutSine, "InOutSine"},
    NameEntry{Ease::InQuad, "InQuad"},
    NameEntry{Ease::OutQuad, "OutQuad"},
    NameEntry{Ease::InOutQuad, "InOutQuad"},
    NameEntry{Ease::InCubic, "InCubic"},
    NameEntry{Ease::OutCubic, "OutCubic"},
    NameEntry{Ease::InOutCubic, "InOutCubic"},
    NameEntry{Ease::InQuart, "InQuart"},
    NameEntry{Ease::OutQuart, "OutQuart"},
    NameEntry{Ease::InOutQuart, "InOutQuart"},
    NameEntry{Ease::InQuint, "InQuint"},
    NameEntry{Ease::OutQuint, "OutQuint"},
    NameEntry{Ease::InOutQuint, "InOutQuint"},
    NameEntry{Ease::InExpo, "InExpo"},
    NameEntry{Ease::OutExpo, "OutExpo"},
    NameEntry{Ease::InOutExpo, "InOutExpo"},
    NameEntry{Ease::InCirc, "InCirc"},
    NameEntry{Ease::OutCirc, "OutCirc"},
    NameEntry{Ease::InOutCirc, "InOutCirc"},
    NameEntry{Ease::InElastic, "InElastic"},
    NameEntry{Ease::OutElastic, "OutElastic"},
    NameEntry{Ease::InOutElastic, "InOutElastic"},
    NameEntry{Ease::InBack, "InBack"},
    NameEntry{Ease::OutBack, "OutBack"},
    NameEntry{Ease::InOutBack, "InOutBack"},
    NameEntry{Ease::InBounce, "InBounce"},
    NameEntry{Ease::OutBounce, "OutBounce"},
    NameEntry{Ease::InOutBounce, "InOutBounce"},
    NameEntry{Ease::Flash, "Flash"},
    NameEntry{Ease::InFlash, "InFlash"},
    NameEntry{Ease::OutFlash, "OutFlash"},
    NameEntry{Ease::InOutFlash, "InOutFlash"},
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because std::tolower is undefined for negative values other than EOF, which a
  // plain char may hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

// The same number means different things per family. The Back default of 1.70158 handed to a Flash
// curve would round to 2 flashes and end at 0 instead of 1.
float EaseDefaultParam(Ease ease) {
  switch (ease) {
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return kEaseFlashes;
    default:
      return kEaseOvershoot;
  }
}

float EaseValue(Ease ease, float t) {
  return EaseValue(ease, t, EaseDefaultParam(ease), kEasePeriod);
}

float EaseValue(Ease ease, float t, float param, float period) {
  t = math::Clamp01(t);
  // The elastic formulas divide by the period, so zero must not reach them.
  if (period <= 0.0f) period = kEasePeriod;
  // Exact ends, whatever the rounding inside (Back's (s + 1) - s, for one); only a Flash with an
  // even number of flashes comes back to 0.
  const bool flash =
      ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
  if (t <= 0.0f) return 0.0f;
  // Flash curves go on with t = 1 because the parity of their count decides the end: 3 flashes
  // finish at 1, 2 at 0.
  if (t >= 1.0f && !flash) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return t >= 1.0f ? 1.0f : 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return t >= 1.0f ? 1.0f : std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return t >= 1.0f ? 1.0f : (1.0f - std::cos(kPi * t)) * 0.5f;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      // Both halves give 0.5 at t = 0.5, since the exponents are 0 there.
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                      : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
    case Ease::InElastic:
      if (t <= 0.0f || t >= 1.0f) return t;
      return InElastic(t, param, period);
    case Ease::OutElastic:
      if (t <= 0.0f || t >= 1.0f) return t;
      return OutElastic(t, param, period);
    case Ease::InOutElastic:
      if (t <= 0.0f || t >= 1.0f) return t;
      return InOutElastic(t, param, period);
    case Ease::InBack:
      // The subtracted square wins early on, so the curve first dips below 0: about -0.088 at t =
      // 0.5 with the default overshoot.
      return (param + 1.0f) * t * t * t - param * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (param + 1.0f) * u * u * u + param * u * u;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the overshoot too. The larger s makes
      // up for it: 1.70158 becomes about 2.595, whose dip of about 0.2 halves to 0.1, the same as
      // InBack's.
      float s = param * 1.525f;
      float u = 2.0f * t;
      if (u < 1.0f) return u * u * ((s + 1.0f) * u - s) * 0.5f;
      u -= 2.0f;
      return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
    }
    case Ease::InBounce:
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                      : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::Flash:
      return FlashPhase(t, param);
    case Ease::InFlash: {
      float x = FlashPhase(t, param);
      // Squaring keeps the peaks at 1 and the valleys at 0 and only bends the slopes: phase 0.5
      // becomes 0.25 here and 0.75 in OutFlash.
      return x * x;
    }
    case Ease::OutFlash: {
      float x = 1.0f - FlashPhase(t, param);
      return 1.0f - x * x;
    }
    case Ease::InOutFlash:
      return InOutPow(FlashPhase(t, param), 2);
  }
  // Reached only by a value outside the enumerators, which then runs as Linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  for (const auto& e : kNames)
    if (e.ease == ease) return e.name;
  return "Unknown";
}

bool EaseFromName(std::string_view name, Ease& out) {
  // On a failed lookup `out` is left untouched, so a caller can preset a fallback.
  for (const auto& e : kNames)
    if (EqualsNoCase(e.name, name)) {
      out = e.ease;
      return true;
    }
  return false;
}
