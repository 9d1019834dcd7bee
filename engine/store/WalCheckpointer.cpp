#include "engine/store/WalCheckpointer.h"

// Design note. SQLite's own checkpoint runs inside the commit that crosses ~1000 journal pages:
// an fsync of the journal, the copy, an fsync of the main file, all inside a tick. Here a passive
// checkpoint runs on this thread instead; it takes no lock a writer needs, so tick commits go on
// while it copies. But whoever writes the first frame of a restarted journal syncs its header,
// and SQLite lets the next writer restart a journal that is copied whole: left alone, that would
// be a tick commit. So when nothing was committed during the copy, the round closes the write gate
// for a moment, restarts the journal and writes its first frame itself (one sync). Passive copies
// alone never catch up with a game that commits every tick (there is always a newer frame), so
// once the journal is long the round also copies the last frames behind the gate (two more syncs).
// The game thread never waits at the gate; a commit that finds it closed comes a tick later.

#include <sqlite3.h>

#include <chrono>
#include <system_error>
#include <utility>

namespace {
constexpr int kPasses = 3;  // passive copies a round makes at most while looking for a quiet moment
}  // namespace

WalCheckpointer::WalCheckpointer(std::filesystem::path file, int restartFrames)
    : m_file(std::move(file)), m_restartFrames(restartFrames) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  sqlite3_close_v2(m_conn);
}

bool WalCheckpointer::Request() {
  {
    std::lock_guard lock(m_mutex);
    if (m_stop) return false;
    if (!m_thread.joinable()) {
      try {
        m_thread = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        m_stop = true;  // no thread now, none later: the store checkpoints by itself
        return false;
      }
    }
    m_requested = true;
  }
  m_wake.notify_one();
  return true;
}

void WalCheckpointer::WaitIdle() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] { return !m_running && (!m_requested || m_stop); });
}

int WalCheckpointer::Rounds() const {
  std::lock_guard lock(m_mutex);
  return m_rounds;
}

int WalCheckpointer::Restarts() const {
  std::lock_guard lock(m_mutex);
  return m_restarts;
}

std::string WalCheckpointer::TakeError() {
  if (!m_hasError.load(std::memory_order_acquire)) return {};
  std::lock_guard lock(m_mutex);
  m_hasError.store(false, std::memory_order_relaxed);
  return std::exchange(m_error, {});
}

void WalCheckpointer::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_requested || m_stop; });
    if (m_stop) break;
    m_requested = false;
    m_running = true;
    lock.unlock();
    std::string why;
    bool restarted = false;
    const bool ok = CheckpointRound(why, restarted);
    lock.lock();
    m_running = false;
    ++m_rounds;
    if (restarted) ++m_restarts;
    if (!ok) {
      m_error = std::move(why);
      m_hasError.store(true, std::memory_order_release);
    }
    m_idle.notify_all();
  }
  m_running = false;
  m_idle.notify_all();
}

bool WalCheckpointer::OpenConnection(std::string& why) {
  // No CREATE: the store opened the file before asking; a file gone since is not made afresh here.
  int rc = sqlite3_open_v2(m_file.c_str(), &m_conn, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Closing this connection never checkpoints: the store's own connection closes last and does.
  if (rc == SQLITE_OK) rc = sqlite3_db_config(m_conn, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // The same sync level as the store, so the journal and the file are synced around each copy.
  if (rc == SQLITE_OK) rc = sqlite3_exec(m_conn, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_wal_autocheckpoint(m_conn, 0);  // its own small writes fold nothing
  // A first read attaches the connection to the journal before it is asked to checkpoint it.
  if (rc == SQLITE_OK)
    rc = sqlite3_exec(m_conn, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  why = m_conn ? sqlite3_errmsg(m_conn) : "out of memory";
  sqlite3_close_v2(m_conn);
  m_conn = nullptr;
  return false;
}

bool WalCheckpointer::CheckpointRound(std::string& why, bool& restarted) {
  restarted = false;
  if (!m_conn && !OpenConnection(why)) return false;
  auto failed = [&] {
    why = sqlite3_errmsg(m_conn);
    return false;
  };
  int logFrames = 0;
  int copied = 0;
  // A passive checkpoint is refused (busy) when it meets a commit halfway through updating the
  // journal's index; that passes in microseconds, so this thread simply tries again.
  auto passive = [&] {
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < 20 && rc == SQLITE_BUSY; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      rc = sqlite3_wal_checkpoint_v2(m_conn, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
    }
    return rc;
  };
  int rc = passive();
  if (rc == SQLITE_BUSY) return true;  // still busy: another process at it, say; the next round
  if (rc != SQLITE_OK) return failed();
  if (logFrames == 0) return true;
  // The store's last commit ended at the frame the copy started from: the journal is copied whole.
  auto quiet = [&] {
    return copied == logFrames && m_committedFrames.load(std::memory_order_relaxed) == logFrames;
  };
  // Each further pass copies only what the game committed during the one before, so it is shorter:
  // a game that commits now and then soon leaves one without a commit, and one that commits every
  // tick leaves fewer pages for the gate to copy.
  for (int pass = 1; pass < kPasses && !quiet(); ++pass) {
    rc = passive();
    if (rc == SQLITE_BUSY) return true;
    if (rc != SQLITE_OK) return failed();
  }

  std::lock_guard gate(m_writeGate);
  if (!quiet() && logFrames < m_restartFrames) return true;
  // No tick writes now and the store holds no read transaction between commits, so the restart
  // neither waits nor fails for want of a lock.
  rc = sqlite3_wal_checkpoint_v2(m_conn, nullptr, SQLITE_CHECKPOINT_RESTART, &logFrames, &copied);
  if (rc == SQLITE_BUSY) return true;  // a reader of another process: the next round tries again
  if (rc != SQLITE_OK) return failed();
  restarted = true;
  if (!WriteFirstFrame(m_conn)) return failed();
  return true;
}

bool WalCheckpointer::WriteFirstFrame(sqlite3* conn) {
  sqlite3_stmt* read = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(conn, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  if (version != 0) return true;  // not ours to rewrite: the next commit writes that frame
  // The field nobody reads, rewritten with the value it holds, dirties the first page.
  if (sqlite3_exec(conn, "BEGIN IMMEDIATE; PRAGMA user_version = 0; COMMIT", nullptr, nullptr, nullptr) ==
      SQLITE_OK)
    return true;
  if (!sqlite3_get_autocommit(conn)) sqlite3_exec(conn, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}
