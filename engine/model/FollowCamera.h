// Keeps its object (usually the one with the Camera) at a fixed offset from a target and looking
// at it, easing toward the target so the view glides instead of jerking with every step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class FollowCamera : public Component {
 public:
  Transform* target = nullptr;
  /// World offset from the target to the camera; its direction sets the tilt of the view.
  Vector3 offset{0, 13, -9};
  /// Point looked at, relative to the target.
  Vector3 lookOffset{0, 0.5f, 0};
  /// Seconds to close most (about 63 %) of the gap; 0 snaps.
  float smoothTime = 0.15f;

  void Start() override { Snap(); }
  void LateUpdate() override;
  /// Jumps straight to the resting place (after a teleport or a map change).
  void Snap();
};
