#include "engine/store/PreferenceStore.h"

// Design note. Memory is the truth while the game runs; the file is a journal of it. m_changed
// names the keys whose row must be rewritten (or removed) at the next commit, so a commit costs
// one short transaction over a handful of reused statements, whatever the size of the store.
// A save is never overwritten by something the store could not read: an unusable file is renamed
// aside before a fresh one is made, and a file that merely could not be opened is left alone.
// SQLite's automatic checkpoint is off: a commit only appends to the journal, and WalCheckpointer
// folds the journal back into the file on its own thread (see the note there), so no tick pays
// for the fsyncs. Pause and quit still checkpoint on the spot, where a pause in frames is unseen.

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/detail/StoreFile.h"

namespace fs = std::filesystem;
using namespace store_detail;

namespace {
constexpr int kMaxRetryDelay = 64;  // tick commits skipped between attempts, at most
// A background checkpoint is asked for every this many journal frames (pages), as often as
// SQLite's own would run. A round restarts the journal when the game was quiet while it copied,
// and past kRestartFrames in any case, which caps the journal file at about kRestartFrames pages
// plus what the game commits while a round copies.
constexpr int kCheckpointFrames = 1000;
// What WritePending returns when the write gate was closed and the commit waits for the next tick.
constexpr int kDeferred = -1;
constexpr int kMaxBusyDeferrals = 60;  // tick commits in a row put off by a lock held elsewhere

const char* KindName(PrefKind k) {
  switch (k) {
    case PrefKind::Int:
      return "an int";
    case PrefKind::String:
      return "a string";
    default:
      return "nothing";
  }
}
}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
  Close();
}

bool PreferenceStore::IsPersistent() const {
  return m_db != nullptr;
}

// Reading ---------------------------------------------------------------------------------------

int PreferenceStore::GetInt(std::string_view key, int def) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return def;
  if (it->second.kind != PrefKind::Int) {
    LogKindMismatch(key, PrefKind::Int);
    return def;
  }
  return it->second.intValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::string(def);
  if (it->second.kind != PrefKind::String) {
    LogKindMismatch(key, PrefKind::String);
    return std::string(def);
  }
  return it->second.stringValue;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return m_values.find(key) != m_values.end();
}

PrefKind PreferenceStore::KindOf(std::string_view key) const {
  auto it = m_values.find(key);
  return it == m_values.end() ? PrefKind::None : it->second.kind;
}

void PreferenceStore::LogKindMismatch(std::string_view key, PrefKind wanted) const {
  if (m_mismatchLogged.find(key) != m_mismatchLogged.end()) return;
  m_mismatchLogged.emplace(key);
  Log::Warning("PreferenceStore: \"", key, "\" holds ", KindName(KindOf(key)), ", read as ", KindName(wanted),
               "; using the default");
}

// Writing to memory -----------------------------------------------------------------------------

void PreferenceStore::SetInt(std::string_view key, int value) {
  Set(key, Value{PrefKind::Int, value, {}});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Set(key, Value{PrefKind::String, 0, std::string(value)});
}

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = m_values.find(key);
  if (it != m_values.end()) {
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    m_values.emplace(std::string(key), std::move(value));
  }
  MarkChanged(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = m_values.find(key);
  if (it == m_values.end()) return;
  m_values.erase(it);
  MarkChanged(key);
}

void PreferenceStore::DeleteAll() {
  if (m_values.empty() && !IsDirty()) return;
  m_values.clear();
  m_changed.clear();
  m_clearAll = true;
}

void PreferenceStore::MarkChanged(std::string_view key) {
  if (m_changed.find(key) == m_changed.end()) m_changed.emplace(key);
}

// The file --------------------------------------------------------------------------------------

void PreferenceStore::OpenInMemory() {
  Close();
  m_values.clear();
  m_changed.clear();
  m_clearAll = false;
  m_mismatchLogged.clear();
}

void PreferenceStore::Close() {
  if (IsDirty()) CommitNow(false);
  m_db.reset();
  m_filePath.clear();
  m_retryOpen = false;
  m_writesFailing = false;
  m_failedCommits = 0;
  m_retryDelay = 0;
  m_skipCommits = 0;
}

// Commits ---------------------------------------------------------------------------------------

void PreferenceStore::Commit() {
  // While the disk refuses, tick commits try less and less often (up to about once a second);
  // changes stay pending in memory meanwhile.
  if (m_skipCommits > 0 && IsDirty()) {
    --m_skipCommits;
    return;
  }
  CommitNow(true);
}

void PreferenceStore::CommitNow(bool mayDefer) {
  m_skipCommits = 0;
  if (!m_db) {
    if (m_filePath.empty()) {  // memory only: nothing to keep pending for
      m_changed.clear();
      m_clearAll = false;
      return;
    }
    if (!IsDirty() || !m_retryOpen) return;
    if (!RetryOpen()) {
      BackOff();
      return;
    }
  }
  if (!IsDirty()) return;
  // A commit that may not be put off lets a running checkpoint finish first, so that the
  // checkpointer's brief hold on the journal's locks cannot make it fail.
  if (!mayDefer) m_db->checkpointer->WaitIdle();
  int rc = WritePending(mayDefer);
  if (rc == kDeferred) {
    ++m_deferredCommits;
    return;
  }
  if (rc != SQLITE_OK && IsUnusableCode(rc)) {
    // The file went bad under a running game: memory still holds everything, so keep the bad
    // file aside and write all of memory to a fresh one.
    m_db.reset();
    ValueMap loaded;
    std::string why = "damaged while in use";
    if (MoveAside(why) && TryOpen(OpenMode::Write, loaded, why) == OpenResult::Ok) {
      m_clearAll = false;
      for (const auto& entry : m_values) m_changed.insert(entry.first);
      rc = WritePending(false);
    } else {
      m_retryOpen = true;
      m_base = Base::FromFile;
    }
  }
  if (rc != SQLITE_OK) {
    ++m_failedCommits;
    BackOff();
    const int primary = rc & 0xff;
    if (m_db && (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN)) {
      // This connection will not write again (its journal index went read-only, say): a later
      // commit opens the file afresh.
      m_db.reset();
      m_retryOpen = true;
      m_base = Base::FromFile;
    }
    return;
  }
  m_changed.clear();
  m_clearAll = false;
  m_retryDelay = 0;
  AfterCommit();
  if (m_writesFailing) {
    Log::Info("PreferenceStore: preferences reach ", m_filePath, " again after ", m_failedCommits,
              " failed commits");
    m_writesFailing = false;
    m_failedCommits = 0;
  }
}

void PreferenceStore::AfterCommit() {
  Db& d = *m_db;
  if (d.journalFrames < d.framesAtRequest) d.framesAtRequest = 0;  // the journal started over
  if (d.journalFrames - d.framesAtRequest >= kCheckpointFrames) RequestCheckpoint();
  const std::string why = d.checkpointer->TakeError();
  if (!why.empty() && !d.checkpointFailureLogged) {
    // Nothing is lost: the journal holds every commit and a later round or the quit tries again.
    d.checkpointFailureLogged = true;
    Log::Warning("PreferenceStore: cannot fold the journal of ", m_filePath, " into the file (", why,
                 "); it keeps growing until a later checkpoint succeeds");
  }
}

int PreferenceStore::WritePending(bool mayDefer) {
  Db& d = *m_db;
  // During play a commit never waits for the checkpointer's short restart of the journal.
  std::unique_lock gate(d.checkpointer->WriteGate(), std::defer_lock);
  if (!mayDefer) {
    gate.lock();
  } else if (!gate.try_lock()) {
    return kDeferred;
  }
  auto fail = [&](int rc) {
    const std::string what = d.Error();
    if (!sqlite3_get_autocommit(d.conn)) StepAndReset(d.rollback);
    ReportWriteFailure(what);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
  };
  int rc = StepAndReset(d.begin);
  // The checkpointer's connection may hold the write lock for a moment while it reads the
  // journal's index; a tick commit then comes a tick later. Another process holding it for good
  // is a failure like any other after a second of that.
  if ((rc & 0xff) == SQLITE_BUSY && mayDefer && ++m_busyDeferrals < kMaxBusyDeferrals) return kDeferred;
  if (rc != SQLITE_DONE) return fail(rc);
  m_busyDeferrals = 0;
  if (m_clearAll && (rc = StepAndReset(d.eraseAll)) != SQLITE_DONE) return fail(rc);
  for (const std::string& key : m_changed) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
      sqlite3_bind_text(d.erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      rc = StepAndReset(d.erase);
    } else {
      const Value& v = it->second;
      sqlite3_bind_text(d.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (v.kind == PrefKind::Int) {
        sqlite3_bind_int(d.upsert, 2, kKindInt);
        sqlite3_bind_int(d.upsert, 3, v.intValue);
        sqlite3_bind_null(d.upsert, 4);
      } else {
        sqlite3_bind_int(d.upsert, 2, kKindString);
        sqlite3_bind_null(d.upsert, 3);
        sqlite3_bind_text(d.upsert, 4, v.stringValue.data(), static_cast<int>(v.stringValue.size()),
                          SQLITE_STATIC);
      }
      rc = StepAndReset(d.upsert);
    }
    if (rc != SQLITE_DONE) return fail(rc);
  }
  if ((rc = StepAndReset(d.commit)) != SQLITE_DONE) return fail(rc);
  return SQLITE_OK;
}

void PreferenceStore::ReportWriteFailure(const std::string& what) {
  if (m_writesFailing) return;
  m_writesFailing = true;
  Log::Error("PreferenceStore: cannot write ", m_filePath, " (", what,
             "); keeping changes in memory and retrying at later commits");
}

void PreferenceStore::BackOff() {
  m_retryDelay = m_retryDelay == 0 ? 1 : std::min(m_retryDelay * 2, kMaxRetryDelay);
  m_skipCommits = m_retryDelay;
}

void PreferenceStore::Flush() {
  if (m_db) m_db->checkpointer->WaitIdle();
  CommitNow(false);
  if (m_db && !IsDirty()) {
    sqlite3_wal_checkpoint_v2(m_db->conn, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    m_db->journalFrames = 0;
    m_db->framesAtRequest = 0;
  }
}

void PreferenceStore::Suspend() {
  Flush();
  PrimeJournal();
}

void PreferenceStore::PrimeJournal() {
  if (!m_db || IsDirty()) return;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(WithSuffix(m_filePath, "-wal"), ec);
  if (!ec && size > 0) return;  // a journal left by a crash, say: commits append to it
  std::lock_guard gate(m_db->checkpointer->WriteGate());
  // A disk that refuses is found and reported by the next commit.
  WalCheckpointer::WriteFirstFrame(m_db->conn);
}

void PreferenceStore::Save() {
  CommitNow(true);
  if (m_db && !IsDirty()) {
    RequestCheckpoint();
  }
}

void PreferenceStore::RequestCheckpoint() {
  Db& d = *m_db;
  d.framesAtRequest = d.journalFrames;
  if (d.checkpointer->Request()) return;
  // Without a thread of its own the journal would grow for the whole session: SQLite checkpoints
  // in the commits again, hitches and all. (This replaces the hook that counts frames, so no
  // further request comes.)
  sqlite3_wal_autocheckpoint(d.conn, kCheckpointFrames);
  Log::Warning("PreferenceStore: cannot start the checkpoint thread; checkpoints run in the commits");
}

PreferenceStore::JournalStats PreferenceStore::Journal() const {
  JournalStats j;
  j.deferredCommits = m_deferredCommits;
  if (!m_db) return j;
  j.frames = m_db->journalFrames;
  j.rounds = m_db->checkpointer->Rounds();
  j.restarts = m_db->checkpointer->Restarts();
  return j;
}

void PreferenceStore::WaitForCheckpoints() {
  if (m_db) m_db->checkpointer->WaitIdle();
}
