// The SQLite preference store.
//
// Every value is read from `values_`, a copy of the table loaded at open and
// updated by every set, so reads never touch the file. The sets since the last
// commit wait in `pending_`; commit() writes them all in one transaction, so
// the sets of one frame reach the file together or not at all. A commit that
// fails keeps them for the next one: nothing set is dropped while the store is
// open. A file deleted or moved while the store is open is noticed at the next
// commit, and every value goes to a new file at the path.
#include <filesystem>
#include <set>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsMap.h"
#include "engine/prefs/SqliteStoreFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using sqlite_store::Changes;
using sqlite_store::Contents;
using sqlite_store::StoreFile;

class SqlitePrefs final : public PrefsMap {
 public:
  SqlitePrefs(std::string path, Log& log) : path_(std::move(path)), log_(log, "prefs") {
    Contents contents;
    file_ = StoreFile::open(path_, log_, contents);
    adopt(std::move(contents));
    if (!pending_.empty()) commit();  // rows read as what they hold, values kept from a file moved aside
  }

  ~SqlitePrefs() override {
    commit();
    if (!pending_.empty())
      log_.error("preferences store " + path_ + ": closing with " + std::to_string(pending_.size()) +
                  " changes that could not be saved (" + lastError_ + "); they are lost");
  }

  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  void setInt(const std::string& key, int value) override { set(key, value); }
  void setString(const std::string& key, const std::string& value) override { set(key, value); }

  void deleteKey(const std::string& key) override {
    // `values_` and `kept_` mirror the file plus the pending changes, so a key
    // absent from both is absent from the file too and needs no delete.
    if (values_.erase(key) == 0 && kept_.erase(key) == 0) return;
    pending_[key] = std::nullopt;
  }

  bool commit() override {
    if (!haveFile()) return false;
    if (pending_.empty()) return true;
    std::string error;
    if (!file_->write(pending_, error)) {
      failed(error);
      return false;
    }
    pending_.clear();
    if (!lastError_.empty()) {
      log_.info("preferences store " + path_ + ": commit succeeded again");
      lastError_.clear();
    }
    return true;
  }

  bool flush() override {
    if (file_) file_->setBusyTimeout(sqlite_store::kCloseBusyTimeoutMs);
    const bool saved = commit();
    if (file_) file_->setBusyTimeout(sqlite_store::kFrameBusyTimeoutMs);
    return saved;
  }

  void setLog(Log& log) override { log_.setLog(log); }

 private:
  void set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // games set the same value every frame
    values_[key] = value;
    kept_.erase(key);
    pending_[key] = std::move(value);
  }

  void adopt(Contents contents) {
    values_ = std::move(contents.values);
    kept_ = std::move(contents.kept);
    pending_ = std::move(contents.repairs);
  }

  // A store that cannot commit usually keeps failing the same way every
  // frame; one line per distinct failure keeps the log readable.
  void failed(const std::string& error) {
    if (error != lastError_)
      log_.error("preferences store " + path_ + ": commit of " + std::to_string(pending_.size()) +
                  " changes failed (" + error + "); keeping them for the next commit");
    lastError_ = error;
  }

  // True when there is a file to commit to: the one opened, or, when that
  // was deleted or moved, a new one at the path that is given every value.
  bool haveFile() {
    if (file_ && !file_->hasMoved()) return true;
    if (file_) {
      log_.error("preferences store " + path_ +
                  " was deleted or moved while the game ran; saving every value to a new store there");
      file_.reset();
      removeStaleCompanions();
    }
    Contents found;
    try {
      file_ = StoreFile::open(path_, log_, found);
    } catch (const std::exception& e) {
      failed(e.what());
      return false;
    }
    // Every value of this store goes to the new file, and what that file
    // holds besides (a file put at the path meanwhile) is kept.
    for (auto& [key, value] : found.values)
      if (!values_.count(key) && !pending_.count(key)) values_.emplace(key, std::move(value));
    for (const std::string& key : found.kept)
      if (!values_.count(key) && !pending_.count(key)) kept_.insert(key);
    for (const auto& [key, value] : values_) pending_[key] = value;
    return true;
  }

  // With no file left at the path, a WAL or journal still there belongs to
  // the old file (its connection is closed): SQLite must not replay it into
  // the new one.
  void removeStaleCompanions() {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path_, ec))) return;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path_ + suffix, ec);
  }

  std::string path_;
  ModuleLog log_;
  std::unique_ptr<StoreFile> file_;  // null after the file went away, until a new one opens
  std::set<std::string> kept_;       // keys of rows in the file that read as absent
  // Changes not yet committed, by key: a value to write, or nullopt to delete.
  Changes pending_;
  std::string lastError_;  // the last commit failure logged, until a commit succeeds
};

}  // namespace

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, Log& log) {
  return std::make_unique<SqlitePrefs>(path, log);
}

}  // namespace engine
