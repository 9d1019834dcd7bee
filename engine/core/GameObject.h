// A scene object: name, tag, activity, a Transform and its components. Objects are owned by
// the Scene and never destroyed during play (pools deactivate and reuse them), so plain pointers
// to them stay valid for the whole run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Scene;

class GameObject {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return m_name; }
  void SetName(std::string name);
  const std::string& tag() const { return m_tag; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return m_tag == tag; }
  int layer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Scene& scene() const { return *m_scene; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  /// Changes the own flag; components of this object and its descendants whose activity in
  /// hierarchy changes get their enable / disable hooks (depth first, parent first).
  void SetActive(bool active);

  /// Attaches a new component. Outside a build batch it is awoken (and enabled) at once when the
  /// object is active in hierarchy.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), HooksOf<T>());
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    // Components are only ever added, so the answer for a type holds until the next one comes;
    // the game asks the same few objects for the same few types every tick.
    const void* key = &TypeKey<std::remove_cv_t<T>>::kKey;
    for (const Lookup& l : m_lookups)
      if (l.key == key) return static_cast<T*>(l.found);
    T* found = nullptr;
    for (auto& c : m_components)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    m_lookups.push_back({key, const_cast<std::remove_cv_t<T>*>(found)});
    return found;
  }
  /// This object first, then its descendants depth first. Inactive ones too when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : m_transform.Children())
      if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : m_transform.Children())
      child->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &m_transform; t; t = t->Parent())
      if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
  /// Some component of it overrides that trigger hook: contacts skip objects with none.
  bool HasTriggerEnter() const { return m_hooks & Component::kHookTriggerEnter; }
  bool HasTriggerStay() const { return m_hooks & Component::kHookTriggerStay; }
  bool HasTriggerExit() const { return m_hooks & Component::kHookTriggerExit; }
  /// Its components overriding any trigger hook, in attach order: the only ones contacts call.
  const std::vector<Component*>& triggerComponents() const { return m_triggerComponents; }

 private:
  friend class Transform;
  friend class Scene;
  /// The per-tick hooks T overrides: a member pointer still typed on Component means no class
  /// between Component and T declared its own. The scene's tick visits only these.
  template <class T>
  static constexpr std::uint8_t HooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
      hooks |= Component::kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
      hooks |= Component::kHookLateUpdate;
    using TriggerHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>)
      hooks |= Component::kHookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>)
      hooks |= Component::kHookTriggerStay;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
      hooks |= Component::kHookTriggerExit;
    return hooks;
  }
  template <class T>
  struct TypeKey {
    static constexpr char kKey = 0;  // its address names T
  };
  struct Lookup {
    const void* key;
    void* found;  // the T* GetComponent<T> answers, nullptr included
  };
  void Attach(std::unique_ptr<Component> c, std::uint8_t hooks);
  void OnParentChanged(bool wasActiveInHierarchy);
  bool ParentActiveInHierarchy() const;
  /// Recomputes activity in hierarchy below (and including) this object and sends hooks.
  void RefreshHierarchy();

  Scene* m_scene;
  std::uint32_t m_index = 0;  // creation order in the scene: Find answers the first made
  std::string m_name;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  Transform m_transform;
  std::vector<std::unique_ptr<Component>> m_components;
  std::uint8_t m_hooks = 0;  // every hook its components override, OR-ed
  std::vector<Component*> m_triggerComponents;
  mutable std::vector<Lookup> m_lookups;  // GetComponent's answers since the last component came
};
