// A fading ribbon behind a moving object (items and notes in flight). It samples the object's
// world position once per tick after the updates, so the trail is the same on every run.
#pragma once

#include <deque>

#include "engine/core/Math.h"
#include "engine/model/RenderRegistry.h"

class TrailRenderer : public RenderComponent {
 public:
  TrailRenderer() : RenderComponent(Kind::Trail) { MarkCosmetic(); }
  void OnEnable() override;
  void LateUpdate() override;

  /// Seconds a sample stays on the trail.
  float time = 0.3f;
  float width = 0.2f;
  Color color = Color(1, 1, 1, 0.8f);
  Color endColor = Color(1, 1, 1, 0);
  /// Off: no new samples, the old ones still fade away.
  bool emitting = true;
  /// A new sample only after the object moved at least this far (world units).
  float minVertexDistance = 0.05f;

  struct Sample {
    Vector3 position;
    float born;
  };
  /// Oldest first.
  const std::deque<Sample>& Samples() const { return m_samples; }
  void Clear() { m_samples.clear(); }

 private:
  std::deque<Sample> m_samples;
};
