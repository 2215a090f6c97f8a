// The key-value preference store: int and string values by key.
//
// A set is seen at once by every later read. The sets of one frame are
// committed together at the end of that frame (commit()), so the several
// writes of one handler are all or nothing across a crash.
#pragma once
#include <memory>
#include <stdexcept>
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
  /// Returns false when they could not be written: they stay pending for the
  /// next commit, and one line in the log says why.
  virtual bool commit() = 0;
  /// The last commit before the store closes: like commit(), but waits longer
  /// for a lock another program holds on the store, as no frame is waiting.
  virtual bool flush() { return commit(); }
  /// Where the store writes its lines from now on. The log must outlive the
  /// store, or be replaced before it goes away.
  virtual void setLog(Log& log) { (void)log; }
};

/// Thrown when the store cannot be written at all (a read-only file or folder,
/// a full disk). The message is one plain sentence naming the file or folder.
class PrefsUnwritable : public std::runtime_error {
 public:
  explicit PrefsUnwritable(const std::string& what) : std::runtime_error(what) {}
};

/// Keeps values in memory only; for tests that need no file.
std::unique_ptr<Prefs> makeMemoryPrefs();

/// Opens (or creates) the SQLite store at `path`, writing its lines to `log`
/// (until setLog). The file is checked in full before it is used. A file that
/// is damaged, or sound but not a store this build can use, is moved aside to
/// "<path>.corrupt-<unix time>" or "<path>.unusable-<unix time>" with its
/// companion files, one line says so, and a fresh store is created holding
/// every value still readable from it. Rows whose value cannot be taken as it
/// is are named in a line. Throws PrefsUnwritable when the store cannot be
/// written, std::runtime_error when no store can be opened at all.
std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, Log& log);

}  // namespace engine
