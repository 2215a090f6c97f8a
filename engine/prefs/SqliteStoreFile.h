// One file of the SQLite preference store, opened and checked: what it held
// at open, and writing a set of changes to it in one transaction. The store
// (SqlitePrefs.cpp) keeps the values; this is its file.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/prefs/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ModuleLog;

namespace sqlite_store {

// How long a write waits for another connection's lock before giving up. Only
// another program (a tool inspecting the file) can hold one, and a frame must
// not stall on it for long: a commit that gives up is retried next frame. The
// last commit before closing has no frame waiting and can wait longer.
constexpr int kFrameBusyTimeoutMs = 100;
constexpr int kCloseBusyTimeoutMs = 5000;

using Values = std::map<std::string, Prefs::Value>;
/// Changes by key: a value to write, or nullopt to delete the key.
using Changes = std::map<std::string, std::optional<Prefs::Value>>;

/// What a file held when it was opened.
struct Contents {
  Values values;               ///< every value that could be read
  std::set<std::string> kept;  ///< keys of rows that read as absent, left in the file as they are
  /// Values to write back: rows read by what they hold rather than their
  /// kind, and the values carried over from a file moved aside.
  Changes repairs;
};

class StoreFile {
 public:
  /// Opens the store at `path` (creating it and its folders), checks it and
  /// reads it into `contents`, writing any line to `log`. A damaged file, or
  /// one this store cannot use, is moved aside with its companions and a
  /// fresh file is opened; the values still readable from it are carried in
  /// `contents`. Throws PrefsUnwritable when the store cannot be written,
  /// std::runtime_error when no store can be opened.
  static std::unique_ptr<StoreFile> open(const std::string& path, const ModuleLog& log, Contents& contents);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  /// Writes `changes` in one transaction. False, with SQLite's message in
  /// `error`, when nothing was written.
  bool write(const Changes& changes, std::string& error);
  /// True when the path no longer names the file that was opened: it was
  /// deleted, moved or replaced.
  bool hasMoved() const;
  /// How long a write waits for another connection's lock.
  void setBusyTimeout(int ms);

 private:
  struct Statements;
  explicit StoreFile(const std::string& path);
  void inspect();
  void setUp(const ModuleLog& log, bool createTable);
  void readInto(Contents& contents, const ModuleLog& log, bool salvaging);
  int step(sqlite3_stmt* stmt, std::string* error);
  [[noreturn]] void fail(int rc, const std::string& what) const;

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  bool hasTable_ = false;  // set by inspect(): the file already holds the table
};

}  // namespace sqlite_store
}  // namespace engine
