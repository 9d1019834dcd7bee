/*
 * Owns the objects and drives their components through waking, starting, ticking and shutdown. A
 * component passes from Register to Wake, which sends Awake once and then OnEnable, and on to the
 * start queue; from its Start on, Relist keeps it in the update lists while it is enabled and
 * active. Tick runs starts first, then the system phases with Update, routines and LateUpdate at
 * fixed places between them. Hooks may change any of this while it runs, so flags are set before
 * hooks and queues are swapped out before they are walked.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace {
Scene* g_current = nullptr;
}

Scene::Scene(std::uint64_t seed)
    : m_routines(std::make_unique<RoutineScheduler>(m_tick)), m_random(seed), m_previousCurrent(g_current) {
  g_current = this;
}

Scene::~Scene() {
  // Routine frames first: their locals may point at components.
  m_routines.reset();
  for (auto& phase : m_systems) phase.clear();
  m_components.clear();
  m_updating.clear();
  m_lateUpdating.clear();
  m_byName.clear();
  m_byTag.clear();
  m_objects.clear();
  // If another scene has become current meanwhile, it stays so.
  if (g_current == this) g_current = m_previousCurrent;
}

Scene* Scene::Current() {
  return g_current;
}
void Scene::MakeCurrent() {
  g_current = this;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& go = *m_objects.back();
  go.m_index = static_cast<std::uint32_t>(m_objects.size() - 1);
  IndexIn(m_byName, go.m_name, go);
  IndexIn(m_byTag, go.m_tag, go);
  if (parent) {
    go.m_transform.SetParent(parent, false);
    // The new object has no components yet, so its activity is copied with no hooks to send.
    go.m_activeInHierarchy = parent->gameObject().activeInHierarchy();
  }
  return go;
}

GameObject* Scene::Find(std::string_view name) const {
  return First(m_byName, name);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  return First(m_byTag, tag);
}

void Scene::IndexIn(ObjectIndex& index, const std::string& key, GameObject& go) {
  std::vector<GameObject*>& list = index[key];
  // Lists stay sorted by creation index: object 2 renamed to a name held by 1 and 5 goes between
  // them, and Find still answers 1.
  auto at = std::lower_bound(list.begin(), list.end(), go.m_index,
                             [](const GameObject* o, std::uint32_t i) { return o->m_index < i; });
  list.insert(at, &go);
}

void Scene::Unindex(ObjectIndex& index, const std::string& key, GameObject& go) {
  auto it = index.find(key);
  if (it == index.end()) return;
  std::vector<GameObject*>& list = it->second;
  auto at = std::lower_bound(list.begin(), list.end(), go.m_index,
                             [](const GameObject* o, std::uint32_t i) { return o->m_index < i; });
  if (at != list.end() && *at == &go) list.erase(at);
  if (list.empty()) index.erase(it);
}

GameObject* Scene::First(const ObjectIndex& index, std::string_view key) {
  auto it = index.find(key);
  return it == index.end() || it->second.empty() ? nullptr : it->second.front();
}

void Scene::Register(Component& c) {
  // The position in m_components never changes during the scene's life, so it can serve as the
  // sort key of the update lists.
  c.m_order = static_cast<std::uint32_t>(m_components.size());
  m_components.push_back(&c);
}

void Scene::Wake(Component& c) {
  if (m_batchDepth > 0) {
    m_pendingWake.push_back(&c);
    return;
  }
  // An object may be deactivated between queueing and the end of the batch. Its components are
  // then woken by RefreshHierarchy when it becomes active.
  if (!c.gameObject().activeInHierarchy()) return;
  if (!c.m_awoken) {
    c.m_awoken = true;
    c.Awake();
    if (!c.gameObject().activeInHierarchy()) return;  // Awake deactivated its own object
  }
  SendEnable(c);
}

void Scene::SendEnable(Component& c) {
  // m_enableSent makes repeated calls harmless: a component queued twice in one batch still gets a
  // single OnEnable.
  if (c.m_enableSent || !c.m_enabled || !c.gameObject().activeInHierarchy()) return;
  // Set before the hook, so an OnEnable that disables its own component gets a matching OnDisable.
  // The start queued afterwards is then passed over by RunStarts.
  c.m_enableSent = true;
  Relist(c);
  c.OnEnable();
  QueueStart(c);
}

void Scene::SendDisable(Component& c, bool objectDeactivated) {
  if (c.m_enableSent) {
    c.m_enableSent = false;
    Relist(c);
    c.OnDisable();
  }
  // This sits outside the check above because a component disabled earlier may still own running
  // routines.
  if (objectDeactivated && c.m_awoken) {
    m_routines->KillOwnedBy(c);
    c.OnObjectDeactivated();
  }
}

void Scene::QueueStart(Component& c) {
  if (c.m_started || c.m_startQueued) return;
  c.m_startQueued = true;
  m_pendingStart.push_back(&c);
}

void Scene::EndBatch() {
  // Only the end of the outermost batch wakes anything.
  if (--m_batchDepth > 0) return;
  // Awake and enable everything made in the batch, in attach order.
  std::vector<Component*> pending;
  // The depth is 0 by now, so Wake acts at once instead of queueing again. The swap keeps the loop
  // valid if a hook runs a batch of its own.
  pending.swap(m_pendingWake);
  for (Component* c : pending) Wake(*c);
}

void Scene::RunStarts() {
  if (m_pendingStart.empty()) return;
  std::vector<Component*> pending;
  // A component enabled by one of these Start hooks lands in the emptied queue and waits for the
  // next RunStarts.
  pending.swap(m_pendingStart);
  for (Component* c : pending) {
    // Cleared before the checks, or a component skipped here could never be queued again.
    c->m_startQueued = false;
    if (c->m_started) continue;
    // Start waits until the component is both enabled and active; SendEnable queues it again.
    if (!c->m_enableSent) continue;
    c->m_started = true;
    // Listed before Start runs, so the first Update comes in the same tick, and a Start that
    // disables its component takes it off the lists again.
    Relist(*c);
    c->Start();
  }
}

void Scene::Relist(Component& c) {
  const bool live = c.m_started && c.m_enableSent && (m_cosmetics || !c.m_cosmetic);
  const std::uint8_t want =
      live ? static_cast<std::uint8_t>(c.m_hooks & (Component::kHookUpdate | Component::kHookLateUpdate)) : 0;
  if (want == c.m_listed) return;
  // The XOR leaves the bits whose membership must change: a class overriding only LateUpdate goes
  // live with 2 ^ 0 = 2, so m_updating is not touched.
  const std::uint8_t changed = want ^ c.m_listed;
  if (changed & Component::kHookUpdate) ListIn(m_updating, c, want & Component::kHookUpdate);
  if (changed & Component::kHookLateUpdate) ListIn(m_lateUpdating, c, want & Component::kHookLateUpdate);
  c.m_listed = want;
}

void Scene::ListIn(std::vector<Component*>& list, Component& c, bool in) {
  auto at = std::lower_bound(list.begin(), list.end(), c.m_order,
                             [](const Component* x, std::uint32_t order) { return x->m_order < order; });
  if (in)
    list.insert(at, &c);
  else if (at != list.end() && *at == &c)
    list.erase(at);
  // Tells a running RunList that its index may no longer fit.
  ++m_listVersion;
}

void Scene::SetCosmetics(bool on) {
  if (m_cosmetics == on) return;
  m_cosmetics = on;
  for (Component* c : m_components)
    if (c->m_cosmetic) Relist(*c);
}

// Visits the list in attach order as the full pass over every component did: a hook that
// enables, disables or (de)activates others changes the list, and the walk goes on after the
// component it just called, so one re-enabled further on is still called this pass.
template <class Hook>
void Scene::RunList(std::vector<Component*>& list, Hook hook) {
  size_t i = 0;
  while (i < list.size()) {
    Component* c = list[i];
    const std::uint64_t version = m_listVersion;
    hook(*c);
    if (version == m_listVersion) {
      ++i;
      continue;
    }
    const std::uint32_t order = c->m_order;
    // With orders 3, 5, 8, if 5's hook disables 3, the list becomes 5, 8 and the search gives
    // index 1, which is 8. A plain increment would give 2 and skip it.
    i = static_cast<size_t>(
        std::upper_bound(list.begin(), list.end(), order,
                         [](std::uint32_t o, const Component* x) { return o < x->m_order; }) -
        list.begin());
  }
}

void Scene::RunPhase(TickPhase p) {
  auto& list = m_systems[static_cast<size_t>(p)];
  for (size_t i = 0; i < list.size(); ++i) list[i]->Tick();
}

void Scene::Tick() {
  MakeCurrent();
  ++m_tick;
  RunStarts();
  RunPhase(TickPhase::Input);
  RunPhase(TickPhase::Physics);
  RunList(m_updating, [](Component& c) { c.Update(); });
  RunPhase(TickPhase::Tweens);
  m_routines->Step();
  RunPhase(TickPhase::Navigation);
  RunList(m_lateUpdating, [](Component& c) { c.LateUpdate(); });
  RunPhase(TickPhase::Commit);
  RunPhase(TickPhase::Render);
}

void Scene::RunTicks(std::int64_t ticks) {
  for (std::int64_t i = 0; i < ticks; ++i) Tick();
}

void Scene::RunFor(double seconds) {
  // Rounds to the nearest tick, so a product just under a whole number does not lose one.
  RunTicks(static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)));
}

void Scene::Pause(bool paused) {
  MakeCurrent();
  // The size is read afresh each time because a hook may attach components and make the vector
  // grow.
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i];
    if (c->m_awoken && c->gameObject().activeInHierarchy()) c->OnApplicationPause(paused);
  }
  for (auto& phase : m_systems)
    for (auto& s : phase) s->OnPause(paused);
}

void Scene::Quit() {
  MakeCurrent();
  for (size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i];
    // Unlike Pause, this reaches components on inactive objects too, as long as they were awoken.
    if (c->m_awoken) c->OnApplicationQuit();
  }
  for (auto& phase : m_systems)
    for (auto& s : phase) s->OnQuit();
}
