// Turns its object about the vertical so its forward (+z) faces a target on the floor: a ground
// arrow by the player that shows the way to a station, wherever the player walks or looks.
#pragma once

#include "engine/core/Component.h"

class Transform;

class PointAt : public Component {
 public:
  Transform* target = nullptr;

  void OnEnable() override { Aim(); }
  void LateUpdate() override { Aim(); }

 private:
  void Aim();
};
