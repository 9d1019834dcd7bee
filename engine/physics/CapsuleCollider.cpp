/*
 * Builds the world capsule from local radius, height and axis under the object's pose; each setter
 * stores its value, then calls Refresh.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

void CapsuleCollider::SetRadius(float r) {
  m_radius = r;
  Refresh();
}

void CapsuleCollider::SetHeight(float h) {
  m_height = h;
  Refresh();
}

void CapsuleCollider::SetDirection(Direction d) {
  m_direction = d;
  Refresh();
}

physics::WorldShape CapsuleCollider::ComputeShape() const {
  physics::WorldPose pose = physics::PoseOf(transform());
  float s[3] = {std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)};
  int along = static_cast<int>(m_direction);
  // The two other axes: every moving agent's capsule is worked out again each step.
  constexpr int kNext[3] = {1, 2, 0}, kAfterNext[3] = {2, 0, 1};
  // The larger cross scale wins, keeping the section round: along Y, scale (2, 1, 3) makes radius
  // 0.5 into 1.5.
  float across = std::max(s[kNext[along]], s[kAfterNext[along]]);
  float r = std::fabs(m_radius) * across;
  float h = std::fabs(m_height) * s[along];
  // Height 2 there gives 1 - 1.5, clamped to 0: both core ends meet, leaving a sphere.
  float halfCore = std::max(0.0f, h * 0.5f - r);
  Vector3 localAxis = along == 0 ? Vector3::Right() : (along == 1 ? Vector3::Up() : Vector3::Forward());
  Vector3 axis = physics::Rotate(pose.rotation, localAxis);
  Vector3 c = pose.Point(center());
  return physics::WorldShape::Capsule(c - axis * halfCore, c + axis * halfCore, r);
}
