#include "engine/prefs/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/prefs/Prefs.h"

namespace engine {

FolderLock::FolderLock(const std::string& folder, const std::string& name) {
  const std::string file = folder + "/" + name;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file already there can be locked through a read-only descriptor
  // (a save folder that is read-only is refused by the store, with its file named).
  if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS)
      throw PrefsUnwritable("cannot write the save folder " + folder + ": it is read-only");
    throw std::runtime_error("cannot lock the save folder " + folder + ": " + std::strerror(err));
  }
  // flock, not fcntl: its lock belongs to this descriptor, so no other open
  // and close of the file in this process can drop it.
  int rc;
  while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK)
      throw SaveInUse("the save folder " + folder + " is in use by another copy of the game; close it and start again");
    throw std::runtime_error("cannot lock the save folder " + folder + ": " + std::strerror(err));
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
