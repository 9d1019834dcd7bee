#include "engine/model/CameraBlend.h"

#include <algorithm>

#include "engine/model/RenderWorld.h"

CameraView CameraBlend::Update(const CameraView& target, float now) {
  if (!m_started) {
    m_started = true;
    m_source = target.source;
    m_last = target;
    return target;
  }
  if (target.source != m_source) {
    // From or to the default view (no camera yet, or none left) cuts: there is nothing to ease.
    m_blending = duration > 0 && m_source && target.source;
    m_source = target.source;
    m_from = m_last;
    m_start = now;
  }
  CameraView v = target;
  if (m_blending) {
    float t = math::Clamp01((now - m_start) / duration);
    float e = t * t * (3 - 2 * t);  // ease in and out
    v.position = Vector3::Lerp(m_from.position, target.position, e);
    v.rotation = Quaternion::Slerp(m_from.rotation, target.rotation, e);
    v.fieldOfView = math::Lerp(m_from.fieldOfView, target.fieldOfView, e);
    v.nearClip = std::min(m_from.nearClip, target.nearClip);
    v.farClip = std::max(m_from.farClip, target.farClip);
    RenderWorld::UpdateMatrices(v);
    if (t >= 1) m_blending = false;
  }
  m_last = v;
  return v;
}
