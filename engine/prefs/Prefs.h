// The key-value preference store: int and string values by key.
//
// A set is seen at once by every later read. The sets of one frame are
// committed together at the end of that frame (commit()), so the several
// writes of one handler are all or nothing across a crash.
#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Log;

class Prefs {
 public:
  using Value = std::variant<int, std::string>;
  virtual ~Prefs() = default;

  /// The int stored under `key`, or `def` when absent or not an int.
  virtual int getInt(const std::string& key, int def = 0) const = 0;
  /// The string stored under `key`, or `def` when absent or not a string.
  virtual std::string getString(const std::string& key, const std::string& def = "") const = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual void deleteKey(const std::string& key) = 0;
  /// Every key with its value, sorted by key.
  virtual std::vector<std::pair<std::string, Value>> all() const = 0;
  /// Makes every set since the last commit durable, in one transaction.
  virtual void commit() = 0;
};

/// Keeps values in memory only; for tests that need no file.
std::unique_ptr<Prefs> makeMemoryPrefs();

/// Opens (or creates) the SQLite store at `path`. A file that is corrupt or
/// not a database is moved aside to "<path>.corrupt-<unix time>", one line
/// says so in `log`, and a fresh store is created. Throws std::runtime_error
/// only when no store can be created at all (e.g. the folder is unwritable).
std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, Log& log);

}  // namespace engine
