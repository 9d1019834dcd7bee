#include "engine/model/Model.h"

#include <algorithm>

Model::Model(MeshKind mesh, Color color, Vector3 size, Vector3 offset, Vector3 euler) : Model() {
  Add(mesh, color, size, offset, euler);
}

Model& Model::Add(MeshKind mesh, Color color, Vector3 size, Vector3 offset, Vector3 euler) {
  m_parts.push_back({mesh, color, size, offset, euler});
  m_radiusDirty = true;
  return *this;
}

float Model::BoundingRadius() const {
  if (m_radiusDirty) {
    float r = 0;
    for (const ModelPart& p : m_parts) r = std::max(r, p.offset.Magnitude() + p.size.Magnitude() * 0.5f);
    m_radius = r;
    m_radiusDirty = false;
  }
  return m_radius;
}
