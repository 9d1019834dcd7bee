#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void Rigidbody::Awake() {
  // Colliders attached before this body decided they were static when they were enabled.
  for (auto& c : gameObject().components())
    if (auto* col = dynamic_cast<Collider*>(c.get())) col->RecheckBody();
}
