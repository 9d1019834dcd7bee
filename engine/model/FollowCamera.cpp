#include "engine/model/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/model/Camera.h"
#include "engine/platform/ScreenState.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
/// Off the floor the target may come this close to a screen edge (fraction of the way), no closer.
constexpr float kOnScreen = 0.85f;

/// Keeps `p` in [lo, hi] when the floor is larger than the view; else `at` of the way from lo to hi
/// (0 keeps the low edge of the view on the floor, 0.5 lets the view overhang both ends alike);
/// then no further than `maxBack` behind or `maxAhead` ahead of `p`, so the target stays well
/// inside the screen.
float Hold(float p, float lo, float hi, float at, float maxBack, float maxAhead) {
  float t = lo <= hi ? std::clamp(p, lo, hi) : lo + (hi - lo) * at;
  return std::clamp(t, p - maxBack, p + maxAhead);
}

float Gap(float v, float lo, float hi) {
  return v < lo ? lo - v : v > hi ? v - hi : 0.0f;
}

}  // namespace

FollowCamera::ViewInputs FollowCamera::Inputs() const {
  const Camera* cam = gameObject().GetComponent<Camera>();
  const ScreenState* screen = scene().FindSystem<ScreenState>();
  ViewInputs in{};
  in.fov = cam ? cam->fieldOfView : 40.0f;
  in.aspect = screen ? 1.0f / screen->aspect() : 9.0f / 16.0f;  // width over height
  in.keepBelow = keepBelow;
  in.keepAbove = keepAbove;
  in.keepAside = keepAside;
  in.offset = offset;
  in.lookOffset = lookOffset;
  return in;
}

const FollowCamera::Views& FollowCamera::HeldViews() const {
  const ViewInputs in = Inputs();
  // Compared bit for bit: a sign of zero or a NaN works the extents out again, as before.
  if (m_viewsKnown && std::memcmp(&in, &m_viewInputs, sizeof in) == 0) return m_views;
  m_viewInputs = in;
  m_views.view = ViewExtents(1);
  m_views.below = ViewExtents(keepBelow);
  m_views.above = ViewExtents(keepAbove);
  m_views.seen = ViewExtents(kOnScreen, -keepBelow);
  m_views.aside = ViewExtents(keepAside, -keepBelow);
  m_viewsKnown = true;
  return m_views;
}

FollowCamera::Extents FollowCamera::ViewExtents(float s, float row) const {
  const ViewInputs in = Inputs();
  const float fov = in.fov * kDegToRad;
  const float aspect = in.aspect;
  const float ty = std::tan(fov * 0.5f), tx = ty * aspect;
  const Quaternion rot = Quaternion::LookRotation(lookOffset - offset);
  // Where a ray through the screen point (sx, sy) in [-1, 1] meets the target's ground, relative
  // to the target; a ray above the horizon counts as reaching far away.
  auto ground = [&](float sx, float sy) {
    const Vector3 dir = rot * Vector3{sx * tx, sy * ty, 1};
    if (dir.y >= -1e-4f) return Vector3{sx * 1e4f, 0, 1e4f};
    return offset + dir * (-offset.y / dir.y);
  };
  Extents e;
  e.left = std::max(0.0f, -ground(-s, row).x);
  e.right = std::max(0.0f, ground(s, row).x);
  e.nearSide = std::max(0.0f, -ground(0, -s).z);
  e.farSide = std::max(0.0f, ground(0, s).z);
  return e;
}

Vector3 FollowCamera::Followed(Vector3 p) const {
  if (bounds.empty()) return p;
  const Area* best = nullptr;
  float bestGap = std::numeric_limits<float>::max();
  for (const Area& a : bounds) {
    const float gap = Gap(p.x, a.min.x, a.max.x) + Gap(p.z, a.min.y, a.max.y);
    if (gap < bestGap) {
      bestGap = gap;
      best = &a;
    }
  }
  // Off the floor (the street, a doorway) the view stays as at the nearest point of the floor, as
  // far as the target stays on screen.
  Vector3 f = p;
  f.x = std::clamp(p.x, best->min.x, best->max.x);
  f.z = std::clamp(p.z, best->min.y, best->max.y);
  const Views& views = HeldViews();
  const Extents &view = views.view, &below = views.below, &above = views.above, &seen = views.seen;
  // Sideways the target is kept in from the edges on the lowest row it may sit on, the narrowest.
  const Extents& aside = views.aside;
  Vector3 t = f;
  t.x = Hold(f.x, best->min.x + view.left, best->max.x - view.right, 0.5f, aside.right, aside.left);
  // The near side fills most of the screen (the far one is foreshortened): where the floor is too
  // short for the view, the near edge is the one kept on it.
  t.z =
      Hold(f.z, best->min.y + view.nearSide, best->max.y - view.farSide, 0.0f, above.farSide, below.nearSide);
  t.x = std::clamp(t.x, p.x - seen.right, p.x + seen.left);
  t.z = std::clamp(t.z, p.z - seen.farSide, p.z + seen.nearSide);
  return t;
}

void FollowCamera::LateUpdate() {
  if (!target) return;
  Vector3 goal = Followed(target->Position()) + offset;
  float k = smoothTime <= 0 ? 1.0f : 1.0f - std::exp(-Time::deltaTime() / smoothTime);
  Vector3 p = Vector3::Lerp(transform().Position(), goal, k);
  transform().SetPosition(p);
  // A fixed angle, not a look at the eased point: the view slides without swaying.
  transform().SetRotation(Quaternion::LookRotation(lookOffset - offset));
}

void FollowCamera::Snap() {
  if (!target) return;
  transform().SetPosition(Followed(target->Position()) + offset);
  transform().SetRotation(Quaternion::LookRotation(lookOffset - offset));
}
