/*
 * Holds a bounded number and mirrors it in the anchors of a fill and a handle rect. Changes to the
 * value, the bounds or the rounding all go through Set, which clamps, stores, updates the anchors
 * and then notifies. Changing the direction or a rect only refreshes the anchors. The rects are
 * raw pointers, must outlive their use here, and may be null.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

float Slider::Clamped(float v) const {
  // NaN fails both comparisons below and would otherwise be stored as the value.
  if (std::isnan(v)) v = m_min;
  if (m_wholeNumbers) v = std::round(v);
  return v < m_min ? m_min : (v > m_max ? m_max : v);
}

void Slider::Set(float v, bool notify) {
  const float c = Clamped(v);
  const bool changed = c != m_value;
  m_value = c;
  // Anchors are updated before the event, so listeners see rects that match the new value.
  UpdateVisuals();
  if (changed && notify) m_onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::SetMinValue(float v) {
  m_min = m_wholeNumbers ? std::round(v) : v;
  Set(m_value, true);
}

void Slider::SetMaxValue(float v) {
  m_max = m_wholeNumbers ? std::round(v) : v;
  Set(m_value, true);
}

void Slider::SetWholeNumbers(bool b) {
  m_wholeNumbers = b;
  if (b) {
    m_min = std::round(m_min);
    m_max = std::round(m_max);
  }
  Set(m_value, true);
}

float Slider::normalizedValue() const {
  // Avoids dividing by a zero or tiny range.
  if (math::Approximately(m_min, m_max)) return 0;
  return math::Clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::SetNormalizedValue(float n) {
  SetValue(math::Lerp(m_min, m_max, math::Clamp01(n)));
}

void Slider::SetDirection(SliderDirection d) {
  m_direction = d;
  UpdateVisuals();
}

void Slider::SetFillRect(UiRect* r) {
  m_fill = r;
  UpdateVisuals();
}

void Slider::SetHandleRect(UiRect* r) {
  m_handle = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool horizontal =
      m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft;
  const bool reversed =
      m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
  if (m_fill) {
    Vector2 min{0, 0}, max{1, 1};
    float& lo = horizontal ? min.x : min.y;
    float& hi = horizontal ? max.x : max.y;
    if (reversed)
      lo = 1 - n;
    else
      hi = n;
    m_fill->SetAnchors(min, max);
  }
  if (m_handle) {
    const float at = reversed ? 1 - n : n;
    m_handle->SetAnchors(horizontal ? Vector2{at, 0} : Vector2{0, at},
                         horizontal ? Vector2{at, 1} : Vector2{1, at});
  }
}
