// The desktop's store-page opener: the address reaches the opener program as
// one argument, untouched by any shell, and a program that cannot start is a
// log line, not a failure of the run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "tests_support/TestWorld.h"

namespace {

/// Puts a folder first on PATH for the test, and restores PATH after it.
class PathFirst {
 public:
  explicit PathFirst(const std::string& dir) {
    const char* p = std::getenv("PATH");
    saved_ = p ? p : "";
    setenv("PATH", (dir + ":" + saved_).c_str(), 1);
  }
  ~PathFirst() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

std::string readWhenThere(const std::string& file) {
  for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(UrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  testing_support::TempDir dir;
  const std::string out = dir.path() + "/args.txt", marker = dir.path() + "/ran-a-command";
  // A stand-in xdg-open: writes its argument count and its first argument.
  const std::string script = dir.path() + "/xdg-open";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << out << ".part'\nmv '" << out
                        << ".part' '" << out << "'\n";
  chmod(script.c_str(), 0755);
  PathFirst path(dir.path());
  engine::Log log;
  engine::UrlOpener opener(log);
  const std::string url = "https://store.example/app?id=1&ref=$(touch " + marker + ") `touch " + marker + "` a b; c";
  ASSERT_TRUE(opener.open(url));
  EXPECT_EQ(readWhenThere(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker)) << "no shell ran the address";
  for (int i = 0; i < 500 && opener.running() > 0; ++i) {
    opener.reap();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(opener.running(), 0u) << "the ended child is reaped";
  EXPECT_TRUE(log.lines().empty());
}

TEST(UrlOpener, AProgramThatCannotStartIsALogLine) {
  engine::Log log;
  engine::UrlOpener opener(log, "topple-no-such-opener");
  EXPECT_FALSE(opener.open("https://store.example/app"));
  EXPECT_EQ(opener.running(), 0u);
  EXPECT_EQ(log.count("cannot start topple-no-such-opener for https://store.example/app"), 1u);
}

}  // namespace
