/*
 * Builds the world box from local size, centre and the object's pose; resizing ends in Refresh.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"

void BoxCollider::SetSize(Vector3 s) {
  m_size = s;
  Refresh();
}

physics::WorldShape BoxCollider::ComputeShape() const {
  physics::WorldPose pose = physics::PoseOf(transform());
  Vector3 half = Vector3::Scale(m_size, pose.scale) * 0.5f;
  // A mirroring (negative) scale would otherwise give negative half extents.
  half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
  return physics::WorldShape::Box(pose.Point(center()), pose.rotation, half);
}
