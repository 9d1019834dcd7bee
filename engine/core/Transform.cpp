/*
 * Turns local placement into world placement on demand over a tree of parent and child links.
 * Setters change local values and push one fresh stamp down the subtree; a world read whose cached
 * stamp differs recomputes, bringing its ancestors up to date first. World setters convert through
 * the parent into local values, which stay the only stored truth.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return m_children[static_cast<size_t>(index)];
}

// The walk starts at this transform itself, so a transform counts as its own child and SetParent
// also refuses self-parenting.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Warning("Transform: refusing to parent '", gameObject().name(), "' under its own descendant '",
                 parent->gameObject().name(), "'");
    return;
  }
  // Read before relinking: afterwards these calls would answer from the new parent.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = gameObject().activeInHierarchy();

  if (m_parent) {
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  // Needed even when the local values stay as they are, since the setters below skip stamping when
  // the bits match.
  Moved();

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
    // World scale 2 under a parent scale of 4 becomes local 0.5; on an axis where the parent's
    // scale is about zero, the world scale is kept as the local one.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    m_localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    Moved();
  }
  gameObject().OnParentChanged(wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : m_children) {
    if (c->gameObject().name() == head) {
      // Commits to the first child of this name: if the rest of the path is absent below it, a
      // later sibling with the same name is not tried.
      if (slash == std::string_view::npos) return c;
      return c->Find(path.substr(slash + 1));
    }
  }
  return nullptr;
}

int Transform::SiblingIndex() const {
  if (!m_parent) return 0;
  auto& sib = m_parent->m_children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!m_parent) return;
  auto& sib = m_parent->m_children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the size is one less: among three siblings, index 9 becomes 2,
  // the last place.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

std::uint64_t Transform::NextStamp() {
  // One counter for every transform of every scene: a stamp is never handed out twice.
  static std::uint64_t counter = 0;
  // The first stamp is 1, so a new transform's cached stamp of 0 cannot match and its first read
  // computes.
  return ++counter;
}

void Transform::Moved() {
  Stamp(NextStamp());
}

void Transform::Stamp(std::uint64_t stamp) {
  m_stamp = stamp;
  for (Transform* c : m_children) c->Stamp(stamp);
}

void Transform::Recompute() const {
  // The same products, in the same order, as walking up the hierarchy on every read.
  if (!m_parent) {
    m_worldPosition = m_localPosition;
    m_worldRotation = m_localRotation;
    m_worldScale = m_localScale;
  } else {
    // Recurses upward only through ancestors whose cache is stale.
    m_parent->Refresh();
    const Quaternion parentRotation = m_parent->m_worldRotation;
    const Vector3 parentScale = m_parent->m_worldScale;
    // With an unrotated parent at x 10 and scale 2, local x 3 lands at 10 + 2 * 3 = 16.
    m_worldPosition =
        m_parent->m_worldPosition + parentRotation * Vector3::Scale(parentScale, m_localPosition);
    m_worldRotation = (parentRotation * m_localRotation).Normalized();
    m_worldScale = Vector3::Scale(parentScale, m_localScale);
  }
  m_cachedStamp = m_stamp;
}

void Transform::SetPosition(Vector3 p) {
  Assign(m_localPosition, m_parent ? m_parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
  Assign(m_localRotation, m_parent ? (m_parent->Rotation().Inverse() * q).Normalized() : q.Normalized());
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  // Neither local value depends on the other, so this is the two setters to the bit.
  const Vector3 position = m_parent ? m_parent->InverseTransformPoint(p) : p;
  const Quaternion rotation = m_parent ? (m_parent->Rotation().Inverse() * q).Normalized() : q.Normalized();
  if (math::SameBits(position, m_localPosition) && math::SameBits(rotation, m_localRotation)) return;
  m_localPosition = position;
  m_localRotation = rotation;
  Moved();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 d = Rotation().Inverse() * (world - Position());
  Vector3 s = LossyScale();
  // An axis with almost no scale has no inverse, so its coordinate becomes 0.
  auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
  return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}
