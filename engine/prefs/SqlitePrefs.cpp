// The SQLite preference store.
//
// Every value is read from `values_`, a copy of the table loaded at open and
// updated by every set, so reads never touch the file. The sets since the last
// commit wait in `pending_`; commit() writes them all in one transaction, so
// the sets of one frame reach the file together or not at all. The journal is
// a WAL with synchronous=NORMAL: a committed transaction survives the process
// being killed, and a commit costs no fsync.
//
// Every statement is prepared once at open with bound parameters; no SQL text
// is ever built from a key or a value.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsMap.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long a statement waits for another connection's lock before giving up.
// Only another process (a tool inspecting the file) can hold one, and a frame
// must not stall on it for long: a commit that gives up is retried next frame.
constexpr int kBusyTimeoutMs = 100;

// The `kind` column: which of `ival` / `sval` holds the value.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

// Thrown while opening when SQLite finds the file damaged or not a database.
class CorruptStore : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool isCorruption(int rc) {
  rc &= 0xff;  // the primary code of an extended result code
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, CloseDb>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

class SqlitePrefs final : public PrefsMap {
 public:
  SqlitePrefs(std::string path, Log& log) : path_(std::move(path)), log_(log) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a failed open still hands back a handle to close
    if (rc != SQLITE_OK) fail(rc, "open the file");
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), kBusyTimeoutMs);
    // Until the file is known to be sound, closing must not checkpoint: that
    // would write the WAL into a damaged file and delete it, when both are
    // to be moved aside as they are.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Checked before anything is written. The first read of the header fails
    // with SQLITE_NOTADB when the file is not a database; damaged pages fail
    // with SQLITE_CORRUPT or are listed by the check.
    std::string check = queryText("PRAGMA quick_check", "check the file");
    if (check != "ok") throw CorruptStore("quick_check: " + oneLine(check));
    std::string mode = queryText("PRAGMA journal_mode=WAL", "set the journal mode");
    if (mode != "wal")
      log_.warning("preferences store " + path_ + ": WAL journal unavailable, using '" + mode + "'");
    queryText("PRAGMA synchronous=NORMAL", "set the sync mode");
    queryText(
        "CREATE TABLE IF NOT EXISTS prefs("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)",
        "create the table");
    load();
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    upsert_ = prepare("INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)");
    erase_ = prepare("DELETE FROM prefs WHERE key = ?1");
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
  }

  ~SqlitePrefs() override {
    commit();
    if (!pending_.empty())
      log_.error("preferences store " + path_ + ": closing with " + std::to_string(pending_.size()) +
                 " uncommitted changes; they are lost");
  }

  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  void setInt(const std::string& key, int value) override { set(key, value); }
  void setString(const std::string& key, const std::string& value) override { set(key, value); }

  void deleteKey(const std::string& key) override {
    // `values_` mirrors the file plus the pending changes, so a key absent
    // from it is absent from the file too and needs no delete.
    if (values_.erase(key) == 0) return;
    pending_[key] = std::nullopt;
  }

  void commit() override {
    if (pending_.empty()) return;
    std::string error;
    if (!writePending(error)) {
      if (sqlite3_get_autocommit(db_.get()) == 0) step(rollback_.get());
      // A store that cannot commit usually keeps failing the same way every
      // frame; one line per distinct failure keeps the log readable.
      if (error != lastError_)
        log_.error("preferences store " + path_ + ": commit of " + std::to_string(pending_.size()) +
                   " changes failed (" + error + "); keeping them for the next commit");
      lastError_ = error;
      return;
    }
    pending_.clear();
    if (!lastError_.empty()) {
      log_.info("preferences store " + path_ + ": commit succeeded again");
      lastError_.clear();
    }
  }

 private:
  [[noreturn]] void fail(int rc, const std::string& what) const {
    std::string msg = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
    if (isCorruption(rc)) throw CorruptStore(msg);
    throw std::runtime_error("preferences store " + path_ + ": cannot " + what + ": " + msg);
  }

  StmtPtr prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    StmtPtr stmt(raw);
    if (rc != SQLITE_OK) fail(rc, "prepare a statement");
    return stmt;
  }

  // Runs a statement used once at open; returns the first column of its first
  // row ("" when it returns none).
  std::string queryText(const char* sql, const std::string& what) const {
    StmtPtr stmt = prepare(sql);
    std::string first;
    bool haveRow = false;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      if (haveRow) continue;
      haveRow = true;
      if (const unsigned char* text = sqlite3_column_text(stmt.get(), 0))
        first.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt.get(), 0));
    }
    if (rc != SQLITE_DONE) fail(rc, what);
    return first;
  }

  void load() {
    StmtPtr stmt = prepare("SELECT key, kind, ival, sval FROM prefs");
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
      sqlite3_stmt* s = stmt.get();
      std::string key = columnString(s, 0);
      switch (sqlite3_column_int(s, 1)) {
        case kKindInt: values_[key] = sqlite3_column_int(s, 2); break;
        case kKindString: values_[key] = columnString(s, 3); break;
        default: break;  // a kind this build does not know: not a value it can return
      }
    }
    if (rc != SQLITE_DONE) fail(rc, "read the table");
  }

  static std::string columnString(sqlite3_stmt* s, int col) {
    const unsigned char* text = sqlite3_column_text(s, col);
    if (!text) return {};
    return {reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, col))};
  }

  void set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // games set the same value every frame
    values_[key] = value;
    pending_[key] = std::move(value);
  }

  // Steps a cached statement once and resets it for the next use. Returns the
  // step's result code; `error` gets SQLite's message when it failed.
  int step(sqlite3_stmt* stmt, std::string* error = nullptr) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW && error) *error = sqlite3_errmsg(db_.get());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
  }

  bool writePending(std::string& error) {
    if (step(begin_.get(), &error) != SQLITE_DONE) return false;
    for (const auto& [key, value] : pending_) {
      sqlite3_stmt* stmt = value ? upsert_.get() : erase_.get();
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (value) {
        if (const int* i = std::get_if<int>(&*value)) {
          sqlite3_bind_int(stmt, 2, kKindInt);
          sqlite3_bind_int(stmt, 3, *i);
          sqlite3_bind_null(stmt, 4);
        } else {
          const std::string& s = std::get<std::string>(*value);
          sqlite3_bind_int(stmt, 2, kKindString);
          sqlite3_bind_null(stmt, 3);
          sqlite3_bind_text(stmt, 4, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
      }
      if (step(stmt, &error) != SQLITE_DONE) return false;
    }
    return step(commit_.get(), &error) == SQLITE_DONE;
  }

  std::string path_;
  Log& log_;
  DbPtr db_;  // declared before the statements: closed after they are finalized
  StmtPtr upsert_, erase_, begin_, commit_, rollback_;
  // Changes not yet committed, by key: a value to write, or nullopt to delete.
  std::map<std::string, std::optional<Value>> pending_;
  std::string lastError_;  // the last commit failure logged, until a commit succeeds
};

// Renames the damaged file, with its WAL, shared-memory and rollback journal
// files, to "<path>.corrupt-<unix seconds>". The companions must go too: SQLite
// would replay a leftover WAL or journal into the fresh file. Returns the new
// name of the main file.
std::string moveAside(const std::string& path) {
  auto now = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string base = path + ".corrupt-" + std::to_string(now.count());
  std::string target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);

  fs::rename(path, target, ec);
  if (ec)
    throw std::runtime_error("preferences store " + path + " is corrupt and cannot be moved aside to " +
                             target + ": " + ec.message());
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string from = path + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, target + suffix, ec);
    if (ec && !fs::remove(from, ec))
      throw std::runtime_error("preferences store " + path + " is corrupt and its " + from +
                               " cannot be moved aside or removed");
  }
  return target;
}

}  // namespace

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, Log& log) {
  // An empty name would make SQLite open a temporary file deleted at close.
  if (path.empty()) throw std::runtime_error("preferences store: empty path");
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
      throw std::runtime_error("preferences store " + path + ": cannot create folder " + folder.string() +
                               ": " + ec.message());
  }

  try {
    return std::make_unique<SqlitePrefs>(path, log);
  } catch (const CorruptStore& e) {
    const std::string moved = moveAside(path);
    log.error("preferences store " + path + " is corrupt (" + e.what() + "); moved aside to " + moved +
              ", starting from defaults");
  }
  try {
    return std::make_unique<SqlitePrefs>(path, log);
  } catch (const CorruptStore& e) {
    throw std::runtime_error("preferences store " + path + ": fresh file reported corrupt: " + e.what());
  }
}

}  // namespace engine
