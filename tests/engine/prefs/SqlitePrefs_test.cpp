// The SQLite preference store: when sets reach the file, what survives a
// process that dies, failed commits, damaged files and unusable paths.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <stdexcept>
#include <thread>

#include "PrefsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::garbageBytes;
using testing::readFile;
using testing::TempDir;
using testing::WriteLock;
using testing::writeFile;

class SqlitePrefsTest : public ::testing::Test {
 protected:
  std::unique_ptr<Prefs> open(Log& log) { return openSqlitePrefs(path_, log); }
  // Opens with a log of its own that must stay empty.
  std::unique_ptr<Prefs> openQuiet() {
    Log log;
    auto prefs = open(log);
    // front() is evaluated only when the check fails, and then the log has at least one line.
    EXPECT_TRUE(log.lines().empty()) << "unexpected log line: " << log.lines().front().text;
    return prefs;
  }

  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite3");
};

size_t errorCount(const Log& log) {
  size_t n = 0;
  for (const auto& line : log.lines()) n += line.level == LogLevel::Error;
  return n;
}

// ---------------------------------------------------------------------------
// When sets reach the file

TEST_F(SqlitePrefsTest, SetIsReadAtOnceButReachesTheFileOnlyOnCommit) {
  Log log;
  auto prefs = open(log);
  prefs->setInt("score", 10);
  prefs->setString("name", "ada");
  EXPECT_EQ(prefs->getInt("score"), 10);
  EXPECT_EQ(prefs->getString("name"), "ada");

  // A second store on the same file reads what the file holds.
  EXPECT_FALSE(openQuiet()->hasKey("score"));
  // The first store stays open while the second reads, so it is the commit and not a close that
  // brings the values to the file.
  prefs->commit();
  auto other = openQuiet();
  EXPECT_EQ(other->getInt("score"), 10);
  EXPECT_EQ(other->getString("name"), "ada");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqlitePrefsTest, ClosingCommitsPendingSets) {
  {
    // Declared before prefs and so destroyed after it: the log still exists while the closing
    // store commits.
    Log log;
    auto prefs = open(log);
    prefs->setInt("a", 1);
    prefs->setString("b", "two");
  }
  auto prefs = openQuiet();
  EXPECT_EQ(prefs->getInt("a"), 1);
  EXPECT_EQ(prefs->getString("b"), "two");
}

TEST_F(SqlitePrefsTest, ProcessDeathLosesOnlyUncommittedSets) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // The child must not return into GoogleTest, which would go on running tests in both processes.
  // So each path ends in _exit: 0 for success, 3 when the store logged something, 2 when it threw.
  if (pid == 0) {
    try {
      Log log;
      auto prefs = open(log);
      prefs->setInt("committed", 1);
      prefs->setString("committed string", "kept");
      prefs->commit();
      prefs->setInt("committed", 2);
      prefs->setInt("uncommitted", 3);
      prefs->deleteKey("committed string");
      _exit(log.lines().empty() ? 0 : 3);  // dies with the store open: no destructor runs
    } catch (...) {
      _exit(2);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  auto prefs = openQuiet();
  EXPECT_EQ(prefs->getInt("committed"), 1);
  EXPECT_EQ(prefs->getString("committed string"), "kept");
  EXPECT_FALSE(prefs->hasKey("uncommitted"));
}

// ---------------------------------------------------------------------------
// Durability when the process is killed mid-frame

constexpr int kFrameInts = 5;

// What frame `f` writes: several ints, a string, a key that changes kind and a
// key deleted every third frame. The long string makes one frame's commit span
// several pages of the file.
std::string longValue(int frame) { return std::string(6000, static_cast<char>('a' + frame % 26)); }

// Body of the child process. It commits frame after frame and reports each number through the pipe
// once the commit has returned, so a reported frame must be in the file and the next one may be.
// Exit codes 2, 3 and 4 mean an exception, a log line and a failed report; the parent expects
// death by signal and takes any exit as a failure.
[[noreturn]] void runFramesUntilKilled(const std::string& path, int reportFd) {
  try {
    Log log;
    auto prefs = openSqlitePrefs(path, log);
    // Goes on from the last frame in the file, so frame numbers keep growing from round to round.
    // An empty store starts at frame 1.
    for (int frame = prefs->getInt("frame", 0) + 1;; ++frame) {
      prefs->setInt("frame", frame);
      for (int k = 0; k < kFrameInts; ++k) prefs->setInt("k" + std::to_string(k), frame);
      prefs->setString("label", "frame " + std::to_string(frame));
      prefs->setString("long", longValue(frame));
      // Frame 4 leaves the string "4", frame 5 the int 5, so each commit has to replace the kind
      // along with the value.
      if (frame % 2)
        prefs->setInt("mixed", frame);
      else
        prefs->setString("mixed", std::to_string(frame));
      // Gone after frame 3, back with 4 and 5, gone after 6: the delete must land in the same
      // commit as the frame's sets.
      if (frame % 3 == 0)
        prefs->deleteKey("every third");
      else
        prefs->setInt("every third", frame);
      prefs->commit();
      if (!log.lines().empty()) _exit(3);
      // A write this small enters a pipe whole or not at all, so a kill cannot leave half a
      // number.
      if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
  } catch (...) {
    _exit(2);
  }
}

// Recomputes what runFramesUntilKilled wrote for `frame`, so a change to one needs the same change
// in the other. Frames start at 1, so the default of -1 makes a missing int key fail.
void expectWholeFrame(const Prefs& prefs, int frame) {
  for (int k = 0; k < kFrameInts; ++k) EXPECT_EQ(prefs.getInt("k" + std::to_string(k), -1), frame) << "k" << k;
  EXPECT_EQ(prefs.getString("label"), "frame " + std::to_string(frame));
  EXPECT_EQ(prefs.getString("long"), longValue(frame));
  if (frame % 2)
    EXPECT_EQ(prefs.getInt("mixed", -1), frame);
  else
    EXPECT_EQ(prefs.getString("mixed"), std::to_string(frame));
  if (frame % 3 == 0)
    EXPECT_FALSE(prefs.hasKey("every third"));
  else
    EXPECT_EQ(prefs.getInt("every third", -1), frame);
}

// read returns 0 once every write end of the pipe is closed. Called while a writer is still alive,
// this would block.
std::string readToEnd(int fd) {
  std::string bytes;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(n));
  return bytes;
}

TEST_F(SqlitePrefsTest, SigkillNeverLeavesPartOfAFrameNorLosesACommittedOne) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int previous = 0;

  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      runFramesUntilKilled(path_, fds[1]);
    }
    // If the parent kept its write end, the pipe would never report its end: the read below would
    // hang when the child died early, and readToEnd would hang in each round.
    close(fds[1]);

    // Kill only once the child is committing frames, at a moment that varies.
    int lastReported = 0;
    const bool started = read(fds[0], &lastReported, sizeof lastReported) == sizeof lastReported;
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    // Sent even if the child reported nothing, so that waitpid returns either way. The ASSERTs on
    // how it ended wait until the child is reaped and the pipe is closed.
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string reports = readToEnd(fds[0]);
    close(fds[0]);
    ASSERT_TRUE(started) << "child stopped before its first frame, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // Takes the last whole number as the newest report: with 4-byte ints, 12 bytes give 12 / 4 - 1
    // = 2, the number at offset 8. If nothing more was reported, the first number read stands.
    if (reports.size() >= sizeof(int))
      std::memcpy(&lastReported, reports.data() + (reports.size() / sizeof(int) - 1) * sizeof(int), sizeof(int));

    auto prefs = openQuiet();
    const int frame = prefs->getInt("frame", -1);
    // The frame being committed when the kill came may or may not have made it.
    EXPECT_GE(frame, lastReported);
    // With 41 reported last, the file may hold 41 or 42: the child can die between committing 42
    // and reporting it, but it does not begin 43 before that report.
    EXPECT_LE(frame, lastReported + 1);
    EXPECT_GT(frame, previous);
    expectWholeFrame(*prefs, frame);
    previous = frame;
  }
}

// ---------------------------------------------------------------------------
// Failed commits

TEST_F(SqlitePrefsTest, FailedCommitKeepsTheChangesForTheNextCommit) {
  Log log;
  auto prefs = open(log);
  prefs->setInt("old", 1);
  prefs->commit();

  // While this lock is held no other connection can write, so both commits below must fail. An
  // int, a string and a delete are pending, to show that each survives the failure.
  WriteLock lock(path_);
  prefs->setInt("a", 1);
  prefs->setString("b", "x");
  prefs->deleteKey("old");
  prefs->commit();
  prefs->commit();  // the same failure again
  // Two failed commits but one line: the same failure is not logged again.
  ASSERT_EQ(errorCount(log), 1u);
  EXPECT_NE(log.lines().back().text.find(path_), std::string::npos) << log.lines().back().text;
  EXPECT_EQ(prefs->getInt("a"), 1);
  EXPECT_EQ(prefs->getString("b"), "x");
  EXPECT_FALSE(prefs->hasKey("old"));

  lock.release();
  {
    auto before = openQuiet();  // nothing reached the file
    EXPECT_FALSE(before->hasKey("a"));
    EXPECT_TRUE(before->hasKey("old"));
  }
  // Nothing was set since the failure, so this commit has to write what the earlier ones could
  // not.
  prefs->commit();
  EXPECT_EQ(errorCount(log), 1u);
  auto after = openQuiet();
  EXPECT_EQ(after->getInt("a"), 1);
  EXPECT_EQ(after->getString("b"), "x");
  EXPECT_FALSE(after->hasKey("old"));
}

TEST_F(SqlitePrefsTest, CommitWithoutChangesWritesNothing) {
  Log log;
  auto prefs = open(log);
  prefs->setInt("a", 1);
  prefs->setString("b", "x");
  prefs->commit();

  // Under another writer's lock, any write would fail and be logged.
  WriteLock lock(path_);
  prefs->commit();
  prefs->setInt("a", 1);  // the values it already holds
  prefs->setString("b", "x");
  prefs->commit();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  EXPECT_EQ(prefs->getInt("a"), 1);
}

// ---------------------------------------------------------------------------
// Damaged files

// Writes a healthy store with enough keys to fill several pages, closed so
// that everything is in the main file.
void writeHealthyStore(const std::string& path) {
  {
    Log log;
    auto prefs = openSqlitePrefs(path, log);
    for (int i = 0; i < 300; ++i) prefs->setString("key" + std::to_string(i), std::string(200, 'v'));
  }
  // The damage cases edit the main file alone, so no row may still sit in a -wal file beside it.
  ASSERT_FALSE(fs::exists(path + "-wal"));
  ASSERT_GT(fs::file_size(path), 16384u);
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> apply;
  bool withCompanions;  // also leaves -wal and -shm files of garbage
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::string& path) { writeFile(path, garbageBytes(8192, 1)); }, false},
    {"GarbageWithWalAndShm",
     [](const std::string& path) {
       writeFile(path, garbageBytes(8192, 2));
       writeFile(path + "-wal", garbageBytes(4096, 3));
       writeFile(path + "-shm", garbageBytes(32768, 4));
     },
     true},
    {"TextFile", [](const std::string& path) { writeFile(path, "volume=7\nmusic=on\n"); }, false},
    {"TruncatedDatabase",
     [](const std::string& path) {
       writeHealthyStore(path);
       // A third of more than 16384 bytes still includes the 100-byte header, so this looks like a
       // SQLite database that ends too early.
       fs::resize_file(path, fs::file_size(path) / 3);
     },
     false},
    {"OverwrittenPages",
     [](const std::string& path) {
       writeHealthyStore(path);
       std::string bytes = readFile(path);
       // Leaves the first 4096 bytes, header included, and replaces the rest at equal length. The
       // subtraction relies on the size that writeHealthyStore asserts, which is well above 4096.
       const std::string garbage = garbageBytes(bytes.size() - 4096, 5);
       bytes.replace(4096, garbage.size(), garbage);
       writeFile(path, bytes);
     },
     false},
    {"OverwrittenHeader",
     [](const std::string& path) {
       writeHealthyStore(path);
       std::string bytes = readFile(path);
       // A SQLite header is 100 bytes long: the signature is destroyed while everything behind it
       // stays in place.
       bytes.replace(0, 100, garbageBytes(100, 6));
       writeFile(path, bytes);
     },
     false},
};

void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

// SqlitePrefsTest already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class SqlitePrefsDamage : public SqlitePrefsTest, public ::testing::WithParamInterface<Damage> {};

int64_t unixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST_P(SqlitePrefsDamage, FileIsMovedAsideAndAFreshStoreOpens) {
  GetParam().apply(path_);
  const std::string damaged = readFile(path_);
  const std::string wal = GetParam().withCompanions ? readFile(path_ + "-wal") : "";

  Log log;
  // The two readings enclose the move. The bounds on the stamp are inclusive because the whole
  // open may fall within one second.
  const int64_t before = unixSeconds();
  auto prefs = open(log);
  const int64_t after = unixSeconds();

  // Exactly one file holds the damaged bytes, named after the time it was moved.
  const std::string prefix = "prefs.sqlite3.corrupt-";
  std::vector<std::string> moved;
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    const std::string name = entry.path().filename().string();
    // Companions share the prefix and the stamp. They are left out here and looked up below by the
    // name of their main file.
    if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      moved.push_back(entry.path().string());
  }
  ASSERT_EQ(moved.size(), 1u);
  const std::string stamp = fs::path(moved[0]).filename().string().substr(prefix.size());
  ASSERT_FALSE(stamp.empty());
  // An ASSERT, because stoll would throw on a stamp without leading digits and silently ignore
  // anything after them.
  ASSERT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
  EXPECT_GE(std::stoll(stamp), before);
  EXPECT_LE(std::stoll(stamp), after);
  EXPECT_TRUE(readFile(moved[0]) == damaged) << "moved file differs from the damaged one";
  if (GetParam().withCompanions) {
    EXPECT_TRUE(readFile(moved[0] + "-wal") == wal) << "WAL not moved with the file";
    EXPECT_TRUE(fs::exists(moved[0] + "-shm")) << "shared-memory file not moved with the file";
  }

  // One error line says which file was damaged and where it went.
  ASSERT_EQ(log.lines().size(), 1u);
  const LogLine& line = log.lines()[0];
  EXPECT_EQ(line.level, LogLevel::Error);
  EXPECT_NE(line.text.find(path_ + " "), std::string::npos) << line.text;
  EXPECT_NE(line.text.find(moved[0]), std::string::npos) << line.text;
  EXPECT_NE(line.text.find("corrupt"), std::string::npos) << line.text;

  // The fresh store keeps only values the healthy store held, intact (the
  // rows still readable in the damaged file), works, and opens cleanly next time.
  const auto kept = prefs->all();
  // Runs zero times when no row could be read: the test checks what was kept but does not ask for
  // a minimum.
  for (const auto& [key, value] : kept) {
    EXPECT_EQ(key.rfind("key", 0), 0u) << key;
    EXPECT_EQ(value, Prefs::Value(std::string(200, 'v'))) << key;
  }
  prefs->setInt("after", 1);
  prefs->setString("name", "fresh");
  prefs->commit();
  prefs.reset();
  EXPECT_EQ(log.lines().size(), 1u);
  auto reopened = openQuiet();
  EXPECT_EQ(reopened->getInt("after"), 1);
  EXPECT_EQ(reopened->getString("name"), "fresh");
  // The kept keys begin with "key", so "after" and "name" are two further entries.
  EXPECT_EQ(reopened->all().size(), kept.size() + 2);
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefsDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, EmptyFileIsAnEmptyStoreNotADamagedOneAndSaysSo) {
  // SQLite itself takes a file of zero bytes for a new database and opens it without an error, so
  // the store has to notice the empty file and warn about it.
  writeFile(path_, "");
  Log log;
  auto prefs = open(log);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].text.find(path_ + " "), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("empty"), std::string::npos) << log.lines()[0].text;
  EXPECT_TRUE(prefs->all().empty());
  prefs->setInt("a", 1);
  prefs.reset();
  EXPECT_EQ(openQuiet()->getInt("a"), 1);
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
}

// ---------------------------------------------------------------------------
// Paths

TEST_F(SqlitePrefsTest, CreatesMissingFoldersOfThePath) {
  const std::string nested = dir_.file("save/profile one/prefs.sqlite3");
  {
    Log log;
    auto prefs = openSqlitePrefs(nested, log);
    prefs->setInt("a", 1);
    prefs->commit();
    EXPECT_TRUE(log.lines().empty());
  }
  EXPECT_TRUE(fs::is_regular_file(nested));
  Log log;
  EXPECT_EQ(openSqlitePrefs(nested, log)->getInt("a"), 1);
}

TEST_F(SqlitePrefsTest, ThrowsWhenNoStoreCanBeOpened) {
  writeFile(dir_.file("a file"), "not a folder");
  fs::create_directories(dir_.file("a folder"));
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"folder is a file", dir_.file("a file/prefs.sqlite3")},
      {"path is a folder", dir_.file("a folder")},
      {"empty path", ""},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    Log log;
    try {
      // The catch takes std::runtime_error and its subclasses, fs::filesystem_error among them;
      // any other exception escapes and fails the test.
      openSqlitePrefs(path, log);
      ADD_FAILURE() << "opened " << path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
  // The refused opens must leave what stood in their way untouched.
  EXPECT_TRUE(fs::is_directory(dir_.file("a folder")));
  EXPECT_EQ(readFile(dir_.file("a file")), "not a folder");
}

}  // namespace
}  // namespace engine
