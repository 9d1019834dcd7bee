/*
 * Ties a collider to the physics world: enabling settles whether it counts as a body, then
 * registers it. Later changes reach the world only while it is registered, as a shape refresh or a
 * mark for retesting. PoseOf composes world poses from parent chains.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

void Collider::SetCenter(Vector3 c) {
  m_center = c;
  Refresh();
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == m_isTrigger) return;
  m_isTrigger = trigger;
  ForgetPass();
}

int Collider::layer() const {
  return gameObject().layer();
}

void Collider::Awake() {
  m_world = &scene().System<PhysicsWorld>();
  if (m_id == 0) m_id = m_world->NextId();
}

void Collider::OnEnable() {
  if (!m_world) Awake();
  // Must precede Add, which reads m_isBody to decide whether to list this as a body.
  RecheckBody();
  m_world->Add(*this);
}

void Collider::OnDisable() {
  if (m_world) m_world->Remove(*this);
}

void Collider::Refresh() {
  if (m_registered) m_world->Refresh(*this);
}

void Collider::RecheckBody() {
  const bool body = gameObject().GetComponent<Rigidbody>() != nullptr ||
                    gameObject().GetComponent<CharacterController>() != nullptr;
  if (body == m_isBody) return;
  if (m_registered) m_world->ListBody(*this, body);
  m_isBody = body;
  ForgetPass();
}

// With m_pass at 7 the stamp becomes 7; the next step raises m_pass to 8, and since 7 + 1 < 8
// fails, the pairs are tested again.
void Collider::ForgetPass() {
  // Which pairs qualify changed: the last pass's verdicts on this collider's pairs no longer hold.
  if (m_registered) m_shapePass = m_world->m_pass;
}

namespace physics {
WorldPose PoseOf(const Transform& t) {
  // Compose root to leaf; the game's hierarchies are shallow, deeper ones fall back to Transform.
  constexpr int kMaxDepth = 32;
  const Transform* chain[kMaxDepth];
  int n = 0;
  for (const Transform* p = &t; p; p = p->Parent()) {
    if (n == kMaxDepth) return {t.Position(), t.Rotation(), t.LossyScale()};
    chain[n++] = p;
  }
  WorldPose pose;
  for (int i = n - 1; i >= 0; --i) {
    const Transform* x = chain[i];
    // Position goes first because Point needs the parent's rotation and scale: under an unrotated
    // parent at x 10 with scale 2, local x 1 lands at 12.
    pose.position = pose.Point(x->LocalPosition());
    pose.rotation = pose.rotation * x->LocalRotation();
    pose.scale = Vector3::Scale(pose.scale, x->LocalScale());
  }
  return pose;
}
}  // namespace physics
