// Marks that something touched this object; nothing in the game reads the mark. Our engine has
// no solid collisions, so a trigger contact stands for the collision's start.
#pragma once

#include "engine/core/Component.h"

class Cube : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;

  bool IS_Coll = false;
};
