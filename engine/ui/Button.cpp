/*
 * Turns a tap into a click, either at once or at the end of a short scale pulse. Press checks the
 * button's state, then PlayPulse stores the follow-up action and hands the button to UiSystem.
 * AdvancePulse moves the scale one tick at a time until it reports the end.
 */
#include "engine/ui/Button.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

bool Button::IsInteractable() const {
  return m_interactable && enabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

namespace {
std::function<void(Button&)>& PressObserver() {
  static std::function<void(Button&)> observer;
  return observer;
}
}  // namespace

std::function<void(Button&)> Button::SetPressObserver(std::function<void(Button&)> observer) {
  return std::exchange(PressObserver(), std::move(observer));
}

bool Button::Press() {
  if (PressObserver()) PressObserver()(*this);
  if (!gameObject().activeInHierarchy() || !IsInteractable()) return false;
  if (pulsing()) return true;
  if (m_pulse.enabled) {
    PlayPulse([this] { m_onClick.Invoke(); });
  } else {
    m_onClick.Invoke();
  }
  return true;
}

void Button::PlayPulse(std::function<void()> then) {
  m_pulseThen = std::move(then);
  m_pulseFrom = transform().LocalScale();
  // Read before the tick is reset, since pulsing() tests that same field; a restarted pulse is
  // then not handed to UiSystem twice.
  const bool wasRunning = pulsing();
  m_pulseTick = 0;
  if (!wasRunning) scene().System<UiSystem>().StartPulse(*this);
}

bool Button::AdvancePulse() {
  if (m_pulseTick < 0) return false;
  ++m_pulseTick;
  const auto downTicks = static_cast<int>(Time::TicksFor(m_pulse.downSeconds));
  const auto upTicks = static_cast<int>(Time::TicksFor(m_pulse.upSeconds));
  auto outQuad = [](float t) { return t * (2 - t); };
  const Vector3 down = Vector3::One() * m_pulse.downScale;
  // With 13 down and 5 up ticks, tick 13 sets the exact down scale, 14 to 17 ease up, and 18 ends
  // the pulse.
  if (m_pulseTick <= downTicks) {
    const float t = math::Clamp01(m_pulseTick * kTickSeconds / m_pulse.downSeconds);
    transform().SetLocalScale(m_pulseTick == downTicks ? down : Vector3::Lerp(m_pulseFrom, down, outQuad(t)));
    return false;
  }
  const int k = m_pulseTick - downTicks;
  const float t = math::Clamp01(k * kTickSeconds / m_pulse.upSeconds);
  const Vector3 up = Vector3::One() * m_pulse.upScale;
  if (k < upTicks) {
    transform().SetLocalScale(Vector3::Lerp(down, up, outQuad(t)));
    return false;
  }
  transform().SetLocalScale(up);
  // Idle again before the caller learns of the end, so a Press made by the action is not
  // swallowed.
  m_pulseTick = -1;
  return true;
}
