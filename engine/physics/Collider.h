// Base of the shapes the physics world knows (box, sphere, capsule, the character controller).
// A collider takes part in contacts and queries while it is enabled and its object is active in
// hierarchy; its layer is its object's layer. The world shape follows the object's transform
// (position, rotation, lossy scale) and is refreshed once per physics step, when a property
// below changes, and when a controller moves. Contacts and hooks: see PhysicsWorld.h.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/detail/Geometry.h"

class PhysicsWorld;

class Collider : public Component {
 public:
  /// A trigger reports contacts to the hooks and never blocks a controller.
  bool isTrigger() const { return m_isTrigger; }
  void SetIsTrigger(bool trigger);

  /// Offset of the shape from the object's origin, in the object's local space.
  Vector3 center() const { return m_center; }
  void SetCenter(Vector3 c);

  int layer() const;
  /// World-aligned extent as of the last refresh (see above). Zero size before the first enable.
  Bounds bounds() const { return Bounds::FromMinMax(m_shape.min, m_shape.max); }
  /// Whether this collider counts as a body for trigger contacts (its object has a Rigidbody or a
  /// CharacterController).
  bool isBody() const { return m_isBody; }
  /// Registered with the world: enabled, awoken and on an active object.
  bool isLive() const { return m_registered; }
  /// Registration serial, set on creation: orders contacts and query results.
  std::uint32_t id() const { return m_id; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// World shape from the current transform (not cached).
  virtual physics::WorldShape ComputeShape() const = 0;

 protected:
  /// Re-reads the transform into the cached shape now; subclasses call it from their setters.
  void Refresh();
  const physics::WorldShape& shape() const { return m_shape; }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;
  friend class CharacterController;
  void RecheckBody();
  /// The next contact pass tests this collider's pairs afresh, as it does after a move.
  void ForgetPass();

  bool m_isTrigger = false;
  Vector3 m_center{};

  // World bookkeeping.
  PhysicsWorld* m_world = nullptr;
  physics::WorldShape m_shape{};
  std::uint32_t m_id = 0;          // registration serial: orders pairs and query results
  std::uint32_t m_generation = 0;  // bumped on every unregister: stale contact events check it
  std::uint32_t m_slot = 0;        // index in the world's live list
  std::uint32_t m_bodySlot = 0;    // index in the world's body list while a live body
  std::uint32_t m_queryStamp = 0;  // dedupe while gathering from several grid cells
  int m_cellX0 = 0, m_cellZ0 = 0, m_cellX1 = -1, m_cellZ1 = -1;  // grid cells it sits in
  // The transform's world stamp when the shape was last read: a step skips the shape of a
  // collider whose object did not move (most of a level never does). The transform is its
  // object's for life; kept here so that check reads it without a call.
  std::uint64_t m_poseStamp = 0;
  const Transform* m_transform = nullptr;
  std::uint64_t m_shapePass = 0;  // contact passes begun when the shape was last worked out
  bool m_inLargeList = false;
  bool m_registered = false;
  bool m_isBody = false;
};

namespace physics {
/// Position, rotation and lossy scale of a transform in one walk up the hierarchy.
struct WorldPose {
  Vector3 position{};
  Quaternion rotation{};
  Vector3 scale = Vector3::One();
  Vector3 Point(Vector3 local) const { return position + Rotate(rotation, Vector3::Scale(scale, local)); }
};
WorldPose PoseOf(const Transform& t);
}  // namespace physics
