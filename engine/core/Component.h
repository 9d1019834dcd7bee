// Base of every behaviour attached to a scene object. The scene calls the hooks below at the
// moments docs/engine.md gives; a component overrides only the ones it needs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Collider;
class GameObject;
class Routine;
class Scene;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;
  Scene& scene() const;

  bool enabled() const { return m_enabled; }
  /// Whether this component's class overrides OnTriggerEnter / Stay / Exit; the physics world
  /// skips the ones that would do nothing.
  bool HasTriggerEnter() const { return m_hooks & kHookTriggerEnter; }
  bool HasTriggerStay() const { return m_hooks & kHookTriggerStay; }
  bool HasTriggerExit() const { return m_hooks & kHookTriggerExit; }
  /// Disabling sends the disable hook and stops updates; routines and trigger hooks go on.
  void SetEnabled(bool enabled);
  /// Enabled and its object active in hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a routine owned by this component: it runs at once up to its first wait, and ends for
  /// good when this component's object is deactivated. On an inactive object it does nothing.
  void StartRoutine(Routine routine);
  /// Runs `fn` after `seconds` (negative counts as 0) in the delayed-call step. Not cancelled by
  /// deactivation.
  void Invoke(std::function<void()> fn, float seconds);
  /// As Invoke, then again every `every` seconds (at least one tick apart) for the rest of the run.
  void InvokeRepeating(std::function<void()> fn, float seconds, float every);

  // Lifecycle hooks -----------------------------------------------------------------------------
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  /// Engine components (agents, colliders, animators) drop their runtime state here when their
  /// object leaves the active hierarchy; called after OnDisable.
  virtual void OnObjectDeactivated() {}
  /// For a component whose per-tick hooks only change what is seen (a spinning note, particles):
  /// a scene with cosmetics off does not call its Update / LateUpdate. Call it in the constructor;
  /// nothing game logic reads may depend on such a component's hooks.
  void MarkCosmetic() { m_cosmetic = true; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_startQueued = false;
  bool m_enableSent = false;  // OnEnable delivered and not yet matched by OnDisable
  bool m_cosmetic = false;
  static constexpr std::uint8_t kHookUpdate = 1;
  static constexpr std::uint8_t kHookLateUpdate = 2;
  static constexpr std::uint8_t kHookTriggerEnter = 4;
  static constexpr std::uint8_t kHookTriggerStay = 8;
  static constexpr std::uint8_t kHookTriggerExit = 16;
  // Which per-tick and trigger hooks the concrete class overrides (set on attach), and which of
  // the scene's per-hook lists it sits in now.
  std::uint8_t m_hooks = 0xff;
  std::uint8_t m_listed = 0;
  std::uint32_t m_order = 0;  // attach order across the scene: updates run in it
};
