/*
 * Turns drags and direct axis writes into one input vector. Both go through Apply, which limits
 * the length and moves the knob, so axes and picture agree.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

Vector2 Joystick::Base() const {
  if (const UiRect* r = gameObject().GetComponent<UiRect>()) return r->Rect().Center();
  return m_base;
}

void Joystick::SetKnob(UiRect* knob) {
  m_knob = knob;
  Apply(m_input);
}

void Joystick::OnPointerDown(Vector2 canvasPoint) {
  m_dragging = true;
  OnDrag(canvasPoint);
}

void Joystick::OnDrag(Vector2 canvasPoint) {
  // Drags that arrive after a release or deactivation are ignored.
  if (!m_dragging) return;
  Apply((canvasPoint - Base()) / m_radius);
}

void Joystick::OnPointerUp(Vector2 /*canvasPoint*/) {
  m_dragging = false;
  Apply({});
}

void Joystick::SetAxes(float x, float y) {
  // A NaN would pass the length test in Apply and reach the knob.
  if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0;
  Apply({x, y});
}

void Joystick::ResetInput() {
  Apply({});
}

void Joystick::Awake() {
  scene().System<UiSystem>().Register(*this);
}

void Joystick::OnObjectDeactivated() {
  m_dragging = false;
  Apply({});
}

void Joystick::Apply(Vector2 v) {
  const float m = v.Magnitude();
  // With radius 150, a finger 300 to the right gives (2, 0), shortened to (1, 0).
  m_input = m > 1 ? v / m : v;
  if (m_knob) m_knob->SetAnchoredPosition(m_input * m_radius);
}
