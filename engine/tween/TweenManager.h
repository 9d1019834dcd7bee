// The scene's tween runner: advances every live tween by one tick in the tween step, after the
// update hooks and before routines. Tweens are not tied to activity: a tween on an inactive
// object keeps running.
//
// Design note: tweens live in pooled slots held in fixed-size chunks that never move, so a
// callback may start or kill tweens while the pass runs. A handle is (manager, slot, generation);
// freeing a slot bumps its generation, which turns every old handle into a no-op. The pass walks
// a list of (slot, generation) in creation order; tweens created during a pass first advance in
// the next one, and stale entries are compacted away after the pass. In steady state a tick
// allocates nothing. Managers are found through a small per-thread registry, so a handle that
// outlives its scene is harmless too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenSlot.h"

class TweenManager : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Tweens;

  explicit TweenManager(Scene& scene);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// One tick of every tween, in creation order.
  void Tick() override;

  /// Kills every tween whose target is `target` (a transform, or what SetTarget gave); with
  /// `complete` each first jumps to its end and runs OnComplete. Returns how many.
  int KillAll(const void* target, bool complete = false);
  int KillAll(Transform& target, bool complete = false) {
    return KillAll(static_cast<const void*>(&target), complete);
  }
  int KillById(int id, bool complete = false);
  /// Every tween of the scene.
  int KillEverything(bool complete = false);

  /// Tweens not yet completed nor killed.
  std::size_t ActiveCount() const { return m_liveCount; }
  /// Makes room for `count` tweens at once, so that later starts allocate nothing but their
  /// callbacks.
  void Reserve(std::size_t count);

  Scene& scene() const { return *m_scene; }

  /// Tween handles find their manager through a registry of the thread that made it. A scene built
  /// on one thread and then played on another (the window builds the scene while it opens) calls
  /// this once on the playing thread, before any tween is touched there; false (one log line) when
  /// that thread's registry cannot take it, and its handles stay empty.
  bool AdoptOnThisThread();

 private:
  friend class Tween;
  static constexpr std::uint32_t kChunkBits = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
  using Chunk = std::array<detail::TweenSlot, kChunkSize>;
  struct Entry {
    std::uint32_t index;
    std::uint32_t generation;
  };

  static TweenManager* Find(std::uint32_t id, std::uint32_t generation);

  /// A fresh slot with its defaults, queued to first advance in the next pass.
  Tween Create(detail::TweenKind kind, Transform* target, float duration);
  detail::TweenSlot& SlotAt(std::uint32_t index) {
    return (*m_chunks[index >> kChunkBits])[index & (kChunkSize - 1)];
  }
  detail::TweenSlot* Resolve(std::uint32_t index, std::uint32_t generation);

  void Advance(detail::TweenSlot& s);
  void Begin(detail::TweenSlot& s);
  /// Writes the value for cycle `cycle` at normalised cycle time `u`.
  void Apply(detail::TweenSlot& s, int cycle, float u);
  void ApplyProgress(detail::TweenSlot& s, float p, bool forward);
  /// Runs one of the slot's own callbacks; false when the slot ended meanwhile.
  bool Call(detail::TweenSlot& s, std::function<void()>& fn);
  /// Ends the slot: at its end with OnComplete when `complete` (finite tweens), else in place.
  void End(detail::TweenSlot& s, bool complete);
  void Kill(detail::TweenSlot& s, bool complete);
  void Free(detail::TweenSlot& s);
  void Compact();

  Scene* m_scene;
  std::uint32_t m_registryId = 0;
  std::uint32_t m_registryGen = 0;
  std::vector<std::unique_ptr<Chunk>> m_chunks;
  std::vector<std::uint32_t> m_free;
  std::vector<Entry> m_active;
  std::size_t m_liveCount = 0;
  bool m_dirty = false;
};
