// Design note. Move sweeps the capsule by conservative advancement (the gap to a convex shape can
// shrink by at most the distance travelled, so advancing by the gap left never passes a surface),
// takes the earliest hit, keeps what is left of the move minus its part into the surface, and
// sweeps again: a crease between two surfaces leaves only the motion along both. Starting or ending
// inside something (a collider switched on around the player) is fixed by pushing out along the
// cheapest direction first. Other colliders are read at their last refreshed shape.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// Distance kept to every surface after a sweep, so the next sweep starts outside it.
constexpr float kContactGap = 0.005f;
// Contacts whose normal points up at least this much are below the capsule.
constexpr float kBelowY = 0.01f;

CollisionFlags Classify(Vector3 n) {
  if (n.y > kBelowY) return CollisionFlags::Below;
  if (n.y < -kBelowY) return CollisionFlags::Above;
  return CollisionFlags::Sides;
}
}  // namespace

void CharacterController::Awake() {
  Collider::Awake();
  SetIsTrigger(false);
  // Colliders of this object that were enabled before it now belong to a body.
  for (auto& c : gameObject().components())
    if (auto* col = dynamic_cast<Collider*>(c.get())) col->RecheckBody();
}

void CharacterController::SetRadius(float r) {
  m_radius = r;
  Refresh();
}

void CharacterController::SetHeight(float h) {
  m_height = h;
  Refresh();
}

physics::WorldShape CharacterController::ComputeShape() const {
  physics::WorldPose pose = physics::PoseOf(transform());
  float across = std::max(std::fabs(pose.scale.x), std::fabs(pose.scale.z));
  float r = std::fabs(m_radius) * across;
  float h = std::fabs(m_height) * std::fabs(pose.scale.y);
  float halfCore = std::max(0.0f, h * 0.5f - r);
  Vector3 c = pose.Point(center());
  return physics::WorldShape::Capsule(c - Vector3::Up() * halfCore, c + Vector3::Up() * halfCore, r);
}

CollisionFlags CharacterController::Move(Vector3 displacement) {
  if (!isLive()) {
    Log::Warning("CharacterController: Move on '", gameObject().name(), "' while it is disabled or inactive");
    return CollisionFlags::None;
  }
  if (!(displacement.Magnitude() >= kMinMoveDistance)) return CollisionFlags::None;  // also NaN

  const physics::WorldShape start = ComputeShape();
  physics::WorldShape s = start;
  const float skin = std::max(0.0f, m_skinWidth);

  // Solid colliders a straight sweep of `from` by `delta` could touch. Gathered again for every
  // sweep: a slide can head where the requested move never pointed.
  static thread_local std::vector<const physics::WorldShape*> solids;
  static thread_local std::vector<Collider*> near;
  auto gather = [&](const physics::WorldShape& from, Vector3 delta) {
    solids.clear();
    near.clear();
    float p = skin + 2 * kContactGap;
    physics::WorldShape to = physics::Translated(from, delta);
    Vector3 lo{std::min(from.min.x, to.min.x) - p, std::min(from.min.y, to.min.y) - p,
               std::min(from.min.z, to.min.z) - p};
    Vector3 hi{std::max(from.max.x, to.max.x) + p, std::max(from.max.y, to.max.y) + p,
               std::max(from.max.z, to.max.z) + p};
    // The bounds of a world-aligned box over [lo, hi] as WorldShape::Box works them out (centre
    // and half extents, the axes exactly 0 and 1), without building one. A half extent past the
    // largest float leaves that box's bounds undefined, and it meets nothing.
    const Vector3 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    if (!std::isfinite(half.x) || !std::isfinite(half.y) || !std::isfinite(half.z)) return;
    const Vector3 reachMin = mid - half, reachMax = mid + half;
    m_world->GatherNear(lo, hi, near);
    for (Collider* c : near) {
      if (c->isTrigger() || c == this) continue;
      if (c->transform().IsChildOf(transform())) continue;
      const physics::WorldShape& o = c->m_shape;
      if (!(reachMin.x <= o.max.x && o.min.x <= reachMax.x && reachMin.y <= o.max.y &&
            o.min.y <= reachMax.y && reachMin.z <= o.max.z && o.min.z <= reachMax.z))
        continue;
      solids.push_back(&o);
    }
  };

  CollisionFlags flags = CollisionFlags::None;
  // Each solid's separation from `s`, as the last push-out pass found them; true when that pass
  // left `s` where it was, so they still hold.
  static thread_local std::vector<physics::Separation> seps;
  auto depenetrate = [&] {
    for (int k = 0; k < 4; ++k) {
      physics::Separation worst{};
      worst.distance = 0;
      seps.clear();
      for (const physics::WorldShape* o : solids) {
        physics::Separation sep = physics::Separate(s, *o);
        seps.push_back(sep);
        if (sep.distance < worst.distance) worst = sep;
      }
      if (worst.distance >= 0) return true;
      s = physics::Translated(s, worst.normal * (kContactGap - worst.distance));
      flags = flags | Classify(worst.normal);
    }
    return false;
  };

  gather(s, Vector3{});
  // Free where it stands: if the sweeps leave it at the very same place too (a move straight into
  // the floor, each step's gravity), the closing push-out pass would gather the same solids and
  // find the same separations; they are kept for it.
  const bool freeAtStart = depenetrate();
  static thread_local std::vector<const physics::WorldShape*> startSolids;
  startSolids.assign(solids.begin(), solids.end());
  Vector3 rest = displacement;
  Vector3 normals[kMaxSlides + 1];
  int hits = 0;
  for (int sweep = 0; sweep <= kMaxSlides; ++sweep) {
    if (rest.SqrMagnitude() < 1e-12f) break;
    gather(s, rest);
    float best = 2;
    Vector3 bestNormal{};
    for (const physics::WorldShape* o : solids) {
      Vector3 n;
      float t = physics::SweepTime(s, rest, *o, kContactGap, n);
      if (t >= 0 && t < best) {
        best = t;
        bestNormal = n;
      }
    }
    if (best > 1) {
      s = physics::Translated(s, rest);
      break;
    }
    s = physics::Translated(s, rest * best);
    flags = flags | Classify(bestNormal);
    rest = rest * (1 - best);
    // Slide: keep the part of the move along the surface.
    float into = Vector3::Dot(rest, bestNormal);
    if (into < 0) rest -= bestNormal * into;
    for (int j = 0; j < hits; ++j) {
      if (Vector3::Dot(rest, normals[j]) >= -1e-6f) continue;
      // Caught between two surfaces: only the crease line between them is free.
      Vector3 crease = Vector3::Cross(normals[j], bestNormal);
      float m = crease.Magnitude();
      rest = m < 1e-4f ? Vector3{} : crease / m * Vector3::Dot(rest, crease / m);
    }
    for (int j = 0; j < hits; ++j)
      if (Vector3::Dot(rest, normals[j]) < -1e-6f) rest = Vector3{};
    normals[hits++] = bestNormal;
  }
  using math::SameBits;
  const bool unmoved = freeAtStart && SameBits(s.p0, start.p0) && SameBits(s.p1, start.p1) &&
                       SameBits(s.center, start.center) && SameBits(s.min, start.min) &&
                       SameBits(s.max, start.max);
  bool settled = true;
  if (unmoved) {
    solids.swap(startSolids);
  } else {
    gather(s, Vector3{});
    settled = depenetrate();
  }

  for (size_t i = 0; i < solids.size(); ++i) {
    const physics::Separation sep = settled ? seps[i] : physics::Separate(s, *solids[i]);
    if (sep.distance <= skin && sep.normal.y > kBelowY) flags = flags | CollisionFlags::Below;
  }

  Vector3 moved = s.p0 - start.p0;
  transform().SetPosition(transform().Position() + moved);
  m_velocity = moved * static_cast<float>(kTicksPerSecond);
  m_flags = flags;
  m_world->Refresh(*this);
  return flags;
}
