// Shared pieces of the fuzz programs: a scratch folder for the files an input
// becomes, and the way a broken promise is reported.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

/// This process's folder for the files of its inputs, "topple-fuzz-<pid>"
/// under /dev/shm when there is one (stores commit there without touching a
/// disk), else under the temporary folder. Made on first use, which also
/// points TMPDIR into it (so the runs' own temporary folders land there too)
/// and removes the folders of earlier processes that are gone (a crash leaves
/// its folder behind). Removed when the process exits normally.
const std::string& scratchFolder();

/// Removes everything inside `folder`, keeping the folder.
void emptyFolder(const std::string& folder);

/// Writes `data` to `file`, replacing it; aborts when that fails.
void writeFile(const std::string& file, const uint8_t* data, size_t size);

/// Reports a broken promise of the code under test and aborts, so libFuzzer
/// keeps the input as a crash.
[[noreturn]] void finding(const std::string& what);

}  // namespace fuzz_support
