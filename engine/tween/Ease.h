// Easing curves: pure functions from normalised time to normalised progress. Tweens use them per
// cycle; anything else that wants the same curves (UI fades, camera moves) may call them directly.
#pragma once

#include <string_view>

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

/// Back overshoot and elastic amplitude (the same classic constant).
constexpr float kEaseOvershoot = 1.70158f;
/// Elastic period, in units of the whole curve.
constexpr float kEasePeriod = 0.3f;
/// Flash family: number of flashes.
constexpr float kEaseFlashes = 1.0f;

/// Progress for normalised time `t` (clamped to [0, 1]) with the default parameters. Every curve
/// gives exactly 0 at t = 0 and exactly 1 at t = 1, except the Flash family with an even number of
/// flashes, which ends back at exactly 0. Back and Elastic leave [0, 1] in between.
float EaseValue(Ease ease, float t);

/// As above with explicit parameters: `param` is the overshoot for Back, the amplitude for
/// Elastic (below 1 counts as 1) and the number of flashes for the Flash family (rounded, at
/// least 1); `period` is the Elastic period. Other curves ignore both.
float EaseValue(Ease ease, float t, float param, float period = kEasePeriod);

/// The default `param` EaseValue(ease, t) uses for this curve.
float EaseDefaultParam(Ease ease);

/// The enumerator's name ("OutBounce"); "Unknown" for a value out of range.
std::string_view EaseName(Ease ease);
/// Parses an enumerator name, case-insensitive ("outBounce", "OUTQUAD"); false when unknown.
bool EaseFromName(std::string_view name, Ease& out);
