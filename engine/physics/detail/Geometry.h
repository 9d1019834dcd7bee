// Closest-point and overlap routines for the three world shapes the physics layer knows. Every
// shape is either a swept sphere (a segment with a radius: spheres, capsules, the controller) or
// an oriented box; that keeps the pair table to three cases. Internal to engine/physics.
#pragma once

#include "engine/core/Math.h"

namespace physics {

/// q * v without a call (the physics step rotates a great many vectors).
inline Vector3 Rotate(Quaternion q, Vector3 v) {
  Vector3 u{q.x, q.y, q.z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

/// A collider's placement in world space, refreshed once per physics step (and on Move).
struct WorldShape {
  enum class Kind { Capsule, Box };
  Kind kind = Kind::Capsule;
  // Capsule / sphere: the core segment p0-p1 (equal for a sphere) and the radius around it.
  Vector3 p0{}, p1{};
  float radius = 0;
  // Box: centre, unit axes (world), half extents along them.
  Vector3 center{};
  Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  Vector3 half{};
  // World-aligned bounds of the whole shape.
  Vector3 min{}, max{};

  static WorldShape Capsule(Vector3 a, Vector3 b, float r);
  static WorldShape Box(Vector3 c, Quaternion rot, Vector3 halfExtents);
};

bool AabbOverlap(const WorldShape& a, const WorldShape& b);

/// Squared distance between segments p0-p1 and q0-q1; closest points written to `a` and `b`.
float SegmentSegment(Vector3 p0, Vector3 p1, Vector3 q0, Vector3 q1, Vector3& a, Vector3& b);
/// Squared distance between segment p0-p1 and a solid box (0 when they meet); exact, by walking
/// the intervals of the segment on which the same box faces are the nearest.
float SegmentBox(Vector3 p0, Vector3 p1, const WorldShape& box, Vector3& onSegment, Vector3& onBox);

bool Overlap(const WorldShape& a, const WorldShape& b);

/// Signed gap between a capsule-kind shape `a` and any shape `b`, with the unit normal that pushes
/// `a` away from `b`. Positive: separated by that much. Negative: penetrating by about that much
/// (the push along `normal` that frees it).
struct Separation {
  float distance = 0;
  Vector3 normal{0, 1, 0};
};
Separation Separate(const WorldShape& a, const WorldShape& b);

/// First fraction t in [0, 1] of `delta` at which capsule-kind `a`, translated by t * delta, comes
/// within `gap` of `b`; a negative result means it never does. A shape already within `gap` at
/// t = 0 counts only when `delta` heads into it. `normal` receives the separation normal there.
float SweepTime(const WorldShape& a, Vector3 delta, const WorldShape& b, float gap, Vector3& normal);

WorldShape Translated(const WorldShape& s, Vector3 d);

}  // namespace physics
