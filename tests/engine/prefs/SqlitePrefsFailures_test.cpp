// The SQLite preference store while it is open: commits that fail (a failing
// statement, another connection's lock, a file that cannot grow) with play
// going on after the log it was opened with is gone, and its file deleted or
// moved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "PrefsTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "tests_support/TestWorld.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::execSql;
using testing::inChild;
using testing::querySql;
using testing::TempDir;
using testing::WriteLock;

size_t linesAt(const Log& log, LogLevel level) {
  return static_cast<size_t>(std::count_if(log.lines().begin(), log.lines().end(),
                                           [level](const LogLine& l) { return l.level == level; }));
}

std::string allLines(const Log& log) {
  std::string text;
  for (const auto& l : log.lines()) text += std::string(toString(l.level)) + ": " + l.text + "\n";
  return text;
}

// The int under `key` in the file itself, read by a connection of its own.
std::string storedInt(const std::string& path, const std::string& key) {
  auto rows = querySql(path, "SELECT ival FROM prefs WHERE key = '" + key + "'");
  return rows.empty() ? "absent" : rows.front();
}

// ---------------------------------------------------------------------------
// Failed commits

// Makes every commit on the store at `path` fail from now on; the function it
// returns lets commits succeed again.
using Blocker = std::function<std::function<void()>(const std::string& path)>;

struct CommitFailure {
  const char* name;
  Blocker block;
};

const CommitFailure kCommitFailures[] = {
    {"FailingStatement",
     [](const std::string& path) -> std::function<void()> {
       execSql(path, "CREATE TRIGGER no_write BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no write'); END");
       return [path] { execSql(path, "DROP TRIGGER no_write"); };
     }},
    {"WriteLockHeldPastTheBusyTimeout",
     [](const std::string& path) -> std::function<void()> {
       auto lock = std::make_shared<WriteLock>(path);
       return [lock] { lock->release(); };
     }},
    {"FileCannotGrow",  // a full disk, as far as the writes can tell
     [](const std::string& path) -> std::function<void()> {
       // Writes past the limit fail with EFBIG instead of raising SIGXFSZ.
       signal(SIGXFSZ, SIG_IGN);
       rlimit limit{};
       getrlimit(RLIMIT_FSIZE, &limit);
       const rlimit before = limit;
       limit.rlim_cur = static_cast<rlim_t>(std::max(fs::file_size(path), fs::file_size(path + "-wal")));
       EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
       return [before] { EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0); };
     }},
};

void PrintTo(const CommitFailure& c, std::ostream* os) { *os << c.name; }

class SqlitePrefsCommitFailure : public ::testing::TestWithParam<CommitFailure> {
 protected:
  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite3");
};

TEST_P(SqlitePrefsCommitFailure, PlayGoesOnAndTheValuesLandOnceTheStoreCanBeWrittenAgain) {
  // In a child: the file-size limit is the whole process's.
  const int status = inChild([&] {
    testing_support::TestWorldOptions options;
    {
      Log openLog;  // the log a session opens the store with, gone before any commit
      options.prefs = openSqlitePrefs(path_, openLog);
    }
    auto world = std::make_unique<testing_support::TestWorld>(std::move(options));
    Prefs& prefs = (*world)->prefs();
    const Log& log = (*world)->log();
    prefs.setInt("before", 1);
    world->frames(1);
    ASSERT_EQ(storedInt(path_, "before"), "1");

    std::function<void()> unblock = GetParam().block(path_);
    // Frames go on setting values; each frame's commit fails.
    const uint64_t frame0 = (*world)->frameCount();
    for (int frame = 1; frame <= 10; ++frame) {
      prefs.setInt("frame", frame);
      prefs.setString("long " + std::to_string(frame), std::string(3000, 'x'));
      world->frames(1);
    }
    prefs.deleteKey("before");
    world->frames(5);
    EXPECT_EQ((*world)->frameCount(), frame0 + 15);
    EXPECT_EQ(prefs.getInt("frame"), 10);
    EXPECT_FALSE(prefs.hasKey("before"));
    // One line for the failure, however many frames it lasts.
    ASSERT_EQ(log.count(path_), 1u) << allLines(log);
    EXPECT_EQ(linesAt(log, LogLevel::Error), 1u) << allLines(log);
    EXPECT_EQ(storedInt(path_, "frame"), "absent");

    unblock();
    prefs.setInt("after", 1);
    world->frames(1);
    EXPECT_EQ(linesAt(log, LogLevel::Error), 1u) << allLines(log);
    EXPECT_EQ(log.count(path_), 2u) << allLines(log);  // and one when it is written again

    // Everything acknowledged is in the file, nothing more.
    EXPECT_EQ(storedInt(path_, "frame"), "10");
    EXPECT_EQ(storedInt(path_, "after"), "1");
    EXPECT_EQ(storedInt(path_, "before"), "absent");
    EXPECT_EQ(querySql(path_, "SELECT count(*) FROM prefs WHERE key LIKE 'long %'"),
              std::vector<std::string>{"10"});
    world.reset();
  });
  ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Causes, SqlitePrefsCommitFailure, ::testing::ValuesIn(kCommitFailures),
                         [](const ::testing::TestParamInfo<CommitFailure>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The file deleted or moved while the store is open

struct Removal {
  const char* name;
  std::function<void(const std::string& path)> apply;
  bool movedAway;  // the old file still exists under another name
};

void removeIfThere(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

const Removal kRemovals[] = {
    {"FileAndCompanionsDeleted",
     [](const std::string& path) {
       for (const char* suffix : {"", "-wal", "-shm"}) removeIfThere(path + suffix);
     },
     false},
    {"MainFileDeleted", [](const std::string& path) { removeIfThere(path); }, false},
    {"MovedAway",
     [](const std::string& path) {
       for (const char* suffix : {"", "-wal", "-shm"}) fs::rename(path + suffix, path + ".moved" + suffix);
     },
     true},
};

void PrintTo(const Removal& r, std::ostream* os) { *os << r.name; }

class SqlitePrefsRemoved : public ::testing::TestWithParam<Removal> {
 protected:
  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite3");
};

TEST_P(SqlitePrefsRemoved, IsNoticedAndEveryValueGoesToAStoreAtThePath) {
  Log log;
  auto prefs = openSqlitePrefs(path_, log);
  prefs->setInt("clearpoint", 3);
  prefs->setString("LEVELpage", "LEVEL1");
  prefs->setInt("gone", 1);
  prefs->commit();
  prefs->deleteKey("gone");
  prefs->setInt("pending", 4);  // set before the removal, committed after it

  GetParam().apply(path_);
  // A frame without a change still notices.
  prefs->commit();
  ASSERT_EQ(log.lines().size(), 1u) << allLines(log);
  EXPECT_NE(log.lines()[0].text.find(path_), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("deleted or moved"), std::string::npos) << log.lines()[0].text;
  ASSERT_TRUE(fs::exists(path_));
  EXPECT_EQ(storedInt(path_, "clearpoint"), "3");
  EXPECT_EQ(storedInt(path_, "pending"), "4");

  prefs->setInt("clearpoint", 4);
  prefs->commit();
  prefs.reset();
  EXPECT_EQ(log.lines().size(), 1u) << allLines(log);

  Log again;
  auto reopened = openSqlitePrefs(path_, again);
  EXPECT_TRUE(again.lines().empty()) << allLines(again);
  EXPECT_EQ(reopened->getInt("clearpoint"), 4);
  EXPECT_EQ(reopened->getString("LEVELpage"), "LEVEL1");
  EXPECT_EQ(reopened->getInt("pending"), 4);
  EXPECT_FALSE(reopened->hasKey("gone"));
  if (GetParam().movedAway) {
    // The moved file is left as it was.
    EXPECT_EQ(storedInt(path_ + ".moved", "clearpoint"), "3");
    EXPECT_EQ(storedInt(path_ + ".moved", "pending"), "absent");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SqlitePrefsRemoved, ::testing::ValuesIn(kRemovals),
                         [](const ::testing::TestParamInfo<Removal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
