/*
 * Gives the collision code a sphere as a capsule whose two ends coincide.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

void SphereCollider::SetRadius(float r) {
  m_radius = r;
  Refresh();
}

physics::WorldShape SphereCollider::ComputeShape() const {
  physics::WorldPose pose = physics::PoseOf(transform());
  Vector3 s = pose.scale;
  // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
  float k = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  Vector3 c = pose.Point(center());
  return physics::WorldShape::Capsule(c, c, std::fabs(m_radius) * k);
}
