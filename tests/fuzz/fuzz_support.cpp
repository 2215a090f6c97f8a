/*
 * Gives the process one scratch folder named after its process id, and ends the process when
 * something is wrong. The first scratchFolder() call builds a static whose constructor picks a
 * base, sweeps folders of dead processes and makes its own. It also leaves a pointer through which
 * finding() can delete the folder, because abort() runs no static destructors.
 */
#include "fuzz_support.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz_support {
namespace fs = std::filesystem;

namespace {

const char* const kPrefix = "topple-fuzz-";

// The process id in a scratch folder's name, or 0 when the name is not one.
pid_t ownerOf(const std::string& name) {
  if (name.rfind(kPrefix, 0) != 0) return 0;
  const std::string digits = name.substr(std::char_traits<char>::length(kPrefix));
  // Nine digits at most keep the value within a 32-bit pid_t; "topple-fuzz-12a" gives 0.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(digits));
}

// Removes the scratch folders of this user's processes that no longer run.
void sweepStale(const fs::path& base) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(base, ec)) {
    pid_t pid = ownerOf(entry.path().filename().string());
    struct stat st {};
    if (pid == 0 || pid == getpid() || lstat(entry.path().c_str(), &st) != 0 || st.st_uid != getuid()) continue;
    // Signal 0 sends nothing and only asks whether the process exists. Other errors, such as
    // EPERM, mean that it does, so its folder stays.
    if (kill(pid, 0) == -1 && errno == ESRCH) fs::remove_all(entry.path(), ec);
  }
}

struct Scratch {
  std::string path;
  Scratch() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    sweepStale(base);
    const fs::path folder = base / (kPrefix + std::to_string(getpid()));
    // The sweep skips this process's own id, so a folder left under a reused id goes here;
    // otherwise create_directory would return false and abort the run.
    fs::remove_all(folder, ec);
    if (!fs::create_directory(folder, ec)) {
      std::fprintf(stderr, "cannot make the scratch folder %s\n", folder.c_str());
      std::abort();
    }
    path = folder.string();
    setenv("TMPDIR", path.c_str(), 1);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

Scratch* gScratch = nullptr;

}  // namespace

const std::string& scratchFolder() {
  static Scratch scratch;
  gScratch = &scratch;
  return scratch.path;
}

void emptyFolder(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

void writeFile(const std::string& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a late write error shows in the check below.
  out.close();
  if (!out) finding("cannot write " + file);
}

void finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::fflush(stderr);
  if (gScratch) {
    std::error_code ec;
    fs::remove_all(gScratch->path, ec);
  }
  std::abort();
}

}  // namespace fuzz_support
