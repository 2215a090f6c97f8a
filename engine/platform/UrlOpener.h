// The desktop's way of opening a store page: the address is handed to the
// desktop's opener program (xdg-open) as its one argument, through
// posix_spawnp with an argument vector, so no shell ever reads it. The
// program is started and left to run; the children that have ended are
// reaped later by reap(), which never waits, so a frame never blocks on it.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class UrlOpener {
 public:
  /// `program` is looked up on PATH when it is started.
  explicit UrlOpener(Log& log, std::string program = "xdg-open");
  /// Reaps the children that have ended; the others are left to run on.
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  /// Starts `program url`. False, with a "platform" log line naming the
  /// program, the address and the reason, when it cannot be started.
  bool open(const std::string& url);
  /// Collects the children that have ended, without waiting for the others.
  void reap();
  /// Children started and not yet reaped.
  size_t running() const { return children_.size(); }

 private:
  ModuleLog log_;
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace engine
