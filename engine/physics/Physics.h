// The current scene's physics queries as free calls, so game code can ask them the way it asks
// everything else (`Physics::CheckCapsule(...)`). Each resolves Scene::Current()'s world;
// without a current scene they find nothing.
#pragma once

#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace Physics {
bool CheckCapsule(Vector3 a, Vector3 b, float radius, LayerMask mask = LayerMask::Everything(),
                  bool includeTriggers = true);
std::vector<Collider*> OverlapCapsule(Vector3 a, Vector3 b, float radius,
                                      LayerMask mask = LayerMask::Everything(), bool includeTriggers = true);
bool CheckSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                 bool includeTriggers = true);
std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                                     bool includeTriggers = true);
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(),
             LayerMask mask = LayerMask::Everything(), bool includeTriggers = true);
}  // namespace Physics
