// The fixed on-screen stick the player walks with. Its base never moves; the knob follows the
// finger within one radius of the base. Axes are the knob's offset in radii: each in -1..1, the
// vector never longer than 1, no dead zone. Releasing recentres it at once. The autoplay bot,
// scenarios and the keyboard write the same axes through SetAxes.
//
// Base: the centre of the object's UiRect when it has one, else SetBase(). A knob UiRect (a child
// anchored at the joystick's centre) is moved to show the offset; the renderer just draws it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class UiRect;

class Joystick : public Component {
 public:
  float Horizontal() const { return m_input.x; }
  float Vertical() const { return m_input.y; }
  Vector2 Direction() const { return m_input; }

  /// Canvas units.
  Vector2 Base() const;
  void SetBase(Vector2 canvasPoint) { m_base = canvasPoint; }
  float radius() const { return m_radius; }
  void SetRadius(float r) { m_radius = r > 1e-3f ? r : 1e-3f; }
  /// Where the knob is drawn, in canvas units.
  Vector2 KnobPosition() const { return Base() + m_input * m_radius; }
  UiRect* knob() const { return m_knob; }
  void SetKnob(UiRect* knob);

  /// When true (the default), a press that lands on no element at all goes to this joystick, so
  /// the player can start walking from anywhere on the screen; the offset is still measured from
  /// the fixed base.
  bool captureAnywhere() const { return m_captureAnywhere; }
  void SetCaptureAnywhere(bool b) { m_captureAnywhere = b; }

  // Pointer input, canvas units. UiSystem routes presses here; tests may call them directly.
  void OnPointerDown(Vector2 canvasPoint);
  void OnDrag(Vector2 canvasPoint);
  void OnPointerUp(Vector2 canvasPoint);
  bool dragging() const { return m_dragging; }

  /// Sets the axes directly (bot, scenarios, keyboard); a vector longer than 1 is shortened to 1.
  void SetAxes(float x, float y);
  /// Input back to (0, 0) and the knob to the centre; a finger still down keeps dragging, so its
  /// next move deflects the knob again (the game zeroes it every frame while input is gated).
  void ResetInput();

  void Awake() override;

 protected:
  /// Leaving the active hierarchy lets go of the finger and recentres.
  void OnObjectDeactivated() override;

 private:
  void Apply(Vector2 v);

  Vector2 m_input;
  Vector2 m_base;
  float m_radius = 150;
  bool m_dragging = false;
  bool m_captureAnywhere = true;
  UiRect* m_knob = nullptr;
};
