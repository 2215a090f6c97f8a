/*
 * Runs the topple binary as a child process and collects its exit code, its standard error and the
 * pictures it leaves. startTopple forks and execs with standard error sent to a temporary file;
 * waitTopple reaps the process, reads that file and deletes it. Each start therefore needs its
 * wait, or the file stays in /tmp.
 */
#include "desktop_run_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>

#include "engine/render/Png.h"

namespace desktop_test {

// Walks PATH entry by entry, skipping empty ones: "/usr/bin:/bin" gives "/usr/bin" (end 8), then
// "/bin" from 9, where no colon is left.
bool haveXvfb() {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find(':', start);
    std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/xvfb-run").c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

Running startTopple(const std::vector<std::string>& args, Display display) {
  Setup setup;
  setup.display = display;
  return startTopple(args, setup);
}

Running startTopple(const std::vector<std::string>& args, const Setup& setup) {
  const Display display = setup.display;
  Running run;
  char errTemplate[] = "/tmp/topple-desktop-err-XXXXXX";
  int errFd = mkstemp(errTemplate);
  // This run has pid -1 and no file, so waitTopple returns exit code -1 and empty text.
  if (errFd < 0) return run;
  run.errFile = errTemplate;
  std::vector<std::string> argv;
  if (display == Display::Xvfb) {
    // Here the pid belongs to xvfb-run, which starts topple in turn.
    argv = {"xvfb-run", "-a", "-s", "-screen 0 " + setup.xvfbScreen, TOPPLE_BINARY};
  } else {
    argv = {TOPPLE_BINARY};
  }
  argv.insert(argv.end(), args.begin(), args.end());
  pid_t pid = fork();
  if (pid == 0) {
    dup2(errFd, 2);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull >= 0) dup2(devnull, 1);
    if (display == Display::Offscreen)
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
    else
      unsetenv("SDL_VIDEODRIVER");
    if (display == Display::None) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // After the defaults, so that an entry such as SDL_AUDIODRIVER=alsa replaces the dummy driver.
    for (const auto& [name, value] : setup.env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    execvp(cargs[0], cargs.data());
    // Reached only when execvp fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  close(errFd);
  run.pid = pid;
  return run;
}

RunResult waitTopple(Running& run) {
  RunResult r;
  int status = 0;
  // A process ended by a signal keeps exit code -1.
  if (run.pid > 0 && waitpid(run.pid, &status, 0) == run.pid && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  run.pid = -1;
  if (!run.errFile.empty()) {
    std::ifstream in(run.errFile);
    r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    unlink(run.errFile.c_str());
  }
  return r;
}

RunResult runTopple(const std::vector<std::string>& args, Display display) {
  Running run = startTopple(args, display);
  return waitTopple(run);
}

RunResult runTopple(const std::vector<std::string>& args, const Setup& setup) {
  Running run = startTopple(args, setup);
  return waitTopple(run);
}

std::string fixture(const std::string& name) { return std::string(TOPPLE_FIXTURES_DIR) + "/render/" + name; }

engine::Bitmap readPng(const std::string& file) {
  engine::Bitmap b;
  engine::readPngFile(file, b);
  return b;
}

// Bitmap rows count from the bottom: at height 1280, yFromTop 0 reads row 1279.
engine::Color at(const engine::Bitmap& b, int x, int yFromTop) { return b.pixel(x, b.height() - 1 - yFromTop); }

}  // namespace desktop_test
