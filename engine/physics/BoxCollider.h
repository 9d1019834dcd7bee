// A box, oriented with its object; `size` is the full edge length on each local axis.
#pragma once

#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
 public:
  Vector3 size() const { return m_size; }
  void SetSize(Vector3 s);

  physics::WorldShape ComputeShape() const override;

 private:
  Vector3 m_size = Vector3::One();
};
