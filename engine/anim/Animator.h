// The animation state machine of a character, reduced to what the game relies on: named states on
// layer 0, triggers that enter the state of their name at once, stored parameters, and a reset to
// the entry state when the object leaves the active hierarchy. Poses are the renderer's business:
// it reads CurrentStateName() and StateTime() and animates the procedural model from them.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

/// Layer 0's current state as the game asks for it.
struct AnimatorStateInfo {
  std::string name;
  float time = 0;  // seconds in the state, scaled by the animator's speed
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public Component {
 public:
  Animator() = default;
  /// `states` empty means any trigger name is a state (the controllers the game uses have one
  /// state per trigger); otherwise triggers naming no state are only stored.
  explicit Animator(std::string entryState, std::vector<std::string> states = {});

  /// The state the animator starts in and returns to when its object is deactivated. Setting it
  /// also enters it now.
  const std::string& entryState() const { return m_entry; }
  void SetEntryState(std::string name);
  void SetStates(std::vector<std::string> states) { m_states = std::move(states); }
  bool HasState(std::string_view name) const;

  /// Enters the state of that name at once (if the controller has it); otherwise the trigger stays
  /// set until ResetTrigger or the next deactivation.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  /// Enters a state directly (as the editor's Play does); unknown names are logged and ignored.
  void Play(std::string_view state);

  void SetBool(std::string_view name, bool v) { m_bools[std::string(name)] = v; }
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float v) { m_floats[std::string(name)] = v; }
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int v) { m_ints[std::string(name)] = v; }
  int GetInteger(std::string_view name) const;

  const std::string& CurrentStateName() const { return m_current; }
  /// Only layer 0 exists; other layers report the same state.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  /// Seconds spent in the current state, scaled by speed.
  float StateTime() const { return m_stateTime; }
  /// How many times a state was entered (a trigger of the current state enters it again); lets the
  /// renderer restart a one-shot pose.
  int StateEntries() const { return m_entries; }

  float speed() const { return m_speed; }
  void SetSpeed(float s) { m_speed = s; }

  void Update() override;

 protected:
  /// Back to the entry state with every parameter cleared.
  void OnObjectDeactivated() override;

 private:
  void Enter(std::string_view state);

  std::string m_entry;
  std::vector<std::string> m_states;
  std::string m_current;
  float m_stateTime = 0;
  int m_entries = 0;
  float m_speed = 1;
  std::vector<std::string> m_triggers;
  std::unordered_map<std::string, bool> m_bools;
  std::unordered_map<std::string, float> m_floats;
  std::unordered_map<std::string, int> m_ints;
};
