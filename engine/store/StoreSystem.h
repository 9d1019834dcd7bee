// The scene's preference store as a tick module: it commits the store at the end of every tick
// and on pause and quit, so a crash of the game loses at most the last tick.
#pragma once

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/store/PreferenceStore.h"

class StoreSystem : public TickSystem {
 public:
  static constexpr TickPhase kPhase = TickPhase::Commit;

  /// Starts with a store in memory; Open() puts it on a save directory.
  explicit StoreSystem(Scene& scene);

  PreferenceStore& store() { return m_store; }
  /// PreferenceStore::Open on `saveDir`: true when the file backs the store.
  bool Open(const std::filesystem::path& saveDir) { return m_store.Open(saveDir); }

  /// One transaction when something changed this tick; nothing otherwise.
  void Tick() override;
  /// Commits; going to the background also checkpoints, as the process may be killed there, and
  /// readies the journal so the first commit after coming back does not wait on a sync.
  void OnPause(bool paused) override;
  /// The final commit, with a checkpoint.
  void OnQuit() override;

 private:
  PreferenceStore m_store;
};
