// Marks a solid box footprint on its object for the navigation bake: agents walk around it, kept
// the bake's agent radius away. Counted while active and enabled, like NavFloor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct NavBox;

class NavObstacle : public Component {
 public:
  NavObstacle() = default;
  NavObstacle(Vector3 centerOffset, Vector3 boxSize) : center(centerOffset), size(boxSize) {}

  /// Offset from the object's position and the box size in the object's (scaled) units; the object's
  /// yaw turns it. A height of 0 or less blocks at every level.
  Vector3 center{};
  Vector3 size{10, 10, 10};

  NavBox WorldBox() const;

  void OnEnable() override;
  void OnDisable() override;
};
