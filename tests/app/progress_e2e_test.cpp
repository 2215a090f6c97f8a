// The whole road in the built `topple` binary, headless: title, page select,
// page 1, stage 1, its clear, Next; and a first clear that survives the game
// being killed right after it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

const std::string kBinary = TOPPLE_BINARY;
const std::string kContent = TOPPLE_SCENES_DIR;

// Three quick taps at the middle of the screen, where the camera looks at the
// structure of a one-cube stage, starting at `ms`.
std::string throws(int ms) {
  std::ostringstream s;
  for (int i = 0; i < 3; ++i) {
    const int at = ms + i * 700;
    s << at << " down 360 640\n" << at + 30 << " up 360 640\n";
  }
  return s.str();
}

std::string writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  return path;
}

std::vector<std::string> argsFor(const std::string& dataDir, const std::vector<std::string>& more) {
  std::vector<std::string> args = {kBinary, "--headless", "--content", kContent, "--data-dir", dataDir};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

pid_t spawn(std::vector<std::string> args, const std::string& errFile) {
  pid_t pid = fork();
  if (pid == 0) {
    FILE* err = std::freopen(errFile.c_str(), "w", stderr);
    (void)err;
    FILE* out = std::freopen("/dev/null", "w", stdout);
    (void)out;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

/// Runs the binary to its end; returns its exit status.
int run(std::vector<std::string> args, const std::string& errFile) {
  pid_t pid = spawn(std::move(args), errFile);
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

/// The stored int under `key` in the save folder's store, read-only; nullopt when absent or unreadable.
std::optional<int> storedInt(const std::string& dataDir, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> out;
  if (sqlite3_open_v2((dataDir + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 50);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key = ?1 AND kind = 0", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) out = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close_v2(db);
  return out;
}

/// Item identifiers of the dump's "StageClear" events.
std::vector<std::string> stageClears(const json& dump) {
  std::vector<std::string> out;
  if (!dump.contains("analytics")) return out;
  for (const json& e : dump["analytics"]) {
    const json& p = e["params"];
    if (p.size() == 2 && p[0][1] == "StageClear") out.push_back(p[1][1].get<std::string>());
  }
  return out;
}

TEST(ProgressRoad, TitleToStageOneClearAndNext) {
  testing_support::TempDir dir;
  const std::string data = dir.path() + "/data";
  std::string script = "200 click Canvas/Play\n"
                       "400 click Canvas/Panel/Pages/Content/Cell1/Page1\n"
                       "600 click Canvas/Panel/Slots/Slot1/Stage\n" +
                       throws(1200) + "9000 click gameclear/Panel1/CLEAR/Next\n";
  std::vector<std::string> args = argsFor(data, {"--frames", "600", "--input", writeFile(dir.path() + "/road.txt", script),
                                                 "--dump", dir.path() + "/dump.json"});
  int status = run(args, dir.path() + "/err.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(dir.path() + "/err.txt");
  json dump = json::parse(readText(dir.path() + "/dump.json"));

  EXPECT_EQ(dump["scene"], "shot2") << "the clear screen of shot1 never offered Next";
  EXPECT_EQ(dump["prefs"]["clearokay1"], 1);
  EXPECT_EQ(dump["prefs"]["clearpoint"], 2);
  EXPECT_EQ(dump["prefs"]["lastplayscene"], "shot2");
  EXPECT_EQ(dump["prefs"]["LEVELpage"], "LEVEL1");
  EXPECT_EQ(dump["prefs"]["firstload"], 1);
  EXPECT_EQ(stageClears(dump), std::vector<std::string>{"shot1"});
  // The select screens showed the stage-select banner; no banner is left
  // showing over the stage in play: each banner's last show or hide is a hide.
  std::map<std::string, std::string> lastBannerCall;
  for (const json& c : dump.value("ads", json::array())) {
    const std::string call = c.value("call", "");
    if (call == "banner_show" || call == "banner_hide") lastBannerCall[c.value("unit", "")] = call;
  }
  EXPECT_FALSE(lastBannerCall.empty());
  for (const auto& [unit, call] : lastBannerCall) EXPECT_EQ(call, "banner_hide") << unit;
}

TEST(ProgressRoad, FirstClearSurvivesAKillRightAfterIt) {
  testing_support::TempDir dir;
  const std::string data = dir.path() + "/data";
  // Progress from an earlier run: one stage cleared.
  {
    std::vector<std::string> seed =
        argsFor(data, {"--scene", "shot1", "--frames", "600", "--input", writeFile(dir.path() + "/seed.txt", throws(200))});
    int status = run(seed, dir.path() + "/seed-err.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(dir.path() + "/seed-err.txt");
    ASSERT_EQ(storedInt(data, "clearpoint"), 2) << "stage 1 was not cleared by the throws";
  }
  // Straight into stage 3, no page scene in this run; killed once its clear is stored.
  std::vector<std::string> args = argsFor(
      data, {"--scene", "shot3", "--frames", "100000000", "--input", writeFile(dir.path() + "/clear.txt", throws(200))});
  pid_t pid = spawn(args, dir.path() + "/err.txt");
  bool seen = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    if (storedInt(data, "clearokay3") == 1) {
      seen = true;
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) FAIL() << "the run ended before its clear: " << readText(dir.path() + "/err.txt");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(seen) << "stage 3 was not cleared within the time";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // The next start finds the clear and the clear point added to the stored ones.
  std::vector<std::string> again = argsFor(data, {"--frames", "2", "--dump", dir.path() + "/dump.json"});
  status = run(again, dir.path() + "/err2.txt");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readText(dir.path() + "/err2.txt");
  json dump = json::parse(readText(dir.path() + "/dump.json"));
  EXPECT_EQ(dump["prefs"]["clearokay1"], 1);
  EXPECT_EQ(dump["prefs"]["clearokay3"], 1);
  EXPECT_EQ(dump["prefs"]["clearpoint"], 3);
}

}  // namespace
