// Folds the preference store's write-ahead journal back into the main file on a thread of its
// own, so the fsyncs a checkpoint needs never land inside a game tick. Only PreferenceStore uses it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

/// One background thread with its own SQLite connection to the store's file, started at the first
/// request. A round copies the journal into the main file without taking the write lock (the game
/// keeps committing meanwhile). When nothing was committed while it copied, or when the journal has
/// grown past `restartFrames` all the same, the round then starts the journal over and writes its
/// first frame, so the header sync that follows a restart is paid here and not in a tick commit.
/// During that step the write gate is held: a tick commit that finds it taken keeps its changes
/// pending for the next tick instead of waiting.
class WalCheckpointer {
 public:
  WalCheckpointer(std::filesystem::path file, int restartFrames);
  /// Finishes a round that is running (a pending one is dropped: closing the file checkpoints).
  ~WalCheckpointer();
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;

  /// Asks for a round and returns at once; requests made while one runs fold into one more round.
  /// False when no thread can be started (then none ever is).
  bool Request();
  /// Blocks until no round is running or asked for.
  void WaitIdle();

  /// Held by every write to the file; the game thread only ever try-locks it during play.
  std::mutex& WriteGate() { return m_writeGate; }
  /// The journal's length after a commit of the store, told while the gate is held.
  void NoteCommit(int frames) { m_committedFrames.store(frames, std::memory_order_relaxed); }

  /// Rounds finished, and journal restarts among them (tests and benchmarks).
  int Rounds() const;
  int Restarts() const;
  /// Writes a page into an empty journal on `conn` so that its header (and the sync after it) is
  /// written now rather than by the next commit. Only a file whose user_version still holds 0, the
  /// value SQLite gives it, is touched; the page's content does not change. Call behind the gate.
  static bool WriteFirstFrame(sqlite3* conn);

  /// What the last failed round said, once; empty when nothing failed since the previous call.
  /// Polled by the game thread so that logging stays on it.
  std::string TakeError();

 private:
  void Run();
  /// One round on the thread's connection; false with `why` set when SQLite refused.
  bool CheckpointRound(std::string& why, bool& restarted);
  bool OpenConnection(std::string& why);

  const std::filesystem::path m_file;
  const int m_restartFrames;
  sqlite3* m_conn = nullptr;  // used by the thread only

  mutable std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  bool m_requested = false;
  bool m_running = false;
  bool m_stop = false;
  int m_rounds = 0;
  int m_restarts = 0;
  std::string m_error;
  std::atomic<bool> m_hasError{false};
  std::mutex m_writeGate;
  std::atomic<int> m_committedFrames{0};
  std::thread m_thread;
};
