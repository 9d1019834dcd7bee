// A capsule along one local axis (Y by default): `height` is the full length including the two
// caps, never less than twice the radius.
#pragma once

#include "engine/physics/Collider.h"

class CapsuleCollider : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  float radius() const { return m_radius; }
  void SetRadius(float r);
  float height() const { return m_height; }
  void SetHeight(float h);
  Direction direction() const { return m_direction; }
  void SetDirection(Direction d);

  physics::WorldShape ComputeShape() const override;

 private:
  float m_radius = 0.5f;
  float m_height = 2.0f;
  Direction m_direction = Direction::Y;
};
