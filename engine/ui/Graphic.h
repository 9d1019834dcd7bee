// Common part of the drawn elements (Image, Text): a colour, and whether taps stop on them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Graphic : public Component {
 public:
  Color color() const { return m_color; }
  void SetColor(Color c) { m_color = c; }
  /// The colour's alpha, for fades by getter and setter.
  float alpha() const { return m_color.a; }
  void SetAlpha(float a) { m_color.a = math::Clamp01(a); }

  /// A raycast target stops a tap: the tap goes to the nearest Button or Joystick on its object or
  /// above, or to nothing. Images are targets by default, Texts are not.
  bool raycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool b) { m_raycastTarget = b; }

  /// The colour to draw with: colour x the disabled tint of a Button on the same object that is not
  /// interactable x the effective CanvasGroup alpha.
  Color DrawColor() const;

 protected:
  explicit Graphic(bool raycastTarget) : m_raycastTarget(raycastTarget) {}

 private:
  Color m_color = Color::White();
  bool m_raycastTarget;
};
