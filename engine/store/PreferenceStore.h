// The key-value preference store the game keeps its progress in: int and string keys held in
// memory and written to SQLite at the engine's commit points. Not a general database; no queries.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

/// What a key currently holds.
enum class PrefKind { None, Int, String };

/// Every key lives in memory; reads never touch the disk. Set, delete-key and delete-all change
/// memory at once, and Commit() writes what changed since the previous commit in one
/// transaction. The engine commits at the end of every tick, on pause and on quit.
///
/// File: `<saveDir>/prefs.sqlite3`, WAL journal, one table:
///
///     CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL,
///                        kind INTEGER NOT NULL,   -- 0 int, 1 string
///                        ival INTEGER,            -- the value of an int key, else NULL
///                        sval TEXT)               -- the value of a string key, else NULL
///         STRICT, WITHOUT ROWID;
///
/// A file the store cannot use (not a database, damaged, a table of another shape, rows it cannot
/// read, a journal of another database beside it) is moved aside whole and untouched as
/// `prefs.sqlite3.corrupt-<UTC time>` with its -wal/-shm files, with one log line, and a fresh file
/// at the original path starts with every row that could still be read of it (none, for a file
/// that is not a database or has no prefs table). When the disk refuses writes
/// (read-only, full) the store logs once, keeps every pending change in memory and retries at
/// each later commit, so nothing is lost if the disk comes back while the game runs. A file that
/// cannot be opened at all is retried the same way; if it turns out to hold a save the store never
/// loaded, that save is left alone and the store stays in memory.
///
/// Commits only append to the journal; it is folded back into the file off the game thread (see
/// WalCheckpointer), and on the spot at Flush.
///
/// A default-constructed store runs in memory only (tests, or a save directory that cannot be
/// used): everything works, Commit just forgets what changed.
class PreferenceStore {
 public:
  PreferenceStore();
  /// Commits what is pending, then closes the file.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// Opens or creates `<saveDir>/prefs.sqlite3` (and saveDir itself) and loads every key,
  /// replacing what the store held (a previously open file gets its pending changes first).
  /// True when the store is backed by the file from now on; false when it could not open one and
  /// runs in memory (logged once). An unusable file is moved aside and still gives true.
  bool Open(const std::filesystem::path& saveDir);
  /// Drops the file (after committing to it) and every key; the store runs in memory.
  void OpenInMemory();
  /// For a caller that finds what it stored unreadable: keeps a copy of the file (and its journal)
  /// as it was when opened, beside it as `prefs.sqlite3.corrupt-<UTC time>`, and logs `why`. Call it
  /// before anything is committed after Open. Once per Open: true at once when a copy is already
  /// aside (the file itself went aside at Open); false, logged, when no copy could be made.
  bool KeepCopyAside(const std::string& why);

  /// True when an open connection backs the store (its writes may still be failing).
  bool IsPersistent() const;
  /// `<saveDir>/prefs.sqlite3`, or empty when running in memory.
  const std::filesystem::path& FilePath() const { return m_filePath; }

  /// The int under `key`; `def` when the key is absent or holds a string (the latter logged once
  /// per key).
  int GetInt(std::string_view key, int def = 0) const;
  /// The string under `key`; `def` when the key is absent or holds an int (logged once per key).
  std::string GetString(std::string_view key, std::string_view def = "") const;
  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  PrefKind KindOf(std::string_view key) const;
  std::size_t KeyCount() const { return m_values.size(); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes every change since the last successful commit in one transaction; nothing happens when
  /// nothing changed. It never waits on the disk's sync: while the background checkpointer restarts
  /// the journal (a few milliseconds every couple of thousand pages) the changes stay pending and
  /// the next commit writes them. A failed write keeps the changes pending too; after failures,
  /// commits retry at growing intervals (1, 2, 4 ... 64 commits) so a refusing disk costs the ticks
  /// little.
  void Commit();
  /// Commit now, whatever the retry interval, then checkpoints the journal into the main file so the save
  /// also survives a power loss, not only a crash of the game. For the moments the game asks for it
  /// explicitly.
  void Flush();
  /// Flush for a game going to the background: also writes the first page of the fresh journal,
  /// so the first tick commit after it comes back does not pay for the journal header's sync.
  void Suspend();
  /// The explicit save the game may ask for in the middle of play: commit now, whatever the retry
  /// interval, and have the journal checkpointed in the background, so it never hitches the tick.
  void Save();
  /// True while some change has not reached the file.
  bool IsDirty() const { return m_clearAll || !m_changed.empty(); }

  /// How the journal is kept short (tests and benchmarks).
  struct JournalStats {
    int frames = 0;           // pages in the journal after the last commit
    int rounds = 0;           // background checkpoints finished on the open file
    int restarts = 0;         // of those, the ones that started the journal over
    int deferredCommits = 0;  // tick commits that waited a tick for a restart, since construction
  };
  JournalStats Journal() const;
  /// Blocks until the background checkpointer is idle (tests and benchmarks).
  void WaitForCheckpoints();

 private:
  struct Value {
    PrefKind kind = PrefKind::Int;
    int intValue = 0;
    std::string stringValue;
    bool operator==(const Value&) const = default;
  };
  // Transparent hashing so lookups by string_view allocate nothing.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using KeyEq = std::equal_to<>;
  using ValueMap = std::unordered_map<std::string, Value, KeyHash, KeyEq>;

  struct Db;       // the SQLite connection and its prepared statements
  struct Opening;  // the steps of opening a file (PreferenceStoreOpen.cpp)
  enum class OpenResult { Ok, Unusable, Unavailable };
  enum class OpenMode { Write, Read, ReadImmutable };
  // What the keys in memory were loaded from while the file cannot be written.
  enum class Base { Unread, FromFile };

  void Set(std::string_view key, Value value);
  void MarkChanged(std::string_view key);
  void LogKindMismatch(std::string_view key, PrefKind wanted) const;
  void Close();
  /// Opens m_filePath and reads every row into `loaded`; in Write mode the connection is kept in
  /// m_db. Unusable: the file is not a store we can read (to be moved aside); Unavailable: the
  /// disk refused (left untouched). `why` says what.
  OpenResult TryOpen(OpenMode mode, ValueMap& loaded, std::string& why);
  /// Reads a save that cannot be opened for writing (read-only directory), so play goes on from it.
  bool LoadReadOnly(ValueMap& loaded);
  /// Opens the file, moving an unusable one aside; the connection is in m_db on success.
  /// `carried`: `loaded` holds what could be read of the file moved aside, not yet in the fresh one.
  OpenResult OpenFile(ValueMap& loaded, std::string& why, bool& carried);
  /// Every row that can still be read of the unusable file at m_filePath.
  ValueMap Salvage() const;
  /// `carried`: how many keys the fresh file takes over (for the log line).
  bool MoveAside(const std::string& why, std::size_t carried = 0);
  /// A later commit's attempt at a file that could not be opened before.
  bool RetryOpen();
  /// `mayDefer`: a tick commit, which leaves its changes pending rather than wait at the gate.
  void CommitNow(bool mayDefer);
  /// Asks for a background checkpoint when the journal has grown; reports one that failed.
  void AfterCommit();
  /// Writes the first frame of an empty journal now (see Suspend); Open does it too.
  void PrimeJournal();
  /// Hands a checkpoint to the background thread (or, failing that, back to SQLite's commits).
  void RequestCheckpoint();
  void BackOff();
  /// Writes the pending changes; an SQLite error code (and the changes stay pending) on failure.
  int WritePending(bool mayDefer);
  void ReportWriteFailure(const std::string& what);

  ValueMap m_values;
  // Keys whose memory value differs from the file (set or deleted), and whether the file still
  // holds rows a DeleteAll removed from memory.
  std::unordered_set<std::string, KeyHash, KeyEq> m_changed;
  bool m_clearAll = false;
  mutable std::unordered_set<std::string, KeyHash, KeyEq> m_mismatchLogged;

  std::unique_ptr<Db> m_db;
  std::filesystem::path m_filePath;
  bool m_retryOpen = false;
  Base m_base = Base::Unread;
  bool m_writesFailing = false;
  bool m_moveAsideFailureLogged = false;
  bool m_keptAside = false;      // the file as opened is aside already (moved, or copied)
  bool m_journalAtOpen = false;  // the journal held data when the file was opened
  int m_failedCommits = 0;
  int m_retryDelay = 0;   // the interval after the last failure, in commits
  int m_skipCommits = 0;  // commits still to skip before the next attempt
  int m_deferredCommits = 0;
  int m_busyDeferrals = 0;  // tick commits in a row that found the write lock taken
};
