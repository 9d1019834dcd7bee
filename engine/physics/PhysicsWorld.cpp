// Design note. Every live collider sits in the cells of a 2D hash grid over x/z that its bounds
// touch (the floors are flat; height rarely separates anything). A step re-reads each collider's
// transform and re-buckets only those whose cell range changed, so static stations cost one shape
// refresh and nothing else. Every qualifying pair contains a body, so only bodies search the grid,
// and of those only the ones that changed since the last pass: a pair of unchanged shapes keeps
// its last verdict, and a resting body's pairs with changed colliders that are not bodies are
// found from their side. Colliders too big for the grid (the floors) sit in a list of their own
// that each search filters by x/z. The contact list, kept in the order pairs began, is diffed
// against the pairs found this step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {
// A collider touching more cells than this (floors, big zones) lives in a list every query scans.
constexpr int kMaxCellsPerCollider = 64;
// A query touching more cells than this scans every live collider instead.
constexpr int kMaxCellsPerQuery = 256;
constexpr float kMaxCellCoord = 1.0e6f;

std::uint64_t CellKey(int x, int z) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

struct CellRange {
  int x0, z0, x1, z1;
  bool ok;  // finite bounds
  long long Count() const { return static_cast<long long>(x1 - x0 + 1) * (z1 - z0 + 1); }
};

CellRange RangeOf(Vector3 lo, Vector3 hi, float cell) {
  if (!std::isfinite(lo.x) || !std::isfinite(lo.z) || !std::isfinite(hi.x) || !std::isfinite(hi.z))
    return {0, 0, -1, -1, false};
  auto c = [cell](float v) {
    // floor() of a value clamped to +-1e6 by truncation and a step down below zero: the same
    // integer, without the library call every body pays four of each step.
    const float x = math::Clamp(v / cell, -kMaxCellCoord, kMaxCellCoord);
    const int i = static_cast<int>(x);
    return static_cast<float>(i) > x ? i - 1 : i;
  };
  return {c(lo.x), c(lo.z), c(hi.x), c(hi.z), true};
}

template <class T>
void SwapErase(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}
}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : m_scene(&scene) {}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the systems when a scene is torn down; leave them nothing to call back.
  for (Collider* c : m_live) {
    c->m_registered = false;
    c->m_world = nullptr;
  }
}

// Registration --------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  if (c.m_registered) return;
  c.m_registered = true;
  c.m_slot = static_cast<std::uint32_t>(m_live.size());
  m_live.push_back(&c);
  c.m_shape = c.ComputeShape();
  c.m_shapePass = m_pass;
  RememberPose(c);
  Bucket(c);
  if (c.m_isBody) ListBody(c, true);
}

void PhysicsWorld::ListBody(Collider& c, bool body) {
  if (body) {
    c.m_bodySlot = static_cast<std::uint32_t>(m_bodies.size());
    m_bodies.push_back(&c);
    return;
  }
  Collider* last = m_bodies.back();
  m_bodies[c.m_bodySlot] = last;
  last->m_bodySlot = c.m_bodySlot;
  m_bodies.pop_back();
}

void PhysicsWorld::Remove(Collider& c) {
  if (!c.m_registered) return;
  if (c.m_isBody) ListBody(c, false);
  Unbucket(c);
  Collider* last = m_live.back();
  m_live[c.m_slot] = last;
  last->m_slot = c.m_slot;
  m_live.pop_back();
  c.m_registered = false;
  ++c.m_generation;
  // Its contacts end silently: the reference engine sends no exit for a collider switched off.
  for (Contact& k : m_contacts) {
    if (k.a == &c || k.b == &c) {
      k.a = k.b = nullptr;
      --m_liveContacts;
    }
  }
}

bool PhysicsWorld::PoseUnchanged(const Collider& c) {
  return c.m_poseStamp != 0 && c.m_poseStamp == c.m_transform->worldStamp();
}

void PhysicsWorld::RememberPose(Collider& c) {
  c.m_transform = &c.transform();
  c.m_poseStamp = c.m_transform->worldStamp();
}

void PhysicsWorld::Refresh(Collider& c) {
  c.m_shape = c.ComputeShape();
  c.m_shapePass = m_pass;
  RememberPose(c);
  CellRange r = RangeOf(c.m_shape.min, c.m_shape.max, m_cellSize);
  bool large = !r.ok || r.Count() > kMaxCellsPerCollider;
  if (large && c.m_inLargeList) return;
  if (!large && !c.m_inLargeList && r.x0 == c.m_cellX0 && r.z0 == c.m_cellZ0 && r.x1 == c.m_cellX1 &&
      r.z1 == c.m_cellZ1)
    return;
  Unbucket(c);
  Bucket(c);
}

void PhysicsWorld::Bucket(Collider& c) {
  CellRange r = RangeOf(c.m_shape.min, c.m_shape.max, m_cellSize);
  if (!r.ok || r.Count() > kMaxCellsPerCollider) {
    c.m_inLargeList = true;
    m_large.push_back(&c);
    return;
  }
  c.m_inLargeList = false;
  c.m_cellX0 = r.x0;
  c.m_cellZ0 = r.z0;
  c.m_cellX1 = r.x1;
  c.m_cellZ1 = r.z1;
  for (int x = r.x0; x <= r.x1; ++x)
    for (int z = r.z0; z <= r.z1; ++z) m_cells.Get(CellKey(x, z)).push_back(&c);
}

void PhysicsWorld::Unbucket(Collider& c) {
  if (c.m_inLargeList) {
    SwapErase(m_large, &c);
    c.m_inLargeList = false;
    return;
  }
  for (int x = c.m_cellX0; x <= c.m_cellX1; ++x)
    for (int z = c.m_cellZ0; z <= c.m_cellZ1; ++z) {
      if (auto* cell = m_cells.Find(CellKey(x, z))) SwapErase(*cell, &c);
    }
  c.m_cellX0 = c.m_cellZ0 = 0;
  c.m_cellX1 = c.m_cellZ1 = -1;
}

void PhysicsWorld::SetCellSize(float size) {
  if (!(size > 0.01f) || !std::isfinite(size)) size = kDefaultCellSize;
  for (Collider* c : m_live) Unbucket(*c);
  m_cells.Clear();
  m_cellSize = size;
  for (Collider* c : m_live) Bucket(*c);
}

void PhysicsWorld::SyncTransforms() {
  for (size_t i = 0; i < m_live.size(); ++i)
    if (!PoseUnchanged(*m_live[i])) Refresh(*m_live[i]);
}

template <class F>
bool PhysicsWorld::ForEachInCells(Vector3 lo, Vector3 hi, F&& f) {
  CellRange r = RangeOf(lo, hi, m_cellSize);
  if (!r.ok || r.Count() > kMaxCellsPerQuery) {
    ++m_stamp;
    for (size_t i = 0; i < m_live.size(); ++i) f(*m_live[i]);
    return false;
  }
  ForEachInCells(r.x0, r.z0, r.x1, r.z1, f);
  return true;
}

template <class F>
void PhysicsWorld::ForEachInCells(int x0, int z0, int x1, int z1, F&& f) {
  ++m_stamp;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      std::vector<Collider*>* cell = m_cells.Find(CellKey(x, z));
      if (!cell) continue;
      for (Collider* c : *cell) {
        if (c->m_queryStamp == m_stamp) continue;
        c->m_queryStamp = m_stamp;
        f(*c);
      }
    }
}

template <class F>
void PhysicsWorld::ForEachNear(Vector3 lo, Vector3 hi, F&& f) {
  if (ForEachInCells(lo, hi, f))
    for (Collider* c : m_large) f(*c);
}

void PhysicsWorld::GatherNear(Vector3 lo, Vector3 hi, std::vector<Collider*>& out) {
  ForEachNear(lo, hi, [&out](Collider& c) { out.push_back(&c); });
}

// Contacts ------------------------------------------------------------------------------------------

bool PhysicsWorld::Qualifies(const Collider& a, const Collider& b) const {
  if (!a.m_isTrigger && !b.m_isTrigger) return false;
  if (!a.m_isBody && !b.m_isBody) return false;
  return &a.gameObject() != &b.gameObject();
}

void PhysicsWorld::Step() {
  if (m_dispatching) return;  // a hook asked for a step: the current one is still being delivered
  // Every transform re-read, and the colliders that are not bodies but changed since the last
  // pass began noted (a pile dropped, a zone switched on): still bodies do not search for them.
  m_moved.clear();
  for (size_t i = 0; i < m_live.size(); ++i) {
    Collider& c = *m_live[i];
    if (!PoseUnchanged(c)) Refresh(c);
    if (!c.m_isBody && c.m_shapePass >= m_pass) m_moved.push_back(&c);
  }

  // Pairs overlapping now, each found once: a pair of two moving bodies is taken from the one
  // registered first.
  m_found.clear();
  ++m_pass;
  // A shape worked out before the last pass began is the one that pass saw, and that pass judged
  // every qualifying pair of such shapes: one in contact then overlaps now too (a body resting in a
  // trigger that does not move), one not in contact still does not (a body at rest beside
  // zones it does not touch). Neither needs a test, nor a look-up: the first kind is read off the
  // contact list here, and a body at rest does not search at all. Its pairs with what changed are
  // found from the other side: a moving body takes them, and so does a changed collider that is
  // not a body (the only colliders that search without being one). Each pair is tested with its
  // shapes in the order a search from the body (of two, the one registered first) gives them.
  auto unchanged = [this](const Collider& k) { return k.m_shapePass + 1 < m_pass; };
  for (Contact& k : m_contacts) k.seen = k.a && unchanged(*k.a) && unchanged(*k.b);
  auto found = [this](Collider& x, Collider& y) {
    Collider* a = x.m_id < y.m_id ? &x : &y;
    Collider* b = a == &x ? &y : &x;
    m_found.push_back({a, b, (static_cast<std::uint64_t>(a->m_id) << 32) | b->m_id, false});
  };
  for (size_t i = 0; i < m_bodies.size(); ++i) {
    Collider& c = *m_bodies[i];
    if (unchanged(c)) continue;
    auto visit = [&](Collider& o) {
      if (&o == &c) return;
      const bool otherSearches = o.m_isBody && !unchanged(o);
      if (otherSearches && o.m_id < c.m_id) return;
      if (!Qualifies(c, o)) return;
      const bool first = !o.m_isBody || c.m_id < o.m_id;
      if (!(first ? physics::Overlap(c.m_shape, o.m_shape) : physics::Overlap(o.m_shape, c.m_shape))) return;
      found(c, o);
    };
    // A collider in the grid sits in the cells its bounds touch: they are the ones to search.
    if (!c.m_inLargeList)
      ForEachInCells(c.m_cellX0, c.m_cellZ0, c.m_cellX1, c.m_cellZ1, visit);
    else if (!ForEachInCells(c.m_shape.min, c.m_shape.max, visit))
      continue;  // it saw every collider
    // The floors and other large colliders: only those under the body's bounds can overlap it (the
    // first half of the bounds test Overlap would make).
    for (Collider* o : m_large)
      if (o->m_shape.min.x <= c.m_shape.max.x && c.m_shape.min.x <= o->m_shape.max.x &&
          o->m_shape.min.z <= c.m_shape.max.z && c.m_shape.min.z <= o->m_shape.max.z)
        visit(*o);
  }
  for (Collider* x : m_moved) {
    ForEachNear(x->m_shape.min, x->m_shape.max, [&](Collider& o) {
      if (!o.m_isBody || !unchanged(o)) return;  // moving bodies found it themselves
      if (!Qualifies(o, *x)) return;
      if (!physics::Overlap(o.m_shape, x->m_shape)) return;
      found(o, *x);
    });
  }

  m_next.clear();
  std::vector<Contact>& fresh = m_found;  // entries already in contact are dropped below
  size_t keep = 0;
  for (Contact& f : fresh) {
    auto it = std::lower_bound(m_contactIndex.begin(), m_contactIndex.end(), std::make_pair(f.key, 0u));
    if (it != m_contactIndex.end() && it->first == f.key && m_contacts[it->second].a) {
      m_contacts[it->second].seen = true;
      continue;
    }
    fresh[keep++] = f;
  }
  fresh.resize(keep);
  std::sort(fresh.begin(), fresh.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });

  m_events.clear();
  for (const Contact& k : m_contacts)
    if (k.a && !k.seen) m_events.push_back({EventKind::Exit, k.a, k.b, k.a->m_generation, k.b->m_generation});
  for (const Contact& k : fresh)
    m_events.push_back({EventKind::Enter, k.a, k.b, k.a->m_generation, k.b->m_generation});
  for (const Contact& k : m_contacts) {
    if (!k.a || !k.seen) continue;
    m_events.push_back({EventKind::Stay, k.a, k.b, k.a->m_generation, k.b->m_generation});
    m_next.push_back(k);
  }
  m_next.insert(m_next.end(), fresh.begin(), fresh.end());
  const size_t before = m_contacts.size();
  m_contacts.swap(m_next);
  // With no pair begun, ended or dropped the list is the same pairs in the same order, and so is
  // its index (the usual step: everything resting where it was).
  if (!fresh.empty() || m_contacts.size() != before) {
    m_contactIndex.clear();
    for (std::uint32_t i = 0; i < m_contacts.size(); ++i) m_contactIndex.emplace_back(m_contacts[i].key, i);
    std::sort(m_contactIndex.begin(), m_contactIndex.end());
  }
  m_liveContacts = m_contacts.size();

  // Hooks may add, enable, disable or deactivate anything; the events are a snapshot and each one
  // is checked against the colliders' registrations before every delivery.
  m_dispatching = true;
  std::vector<Event> events;
  events.swap(m_events);
  for (const Event& e : events) Deliver(e);
  events.clear();
  if (m_events.empty()) m_events.swap(events);
  m_dispatching = false;
}

void PhysicsWorld::Deliver(const Event& e) {
  auto live = [&e] {
    return e.a->m_registered && e.b->m_registered && e.a->m_generation == e.genA &&
           e.b->m_generation == e.genB;
  };
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? e.a : e.b;
    Collider* other = side == 0 ? e.b : e.a;
    GameObject& go = self->gameObject();
    // None of its components would be called.
    if (e.kind == EventKind::Exit    ? !go.HasTriggerExit()
        : e.kind == EventKind::Enter ? !go.HasTriggerEnter()
                                     : !go.HasTriggerStay())
      continue;
    // Components without a trigger hook would do nothing: only the others are visited. A hook
    // may attach more, so the list is read afresh each turn.
    const std::vector<Component*>& hooked = go.triggerComponents();
    for (size_t i = 0; i < hooked.size(); ++i) {
      if (!live() || !go.activeInHierarchy()) break;
      Component& comp = *hooked[i];
      switch (e.kind) {
        case EventKind::Exit:
          if (comp.HasTriggerExit()) comp.OnTriggerExit(*other);
          break;
        case EventKind::Enter:
          if (comp.HasTriggerEnter()) comp.OnTriggerEnter(*other);
          break;
        case EventKind::Stay:
          if (comp.HasTriggerStay()) comp.OnTriggerStay(*other);
          break;
      }
    }
  }
}

// Queries -------------------------------------------------------------------------------------------

template <class F>
void PhysicsWorld::Query(const physics::WorldShape& shape, LayerMask mask, bool includeTriggers, F&& f) {
  ForEachNear(shape.min, shape.max, [&](Collider& c) {
    if (!includeTriggers && c.m_isTrigger) return;
    if (!mask.Contains(c.gameObject().layer())) return;
    if (!physics::Overlap(shape, c.m_shape)) return;
    f(c);
  });
}

namespace {
void SortById(std::vector<Collider*>& v) {
  std::sort(v.begin(), v.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
}
}  // namespace

bool PhysicsWorld::CheckCapsule(Vector3 a, Vector3 b, float radius, LayerMask mask, bool includeTriggers) {
  return !OverlapCapsule(a, b, radius, mask, includeTriggers).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapCapsule(Vector3 a, Vector3 b, float radius, LayerMask mask,
                                                    bool includeTriggers) {
  std::vector<Collider*> out;
  Query(physics::WorldShape::Capsule(a, b, std::fabs(radius)), mask, includeTriggers,
        [&](Collider& c) { out.push_back(&c); });
  SortById(out);
  return out;
}

bool PhysicsWorld::CheckSphere(Vector3 center, float radius, LayerMask mask, bool includeTriggers) {
  return !OverlapCapsule(center, center, radius, mask, includeTriggers).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                                   bool includeTriggers) {
  return OverlapCapsule(center, center, radius, mask, includeTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation,
                                                LayerMask mask, bool includeTriggers) {
  std::vector<Collider*> out;
  Vector3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
  Query(physics::WorldShape::Box(center, rotation.Normalized(), h), mask, includeTriggers,
        [&](Collider& c) { out.push_back(&c); });
  SortById(out);
  return out;
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, bool includeTriggers) {
  Vector3 dir = direction.Normalized();
  if (dir.SqrMagnitude() < 0.5f || !(maxDistance > 0)) return false;
  // An endless ray is cut at a length no level reaches.
  float length = std::min(maxDistance, 1.0e6f);
  Vector3 delta = dir * length;
  physics::WorldShape point = physics::WorldShape::Capsule(origin, origin, 0);
  physics::WorldShape path = physics::WorldShape::Capsule(origin, origin + delta, 0);
  float best = 2;
  Collider* bestCollider = nullptr;
  Vector3 bestNormal{};
  ForEachNear(path.min, path.max, [&](Collider& c) {
    if (!includeTriggers && c.m_isTrigger) return;
    if (!mask.Contains(c.gameObject().layer())) return;
    if (!physics::AabbOverlap(path, c.m_shape)) return;
    if (physics::Separate(point, c.m_shape).distance <= 0) return;  // starts inside
    Vector3 n;
    float t = physics::SweepTime(point, delta, c.m_shape, 0, n);
    if (t < 0 || t > best || (t == best && bestCollider && c.m_id > bestCollider->m_id)) return;
    best = t;
    bestCollider = &c;
    bestNormal = n;
  });
  if (!bestCollider) return false;
  hit.collider = bestCollider;
  hit.distance = best * length;
  hit.point = origin + dir * hit.distance;
  hit.normal = bestNormal;
  return true;
}
