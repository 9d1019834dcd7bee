// A progress bar (payment progress, goal progress, loading bar, countdown). The value is
// always within [minValue, maxValue] (min wins when the bounds cross), rounded when wholeNumbers.
// The renderer draws nothing special for it: the slider keeps its fill and handle rects'
// anchors in step with the value, and their Images draw as any other.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
 public:
  float minValue() const { return m_min; }
  float maxValue() const { return m_max; }
  /// Changing a bound clamps the value again (and notifies when that changes it).
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return m_wholeNumbers; }
  void SetWholeNumbers(bool b);

  float value() const { return m_value; }
  /// Clamps (and rounds); onValueChanged runs only when the stored value actually changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// (value - min) / (max - min); 0 when the bounds are equal.
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  UiEvent<float>& onValueChanged() { return m_onValueChanged; }

  SliderDirection direction() const { return m_direction; }
  void SetDirection(SliderDirection d);
  /// The bar that grows with the value: its anchors span 0..normalizedValue along the direction.
  UiRect* fillRect() const { return m_fill; }
  void SetFillRect(UiRect* r);
  /// The knob: both anchors sit at normalizedValue along the direction.
  UiRect* handleRect() const { return m_handle; }
  void SetHandleRect(UiRect* r);

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void UpdateVisuals();

  float m_min = 0;
  float m_max = 1;
  float m_value = 0;
  bool m_wholeNumbers = false;
  SliderDirection m_direction = SliderDirection::LeftToRight;
  UiRect* m_fill = nullptr;
  UiRect* m_handle = nullptr;
  UiEvent<float> m_onValueChanged;
};
