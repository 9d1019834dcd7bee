// The scene's physics: live colliders in a uniform grid, trigger contacts once per tick, and the
// overlap / ray queries the game asks. No dynamics: bodies move only through their transforms or a
// CharacterController's Move.
//
// Trigger contacts (one step per tick, in the physics phase):
// - A pair of live colliders on two different objects is in contact while their shapes overlap,
//   at least one of them is a trigger, and at least one of them is a body: its object carries a
//   Rigidbody or a CharacterController. So the player's controller meets every station trigger,
//   agents and cars given a Rigidbody meet the zones they walk into, and two static trigger zones
//   that happen to overlap (or a zone lying on the floor) stay silent, as with the reference
//   engine's static colliders.
// - Each step: exits (pairs that stopped overlapping or stopped qualifying), then enters (new
//   pairs), then stays (pairs that were already in contact), each group in the order the pairs
//   began; new pairs of one step are ordered by the colliders' registration. A new pair gets its
//   enter in this step and its first stay in the next.
// - A hook goes to every component (enabled or not) of the first collider's object, then of the
//   second's, the first being the one registered earlier; each side receives the other collider.
// - Disabling a collider or deactivating its object drops its contacts without an exit; if it comes
//   back still overlapping, the next step sends a fresh enter.
// - Hooks run from a snapshot: a hook that disables colliders or deactivates objects is safe, and
//   events or hooks involving a collider dropped meanwhile are skipped, as are the remaining
//   components of an object that became inactive.
//
// Queries see every live collider at its shape of the last step, except colliders enabled or
// changed since (refreshed at once) and controllers (refreshed by Move). SyncTransforms() re-reads
// every transform when a caller needs objects moved since the step.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/detail/CellTable.h"

class CharacterController;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{};
  Vector3 normal{};
  float distance = 0;
};

class PhysicsWorld : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Physics;
  /// Grid cell edge in world units; the game's stations measure tens of units.
  static constexpr float kDefaultCellSize = 16.0f;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void Tick() override { Step(); }
  /// Refreshes every live collider from its transform, recomputes contacts and sends the hooks.
  void Step();
  /// Re-reads every live collider's transform without touching contacts.
  void SyncTransforms();

  // Queries. `mask` filters by the collider's object layer; triggers count unless excluded.
  bool CheckCapsule(Vector3 a, Vector3 b, float radius, LayerMask mask = LayerMask::Everything(),
                    bool includeTriggers = true);
  std::vector<Collider*> OverlapCapsule(Vector3 a, Vector3 b, float radius,
                                        LayerMask mask = LayerMask::Everything(),
                                        bool includeTriggers = true);
  bool CheckSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                   bool includeTriggers = true);
  std::vector<Collider*> OverlapSphere(Vector3 center, float radius, LayerMask mask = LayerMask::Everything(),
                                       bool includeTriggers = true);
  std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation = Quaternion(),
                                    LayerMask mask = LayerMask::Everything(), bool includeTriggers = true);
  /// Nearest collider hit along the ray within maxDistance; a collider the ray starts inside is not
  /// hit. `direction` need not be normalised.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(),
               LayerMask mask = LayerMask::Everything(), bool includeTriggers = true);

  /// Cell edge of the broad phase (world units); re-buckets every collider.
  void SetCellSize(float size);
  float cellSize() const { return m_cellSize; }

  size_t liveColliderCount() const { return m_live.size(); }
  /// Pairs in contact now (a collider switched off since the step no longer counts).
  size_t contactCount() const { return m_liveContacts; }

 private:
  friend class Collider;
  friend class CharacterController;

  struct Contact {
    Collider* a;  // registered first
    Collider* b;
    std::uint64_t key;
    bool seen;
  };
  enum class EventKind : std::uint8_t { Exit, Enter, Stay };
  struct Event {
    EventKind kind;
    Collider* a;
    Collider* b;
    std::uint32_t genA, genB;
  };

  std::uint32_t NextId() { return ++m_nextId; }
  void Add(Collider& c);
  void Remove(Collider& c);
  /// Re-reads one collider's shape and re-buckets it when its cells changed.
  void Refresh(Collider& c);
  static bool PoseUnchanged(const Collider& c);
  static void RememberPose(Collider& c);
  /// Puts a live collider into or out of the body list.
  void ListBody(Collider& c, bool body);
  void Bucket(Collider& c);
  void Unbucket(Collider& c);
  void Deliver(const Event& e);
  bool Qualifies(const Collider& a, const Collider& b) const;

  /// Calls f(Collider&) once for every live collider whose bounds may meet [lo, hi].
  template <class F>
  void ForEachNear(Vector3 lo, Vector3 hi, F&& f);
  /// ForEachNear without the large colliders; false when it fell back to every live collider
  /// (large ones included) because [lo, hi] spans too many cells.
  template <class F>
  bool ForEachInCells(Vector3 lo, Vector3 hi, F&& f);
  /// Calls f once for every collider bucketed in the cells [x0, x1] x [z0, z1].
  template <class F>
  void ForEachInCells(int x0, int z0, int x1, int z1, F&& f);
  /// ForEachNear for callers outside this file: appends the candidates to `out`.
  void GatherNear(Vector3 lo, Vector3 hi, std::vector<Collider*>& out);
  template <class F>
  void Query(const physics::WorldShape& shape, LayerMask mask, bool includeTriggers, F&& f);

  Scene* m_scene;
  float m_cellSize = kDefaultCellSize;
  std::uint32_t m_nextId = 0;
  std::uint32_t m_stamp = 0;
  std::vector<Collider*> m_live;
  physics::CellTable<Collider*> m_cells;
  std::vector<Collider*> m_large;  // too big for the grid: looked at by every query
  // The live bodies, the only colliders that search for contacts: a step reads these alone
  // instead of every collider of the level. In no particular order (pairs are ordered by key).
  std::vector<Collider*> m_bodies;

  std::vector<Contact> m_contacts;                                      // in the order the pairs began
  std::vector<std::pair<std::uint64_t, std::uint32_t>> m_contactIndex;  // (key, index), sorted
  size_t m_liveContacts = 0;
  std::vector<Contact> m_found;    // scratch, per step
  std::vector<Collider*> m_moved;  // scratch, per step: changed colliders that are not bodies
  std::uint64_t m_pass = 0;        // contact passes begun
  std::vector<Contact> m_next;     // scratch, per step
  std::vector<Event> m_events;     // scratch, per step
  bool m_dispatching = false;
};
