/*
 * Tracks which named state a character is in and for how long. After construction, every state
 * change goes through Enter, which restarts the clock and counts the entry, whether it comes from
 * a trigger, Play, a new entry state or deactivation. Update only advances the clock and never
 * changes the state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

// The first state is set without Enter, so StateEntries() starts at 0. Copying m_entry into
// m_current relies on m_entry being declared first.
Animator::Animator(std::string entryState, std::vector<std::string> states)
    : m_entry(std::move(entryState)), m_states(std::move(states)), m_current(m_entry) {}

void Animator::SetEntryState(std::string name) {
  m_entry = std::move(name);
  Enter(m_entry);
}

bool Animator::HasState(std::string_view name) const {
  return m_states.empty() || std::find(m_states.begin(), m_states.end(), name) != m_states.end();
}

void Animator::SetTrigger(std::string_view name) {
  if (name.empty()) return;
  if (HasState(name)) {
    // A trigger stored before SetStates added its state would otherwise stay set after firing.
    ResetTrigger(name);  // consumed by the transition it fires
    Enter(name);
    return;
  }
  if (!IsTriggerSet(name)) m_triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
  std::erase(m_triggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
  return std::find(m_triggers.begin(), m_triggers.end(), name) != m_triggers.end();
}

void Animator::Play(std::string_view state) {
  if (state.empty() || !HasState(state)) {
    Log::Debug("Animator on ", gameObject().name(), ": no state \"", state, "\"");
    return;
  }
  Enter(state);
}

bool Animator::GetBool(std::string_view name) const {
  auto it = m_bools.find(std::string(name));
  return it != m_bools.end() && it->second;
}

float Animator::GetFloat(std::string_view name) const {
  auto it = m_floats.find(std::string(name));
  return it != m_floats.end() ? it->second : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  auto it = m_ints.find(std::string(name));
  return it != m_ints.end() ? it->second : 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  return {m_current, m_stateTime};
}

void Animator::Update() {
  m_stateTime += Time::deltaTime() * m_speed;
}

void Animator::OnObjectDeactivated() {
  m_triggers.clear();
  m_bools.clear();
  m_floats.clear();
  m_ints.clear();
  // Counts as a new entry even when the entry state was already current.
  Enter(m_entry);
}

void Animator::Enter(std::string_view state) {
  m_current = std::string(state);
  m_stateTime = 0;
  ++m_entries;
}
