// Placement of a scene object: a parent, local position / rotation / scale, and the world values
// derived from them. Every GameObject owns exactly one.
//
// World values are cached: a change to a local value marks this transform and everything below
// it with a fresh stamp, and a world value is worked out again (from the parent's, by the same
// arithmetic as an uncached walk up the hierarchy, so the figures are the same to the bit) only
// when its stamp moved on. Physics and navigation read the stamp to skip what did not move.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : m_owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *m_owner; }

  // Hierarchy ---------------------------------------------------------------------------------
  Transform* Parent() const { return m_parent; }
  /// Re-parents (nullptr = scene root). With `worldPositionStays` the world placement is kept and
  /// the local values change; without it the local values are kept. Refuses cycles (logged).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(m_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& Children() const { return m_children; }
  /// Direct child by name, or a path "a/b/c"; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  // Local values --------------------------------------------------------------------------------
  Vector3 LocalPosition() const { return m_localPosition; }
  void SetLocalPosition(Vector3 p) { Assign(m_localPosition, p); }
  Quaternion LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(Quaternion q) { Assign(m_localRotation, q.Normalized()); }
  Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { Assign(m_localRotation, Quaternion::Euler(deg)); }
  Vector3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vector3 s) { Assign(m_localScale, s); }

  // World values --------------------------------------------------------------------------------
  Vector3 Position() const {
    Refresh();
    return m_worldPosition;
  }
  void SetPosition(Vector3 p);
  Quaternion Rotation() const {
    Refresh();
    return m_worldRotation;
  }
  void SetRotation(Quaternion q);
  /// SetPosition(p) and SetRotation(q) with one stamp for both (walkers move and turn every tick).
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vector3 LossyScale() const {
    Refresh();
    return m_worldScale;
  }

  /// Changes whenever this transform's world placement may have changed: a local value of it or
  /// of an ancestor was set, or it was re-parented. Equal stamps mean the same placement.
  std::uint64_t worldStamp() const { return m_stamp; }

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  /// Turns the object so that its forward points at `target` (world), its up toward `worldUp`.
  void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(m_localRotation * Quaternion::Euler(eulerDeg)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

 private:
  /// Gives this transform and its descendants a fresh stamp.
  void Moved();
  /// Sets a local value and stamps, unless it holds those very bits already: much game code sets
  /// the same placement every tick (a heading kept, a stack at rest), and a fresh stamp would make
  /// every child, collider and cache under it work itself out again for nothing.
  template <class T>
  void Assign(T& field, const T& value) {
    if (math::SameBits(field, value)) return;
    field = value;
    Moved();
  }
  void Stamp(std::uint64_t stamp);
  void Refresh() const {
    if (m_cachedStamp != m_stamp) Recompute();
  }
  void Recompute() const;

  GameObject* m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vector3 m_localPosition{};
  Quaternion m_localRotation{};
  Vector3 m_localScale = Vector3::One();
  std::uint64_t m_stamp = NextStamp();
  mutable std::uint64_t m_cachedStamp = 0;
  mutable Vector3 m_worldPosition{};
  mutable Quaternion m_worldRotation{};
  mutable Vector3 m_worldScale = Vector3::One();
  static std::uint64_t NextStamp();
};
