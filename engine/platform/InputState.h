// Keys and the primary pointer as the game sees them during one tick. The window front end (or a
// scenario) queues events between ticks; the input step of the next tick applies them, so every
// component of that tick sees the same "pressed this tick". The on-screen joystick reads the
// pointer; the phone's back button is the Escape key.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

enum class KeyCode : std::uint8_t {
  None,
  Escape,  // the phone's back button sends it
  Home,
  Return,
  Space,
  Backspace,
  Tab,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  W,
  A,
  S,
  D,
  F11,
  Count
};

class InputState : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Input;
  explicit InputState(Scene&) {}

  /// Applies the queued events in order. A press and a release queued for the same tick both
  /// show (down and up this tick, not held afterwards), so a quick tap is never lost.
  void Tick() override;
  /// Losing focus releases every held key: the release would otherwise never arrive.
  void OnPause(bool paused) override;

  // Feeding (front end, scenarios) ---------------------------------------------------------------
  void QueueKeyDown(KeyCode key);
  void QueueKeyUp(KeyCode key);
  /// The phone's back button: an Escape press and release, seen in the next tick.
  void QueueBack();
  /// Primary pointer (mouse or first touch) in window pixels, origin top left.
  void QueuePointer(Vector2 position, bool down);

  struct Event {
    enum class Kind : std::uint8_t { KeyDown, KeyUp, Pointer } kind;
    KeyCode key = KeyCode::None;
    Vector2 position;
    bool pointerDown = false;
  };
  /// What is queued for the next tick, in order (a session recorder reads it just before).
  const std::vector<Event>& queued() const { return m_queue; }

  // Reading (components, during a tick) ----------------------------------------------------------
  /// Went down in this tick.
  bool GetKeyDown(KeyCode key) const { return Get(key).down; }
  /// Held at the end of this tick's input step.
  bool GetKey(KeyCode key) const { return Get(key).held; }
  /// Went up in this tick.
  bool GetKeyUp(KeyCode key) const { return Get(key).up; }
  /// The back key pressed in this tick.
  bool BackPressed() const { return GetKeyDown(KeyCode::Escape); }

  Vector2 pointerPosition() const { return m_pointer; }
  bool pointerHeld() const { return m_pointerKey.held; }
  bool pointerDown() const { return m_pointerKey.down; }
  bool pointerUp() const { return m_pointerKey.up; }

 private:
  struct KeyFlags {
    bool held = false, down = false, up = false;
  };
  const KeyFlags& Get(KeyCode key) const;
  static void Press(KeyFlags& k);
  static void Release(KeyFlags& k);

  std::array<KeyFlags, static_cast<size_t>(KeyCode::Count)> m_keys{};
  KeyFlags m_pointerKey;
  Vector2 m_pointer;
  std::vector<Event> m_queue;
};
