// Marks a walkable box on its object for the navigation bake. Counted while its object is active
// and the component enabled; turning it on or off makes the mesh bake again at the next need.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct NavBox;

class NavFloor : public Component {
 public:
  NavFloor() = default;
  NavFloor(Vector3 centerOffset, Vector3 boxSize) : center(centerOffset), size(boxSize) {}

  /// Offset from the object's position and the box size, both in the object's (scaled) units.
  /// The object's yaw turns the box; the top face is the floor.
  Vector3 center{};
  Vector3 size{10, 0, 10};

  /// The box in world units as the bake sees it now.
  NavBox WorldBox() const;

  void OnEnable() override;
  void OnDisable() override;
};
