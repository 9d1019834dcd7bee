// Marks its object as a body for trigger contacts: the object's colliders then meet trigger zones
// (and its triggers meet static colliders), as kinematic bodies do in the reference engine. There
// are no forces or gravity; the object moves through its transform (agents, tweens, code).
#pragma once

#include "engine/core/Component.h"

class Rigidbody : public Component {
 public:
  void Awake() override;
};
