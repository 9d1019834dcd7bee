// Placement of a scene object: a parent, local position / rotation / scale, and the world values
// derived from them. Every GameObject owns exactly one.
#pragma once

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
  void SetLocalPosition(Vector3 p) { m_localPosition = p; }
  Quaternion LocalRotation() const { return m_localRotation; }
  void SetLocalRotation(Quaternion q) { m_localRotation = q.Normalized(); }
  Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { m_localRotation = Quaternion::Euler(deg); }
  Vector3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vector3 s) { m_localScale = s; }

  // World values --------------------------------------------------------------------------------
  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// Product of the scales up the hierarchy (exact without rotated non-uniform parents).
  Vector3 LossyScale() const;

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
  GameObject* m_owner;
  Transform* m_parent = nullptr;
  std::vector<Transform*> m_children;
  Vector3 m_localPosition{};
  Quaternion m_localRotation{};
  Vector3 m_localScale = Vector3::One();
};
