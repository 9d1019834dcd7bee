/*
 * Forwards each free query to the physics world of the current scene. The world is looked up again
 * on every call, so queries follow a change of scene and no pointer is kept between them.
 */
#include "engine/physics/Physics.h"

namespace Physics {
namespace {
PhysicsWorld* World() {
  Scene* s = Scene::Current();
  return s ? &s->System<PhysicsWorld>() : nullptr;
}
}  // namespace

bool CheckCapsule(Vector3 a, Vector3 b, float radius, LayerMask mask, bool includeTriggers) {
  PhysicsWorld* w = World();
  return w && w->CheckCapsule(a, b, radius, mask, includeTriggers);
}

std::vector<Collider*> OverlapCapsule(Vector3 a, Vector3 b, float radius, LayerMask mask,
                                      bool includeTriggers) {
  PhysicsWorld* w = World();
  // Without a scene the result is an empty list, the same answer as a query that matched nothing.
  return w ? w->OverlapCapsule(a, b, radius, mask, includeTriggers) : std::vector<Collider*>{};
}

bool CheckSphere(Vector3 center, float radius, LayerMask mask, bool includeTriggers) {
  PhysicsWorld* w = World();
  return w && w->CheckSphere(center, radius, mask, includeTriggers);
}

std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask, bool includeTriggers) {
  PhysicsWorld* w = World();
  return w ? w->OverlapSphere(center, radius, mask, includeTriggers) : std::vector<Collider*>{};
}

bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             bool includeTriggers) {
  PhysicsWorld* w = World();
  // The hit is written only when this returns true; on a miss or without a scene it keeps the
  // caller's earlier values.
  return w && w->Raycast(origin, direction, hit, maxDistance, mask, includeTriggers);
}
}  // namespace Physics
