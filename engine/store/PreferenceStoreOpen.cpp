// Opening the preference store's file: connect, check that the bytes are sound and ours, load the
// rows, make the connection ready for commits. A file that fails is kept aside untouched and what
// could still be read of it is carried over to a fresh one. Commits live in PreferenceStore.cpp.
//
// Design note. A save is damaged in pieces more often than whole: one row another build wrote, a
// journal left beside the file by another database, a page cut off by a full disk. The player
// keeps every key that can still be read: the untouched original goes aside (never edited, so a
// better tool can do more with it later), and a tolerant second reading, first with the journal
// and then of the main file alone, picks the cleanest set of rows it finds.
#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/detail/StoreFile.h"

namespace fs = std::filesystem;
using namespace store_detail;

namespace {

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

// A name beside the file no earlier copy has, even one kept aside in the same second.
fs::path FreeAsideName(const fs::path& file) {
  const std::string stamp = UtcStamp();
  fs::path aside = WithSuffix(file, ".corrupt-" + stamp);
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n)
    aside = WithSuffix(file, ".corrupt-" + stamp + "-" + std::to_string(n));
  return aside;
}

bool HasJournalData(const fs::path& file) {
  std::error_code ec;
  const fs::path journal = WithSuffix(file, "-wal");
  return fs::is_regular_file(journal, ec) && fs::file_size(journal, ec) != 0;
}

}  // namespace

// The steps of TryOpen, each on a connection that is not yet the store's.
struct PreferenceStore::Opening {
  using Result = PreferenceStore::OpenResult;

  // How a row of the table reads.
  enum class Row { Good, Bad };
  struct Rows {
    int bad = 0;           // rows skipped: a kind we do not know, a value missing or out of range
    int rc = SQLITE_DONE;  // how the reading ended: SQLITE_DONE when every row was reached
  };

  static Result Failed(Db& db, int rc, std::string& why) {
    why = db.Error();
    return IsUnusableCode(rc) ? Result::Unusable : Result::Unavailable;
  }
  // While the file is read, a plain SQL error on our own fixed statements can only come from its
  // bytes (a header SQLite refuses as "unsupported file format", say): the disk refusing gives
  // I/O, lock or permission codes. Such a file is unusable, not unavailable, or the game would
  // stay in memory and never save again.
  static Result FailedRead(Db& db, int rc, std::string& why) {
    if ((rc & 0xff) != SQLITE_ERROR) return Failed(db, rc, why);
    why = db.Error();
    return Result::Unusable;
  }

  static Result Connect(Db& db, const fs::path& file, OpenMode mode, std::string& why) {
    int rc;
    if (mode == OpenMode::Write) {
      rc = sqlite3_open_v2(file.c_str(), &db.conn,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    } else if (mode == OpenMode::Read) {
      rc = sqlite3_open_v2(file.c_str(), &db.conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
      // Reads the main file alone, touching nothing beside it; only sound when no journal holds
      // data, or when the journal is not this file's.
      rc = sqlite3_open_v2((FileUri(file) + "?immutable=1").c_str(), &db.conn,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) return Failed(db, rc, why);
    sqlite3_extended_result_codes(db.conn, 1);
    // A file we end up rejecting must be kept aside as it was: no checkpoint into it on close.
    sqlite3_db_config(db.conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return Result::Ok;
  }

  // Damage in pages the load would not touch still means the file is not sound. The full check,
  // not the quick one: a bad byte in a key leaves the rows out of key order, which only the full
  // check sees, and every later write would go into a tree it cannot search. On a store of a few
  // dozen pages it costs a millisecond or two at start.
  static Result CheckSound(Db& db, std::string& why) {
    sqlite3_stmt* s = nullptr;
    int rc;
    if ((rc = db.Prepare("PRAGMA integrity_check(1)", &s)) != SQLITE_OK) return FailedRead(db, rc, why);
    rc = sqlite3_step(s);
    std::string verdict = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW) return FailedRead(db, rc, why);
    if (verdict != "ok") {
      why = "damaged: " + verdict;
      return Result::Unusable;
    }
    return Result::Ok;
  }

  // The file holds our table in our shape, or nothing at all (then, when it may, it gets the table;
  // `hasTable` says whether there is one to read).
  static Result CheckTable(Db& db, bool mayCreate, bool& hasTable, std::string& why) {
    hasTable = false;
    int otherObjects = 0;
    int rc;
    {
      sqlite3_stmt* s = nullptr;
      if ((rc = db.Prepare("SELECT type, name FROM sqlite_schema", &s)) != SQLITE_OK)
        return FailedRead(db, rc, why);
      while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (type && name && std::string_view(type) == "table" && std::string_view(name) == "prefs")
          hasTable = true;
        else
          ++otherObjects;
      }
      sqlite3_finalize(s);
      if (rc != SQLITE_DONE) return FailedRead(db, rc, why);
    }
    if (!hasTable) {
      // Only an empty database becomes ours; someone else's database is not overwritten.
      if (otherObjects > 0) {
        why = "a database without the prefs table";
        return Result::Unusable;
      }
      if (!mayCreate) return Result::Ok;
      rc = sqlite3_exec(db.conn,
                        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                        "ival INTEGER, sval TEXT) STRICT, WITHOUT ROWID",
                        nullptr, nullptr, nullptr);
      if (rc != SQLITE_OK) return FailedRead(db, rc, why);
      hasTable = true;
      return Result::Ok;
    }
    struct Column {
      std::string_view name, type;
      int pk;
    };
    static constexpr Column kShape[] = {
        {"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"ival", "INTEGER", 0}, {"sval", "TEXT", 0}};
    sqlite3_stmt* s = nullptr;
    if ((rc = db.Prepare("SELECT name, upper(type), pk FROM pragma_table_info('prefs')", &s)) != SQLITE_OK)
      return FailedRead(db, rc, why);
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
    if (rc != SQLITE_DONE) return FailedRead(db, rc, why);
    if (!same || n != std::size(kShape)) {
      why = "the prefs table has another shape";
      return Result::Unusable;
    }
    return Result::Ok;
  }

  static Row ReadRow(sqlite3_stmt* s, std::string& key, Value& v) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER)
      return Row::Bad;
    const sqlite3_int64 kind = sqlite3_column_int64(s, 1);
    if (kind == kKindInt && sqlite3_column_type(s, 2) == SQLITE_INTEGER &&
        sqlite3_column_type(s, 3) == SQLITE_NULL) {
      const sqlite3_int64 i = sqlite3_column_int64(s, 2);
      if (i < INT_MIN || i > INT_MAX) return Row::Bad;
      v.kind = PrefKind::Int;
      v.intValue = static_cast<int>(i);
    } else if (kind == kKindString && sqlite3_column_type(s, 3) == SQLITE_TEXT &&
               sqlite3_column_type(s, 2) == SQLITE_NULL) {
      v.kind = PrefKind::String;
      v.stringValue.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)),
                           static_cast<size_t>(sqlite3_column_bytes(s, 3)));
    } else {
      return Row::Bad;
    }
    key.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
               static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    return Row::Good;
  }

  // Every row that reads as an int or a string value goes into `loaded`; the others are counted.
  // Reading stops at the first error SQLite gives (a damaged page), keeping the rows before it.
  static Rows LoadRows(Db& db, ValueMap& loaded,
                       const char* sql = "SELECT key, kind, ival, sval FROM prefs") {
    Rows out;
    sqlite3_stmt* s = nullptr;
    if ((out.rc = db.Prepare(sql, &s)) != SQLITE_OK) return out;
    std::string key;
    while ((out.rc = sqlite3_step(s)) == SQLITE_ROW) {
      Value v;
      if (ReadRow(s, key, v) == Row::Bad) {
        ++out.bad;
        continue;
      }
      loaded.insert_or_assign(key, std::move(v));
    }
    sqlite3_finalize(s);
    return out;
  }

  // A header that names a newer write format (byte 18 above 2) makes SQLite read the file but
  // never write it, whatever the disk allows. Such a file is unusable (kept aside, its rows carried
  // over), not unavailable, or the game would keep its progress in memory for good.
  static Result FailedConfigure(Db& db, int rc, const fs::path& file, std::string& why) {
    if ((rc & 0xff) != SQLITE_READONLY) return Failed(db, rc, why);
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header) || static_cast<unsigned char>(header[18]) <= 2)
      return Failed(db, rc, why);
    why = db.Error() + "; its header names a write format this game cannot write";
    return Result::Unusable;
  }

  // Only once the file is known to be ours may it change: WAL with NORMAL sync, so a commit
  // survives a crash of the game and Flush() checkpoints against power loss.
  static Result ConfigureForCommits(Db& db, const fs::path& file, std::string& why) {
    int rc;
    if ((rc = sqlite3_exec(db.conn, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_exec(db.conn, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
      return FailedConfigure(db, rc, file, why);
    // A commit hook of our own replaces SQLite's automatic checkpoint; it only notes the journal's
    // length, and Commit asks the background checkpointer when it has grown.
    sqlite3_wal_hook(
        db.conn,
        [](void* arg, sqlite3*, const char*, int frames) {
          Db* d = static_cast<Db*>(arg);
          d->journalFrames = frames;
          if (d->checkpointer) d->checkpointer->NoteCommit(frames);
          return SQLITE_OK;
        },
        &db);
    if ((rc = db.Prepare("BEGIN IMMEDIATE", &db.begin)) != SQLITE_OK ||
        (rc = db.Prepare("COMMIT", &db.commit)) != SQLITE_OK ||
        (rc = db.Prepare("ROLLBACK", &db.rollback)) != SQLITE_OK ||
        (rc = db.Prepare("INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)",
                         &db.upsert)) != SQLITE_OK ||
        (rc = db.Prepare("DELETE FROM prefs WHERE key = ?1", &db.erase)) != SQLITE_OK ||
        (rc = db.Prepare("DELETE FROM prefs", &db.eraseAll)) != SQLITE_OK)
      return Failed(db, rc, why);
    // A connection that reads but cannot write (a journal index it may not update) cannot save.
    if ((rc = StepAndReset(db.begin)) != SQLITE_DONE) return FailedConfigure(db, rc, file, why);
    StepAndReset(db.rollback);
    sqlite3_db_config(db.conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db.checkpointer = std::make_unique<WalCheckpointer>(file, kRestartFrames);
    return Result::Ok;
  }

  // One tolerant reading of the file for Salvage: every good row it reaches, and whether the
  // reading was clean (sound pages, every row good, the whole table reached).
  struct Reading {
    ValueMap rows;
    bool clean = false;
  };
  static Reading ReadTolerantly(const fs::path& file, OpenMode mode) {
    Reading out;
    Db db;
    std::string why;
    if (Connect(db, file, mode, why) != Result::Ok) return out;
    const bool sound = CheckSound(db, why) == Result::Ok;
    const Rows rows = LoadRows(db, out.rows);
    out.clean = sound && rows.bad == 0 && rows.rc == SQLITE_DONE;
    // A damaged page stops the reading in key order; from the other end it reaches the rows
    // beyond that page.
    if (rows.rc != SQLITE_DONE && rows.rc != SQLITE_OK)
      LoadRows(db, out.rows, "SELECT key, kind, ival, sval FROM prefs ORDER BY key DESC");
    return out;
  }
};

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
  m_keptAside = false;

  m_filePath = saveDir / kFileName;
  m_journalAtOpen = HasJournalData(m_filePath);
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
  bool carried = false;
  if (OpenFile(loaded, why, carried) == OpenResult::Ok) {
    m_values = std::move(loaded);
    if (carried) {
      // What was read of the file kept aside lives on in the fresh one straight away.
      for (const auto& entry : m_values) m_changed.insert(entry.first);
      CommitNow(false);
    }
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

PreferenceStore::OpenResult PreferenceStore::TryOpen(OpenMode mode, ValueMap& loaded, std::string& why) {
  loaded.clear();
  std::error_code ec;
  const fs::file_status st = fs::status(m_filePath, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) {
    why = "not a regular file";
    return OpenResult::Unavailable;
  }
  auto db = std::make_unique<Db>();
  OpenResult r;
  if ((r = Opening::Connect(*db, m_filePath, mode, why)) != OpenResult::Ok) return r;
  if ((r = Opening::CheckSound(*db, why)) != OpenResult::Ok) return r;
  bool hasTable = false;
  if ((r = Opening::CheckTable(*db, mode == OpenMode::Write, hasTable, why)) != OpenResult::Ok) return r;
  if (!hasTable) return OpenResult::Ok;  // an empty database, read without a connection to keep
  const Opening::Rows rows = Opening::LoadRows(*db, loaded);
  if (rows.rc != SQLITE_DONE) {
    loaded.clear();
    return Opening::FailedRead(*db, rows.rc, why);
  }
  if (rows.bad > 0) {
    why = rows.bad == 1 ? "a row that is not an int or string value"
                        : std::to_string(rows.bad) + " rows that are not int or string values";
    loaded.clear();
    return OpenResult::Unusable;
  }
  if (mode != OpenMode::Write) return OpenResult::Ok;
  if ((r = Opening::ConfigureForCommits(*db, m_filePath, why)) != OpenResult::Ok) {
    loaded.clear();
    return r;
  }
  m_db = std::move(db);
  return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::OpenFile(ValueMap& loaded, std::string& why, bool& carried) {
  carried = false;
  OpenResult r = TryOpen(OpenMode::Write, loaded, why);
  if (r != OpenResult::Unusable) return r;
  ValueMap salvaged = Salvage();
  if (!MoveAside(why, salvaged.size())) return OpenResult::Unavailable;
  m_keptAside = true;
  r = TryOpen(OpenMode::Write, loaded, why);
  // A fresh file that is unusable again is not moved aside a second time.
  if (r != OpenResult::Ok) return OpenResult::Unavailable;
  carried = !salvaged.empty();
  if (carried) loaded = std::move(salvaged);
  return r;
}

PreferenceStore::ValueMap PreferenceStore::Salvage() const {
  // With the journal first: it holds the latest commits. The main file alone wins when the
  // journal spoils the reading (one left by another database, say) and the file reads clean.
  std::vector<Opening::Reading> readings;
  if (HasJournalData(m_filePath)) readings.push_back(Opening::ReadTolerantly(m_filePath, OpenMode::Read));
  readings.push_back(Opening::ReadTolerantly(m_filePath, OpenMode::ReadImmutable));
  auto best =
      std::find_if(readings.begin(), readings.end(), [](const Opening::Reading& r) { return r.clean; });
  if (best == readings.end())
    best = std::max_element(
        readings.begin(), readings.end(),
        [](const Opening::Reading& a, const Opening::Reading& b) { return a.rows.size() < b.rows.size(); });
  return std::move(best->rows);
}

bool PreferenceStore::MoveAside(const std::string& why, std::size_t carried) {
  const fs::path aside = FreeAsideName(m_filePath);
  std::error_code ec;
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
  if (carried == 0) {
    Log::Error("PreferenceStore: ", m_filePath, " cannot be used (", why, "); kept aside as ",
               aside.filename(), ", starting with empty preferences");
  } else {
    Log::Error("PreferenceStore: ", m_filePath, " cannot be used (", why, "); kept aside as ",
               aside.filename(), ", carrying over the ", carried, " keys that could be read");
  }
  return true;
}

bool PreferenceStore::KeepCopyAside(const std::string& why) {
  if (m_filePath.empty() || !m_db) return false;
  if (m_keptAside) return true;  // the untouched original went aside when the file was opened
  const fs::path aside = FreeAsideName(m_filePath);
  std::error_code ec;
  // Copies, not renames: the store goes on with the file. Nothing was committed since it was
  // opened, so the file and its journal are still what the last run left (a journal Open started
  // afresh holds nothing of the save and stays behind).
  fs::copy_file(m_filePath, aside, fs::copy_options::none, ec);
  const fs::path journal = WithSuffix(m_filePath, "-wal");
  if (!ec && m_journalAtOpen) fs::copy_file(journal, WithSuffix(aside, "-wal"), fs::copy_options::none, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(aside, ignored);
    fs::remove(WithSuffix(aside, "-wal"), ignored);
    Log::Error("PreferenceStore: cannot keep a copy of ", m_filePath, " aside (", ec.message(), ") although ",
               why);
    return false;
  }
  m_keptAside = true;
  Log::Error("PreferenceStore: ", why, "; a copy of ", m_filePath.filename(), " as it was is kept aside as ",
             aside.filename());
  return true;
}

bool PreferenceStore::LoadReadOnly(ValueMap& loaded) {
  std::error_code ec;
  if (!fs::is_regular_file(m_filePath, ec)) return false;
  std::string why;
  if (TryOpen(OpenMode::Read, loaded, why) == OpenResult::Ok) return true;
  // Without a journal holding data the main file is the whole save, readable with nothing beside it.
  if (HasJournalData(m_filePath)) return false;
  return TryOpen(OpenMode::ReadImmutable, loaded, why) == OpenResult::Ok;
}

bool PreferenceStore::RetryOpen() {
  std::error_code ec;
  fs::create_directories(m_filePath.parent_path(), ec);
  if (ec) return false;
  ValueMap loaded;
  std::string why;
  bool carried = false;
  if (OpenFile(loaded, why, carried) != OpenResult::Ok) return false;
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
