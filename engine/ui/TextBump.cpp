#include "engine/ui/TextBump.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

void TextBump::Watch(Text* text, Transform* target) {
  m_text = text;
  m_target = target;
  m_seen = false;
  m_tick = -1;
}

void TextBump::LateUpdate() {
  if (!m_text || !m_target) return;
  if (!m_seen || m_text->text() != m_last) {
    // A change in the middle of a pop starts it again from rest size, so a stream of changes keeps
    // the element lively without it growing past its peak.
    if (m_seen) m_tick = 0;
    m_last = m_text->text();
    m_seen = true;
  }
  if (m_tick < 0) return;
  const auto total = static_cast<int>(Time::TicksFor(seconds));
  ++m_tick;
  if (m_tick >= total || total <= 0) {
    m_target->SetLocalScale(Vector3::One());
    m_tick = -1;
    return;
  }
  // Up and back down along half a sine: fast out, soft landing.
  const float t = static_cast<float>(m_tick) / static_cast<float>(total);
  const float s = 1.0f + (peakScale - 1.0f) * std::sin(t * 3.14159265f);
  m_target->SetLocalScale(Vector3::One() * s);
}
