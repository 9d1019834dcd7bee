// What the preference store's two halves (keys and commits; opening and salvaging a file) share:
// the SQLite connection with its statements, and small helpers over paths and result codes.
// Only engine/store/PreferenceStore*.cpp include it.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/PreferenceStore.h"
#include "engine/store/WalCheckpointer.h"

namespace store_detail {

inline constexpr const char* kFileName = "prefs.sqlite3";
inline constexpr int kKindInt = 0;
inline constexpr int kKindString = 1;
// Past this many journal pages a background round starts the journal over (see WalCheckpointer).
inline constexpr int kRestartFrames = 2000;

/// Codes that say the bytes are not a store we can read, as opposed to the disk refusing.
inline bool IsUnusableCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

inline int StepAndReset(sqlite3_stmt* s) {
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc;
}

inline std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path r = p;
  r += std::string(suffix);
  return r;
}

}  // namespace store_detail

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
