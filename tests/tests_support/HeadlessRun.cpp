/*
 * Prepares a save folder in this process, then runs the built binary as a child process on it and
 * parses the JSON the child dumps. The two steps share nothing but the folder, so `seedSave` has
 * to commit before `runDump` starts the child.
 */
#include "tests_support/HeadlessRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace testing_support {

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void seedSave(const std::string& dir, std::initializer_list<std::pair<const char*, int>> ints) {
  std::filesystem::create_directories(dir + "/data");
  engine::Log log;
  auto prefs = engine::openSqlitePrefs(dir + "/data/prefs.sqlite3", log);
  for (const auto& [key, value] : ints) prefs->setInt(key, value);
  prefs->commit();
}

nlohmann::json runDump(const std::string& dir, const std::string& scene, int frames, const std::string& script) {
  std::vector<std::string> args = {TOPPLE_BINARY, "--headless", "--content", TOPPLE_SCENES_DIR,
                                   "--data-dir",  dir + "/data", "--scene", scene,
                                   "--frames",    std::to_string(frames), "--dump", dir + "/dump.json"};
  if (!script.empty()) {
    std::ofstream(dir + "/input.txt") << script;
    args.insert(args.end(), {"--input", dir + "/input.txt"});
  }
  pid_t pid = fork();
  if (pid == 0) {
    FILE* err = std::freopen((dir + "/err.txt").c_str(), "w", stderr);
    FILE* out = std::freopen("/dev/null", "w", stdout);
    (void)err;
    (void)out;
    // `execv` wants writable pointers ending in a null; these point into `args`, which must stay
    // unchanged until the call.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when `execv` fails; `_exit` keeps the child from carrying on as a second copy
    // of the test program, and 127 fails the check below.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(dir + "/err.txt");
  return nlohmann::json::parse(readText(dir + "/dump.json"));
}

}  // namespace testing_support
