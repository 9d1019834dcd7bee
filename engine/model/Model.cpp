/*
 * Stores the parts and rebuilds the derived radius and part matrices lazily, each behind its own
 * dirty flag, when next asked for after a change.
 */
#include "engine/model/Model.h"

#include <algorithm>

Model::Model(MeshKind mesh, Color color, Vector3 size, Vector3 offset, Vector3 euler) : Model() {
  Add(mesh, color, size, offset, euler);
}

Model& Model::Add(MeshKind mesh, Color color, Vector3 size, Vector3 offset, Vector3 euler) {
  m_parts.push_back({mesh, color, size, offset, euler});
  m_radiusDirty = true;
  m_localDirty = true;
  return *this;
}

float Model::BoundingRadius() const {
  if (m_radiusDirty) {
    float r = 0;
    // Half the size's diagonal covers a part however it is turned: a unit cube at offset (0, 2, 0)
    // gives about 2 + 0.87 = 2.87.
    for (const ModelPart& p : m_parts) r = std::max(r, p.offset.Magnitude() + p.size.Magnitude() * 0.5f);
    m_radius = r;
    m_radiusDirty = false;
  }
  return m_radius;
}

const std::vector<Matrix4>& Model::PartMatrices() const {
  if (m_localDirty) {
    m_local.clear();
    for (const ModelPart& p : m_parts)
      m_local.push_back(Matrix4::TRS(p.offset, Quaternion::Euler(p.euler), p.size));
    m_localDirty = false;
  }
  return m_local;
}
