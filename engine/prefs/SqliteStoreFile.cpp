// Opening a file of the SQLite preference store, with every check, and
// writing changes to it.
//
// The journal is a WAL with synchronous=NORMAL: a committed transaction
// survives the process being killed, and a commit costs no fsync. Every
// statement that takes a key or a value is prepared once with bound
// parameters; no SQL text is ever built from either.
#include "engine/prefs/SqliteStoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqliteRows.h"

namespace engine::sqlite_store {
namespace {

constexpr const char* kUpsertSql = "INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kEraseSql = "DELETE FROM prefs WHERE key = ?1";

namespace fs = std::filesystem;

const char* const kColumns[] = {"key", "kind", "ival", "sval"};

// A file found at open that is not used as it is: damaged, or sound but not
// a store this build can use.
class BadFile : public std::runtime_error {
 public:
  BadFile(bool damaged, const std::string& what) : std::runtime_error(what), damaged(damaged) {}
  bool damaged;
};

struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StmtPtr = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

bool isPermissionError(int err) { return err == EACCES || err == EPERM || err == EROFS; }

std::string unwritable(const std::string& path, const std::string& why) {
  return "cannot write the save file " + path + ": " + why;
}

fs::path folderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

void makeFolder(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) return;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec) return;
  if (isPermissionError(ec.value()))
    throw PrefsUnwritable(unwritable(path, "its folder cannot be created (" + ec.message() + ")"));
  throw std::runtime_error("preferences store " + path + ": cannot create folder " + folder.string() + ": " +
                           ec.message());
}

// The store must be able to write its file and to create its journal files
// beside it. Checked by permission, before SQLite would quietly open the file
// read-only or fail with a message of its own.
void checkWritable(const std::string& path) {
  std::error_code ec;
  if (fs::is_regular_file(path, ec) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
      isPermissionError(errno))
    throw PrefsUnwritable(unwritable(path, "the file is read-only"));
  const fs::path folder = folderOf(path);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 && isPermissionError(errno))
    throw PrefsUnwritable(unwritable(path, "its folder " + folder.string() + " is read-only"));
}

std::optional<uintmax_t> sizeOf(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const uintmax_t size = fs::file_size(path, ec);
  return ec ? std::nullopt : std::optional<uintmax_t>(size);
}

// Renames the file, with its WAL, shared-memory and rollback journal files,
// to "<path>.<tag>-<unix seconds>". The companions must go too: SQLite would
// replay a leftover WAL or journal into the fresh file. Returns the new name
// of the main file.
std::string moveAside(const std::string& path, const std::string& tag) {
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  const std::string base = path + "." + tag + "-" + std::to_string(now.count());
  std::string target = base;
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);

  fs::rename(path, target, ec);
  if (ec)
    throw std::runtime_error("preferences store " + path + " cannot be used and cannot be moved aside to " + target +
                             ": " + ec.message());
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const std::string from = path + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, target + suffix, ec);
    if (ec && !fs::remove(from, ec))
      throw std::runtime_error("preferences store " + path + " was moved aside but its " + from +
                               " cannot be moved aside or removed");
  }
  return target;
}

}  // namespace

struct StoreFile::Statements {
  StmtPtr upsert, erase, begin, commit, rollback;
};

StoreFile::StoreFile(const std::string& path) : path_(path) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open still hands back a handle, to close.
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw std::runtime_error("preferences store " + path_ + ": cannot open the file: " + message);
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kFrameBusyTimeoutMs);
  // Until the file is known to be sound, closing must not checkpoint: that
  // would write the WAL into a file about to be moved aside and delete it,
  // when both are to be moved aside as they are.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

StoreFile::~StoreFile() {
  statements_.reset();  // finalized before the connection closes
  sqlite3_close_v2(db_);
}

std::unique_ptr<StoreFile> StoreFile::open(const std::string& path, const ModuleLog& log, Contents& contents) {
  // An empty name would make SQLite open a temporary file deleted at close.
  if (path.empty()) throw std::runtime_error("preferences store: empty path");
  makeFolder(path);
  checkWritable(path);
  const std::optional<uintmax_t> sizeBefore = sizeOf(path);

  std::optional<BadFile> bad;
  Contents salvaged;
  {
    std::unique_ptr<StoreFile> file(new StoreFile(path));
    try {
      file->inspect();
      Contents read;
      if (file->hasTable_) file->readInto(read, log, false);
      file->setUp(log, !file->hasTable_);
      contents = std::move(read);
      if (sizeBefore && !file->hasTable_)
        log.warning("preferences store " + path + " is empty (" + std::to_string(*sizeBefore) +
                    " bytes, no preferences); starting from defaults");
      return file;
    } catch (const BadFile& e) {
      bad = e;
      file->readInto(salvaged, log, true);
    }
  }  // closed without a checkpoint: the file and its WAL are moved as they are

  const std::string moved = moveAside(path, bad->damaged ? "corrupt" : "unusable");
  std::unique_ptr<StoreFile> fresh(new StoreFile(path));
  try {
    fresh->inspect();
    fresh->setUp(log, !fresh->hasTable_);
  } catch (const BadFile& e) {
    throw std::runtime_error("preferences store " + path + ": fresh file reported unusable: " + e.what());
  }
  contents = Contents();
  contents.values = std::move(salvaged.values);
  for (const auto& [key, value] : contents.values) contents.repairs[key] = value;
  const size_t kept = contents.values.size();
  log.error("preferences store " + path + (bad->damaged ? " is corrupt (" : " cannot be used (") + bad->what() +
            "); moved aside to " + moved +
            (kept ? ", keeping the " + std::to_string(kept) + (kept == 1 ? " value" : " values") + " it still holds"
                  : ", starting from defaults"));
  return fresh;
}

void StoreFile::fail(int rc, const std::string& what) const {
  const std::string message = oneLine(sqlite3_errmsg(db_));
  switch (rc & 0xff) {  // the primary code of an extended result code
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: throw BadFile(true, message);
    case SQLITE_FULL: throw PrefsUnwritable(unwritable(path_, "the disk is full"));
    case SQLITE_READONLY:
    case SQLITE_PERM: throw PrefsUnwritable(unwritable(path_, "the file cannot be written"));
    default: throw std::runtime_error("preferences store " + path_ + ": cannot " + what + ": " + message);
  }
}

namespace {

// Runs a statement used at open; every row's columns as text ("" for null).
std::vector<std::vector<std::string>> rowsOf(sqlite3* db, const char* sql, int& rc) {
  std::vector<std::vector<std::string>> rows;
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) return rows;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 0; c < sqlite3_column_count(stmt.get()); ++c) {
      const unsigned char* text = sqlite3_column_text(stmt.get(), c);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "",
                       text ? static_cast<size_t>(sqlite3_column_bytes(stmt.get(), c)) : 0);
    }
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  return rows;
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
  return sqlite3_stricmp(a.c_str(), b) == 0;
}

}  // namespace

// Decides whether the file is one this store can use as it is. Throws BadFile
// when it is not; sets hasTable_.
void StoreFile::inspect() {
  // A header from a newer SQLite: its read version stops SQLite reading the
  // file, its write version makes SQLite open it read-only.
  {
    std::ifstream in(path_, std::ios::binary);
    char header[100] = {};
    if (in.read(header, sizeof header) && std::string(header, 16) == std::string("SQLite format 3\0", 16)) {
      const int writeVersion = static_cast<unsigned char>(header[18]);
      const int readVersion = static_cast<unsigned char>(header[19]);
      if (writeVersion > 2 || readVersion > 2)
        throw BadFile(false, "its file format (write version " + std::to_string(writeVersion) + ", read version " +
                                 std::to_string(readVersion) + ") is newer than this build can write");
    }
  }

  // The full check: every page, and every index against its table (the quick
  // check leaves indexes unchecked, and an index that misses rows lets writes
  // add a second row for a key). It costs little at the size of a store.
  int rc;
  auto problems = rowsOf(db_, "PRAGMA integrity_check(10)", rc);
  // A plain error here comes from the file's own header or schema (an
  // unknown schema format, say): SQLite cannot read it, though it is no
  // damage that it can name. Busy, locked and I/O errors are not the file's
  // fault and go on to fail() as they are.
  if ((rc & 0xff) == SQLITE_ERROR) throw BadFile(false, "SQLite cannot read it (" + oneLine(sqlite3_errmsg(db_)) + ")");
  if (rc != SQLITE_OK) fail(rc, "check the file");
  if (problems.empty() || problems[0].empty()) throw BadFile(true, "the integrity check gave no result");
  if (problems[0][0] != "ok")
    throw BadFile(true, "integrity check: " + oneLine(problems[0][0]) +
                            (problems.size() > 1 ? " and " + std::to_string(problems.size() - 1) + " more problems"
                                                 : ""));
  if (sqlite3_db_readonly(db_, "main") == 1) throw BadFile(false, "SQLite opens it read-only");

  auto objects = rowsOf(db_, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", rc);
  if (rc != SQLITE_OK) fail(rc, "read the schema");
  std::string others;
  bool haveTable = false;
  for (const auto& object : objects) {
    if (equalsIgnoringCase(object[1], "prefs")) {
      if (object[0] != "table") throw BadFile(false, "its prefs is a " + object[0] + ", not a table");
      haveTable = true;
    } else if (object[0] == "table" || object[0] == "view") {
      others += (others.empty() ? "" : ", ") + object[1];
    }
  }
  if (!haveTable) {
    if (!others.empty()) throw BadFile(false, "it holds other tables (" + others + ") and no preferences");
    hasTable_ = false;
    return;
  }

  auto columns = rowsOf(db_, "PRAGMA table_info(prefs)", rc);  // cid, name, type, notnull, default, pk
  if (rc != SQLITE_OK) fail(rc, "read the schema");
  std::string names;
  bool same = columns.size() == std::size(kColumns);
  int keyColumns = 0;  // columns of the primary key
  bool keyIsKey = false;
  for (const auto& column : columns) {
    names += (names.empty() ? "" : ", ") + column[1];
    bool known = false;
    for (const char* name : kColumns) known |= equalsIgnoringCase(column[1], name);
    same &= known;
    if (column[5] != "0") {
      ++keyColumns;
      keyIsKey |= equalsIgnoringCase(column[1], "key");
    }
  }
  if (!same) throw BadFile(false, "its prefs table has the columns (" + names + "), not (key, kind, ival, sval)");
  if (keyColumns != 1 || !keyIsKey) throw BadFile(false, "its prefs table can hold several rows for one key");
  // The table is right, but the file's triggers run with every write: one
  // that names a column, table or function that does not exist stops the
  // store's own statements from compiling, so nothing could ever be saved.
  for (const char* sql : {kUpsertSql, kEraseSql}) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
    StmtPtr stmt(raw);
    if ((rc & 0xff) == SQLITE_ERROR)
      throw BadFile(false, "its schema stops the store's writes (" + oneLine(sqlite3_errmsg(db_)) + ")");
    if (rc != SQLITE_OK) fail(rc, "prepare a statement");
  }
  hasTable_ = true;
}

void StoreFile::setUp(const ModuleLog& log, bool createTable) {
  int rc;
  auto mode = rowsOf(db_, "PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK) fail(rc, "set the journal mode");
  const std::string journal = mode.empty() || mode[0].empty() ? "" : mode[0][0];
  if (journal != "wal")
    log.warning("preferences store " + path_ + ": WAL journal unavailable, using '" + journal + "'");
  rowsOf(db_, "PRAGMA synchronous=NORMAL", rc);
  if (rc != SQLITE_OK) fail(rc, "set the sync mode");
  if (createTable) {
    rowsOf(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)",
           rc);
    if (rc != SQLITE_OK) fail(rc, "create the table");
  }
  auto prepare = [this](const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int prc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    StmtPtr stmt(raw);
    if (prc != SQLITE_OK) fail(prc, "prepare a statement");
    return stmt;
  };
  statements_ = std::make_unique<Statements>();
  statements_->upsert = prepare(kUpsertSql);
  statements_->erase = prepare(kEraseSql);
  statements_->begin = prepare("BEGIN IMMEDIATE");
  statements_->commit = prepare("COMMIT");
  statements_->rollback = prepare("ROLLBACK");
  // The file is sound: closing may checkpoint the WAL into it again.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

// Reads every row. When salvaging a file about to be moved aside, reads past
// the index, in the order the rows were written, and keeps whatever was read
// before an error.
void StoreFile::readInto(Contents& contents, const ModuleLog& log, bool salvaging) {
  sqlite3_stmt* raw = nullptr;
  const char* sql = salvaging ? "SELECT key, kind, ival, sval FROM prefs NOT INDEXED"
                              : "SELECT key, kind, ival, sval FROM prefs";
  int rc = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
  StmtPtr stmt(raw);
  if (rc != SQLITE_OK) {
    if (salvaging) return;
    fail(rc, "read the table");
  }
  RowReader reader(contents);
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) reader.read(stmt.get());
  if (salvaging) return;
  if (rc != SQLITE_DONE) fail(rc, "read the table");
  reader.report(path_, log);
}

int StoreFile::step(sqlite3_stmt* stmt, std::string* error) {
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW && error) *error = oneLine(sqlite3_errmsg(db_));
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc;
}

bool StoreFile::write(const Changes& changes, std::string& error) {
  Statements& s = *statements_;
  auto writeAll = [&] {
    if (step(s.begin.get(), &error) != SQLITE_DONE) return false;
    for (const auto& [key, value] : changes) {
      sqlite3_stmt* stmt = value ? s.upsert.get() : s.erase.get();
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (value) {
        if (const int* i = std::get_if<int>(&*value)) {
          sqlite3_bind_int(stmt, 2, kKindInt);
          sqlite3_bind_int(stmt, 3, *i);
          sqlite3_bind_null(stmt, 4);
        } else {
          const std::string& str = std::get<std::string>(*value);
          sqlite3_bind_int(stmt, 2, kKindString);
          sqlite3_bind_null(stmt, 3);
          sqlite3_bind_text(stmt, 4, str.data(), static_cast<int>(str.size()), SQLITE_TRANSIENT);
        }
      }
      if (step(stmt, &error) != SQLITE_DONE) return false;
    }
    return step(s.commit.get(), &error) == SQLITE_DONE;
  };
  if (writeAll()) return true;
  if (sqlite3_get_autocommit(db_) == 0) step(s.rollback.get(), nullptr);
  return false;
}

bool StoreFile::hasMoved() const {
  int moved = 0;
  return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void StoreFile::setBusyTimeout(int ms) { sqlite3_busy_timeout(db_, ms); }

}  // namespace engine::sqlite_store
