// Eases the view from one camera to the next when the active camera changes (a reveal camera
// shown, then hidden again), instead of cutting. Driven by scene time, so a run looks the same
// every time.
#pragma once

#include "engine/model/DrawList.h"

class CameraBlend {
 public:
  /// Seconds a switch takes.
  float duration = 0.6f;

  /// The view to draw at scene time `now`, given the active camera's own view. A change of
  /// source starts a blend from whatever was drawn last (even mid-blend).
  CameraView Update(const CameraView& target, float now);
  bool blending() const { return m_blending; }

 private:
  CameraView m_from, m_last;
  const void* m_source = nullptr;
  float m_start = 0;
  bool m_started = false;
  bool m_blending = false;
};
