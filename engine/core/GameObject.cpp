/*
 * Keeps an object's components, its name and tag entries and its activity in step with the scene.
 * SetActive and a change of parent both end in RefreshHierarchy, which has the scene send hooks
 * and then walks down to the children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

void GameObject::Attach(std::unique_ptr<Component> c, std::uint8_t hooks) {
  Component& ref = *c;
  ref.m_gameObject = this;
  ref.m_hooks = hooks;
  m_hooks |= hooks;
  m_components.push_back(std::move(c));
  // A cached nullptr may be wrong now that this component can answer for its type.
  m_lookups.clear();
  if (hooks & (Component::kHookTriggerEnter | Component::kHookTriggerStay | Component::kHookTriggerExit))
    m_triggerComponents.push_back(&ref);
  // Register gives the attach order that Wake needs to place the component in the update lists.
  m_scene->Register(ref);
  if (m_activeInHierarchy) m_scene->Wake(ref);
}

void GameObject::SetName(std::string name) {
  if (name == m_name) return;
  // The old entry is looked up by m_name, so it must go before the name changes.
  m_scene->Unindex(m_scene->m_byName, m_name, *this);
  m_name = std::move(name);
  m_scene->IndexIn(m_scene->m_byName, m_name, *this);
}

void GameObject::SetTag(std::string tag) {
  if (tag == m_tag) return;
  m_scene->Unindex(m_scene->m_byTag, m_tag, *this);
  m_tag = std::move(tag);
  m_scene->IndexIn(m_scene->m_byTag, m_tag, *this);
}

bool GameObject::ParentActiveInHierarchy() const {
  const Transform* p = m_transform.Parent();
  return !p || p->gameObject().m_activeInHierarchy;
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshHierarchy();
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
  // Putting the old activity back gives RefreshHierarchy something to compare: true before and
  // false under the new parent sends disables, while equal values send nothing.
  m_activeInHierarchy = wasActiveInHierarchy;
  RefreshHierarchy();
}

void GameObject::RefreshHierarchy() {
  bool now = m_activeSelf && ParentActiveInHierarchy();
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  // Index loops: a hook may attach components or children; the new ones were handled on attach.
  const size_t n = m_components.size();
  for (size_t i = 0; i < n && i < m_components.size(); ++i) {
    Component& c = *m_components[i];
    if (now)
      m_scene->Wake(c);
    else
      m_scene->SendDisable(c, true);
    // A hook may have flipped our own flag back; stop sending stale hooks.
    if (m_activeInHierarchy != now) return;
  }
  auto& children = m_transform.Children();
  for (size_t i = 0; i < children.size(); ++i) children[i]->gameObject().RefreshHierarchy();
}
