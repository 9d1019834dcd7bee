// One note of a customer money pile: it spins, pops up and settles when the pile is shown, and
// flies to the player when the pile is collected.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

class Transform;

class Roteat : public Component {
 public:
  static constexpr float kPopSeconds = 0.2f;
  static constexpr float kPopHeight = 40.0f;
  static constexpr float kSettleSeconds = 0.3f;
  static constexpr float kVipScale = 1.1f;
  static constexpr float kNormalScale = 3.0f;
  /// Each half of the flight to the player.
  static constexpr float kFlightLeg = 0.15f;
  /// The flight first rises this far above the player.
  static constexpr float kFlightRise = 45.0f;

  /// Degrees per second.
  int Speed = 0;
  /// An on-screen note: spins about its local z axis instead of y.
  bool IS_UI = false;
  Ease easytype = Ease::OutQuad;

  Roteat() { MarkCosmetic(); }
  /// The spin: only seen, so a headless run skips it.
  void Update() override;

  /// Pop and settle at local (x, y, z).
  Routine Ch_Cash(float x, float y, float z, bool Is_vip);
  /// Flies to `player` and hides itself there.
  void Move_CashPlayer(Transform& player, bool Is_Vip);
};
