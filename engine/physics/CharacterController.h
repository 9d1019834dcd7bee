// A kinematic, upright capsule moved only by Move(): it sweeps against solid (non-trigger) colliders
// and slides along them. No gravity of its own (the caller pushes down every tick). For trigger
// contacts it is both a collider (hooks receive it as `other`) and a body, so it meets every
// trigger zone. Colliders on its own object and on objects below it (carried stacks) never block it.
//
// Shape: radius scaled by the larger of the object's x/z lossy scale, height by y; the capsule
// stays vertical whatever the object's rotation; `center` is a local offset. There is no step-up
// and no slope limit: the game's floors are flat.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Any(CollisionFlags f, CollisionFlags mask) {
  return (static_cast<std::uint8_t>(f) & static_cast<std::uint8_t>(mask)) != 0;
}

class CharacterController : public Collider {
 public:
  /// Moves shorter than this are ignored (no motion, flags and grounding unchanged).
  static constexpr float kMinMoveDistance = 0.001f;
  /// Slides after the first hit within one Move.
  static constexpr int kMaxSlides = 3;

  float radius() const { return m_radius; }
  void SetRadius(float r);
  float height() const { return m_height; }
  void SetHeight(float h);
  /// Contacts within this distance below the capsule after a move make it grounded.
  float skinWidth() const { return m_skinWidth; }
  void SetSkinWidth(float w) { m_skinWidth = w; }

  /// Moves by `displacement` (world units), stopping at solid colliders and sliding along them.
  /// Never passes through a collider, however long the move. Returns what was touched.
  CollisionFlags Move(Vector3 displacement);

  /// The last Move touched something below, or ended within skinWidth above something.
  bool isGrounded() const { return Any(m_flags, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return m_flags; }
  /// Displacement actually made by the last Move over one tick, in units per second.
  Vector3 velocity() const { return m_velocity; }

  void Awake() override;
  physics::WorldShape ComputeShape() const override;

 private:
  float m_radius = 0.5f;
  float m_height = 2.0f;
  float m_skinWidth = 0.08f;
  CollisionFlags m_flags = CollisionFlags::None;
  Vector3 m_velocity{};
};
