// One process at a time in a save folder: an advisory lock on a file in the
// folder, held for as long as the FolderLock lives. The kernel drops it when
// the process ends, however it ends (SIGKILL included), so a crash never
// leaves the folder locked.
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when another process holds the save folder.
class SaveInUse : public std::runtime_error {
 public:
  explicit SaveInUse(const std::string& what) : std::runtime_error(what) {}
};

class FolderLock {
 public:
  /// Locks `folder`/`name`, creating the file when missing. Throws SaveInUse
  /// when another process holds it, PrefsUnwritable when the lock file cannot
  /// be created in a read-only folder, std::runtime_error for other failures.
  FolderLock(const std::string& folder, const std::string& name);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace engine
