// The scene: owns every object, runs the fixed tick in the order docs/engine.md gives, and holds
// per-scene services (time, random source, routines, and the systems modules register).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

class RoutineScheduler;

/// Engine-module steps of the tick, in tick order. Updates, routines and late updates sit
/// between them (see Scene::Tick).
enum class TickPhase { Input, Physics, Tweens, Navigation, Commit, Render, Count };

/// A per-scene engine module that runs in one phase of the tick (physics world, tween manager,
/// navigation crowd, store commit...). A module type T provides `static constexpr TickPhase kPhase`
/// and a constructor taking `Scene&`; Scene::System<T>() creates it on first use.
class TickSystem {
 public:
  virtual ~TickSystem() = default;
  virtual void Tick() = 0;
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}
};

class Scene {
 public:
  explicit Scene(std::uint64_t seed = 1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene being built or run (the newest one made current). Time, Random::Scene() and the
  /// game's single instances resolve through it.
  static Scene* Current();
  void MakeCurrent();

  // Objects ---------------------------------------------------------------------------------------
  /// A new active object (inactive in hierarchy if its parent is).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// First object with this name in creation order, active or not; nullptr when none.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }

  /// While a batch is open, new components are not awoken; closing the batch awakes and enables
  /// all of them in attach order, so Awake can look up sibling components. Batches nest.
  class BuildBatch {
   public:
    explicit BuildBatch(Scene& s) : m_scene(&s) { ++s.m_batchDepth; }
    ~BuildBatch() { m_scene->EndBatch(); }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

   private:
    Scene* m_scene;
  };
  [[nodiscard]] BuildBatch Batch() { return BuildBatch(*this); }

  // Running ---------------------------------------------------------------------------------------
  void Tick();
  void RunTicks(std::int64_t ticks);
  /// Runs round(seconds * 60) ticks.
  void RunFor(double seconds);
  /// Pause hook on every component of active objects, then on the systems (store commit).
  void Pause(bool paused);
  /// Quit hook on every component, then the systems' final step (store commit).
  void Quit();

  std::int64_t tick() const { return m_tick; }
  float time() const { return static_cast<float>(m_tick) / 60.0f; }
  Random& random() { return m_random; }
  RoutineScheduler& routines() { return *m_routines; }

  template <class T>
  T& System() {
    for (auto& s : m_systems[static_cast<size_t>(T::kPhase)])
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    m_systems[static_cast<size_t>(T::kPhase)].push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() const {
    for (auto& s : m_systems[static_cast<size_t>(T::kPhase)])
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  /// Components in attach order (the update order).
  const std::vector<Component*>& components() const { return m_components; }

  /// Components the update (late update) pass calls now: started, enabled, on an active object,
  /// overriding that hook, and not cosmetic while cosmetics are off; in attach order.
  const std::vector<Component*>& updating() const { return m_updating; }
  const std::vector<Component*>& lateUpdating() const { return m_lateUpdating; }

  /// Whether purely cosmetic per-tick work runs (see Component::MarkCosmetic). On by default, as
  /// in a window; a headless run turns it off. The game's state is the same either way.
  bool cosmetics() const { return m_cosmetics; }
  void SetCosmetics(bool on);

 private:
  friend class GameObject;
  friend class Component;
  // Objects by name and by tag, each list in creation order, so Find costs the same however many
  // objects the pools hold.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ObjectIndex = std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>>;
  static void IndexIn(ObjectIndex& index, const std::string& key, GameObject& go);
  static void Unindex(ObjectIndex& index, const std::string& key, GameObject& go);
  static GameObject* First(const ObjectIndex& index, std::string_view key);
  void Register(Component& c);
  void Wake(Component& c);
  void SendEnable(Component& c);
  void SendDisable(Component& c, bool objectDeactivated);
  void QueueStart(Component& c);
  void EndBatch();
  void RunPhase(TickPhase p);
  void RunStarts();
  /// Puts the component into or out of the per-hook lists after its state changed.
  void Relist(Component& c);
  void ListIn(std::vector<Component*>& list, Component& c, bool in);
  template <class Hook>
  void RunList(std::vector<Component*>& list, Hook hook);

  std::vector<std::unique_ptr<GameObject>> m_objects;
  ObjectIndex m_byName;
  ObjectIndex m_byTag;
  std::vector<Component*> m_components;
  // Started, enabled, active components overriding Update / LateUpdate, in attach order. Pools
  // of parked objects and components without the hook never reach the tick's passes.
  std::vector<Component*> m_updating;
  std::vector<Component*> m_lateUpdating;
  std::uint64_t m_listVersion = 0;  // bumped on every change to those lists
  bool m_cosmetics = true;
  std::vector<Component*> m_pendingWake;
  std::vector<Component*> m_pendingStart;
  std::array<std::vector<std::unique_ptr<TickSystem>>, static_cast<size_t>(TickPhase::Count)> m_systems;
  std::unique_ptr<RoutineScheduler> m_routines;
  Random m_random;
  std::int64_t m_tick = 0;
  int m_batchDepth = 0;
  Scene* m_previousCurrent = nullptr;
};
