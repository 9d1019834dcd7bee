#include "engine/model/TrailRenderer.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

void TrailRenderer::OnEnable() {
  RenderComponent::OnEnable();
  // A pooled item that reappears elsewhere must not draw a streak from where it was parked.
  m_samples.clear();
}

void TrailRenderer::LateUpdate() {
  float now = scene().time();
  while (!m_samples.empty() && now - m_samples.front().born > time) m_samples.pop_front();
  if (!emitting) return;
  Vector3 p = transform().Position();
  if (!m_samples.empty() &&
      (p - m_samples.back().position).SqrMagnitude() < minVertexDistance * minVertexDistance) {
    m_samples.back().born = now;  // the head of the trail stays fresh while the object rests
    return;
  }
  m_samples.push_back({p, now});
}
