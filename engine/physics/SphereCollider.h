// A sphere; its radius grows with the largest axis of the object's lossy scale.
#pragma once

#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
 public:
  float radius() const { return m_radius; }
  void SetRadius(float r);

  physics::WorldShape ComputeShape() const override;

 private:
  float m_radius = 0.5f;
};
