/*
 * Finds the desktop module beside the running executable, loads it and calls its entry point,
 * passing its exit code back.
 */
#include "app/launch/DesktopLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <ostream>
#include <vector>

#include "app/desktop/DesktopEntry.h"
#include "app/runner/ExitCodes.h"

namespace topple {

namespace {

std::string runningExecutable() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
  // readlink cuts a long path short without an error, so a completely filled buffer counts as
  // failure. It adds no terminating zero either, hence the explicit length below.
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return {};
  return std::string(buf.data(), static_cast<size_t>(n));
}

}  // namespace

std::string desktopModulePath(const std::string& exePath) {
  size_t slash = exePath.rfind('/');
  if (slash == std::string::npos) return {};
  return exePath.substr(0, slash + 1) + kDesktopModuleFile;
}

int runDesktopModule(const Options& options, std::ostream& err) {
  std::string path = desktopModulePath(runningExecutable());
  if (path.empty()) {
    err << "topple: cannot find the desktop front-end: the executable's own path is unknown\n";
    return kExitFailed;
  }
  // Kept loaded until the process ends: the front-end's libraries register
  // exit handlers of their own.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    err << "topple: cannot load the desktop front-end: " << (why ? why : path.c_str()) << "\n";
    return kExitFailed;
  }
  auto entry = reinterpret_cast<DesktopEntry>(dlsym(module, kDesktopEntryName));
  // A missing entry point and a refused ABI number both end as -1 and share one message. This
  // works because the front-end's own exit codes are zero or above.
  int code = entry ? entry(kDesktopEntryAbi, &options, &err) : -1;
  if (code < 0) {
    err << "topple: " << path << " is not this build's desktop front-end\n";
    return kExitFailed;
  }
  return code;
}

}  // namespace topple
