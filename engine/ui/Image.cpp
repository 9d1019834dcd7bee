/*
 * Turns the fill settings of an image into geometry: a cropped rect for straight fills, or a
 * centre, start angle and signed sweep for radial ones.
 */
#include "engine/ui/Image.h"

Rect2D Image::FilledRect(const Rect2D& rect) const {
  if (m_type != ImageType::Filled) return rect;
  Rect2D r = rect;
  if (m_fillMethod == FillMethod::Horizontal) {
    r.width = rect.width * m_fillAmount;
    // Keeps the right edge fixed: x 10, width 100 and amount 0.25 give width 25 at x 85.
    if (m_fillOrigin == 1) r.x = rect.x + rect.width - r.width;
  } else if (m_fillMethod == FillMethod::Vertical) {
    r.height = rect.height * m_fillAmount;
    if (m_fillOrigin == 1) r.y = rect.y + rect.height - r.height;
  }
  return r;
}

RadialFill Image::Radial() const {
  // Wraps any origin into 0..3, negatives included: -1 becomes 3.
  const int o = ((m_fillOrigin % 4) + 4) % 4;
  const float dir = m_fillClockwise ? -1.0f : 1.0f;
  RadialFill f;
  switch (m_fillMethod) {
    case FillMethod::Radial90: {
      // Turns about a corner; `inward` points from the corner into the rect.
      static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kInward[4] = {45, 315, 225, 135};
      f.center = kCorner[o];
      // Steps back half the slice from the inward direction. Origin 0 clockwise starts at 45 + 45
      // = 90 and sweeps -90 when full.
      f.startDegrees = kInward[o] - dir * 45;
      f.sweepDegrees = dir * 90 * m_fillAmount;
      break;
    }
    case FillMethod::Radial180: {
      static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kInward[4] = {90, 0, 270, 180};
      f.center = kEdge[o];
      f.startDegrees = kInward[o] - dir * 90;
      f.sweepDegrees = dir * 180 * m_fillAmount;
      break;
    }
    default: {
      static constexpr float kStart[4] = {270, 0, 90, 180};
      f.center = {0.5f, 0.5f};
      f.startDegrees = kStart[o];
      f.sweepDegrees = dir * 360 * m_fillAmount;
      break;
    }
  }
  // Starts lie in -90..360 here, so one correction is enough to reach 0..360.
  if (f.startDegrees < 0) f.startDegrees += 360;
  if (f.startDegrees >= 360) f.startDegrees -= 360;
  return f;
}
