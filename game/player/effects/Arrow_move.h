// Pointer arrow that bobs up and down for ever. The bob starts once, at start, and stops for good
// when the object is hidden: an arrow shown again stays still.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class Arrow_move : public Component {
 public:
  /// World units the arrow rises above its start height.
  static constexpr float kRise = 10.0f;
  /// Seconds of one way up (the same back down).
  static constexpr float kHalfCycle = 0.5f;

  void Start() override;
  void OnDisable() override;

  /// The bobbing; empty before start and after the first hide.
  Tween ArrowTween;
};
