/*
 * Starts one child process per address and keeps its pid until waitpid no longer reports it as
 * running. Each open() reaps first, so ended children do not pile up as zombies.
 */
#include "engine/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {

UrlOpener::UrlOpener(Log& log, std::string program) : log_(log, "platform"), program_(std::move(program)) {}

UrlOpener::~UrlOpener() { reap(); }

bool UrlOpener::open(const std::string& url) {
  reap();
  std::string program = program_, argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message uses rc and not errno.
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log_.warning("cannot start " + program_ + " for " + url + ": " + std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void UrlOpener::reap() {
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    pid_t r = waitpid(*it, &status, WNOHANG);
    // An interrupted call tells nothing about the child, so its pid stays for the next pass.
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++it;  // still running
    } else {
      it = children_.erase(it);  // ended, or no longer ours to wait for
    }
  }
}

}  // namespace engine
