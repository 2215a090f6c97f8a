// The save folder as the built `topple` binary uses it: one copy of the game
// at a time, a store that cannot be written, and commits that fail while the
// game runs.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

const std::string kBinary = TOPPLE_BINARY;
const std::string kContent = TOPPLE_SCENES_DIR;

// Exit codes of the binary (README).
constexpr int kSaveInUse = 3;
constexpr int kSaveUnwritable = 4;

// A file that is missing or cannot be opened gives an empty string, so a run that left no error
// file shows up as zero lines in linesOf rather than as a failure here.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Blank lines are dropped, so the size is the number of lines with text; the tests compare it with
// 1 to require a single-line message.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

struct Spawn {
  std::string dataDir;
  std::vector<std::string> args;
  std::string errFile;
  bool withoutRoot = false;  // run as an unprivileged user, for whom modes are obeyed
};

/// Whether the unprivileged user a read-only case runs as can reach the game
/// and its content: not when the checkout sits in a folder only root may
/// enter (a clone under /root, say). Empty when it can, else the path it cannot.
std::string unreachableWithoutRoot() {
  // Without root, spawn() does not switch users either, so there is nothing to probe.
  if (geteuid() != 0) return "";
  const std::string paths[] = {kBinary, kContent};
  // The switch happens in a child because it cannot be undone; the test process has to stay root
  // to change modes later.
  pid_t pid = fork();
  if (pid == 0) {
    // Groups go first and the user id last, since a process that has given up uid 0 may no longer
    // change its groups. Real, effective and saved ids are all set, which leaves no way back.
    if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
      _exit(100);
    // access() checks with the real user id, not the effective one. The exit code is the index
    // plus one: an unreachable content folder ends the child with 2, which the parent turns back
    // into paths[1].
    for (int i = 0; i < 2; ++i)
      if (access(paths[i].c_str(), i == 0 ? X_OK : R_OK | X_OK) != 0) _exit(i + 1);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal is treated like a failed switch of user.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
  if (code == 0) return "";
  return code <= 2 ? paths[code - 1] : "(could not become an unprivileged user)";
}

// Starts the binary and returns at once; the caller must reap the returned pid with waitpid().
pid_t spawn(const Spawn& s) {
  std::vector<std::string> args = {kBinary, "--headless", "--content", kContent, "--data-dir", s.dataDir};
  args.insert(args.end(), s.args.begin(), s.args.end());
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // The streams are redirected before the user changes, so the error file is opened with the
    // test's own rights. The open descriptors survive execv().
    FILE* err = std::freopen(s.errFile.c_str(), "w", stderr);
    FILE* out = std::freopen("/dev/null", "w", stdout);
    (void)err;
    (void)out;
    if (s.withoutRoot && geteuid() == 0) {
      if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
        _exit(126);
    }
    std::vector<char*> argv;
    // argv only points into the strings of args, so args must not change from here on.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv() fails. _exit() skips the exit handlers and stream flushing that
    // the child copied from the test process.
    _exit(127);
  }
  return pid;
}

/// Runs to the end; the exit code, or -signal when a signal ended it.
int run(const Spawn& s) {
  pid_t pid = spawn(s);
  int status = 0;
  waitpid(pid, &status, 0);
  // The sign keeps the two outcomes apart: exit code 3 gives 3, SIGKILL gives -9.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// Empty when the file, the table or the row is missing, or when a lock outlasts the 50 ms timeout.
// An empty optional differs from any number, so polling loops simply try again.
std::optional<int> storedInt(const std::string& dataDir, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> out;
  // Opening read-only without the create flag means that polling never makes the file itself.
  if (sqlite3_open_v2((dataDir + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 50);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ival FROM prefs WHERE key = ?1 AND kind = 0", -1, &stmt, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) out = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
  }
  // Closed even after a failed open, because SQLite usually hands out a handle then too.
  sqlite3_close_v2(db);
  return out;
}

void execSql(const std::string& dataDir, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((dataDir + "/prefs.sqlite3").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  sqlite3_busy_timeout(db, 2000);
  // The result is kept and checked after the close, so a failing statement does not leak the
  // connection.
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << sql;
}

class SaveFolder : public ::testing::Test {
 protected:
  // Every test starts from a stored Playcount of 1; a fatal failure here keeps the test body from
  // running.
  void SetUp() override {
    // Open to every user, for the runs without root.
    chmod(dir_.path().c_str(), 0755);
    // A save from an earlier run: the title once, stage 1 once.
    ASSERT_EQ(run({data_, {"--scene", "shot1", "--frames", "2"}, err("seed")}), 0) << readText(err("seed"));
    ASSERT_EQ(storedInt(data_, "Playcount"), 1);
  }
  std::string err(const std::string& name) const { return dir_.path() + "/" + name + ".err"; }

  // Must stay declared before data_, whose initializer reads it. Error files and dumps go directly
  // in this folder, so mode changes on data_ do not touch them.
  testing_support::TempDir dir_;
  std::string data_ = dir_.path() + "/data";
};

TEST_F(SaveFolder, ASecondCopyIsRefusedWhileTheFirstRunsAndAcceptedOnceItIsKilled) {
  // The frame count is far beyond what the test needs, so the copy keeps running until it is
  // killed.
  pid_t first = spawn({data_, {"--scene", "shot1", "--frames", "100000000"}, err("first")});
  // The first copy has started once it counted its play.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (storedInt(data_, "Playcount") != 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(storedInt(data_, "Playcount"), 2) << readText(err("first"));

  EXPECT_EQ(run({data_, {"--scene", "shot2", "--frames", "5"}, err("second")}), kSaveInUse);
  const std::vector<std::string> lines = linesOf(readText(err("second")));
  ASSERT_EQ(lines.size(), 1u) << readText(err("second"));
  EXPECT_NE(lines[0].find(data_), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("in use"), std::string::npos) << lines[0];
  EXPECT_EQ(storedInt(data_, "Playcount"), 2) << "the refused copy counted a play";

  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  // Ending by the signal proves the first copy was still alive when the second was refused.
  ASSERT_TRUE(WIFSIGNALED(status)) << readText(err("first"));
  EXPECT_EQ(run({data_, {"--scene", "shot2", "--frames", "5"}, err("third")}), 0) << readText(err("third"));
  EXPECT_EQ(storedInt(data_, "Playcount"), 3);
}

TEST_F(SaveFolder, RunsWithoutASaveFolderAreNotHeldBack) {
  pid_t first = spawn({data_, {"--scene", "shot1", "--frames", "100000000"}, err("first")});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (storedInt(data_, "Playcount") != 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Two runs with a fresh folder of their own each, beside the one holding a save.
  const std::string cmd = kBinary + " --headless --content " + kContent + " --scene shot2 --frames 5 >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);
}

struct ReadOnlyCase {
  const char* name;
  mode_t folderMode, fileMode;
};

class SaveFolderReadOnly : public SaveFolder, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(SaveFolderReadOnly, StopsWithAPlainLineNamingTheFile) {
  // Root ignores file modes, so the game runs as an unprivileged user here.
  if (const std::string path = unreachableWithoutRoot(); !path.empty())
    GTEST_SKIP() << "an unprivileged user cannot reach " << path << "; check out the project where other users may enter";
  const std::string file = data_ + "/prefs.sqlite3";
  ASSERT_EQ(chmod(file.c_str(), GetParam().fileMode), 0);
  ASSERT_EQ(chmod(data_.c_str(), GetParam().folderMode), 0);
  Spawn s{data_, {"--scene", "shot2", "--frames", "5"}, err("ro")};
  s.withoutRoot = true;
  const int code = run(s);
  // Modes are restored before the first check, so a failed assertion cannot leave the folder
  // locked, and storedInt() can read the file again.
  chmod(data_.c_str(), 0755);
  chmod(file.c_str(), 0644);
  EXPECT_EQ(code, kSaveUnwritable) << readText(err("ro"));
  const std::vector<std::string> lines = linesOf(readText(err("ro")));
  ASSERT_EQ(lines.size(), 1u) << readText(err("ro"));
  EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("read-only"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("--data-dir"), std::string::npos) << lines[0];  // what to do
  EXPECT_EQ(lines[0].find("database"), std::string::npos) << lines[0];
  EXPECT_EQ(storedInt(data_, "Playcount"), 1);
}

// In "Folder" nothing can be created beside the file; in "File" the folder is open to all but the
// file has no write bit.
INSTANTIATE_TEST_SUITE_P(Parts, SaveFolderReadOnly,
                         ::testing::Values(ReadOnlyCase{"Folder", 0555, 0644}, ReadOnlyCase{"File", 0777, 0444}),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SaveFolder, CommitsThatAlwaysFailLetTheGamePlayOnAndTheLossAtExitIsReported) {
  // The trigger is stored in the file, so it also applies in the game's process. Opening and
  // reading still work; only inserts into prefs abort.
  execSql(data_, "CREATE TRIGGER no_write BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no write'); END");
  const std::string dump = dir_.path() + "/dump.json";
  EXPECT_EQ(run({data_, {"--scene", "shot1", "--frames", "120", "--dump", dump}, err("fail")}), kSaveUnwritable)
      << readText(err("fail"));
  const json d = json::parse(readText(dump));
  EXPECT_EQ(d["frame"], 121);
  // The running game counts 2 while the file keeps 1, as the last check shows.
  EXPECT_EQ(d["prefs"]["Playcount"], 2);
  size_t failures = 0;
  // Each comparison adds 0 or 1, so this counts the log entries naming the file; one is expected
  // for the whole run.
  for (const json& l : d["log"]) failures += l["text"].get<std::string>().find("prefs.sqlite3") != std::string::npos;
  EXPECT_EQ(failures, 1u) << d["log"].dump();
  const std::vector<std::string> lines = linesOf(readText(err("fail")));
  ASSERT_EQ(lines.size(), 1u) << readText(err("fail"));
  EXPECT_NE(lines[0].find(data_ + "/prefs.sqlite3"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("lost"), std::string::npos) << lines[0];
  EXPECT_EQ(storedInt(data_, "Playcount"), 1);
}

TEST_F(SaveFolder, ValuesHeldBackByAnotherConnectionsLockLandOnceItIsReleased) {
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open_v2((data_ + "/prefs.sqlite3").c_str(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // IMMEDIATE takes the write lock at once, without needing a write, so the game starts with the
  // lock already held.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string dump = dir_.path() + "/dump.json";
  pid_t pid = spawn({data_, {"--scene", "shot1", "--frames", "60", "--dump", dump}, err("locked")});
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  // Nothing was written under the lock, so the rollback only releases it and the stored count can
  // go from 1 to 2.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ": " << readText(err("locked"));
  EXPECT_EQ(WEXITSTATUS(status), 0) << readText(err("locked"));
  EXPECT_EQ(storedInt(data_, "Playcount"), 2);
}

}  // namespace
