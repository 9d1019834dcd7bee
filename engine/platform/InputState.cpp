/*
 * Turns queued key and pointer events into per-tick state. The Queue methods only append; Tick
 * clears the previous down and up flags, replays the queue in arrival order and empties it. An
 * event therefore shows in the flags only after the next Tick, and so do the releases that a pause
 * queues.
 */
#include "engine/platform/InputState.h"

void InputState::Press(KeyFlags& k) {
  if (k.held) return;  // key repeat from the OS is not a new press
  k.held = true;
  k.down = true;
}

void InputState::Release(KeyFlags& k) {
  if (!k.held) return;
  k.held = false;
  k.up = true;
}

void InputState::Tick() {
  for (KeyFlags& k : m_keys) k.down = k.up = false;
  m_pointerKey.down = m_pointerKey.up = false;
  for (const Event& e : m_queue) {
    switch (e.kind) {
      case Event::Kind::KeyDown:
        Press(m_keys[static_cast<size_t>(e.key)]);
        break;
      case Event::Kind::KeyUp:
        Release(m_keys[static_cast<size_t>(e.key)]);
        break;
      case Event::Kind::Pointer:
        m_pointer = e.position;
        // Moves carry the button state too; Press and Release ignore an unchanged state, so a drag
        // raises no new down flag.
        if (e.pointerDown)
          Press(m_pointerKey);
        else
          Release(m_pointerKey);
        break;
    }
  }
  m_queue.clear();
}

void InputState::OnPause(bool paused) {
  if (!paused) return;
  for (size_t i = 0; i < m_keys.size(); ++i)
    if (m_keys[i].held) QueueKeyUp(static_cast<KeyCode>(i));
  if (m_pointerKey.held) QueuePointer(m_pointer, false);
}

void InputState::QueueKeyDown(KeyCode key) {
  // Tick indexes m_keys without a check, so out-of-range keys must stop here.
  if (key == KeyCode::None || key >= KeyCode::Count) return;
  m_queue.push_back({Event::Kind::KeyDown, key, {}, false});
}

void InputState::QueueKeyUp(KeyCode key) {
  if (key == KeyCode::None || key >= KeyCode::Count) return;
  m_queue.push_back({Event::Kind::KeyUp, key, {}, false});
}

// If Escape was not held, the next Tick leaves down and up both true but held false.
void InputState::QueueBack() {
  QueueKeyDown(KeyCode::Escape);
  QueueKeyUp(KeyCode::Escape);
}

void InputState::QueuePointer(Vector2 position, bool down) {
  m_queue.push_back({Event::Kind::Pointer, KeyCode::None, position, down});
}

const InputState::KeyFlags& InputState::Get(KeyCode key) const {
  static const KeyFlags kNone{};
  if (key == KeyCode::None || key >= KeyCode::Count) return kNone;
  return m_keys[static_cast<size_t>(key)];
}
