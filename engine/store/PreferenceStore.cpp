#include "engine/store/PreferenceStore.h"

// Design note. Memory is the truth while the game runs; the file is a journal of it. m_changed
// names the keys whose row must be rewritten (or removed) at the next commit, so a commit costs
// one short transaction over a handful of reused statements, whatever the size of the store.
// A save is never overwritten by something the store could not read: an unusable file is renamed
// aside before a fresh one is made, and a file that merely could not be opened is left alone.
// SQLite's automatic checkpoint is off: a commit only appends to the journal, and WalCheckpointer
// folds the journal back into the file on its own thread (see the note there), so no tick pays
// for the fsyncs. Pause and quit still checkpoint on the spot, where a pause in frames is unseen.

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/WalCheckpointer.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "prefs.sqlite3";
constexpr int kKindInt = 0;
constexpr int kKindString = 1;
constexpr int kMaxRetryDelay = 64;  // tick commits skipped between attempts, at most
// A background checkpoint is asked for every this many journal frames (pages), as often as
// SQLite's own would run. A round restarts the journal when the game was quiet while it copied,
// and past kRestartFrames in any case, which caps the journal file at about kRestartFrames pages
// plus what the game commits while a round copies.
constexpr int kCheckpointFrames = 1000;
constexpr int kRestartFrames = 2000;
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

// Codes that say the bytes are not a store we can read, as opposed to the disk refusing.
bool IsUnusableCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

int StepAndReset(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// A `file:` URI for a path: everything but unreserved characters and '/' percent-encoded.
std::string FileUri(const fs::path& p) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "file:";
  for (unsigned char c : fs::absolute(p).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  fs::path r = p;
  r += std::string(suffix);
  return r;
}
}  // namespace

struct PreferenceStore::Db {
  sqlite3* conn = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  std::unique_ptr<WalCheckpointer> checkpointer;
  int journalFrames = 0;  // frames in the journal after the last commit, as SQLite reports them
  int framesAtRequest = 0;
  bool checkpointFailureLogged = false;

  Db() = default;
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;
  ~Db() {
    checkpointer.reset();  // its thread is done with the file before this connection closes
    for (sqlite3_stmt* s : {begin, commit, rollback, upsert, erase, eraseAll}) sqlite3_finalize(s);
    sqlite3_close_v2(conn);
  }
  int Prepare(const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(conn, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  }
  std::string Error() const { return conn ? sqlite3_errmsg(conn) : "out of memory"; }
};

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

bool PreferenceStore::Open(const fs::path& saveDir) {
  Close();
  m_values.clear();
  m_changed.clear();
  m_clearAll = false;
  m_mismatchLogged.clear();
  m_writesFailing = false;
  m_failedCommits = 0;
  m_moveAsideFailureLogged = false;

  m_filePath = saveDir / kFileName;
  m_base = Base::Unread;
  std::error_code ec;
  fs::create_directories(saveDir, ec);
  if (ec) {
    Log::Warning("PreferenceStore: cannot create ", saveDir, " (", ec.message(),
                 "); keeping preferences in memory");
    m_retryOpen = true;
    m_writesFailing = true;
    return false;
  }
  ValueMap loaded;
  std::string why;
  if (OpenFile(loaded, why) == OpenResult::Ok) {
    m_values = std::move(loaded);
    PrimeJournal();
    return true;
  }
  m_retryOpen = true;
  m_writesFailing = true;  // reported just below; the first commit that gets through says so
  m_base = LoadReadOnly(loaded) ? Base::FromFile : Base::Unread;
  if (m_base == Base::FromFile) {
    m_values = std::move(loaded);
    Log::Warning("PreferenceStore: cannot write ", m_filePath, " (", why,
                 "); its preferences are loaded, changes stay in memory until it can be written");
  } else {
    Log::Warning("PreferenceStore: cannot open ", m_filePath, " (", why, "); keeping preferences in memory");
  }
  return false;
}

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

PreferenceStore::OpenResult PreferenceStore::TryOpen(OpenMode mode, ValueMap& loaded, std::string& why) {
  loaded.clear();
  std::error_code ec;
  const fs::file_status st = fs::status(m_filePath, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    why = "not a regular file";
    return OpenResult::Unavailable;
  }

  auto db = std::make_unique<Db>();
  auto fail = [&](int rc) {
    why = db->Error();
    return IsUnusableCode(rc) ? OpenResult::Unusable : OpenResult::Unavailable;
  };
  // While the file is read, a plain SQL error on our own fixed statements can only come from its
  // bytes (a header SQLite refuses as "unsupported file format", say): the disk refusing gives
  // I/O, lock or permission codes. Such a file is unusable, not unavailable, or the game would
  // stay in memory and never save again.
  auto failRead = [&](int rc) {
    if ((rc & 0xff) != SQLITE_ERROR) return fail(rc);
    why = db->Error();
    return OpenResult::Unusable;
  };
  int rc;
  if (mode == OpenMode::Write) {
    rc = sqlite3_open_v2(m_filePath.c_str(), &db->conn,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  } else if (mode == OpenMode::Read) {
    rc = sqlite3_open_v2(m_filePath.c_str(), &db->conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    // Reads the main file alone, touching nothing beside it; only sound when no journal holds data.
    rc = sqlite3_open_v2((FileUri(m_filePath) + "?immutable=1").c_str(), &db->conn,
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db->conn, 1);
  // A file we end up rejecting must be kept aside as it was: no checkpoint into it on close.
  sqlite3_db_config(db->conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  {  // Damage in pages the load below would not touch still means the file is not sound.
    sqlite3_stmt* s = nullptr;
    if ((rc = db->Prepare("PRAGMA quick_check", &s)) != SQLITE_OK) return failRead(rc);
    rc = sqlite3_step(s);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return failRead(rc);
    if (verdict != "ok") {
      why = "damaged: " + verdict;
      return OpenResult::Unusable;
    }
  }

  bool hasTable = false;
  int otherObjects = 0;
  {
    sqlite3_stmt* s = nullptr;
    if ((rc = db->Prepare("SELECT type, name FROM sqlite_schema", &s)) != SQLITE_OK) return failRead(rc);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      if (type && name && std::string_view(type) == "table" && std::string_view(name) == "prefs")
        hasTable = true;
      else
        ++otherObjects;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return failRead(rc);
  }
  if (!hasTable) {
    // Only an empty database becomes ours; someone else's database is not overwritten.
    if (otherObjects > 0) {
      why = "a database without the prefs table";
      return OpenResult::Unusable;
    }
    if (mode != OpenMode::Write) return OpenResult::Ok;
    rc = sqlite3_exec(db->conn,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                      "ival INTEGER, sval TEXT) STRICT, WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failRead(rc);
  } else {
    struct Column {
      std::string_view name, type;
      int pk;
    };
    static constexpr Column kShape[] = {
        {"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"ival", "INTEGER", 0}, {"sval", "TEXT", 0}};
    sqlite3_stmt* s = nullptr;
    if ((rc = db->Prepare("SELECT name, upper(type), pk FROM pragma_table_info('prefs')", &s)) != SQLITE_OK)
      return failRead(rc);
    size_t n = 0;
    bool same = true;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      if (n >= std::size(kShape) || !name || !type || kShape[n].name != name || kShape[n].type != type ||
          kShape[n].pk != sqlite3_column_int(s, 2))
        same = false;
      ++n;
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return failRead(rc);
    if (!same || n != std::size(kShape)) {
      why = "the prefs table has another shape";
      return OpenResult::Unusable;
    }
  }

  {
    sqlite3_stmt* s = nullptr;
    if ((rc = db->Prepare("SELECT key, kind, ival, sval FROM prefs", &s)) != SQLITE_OK) return failRead(rc);
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) break;
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
      Value v;
      if (kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER &&
          sqlite3_column_type(s, 3) == SQLITE_NULL) {
        const sqlite3_int64 i = sqlite3_column_int64(s, 2);
        if (i < INT_MIN || i > INT_MAX) break;
        v.kind = PrefKind::Int;
        v.intValue = static_cast<int>(i);
      } else if (kind == kKindString && sqlite3_column_type(s, 3) == SQLITE_TEXT &&
                 sqlite3_column_type(s, 2) == SQLITE_NULL) {
        v.kind = PrefKind::String;
        v.stringValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)),
                             static_cast<size_t>(sqlite3_column_bytes(s, 3)));
      } else {
        break;
      }
      loaded.emplace(std::move(key), std::move(v));
    }
    sqlite3_finalize(s);
    if (rc == SQLITE_ROW) {
      why = "a row that is not an int or string value";
      loaded.clear();
      return OpenResult::Unusable;
    }
    if (rc != SQLITE_DONE) {
      loaded.clear();
      return failRead(rc);
    }
  }

  if (mode != OpenMode::Write) return OpenResult::Ok;

  // Only now that the file is known to be ours may it change: WAL with NORMAL sync, so a commit
  // survives a crash of the game and Flush() checkpoints against power loss.
  if ((rc = sqlite3_exec(db->conn, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
      (rc = sqlite3_exec(db->conn, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
    loaded.clear();
    return fail(rc);
  }
  // A commit hook of our own replaces SQLite's automatic checkpoint; it only notes the journal's
  // length, and Commit asks the background checkpointer when it has grown.
  sqlite3_wal_hook(
      db->conn,
      [](void* arg, sqlite3*, const char*, int frames) {
        Db* d = static_cast<Db*>(arg);
        d->journalFrames = frames;
        if (d->checkpointer) d->checkpointer->NoteCommit(frames);
        return SQLITE_OK;
      },
      db.get());
  if ((rc = db->Prepare("BEGIN IMMEDIATE", &db->begin)) != SQLITE_OK ||
      (rc = db->Prepare("COMMIT", &db->commit)) != SQLITE_OK ||
      (rc = db->Prepare("ROLLBACK", &db->rollback)) != SQLITE_OK ||
      (rc = db->Prepare("INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)",
                        &db->upsert)) != SQLITE_OK ||
      (rc = db->Prepare("DELETE FROM prefs WHERE key = ?1", &db->erase)) != SQLITE_OK ||
      (rc = db->Prepare("DELETE FROM prefs", &db->eraseAll)) != SQLITE_OK) {
    loaded.clear();
    return fail(rc);
  }
  // A connection that reads but cannot write (a journal index it may not update) cannot save.
  if ((rc = StepAndReset(db->begin)) != SQLITE_DONE) {
    loaded.clear();
    return fail(rc);
  }
  StepAndReset(db->rollback);
  sqlite3_db_config(db->conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  db->checkpointer = std::make_unique<WalCheckpointer>(m_filePath, kRestartFrames);
  m_db = std::move(db);
  return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::OpenFile(ValueMap& loaded, std::string& why) {
  OpenResult r = TryOpen(OpenMode::Write, loaded, why);
  if (r != OpenResult::Unusable) return r;
  if (!MoveAside(why)) return OpenResult::Unavailable;
  r = TryOpen(OpenMode::Write, loaded, why);
  // A fresh file that is unusable again is not moved aside a second time.
  return r == OpenResult::Ok ? r : OpenResult::Unavailable;
}

bool PreferenceStore::MoveAside(const std::string& why) {
  const std::string stamp = UtcStamp();
  fs::path aside = WithSuffix(m_filePath, ".corrupt-" + stamp);
  std::error_code ec;
  // Never replace a copy kept aside earlier in the same second.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n)
    aside = WithSuffix(m_filePath, ".corrupt-" + stamp + "-" + std::to_string(n));

  auto report = [&](const std::error_code& e) {
    if (m_moveAsideFailureLogged) return false;
    m_moveAsideFailureLogged = true;
    Log::Error("PreferenceStore: ", m_filePath, " cannot be used (", why, ") and cannot be moved aside (",
               e.message(), "); leaving it untouched, keeping preferences in memory");
    return false;
  };
  fs::rename(m_filePath, aside, ec);
  if (ec) return report(ec);
  for (std::string_view side : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(m_filePath, side);
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, WithSuffix(aside, side), ec);
    if (ec) {
      // A journal left behind would be replayed into the fresh file: put the main file back.
      std::error_code back;
      fs::rename(aside, m_filePath, back);
      return report(ec);
    }
  }
  Log::Error("PreferenceStore: ", m_filePath, " cannot be used (", why, "); kept aside as ", aside.filename(),
             ", starting with empty preferences");
  return true;
}

bool PreferenceStore::LoadReadOnly(ValueMap& loaded) {
  std::error_code ec;
  if (!fs::is_regular_file(m_filePath, ec)) return false;
  std::string why;
  if (TryOpen(OpenMode::Read, loaded, why) == OpenResult::Ok) return true;
  // Without a journal holding data the main file is the whole save, readable with nothing beside it.
  const fs::path journal = WithSuffix(m_filePath, "-wal");
  if (fs::is_regular_file(journal, ec) && fs::file_size(journal, ec) != 0) return false;
  return TryOpen(OpenMode::ReadImmutable, loaded, why) == OpenResult::Ok;
}

bool PreferenceStore::RetryOpen() {
  std::error_code ec;
  fs::create_directories(m_filePath.parent_path(), ec);
  if (ec) return false;
  ValueMap loaded;
  std::string why;
  if (OpenFile(loaded, why) != OpenResult::Ok) return false;
  m_retryOpen = false;
  if (!loaded.empty() && m_base == Base::Unread) {
    Log::Warning("PreferenceStore: ", m_filePath,
                 " holds a save this run never loaded; leaving it untouched, keeping preferences in memory");
    m_db.reset();
    m_filePath.clear();
    return false;
  }
  // Memory is the whole truth (loaded from this file, or started empty): make the file say exactly
  // that, whatever became of it in between.
  m_clearAll = true;
  for (const auto& entry : m_values) m_changed.insert(entry.first);
  return true;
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
