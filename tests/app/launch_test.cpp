// The built `topple` binary keeps the desktop front-end's libraries out of a
// headless run, and loads the front-end only from next to itself.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "tests_support/HeadlessRun.h"
#include "tests_support/TestWorld.h"

namespace {

const std::string kBinary = TOPPLE_BINARY;

struct Exit {
  int code = -1;
  std::string err;
};

Exit runShell(const std::string& env, const std::string& binary, const std::string& args,
              const testing_support::TempDir& dir) {
  const std::string errFile = dir.path() + "/err.txt";
  std::string cmd = env + " '" + binary + "' " + args + " >/dev/null 2>'" + errFile + "'";
  int status = std::system(cmd.c_str());
  Exit e;
  if (WIFEXITED(status)) e.code = WEXITSTATUS(status);
  e.err = testing_support::readText(errFile);
  return e;
}

}  // namespace

// The dynamic loader names every file it maps (those the binary needs and any
// opened later); a headless stage run maps no display, windowing or sound library.
TEST(Launch, HeadlessRunMapsNoDisplayWindowingOrSoundLibrary) {
  testing_support::TempDir dir;
  Exit e = runShell("LD_DEBUG=files", kBinary,
                    "--headless --content '" TOPPLE_SCENES_DIR "' --scene shot1 --frames 30 --data-dir '" +
                        dir.path() + "/data'",
                    dir);
  ASSERT_EQ(e.code, 0) << e.err;
  // The trace is there: the physics library is mapped.
  ASSERT_NE(e.err.find("file=libBulletDynamics"), std::string::npos) << e.err;
  for (const char* lib : {"libSDL2", "libX11", "libxcb", "libwayland", "libasound", "libpulse", "libGL", "libOpenGL",
                          "libEGL", "libdrm", "libvorbis", "topple-desktop"})
    EXPECT_EQ(e.err.find(std::string("file=") + lib), std::string::npos) << lib << " is mapped";
}

// The module is looked for next to the executable only: a copy of the binary
// elsewhere finds none and says so, with exit code 1, instead of crashing or
// loading one from the working directory.
TEST(Launch, DesktopRunWithoutTheModuleNextToTheBinaryFailsWithOneLine) {
  testing_support::TempDir dir;
  const std::string copy = dir.path() + "/topple";
  std::error_code ec;
  std::filesystem::create_hard_link(kBinary, copy, ec);
  if (ec) std::filesystem::copy_file(kBinary, copy);
  // A module in the working directory is not the one next to the binary.
  const std::string cwd = dir.path() + "/cwd";
  std::filesystem::create_directories(cwd);
  std::ofstream(cwd + "/topple-desktop.so") << "not a module";
  Exit e = runShell("cd '" + cwd + "' &&", copy, "--frames 1 --data-dir '" + dir.path() + "/data'", dir);
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.err.find("topple: cannot load the desktop front-end: " + dir.path() + "/topple-desktop.so"),
            std::string::npos)
      << e.err;
  EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), 1) << e.err;
}
