// Turns its object toward `Cube` about the vertical only, never more than 90 degrees either side
// of world forward: a target behind it leaves it at yaw 90 or -90.
#pragma once

#include "engine/core/Component.h"

class Demo_Vemlo : public Component {
 public:
  static constexpr float kMaxYaw = 90.0f;

  void Update() override;

  /// The target to face (scene reference; nothing happens while unset).
  Transform* Cube = nullptr;
  float Dis = 10;
  float smooth = 0;
};
