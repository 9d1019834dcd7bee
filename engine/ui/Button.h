// A tappable element. UiSystem routes a tap to the nearest Button on or above the topmost raycast
// target under the finger; an interactable button then runs its click handlers. With the press
// pulse switched on, the button first scales to 0.8 in 0.21 s and back to 1 in 0.07 s (the HUD's
// press feedback), and the handlers run when the pulse ends. Like a tween, a running pulse goes
// on while the button's object is inactive, so the action still happens.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

/// Scales are absolute (all three axes); each leg eases OutQuad and lasts its seconds rounded up
/// to whole ticks, so the defaults take 13 + 5 ticks.
struct ButtonPulse {
  bool enabled = false;
  float downScale = 0.8f;
  float downSeconds = 0.21f;
  float upScale = 1.0f;
  float upSeconds = 0.07f;
};

class Button : public Component {
 public:
  bool interactable() const { return m_interactable; }
  void SetInteractable(bool b) { m_interactable = b; }
  /// Own flag, component enabled, and every CanvasGroup above interactable.
  bool IsInteractable() const;

  UiEvent<>& onClick() { return m_onClick; }

  const ButtonPulse& pulse() const { return m_pulse; }
  void SetPulse(const ButtonPulse& p) { m_pulse = p; }

  /// A tap that reached this button: false (and nothing happens) when it is not interactable or its
  /// object is inactive in hierarchy. Otherwise starts the pulse (handlers at its end) or runs the
  /// handlers now, and returns true. A tap during a running pulse is swallowed (returns true).
  bool Press();
  /// Told of every Press before it acts (a session recorder notes the taps made between ticks);
  /// empty by default. Returns the observer it replaced.
  static std::function<void(Button&)> SetPressObserver(std::function<void(Button&)> observer);
  /// Plays the press pulse and calls `then` when it ends, whatever the pulse's enabled flag.
  /// A new pulse replaces a running one (the replaced one's `then` does not run).
  void PlayPulse(std::function<void()> then);
  bool pulsing() const { return m_pulseTick >= 0; }

  /// Multiplied into the colour of a Graphic on the same object while not interactable.
  Color disabledTint() const { return m_disabledTint; }
  void SetDisabledTint(Color c) { m_disabledTint = c; }

 private:
  friend class UiSystem;
  /// One tick of the pulse; true when it has just ended (then the caller runs the action).
  bool AdvancePulse();

  bool m_interactable = true;
  UiEvent<> m_onClick;
  ButtonPulse m_pulse;
  Color m_disabledTint{0.784f, 0.784f, 0.784f, 0.5f};
  int m_pulseTick = -1;  // ticks into the running pulse, -1 when none
  Vector3 m_pulseFrom;
  std::function<void()> m_pulseThen;
};
