/*
 * Routes a component's requests through its owning object to the scene, which sends the hooks and
 * runs the routines. The object pointer is null until GameObject::Attach sets it.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"

Transform& Component::transform() const {
  return m_gameObject->transform();
}
Scene& Component::scene() const {
  return m_gameObject->scene();
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // Without Awake or an active object only the flag changes, and Scene::Wake acts on it later.
  // Testing m_awoken first lets a constructor call SetEnabled(false) while m_gameObject is still
  // null.
  if (!m_awoken || !m_gameObject->activeInHierarchy()) return;
  if (enabled)
    scene().SendEnable(*this);
  else
    scene().SendDisable(*this, false);
}

void Component::StartRoutine(Routine routine) {
  if (!m_gameObject->activeInHierarchy()) {
    Log::Debug("routine not started: '", m_gameObject->name(), "' is inactive");
    return;
  }
  scene().routines().Start(*this, std::move(routine));
}

void Component::Invoke(std::function<void()> fn, float seconds) {
  scene().routines().Invoke(this, std::move(fn), seconds);
}

void Component::InvokeRepeating(std::function<void()> fn, float seconds, float every) {
  scene().routines().Invoke(this, std::move(fn), seconds, every);
}
