// The SQLite preference store at open: sound SQLite files it cannot use, a
// store that cannot be written, rows whose values it cannot take as they are,
// an empty file and a file whose index misses rows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "PrefsTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::dropRoot;
using testing::execSql;
using testing::inChild;
using testing::querySql;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;
using Values = std::map<std::string, Prefs::Value>;

// The tests build their files by hand with this table. Their rows use kind 0 for an int in ival
// and kind 1 for a string in sval. The TEXT primary key gives the table a separate index, the one
// that misses rows in the last test.
const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT);";

std::string allLines(const Log& log) {
  std::string text;
  for (const auto& l : log.lines()) text += std::string(toString(l.level)) + ": " + l.text + "\n";
  return text;
}

Values valuesOf(const Prefs& prefs) {
  Values out;
  for (auto& [k, v] : prefs.all()) out[k] = v;
  return out;
}

// Files in `dir` that a store at `dir`/prefs.sqlite3 moved aside: their main
// files, without the companions.
std::vector<std::string> movedAside(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    // The dot after the name leaves out prefs.sqlite3 itself and its own prefs.sqlite3-wal; rfind
    // from position 0 tests only the start of the name.
    if (name.rfind("prefs.sqlite3.", 0) != 0) continue;
    bool companion = false;
    // The size test comes first so that the subtraction in compare cannot wrap around on a short
    // name.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
      companion |= name.size() > std::strlen(suffix) &&
                   name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0;
    if (!companion) out.push_back(entry.path().string());
  }
  return out;
}

// Replaces one byte and keeps the file's length. A failed ASSERT returns from this helper alone;
// its caller runs on, and the test still counts as failed.
void setHeaderByte(const std::string& path, size_t offset, char value) {
  std::string bytes = readFile(path);
  ASSERT_GT(bytes.size(), offset);
  bytes[offset] = value;
  writeFile(path, bytes);
}

// Runs `sql` on a database at `path` in WAL mode and leaves the file as a
// process killed right after it would: the changes in a -wal file beside it.
void leaveInWal(const std::string& path, const std::string& sql) {
  const std::string scratch = path + ".scratch";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  // Copied while db is still open: closing the last connection would write the WAL back into the
  // main file and delete it, leaving nothing to copy.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(scratch + suffix, path + suffix);
  sqlite3_close(db);
  // movedAside would count a leftover prefs.sqlite3.scratch as a moved file. The close normally
  // deletes -wal and -shm itself, and fs::remove just returns false for a missing file.
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(scratch + suffix);
  ASSERT_GT(fs::file_size(path + "-wal"), 0u);
}

// ---------------------------------------------------------------------------
// Sound SQLite files the store cannot use

struct Unusable {
  const char* name;
  std::function<void(const std::string& path)> make;
  Values carried;  // the values the fresh store keeps from the file
  bool withWal;
};

const Unusable kUnusable[] = {
    {"OtherColumns",
     [](const std::string& path) {
       // The table name and the key column match, but kind, ival and sval are missing, so not even
       // clearpoint is carried over.
       execSql(path, "CREATE TABLE prefs(key TEXT, v TEXT); INSERT INTO prefs VALUES('clearpoint', '3');");
     },
     {},
     false},
    {"OtherColumnsWithAWal",
     [](const std::string& path) {
       leaveInWal(path, "CREATE TABLE prefs(key TEXT, v TEXT); INSERT INTO prefs VALUES('clearpoint', '3');");
     },
     {},
     true},
    {"OtherTables",
     [](const std::string& path) { execSql(path, "CREATE TABLE scores(name TEXT, points INTEGER);"); },
     {},
     false},
    {"KeyNotUnique",
     [](const std::string& path) {
       // Without a primary key, 'a' can stand twice. The later row wins: of 1 and 2, the fresh
       // store keeps 2.
       execSql(path,
               "CREATE TABLE prefs(key TEXT, kind INTEGER, ival INTEGER, sval TEXT);"
               "INSERT INTO prefs VALUES('a', 0, 1, NULL), ('b', 1, NULL, 'x'), ('a', 0, 2, NULL);");
     },
     {{"a", 2}, {"b", std::string("x")}},
     false},
    {"NewerWriteVersion",
     [](const std::string& path) {
       execSql(path, std::string(kSchema) +
                         "INSERT INTO prefs VALUES('clearpoint', 0, 3, NULL), ('LEVELpage', 1, NULL, 'LEVEL2');");
       // Byte 18 of a SQLite header is the write version. Above 2, SQLite treats the file as
       // read-only, so its rows can be carried over although it cannot serve as the store.
       setHeaderByte(path, 18, 3);
     },
     {{"clearpoint", 3}, {"LEVELpage", std::string("LEVEL2")}},
     false},
    {"UnknownSchemaFormat",
     [](const std::string& path) {
       execSql(path, std::string(kSchema) + "INSERT INTO prefs VALUES('clearpoint', 0, 3, NULL);");
       // The schema format number fills bytes 44 to 47; 0xff in each makes it larger than any
       // format SQLite knows. SQLite then refuses to load the schema, so the row is out of reach.
       for (int i = 44; i < 48; ++i) setHeaderByte(path, i, static_cast<char>(0xff));
     },
     {},
     false},
    {"TriggerThatCannotCompile",
     [](const std::string& path) {
       // SQLite accepts the trigger without looking for nosuchtable and fails later, when an
       // insert into prefs is prepared. So the row must go in before the trigger; reading it still
       // works afterwards, inserting does not.
       execSql(path, std::string(kSchema) +
                         "INSERT INTO prefs VALUES('clearpoint', 0, 3, NULL);"
                         "CREATE TRIGGER stamp AFTER INSERT ON prefs BEGIN UPDATE nosuchtable SET n = 1; END;");
     },
     {{"clearpoint", 3}},
     false},
    {"NewerReadVersion",
     [](const std::string& path) {
       execSql(path, std::string(kSchema) + "INSERT INTO prefs VALUES('clearpoint', 0, 3, NULL);");
       // Byte 19 is the read version. Above 2, SQLite will not even read the file, so unlike with
       // byte 18 nothing is carried over.
       setHeaderByte(path, 19, 3);
     },
     {},
     false},
};

// GoogleTest finds this by argument-dependent lookup; without it, a failure would print the struct
// as raw bytes.
void PrintTo(const Unusable& u, std::ostream* os) { *os << u.name; }

class SqlitePrefsUnusable : public ::testing::TestWithParam<Unusable> {
 protected:
  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite3");
};

// Opens each file twice. The first open must move it aside unchanged, log one line and carry over
// the readable values; the second must find an ordinary store with those values and the one set in
// between, and log nothing.
TEST_P(SqlitePrefsUnusable, IsMovedAsideWithItsCompanionsKeepingWhatItCanRead) {
  GetParam().make(path_);
  const std::string original = readFile(path_);
  const std::string wal = GetParam().withWal ? readFile(path_ + "-wal") : "";

  Log log;
  std::unique_ptr<Prefs> prefs;
  ASSERT_NO_THROW(prefs = openSqlitePrefs(path_, log));

  const std::vector<std::string> moved = movedAside(dir_.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(readFile(moved[0]) == original) << "the moved file differs from the one found";
  if (GetParam().withWal) {
    EXPECT_TRUE(readFile(moved[0] + "-wal") == wal) << "the WAL did not go with its file";
    EXPECT_TRUE(fs::exists(moved[0] + "-shm"));
    // The fresh store may have a -wal file of its own here, so the check compares contents instead
    // of asking whether the file exists.
    EXPECT_FALSE(fs::exists(path_ + "-wal") && readFile(path_ + "-wal") == wal);
  }
  ASSERT_EQ(log.lines().size(), 1u) << allLines(log);
  const std::string& line = log.lines()[0].text;
  // The moved file's name also starts with path_, but a dot follows it there. The space makes sure
  // that the original path is named too.
  EXPECT_NE(line.find(path_ + " "), std::string::npos) << line;
  EXPECT_NE(line.find(moved[0]), std::string::npos) << line;

  EXPECT_EQ(valuesOf(*prefs), GetParam().carried);
  prefs->setInt("after", 1);
  prefs.reset();
  Log again;
  auto reopened = openSqlitePrefs(path_, again);
  EXPECT_TRUE(again.lines().empty()) << allLines(again);
  Values expected = GetParam().carried;
  expected["after"] = 1;
  EXPECT_EQ(valuesOf(*reopened), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, SqlitePrefsUnusable, ::testing::ValuesIn(kUnusable),
                         [](const ::testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A store that cannot be written at all

struct ReadOnly {
  const char* name;
  mode_t folderMode, fileMode;
};

// Each case takes away one right that a SQLite write needs: creating a journal or WAL file in the
// folder, or writing to the database file.
const ReadOnly kReadOnly[] = {{"Folder", 0555, 0644}, {"File", 0777, 0444}};

void PrintTo(const ReadOnly& r, std::ostream* os) { *os << r.name; }

class SqlitePrefsReadOnly : public ::testing::TestWithParam<ReadOnly> {
 protected:
  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite3");
};

TEST_P(SqlitePrefsReadOnly, RefusesWithAPlainMessageNamingTheFileAndTouchesNothing) {
  {
    Log log;
    // The temporary store is destroyed at the end of this statement, which commits the value and
    // closes the file before the modes change.
    openSqlitePrefs(path_, log)->setInt("clearpoint", 3);
  }
  const std::string before = readFile(path_);
  ASSERT_EQ(chmod(path_.c_str(), GetParam().fileMode), 0);
  ASSERT_EQ(chmod(dir_.path().c_str(), GetParam().folderMode), 0);

  const int status = inChild([&] {
    // Permission bits do not hold root back. The rights are dropped in a child process, so the
    // parent keeps its own for the chmod calls below.
    ASSERT_TRUE(dropRoot());
    Log log;
    try {
      openSqlitePrefs(path_, log);
      ADD_FAILURE() << "opened a store that cannot be written";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(path_), std::string::npos) << message;
      EXPECT_NE(message.find("read-only"), std::string::npos) << message;
      // SQLite's own text for this error is "attempt to write a readonly database"; the message
      // must not just pass that on.
      EXPECT_EQ(message.find("readonly database"), std::string::npos) << message;
    }
  });
  // Restored before the first ASSERT that could return early: without write permission on the
  // folder, a user other than root could not delete its contents.
  chmod(dir_.path().c_str(), 0755);
  chmod(path_.c_str(), 0644);
  ASSERT_TRUE(WIFEXITED(status)) << "child status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(movedAside(dir_.path()).empty());
  EXPECT_TRUE(readFile(path_) == before);
}

INSTANTIATE_TEST_SUITE_P(Parts, SqlitePrefsReadOnly, ::testing::ValuesIn(kReadOnly),
                         [](const ::testing::TestParamInfo<ReadOnly>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Rows whose value cannot be taken as it is

struct RowCase {
  const char* name;
  const char* row;                      // the VALUES of the row
  const char* key;
  std::optional<Prefs::Value> read;     // what the store reads; nullopt: absent
  bool line;                            // one line names the key
  bool keptAsIs;                        // the row stays in the file unchanged
};

// In the first two rows the kind contradicts the filled column; the filled column decides, and the
// row is corrected in the file. 4294967298 is 2^32 + 2 and would become 2 if cut to 32 bits, and
// -2147483649 is one below INT_MIN; both read as absent and stay in the file. The last two rows
// are the ends of the int range and are read as ordinary values.
const RowCase kRows[] = {
    {"StringKindHoldingAnInt", "('clearpoint', 1, 3, NULL)", "clearpoint", Prefs::Value(3), true, false},
    {"IntKindHoldingAString", "('LEVELpage', 0, NULL, 'LEVEL2')", "LEVELpage", Prefs::Value(std::string("LEVEL2")),
     true, false},
    {"IntAbove32Bits", "('Playcount', 0, 4294967298, NULL)", "Playcount", std::nullopt, true, true},
    {"IntBelow32Bits", "('Playcount', 0, -2147483649, NULL)", "Playcount", std::nullopt, true, true},
    {"UnknownKind", "('future', 7, 1, NULL)", "future", std::nullopt, true, true},
    {"NoValue", "('hollow', 0, NULL, NULL)", "hollow", std::nullopt, true, true},
    {"LargestInt", "('big', 0, 2147483647, NULL)", "big", Prefs::Value(INT_MAX), false, true},
    {"SmallestInt", "('small', 0, -2147483648, NULL)", "small", Prefs::Value(INT_MIN), false, true},
};

void PrintTo(const RowCase& r, std::ostream* os) { *os << r.name; }

class SqlitePrefsRow : public ::testing::TestWithParam<RowCase> {
 protected:
  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite3");
};

// quote() turns NULL into the text NULL; otherwise one NULL column would make the whole result
// NULL. The row ('clearpoint', 1, 3, NULL) gives 1|3|NULL. The key is not escaped, so it must not
// contain a single quote.
std::string rowText(const std::string& path, const std::string& key) {
  auto rows = querySql(path, "SELECT kind || '|' || quote(ival) || '|' || quote(sval) FROM prefs WHERE key = '" +
                                 key + "'");
  return rows.empty() ? "absent" : rows.front();
}

TEST_P(SqlitePrefsRow, IsReadByWhatItHoldsAndSaysSo) {
  const RowCase& c = GetParam();
  execSql(path_, std::string(kSchema) + "INSERT INTO prefs VALUES" + c.row + ", ('clearokay1', 0, 1, NULL);");
  const std::string stored = rowText(path_, c.key);

  // The second open tells a corrected row from one left alone: the corrected row is now silent,
  // the other is reported again.
  for (int open = 1; open <= 2; ++open) {
    SCOPED_TRACE("open " + std::to_string(open));
    Log log;
    auto prefs = openSqlitePrefs(path_, log);
    EXPECT_EQ(prefs->getInt("clearokay1"), 1);
    if (c.read) {
      ASSERT_TRUE(prefs->hasKey(c.key));
      EXPECT_EQ(valuesOf(*prefs).at(c.key), *c.read);
    } else {
      EXPECT_FALSE(prefs->hasKey(c.key));
    }
    // A row that was set right says nothing the next time.
    const size_t lines = c.line && (open == 1 || c.keptAsIs) ? 1 : 0;
    ASSERT_EQ(log.lines().size(), lines) << allLines(log);
    if (lines) {
      EXPECT_NE(log.lines()[0].text.find(path_), std::string::npos) << log.lines()[0].text;
      EXPECT_NE(log.lines()[0].text.find(c.key), std::string::npos) << log.lines()[0].text;
    }
    prefs.reset();
    if (c.keptAsIs) {
      EXPECT_EQ(rowText(path_, c.key), stored);
    }
  }
  EXPECT_TRUE(movedAside(dir_.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, SqlitePrefsRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Rows read as absent still occupy their primary key in the file. So the set must overwrite the
// old row instead of adding one, and the delete must reach the file although hasKey reports no
// such key.
TEST(SqlitePrefsRows, ARowReadAsAbsentIsReplacedOrDeletedLikeAnyOther) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  execSql(path, std::string(kSchema) +
                    "INSERT INTO prefs VALUES('Playcount', 0, 4294967298, NULL), ('future', 7, 1, NULL);");
  {
    Log log;
    auto prefs = openSqlitePrefs(path, log);
    prefs->setInt("Playcount", 1);
    prefs->deleteKey("future");
  }
  EXPECT_EQ(rowText(path, "Playcount"), "0|1|NULL");
  EXPECT_EQ(rowText(path, "future"), "absent");
}

// ---------------------------------------------------------------------------
// A file whose index misses rows

// Every row of the file in the order it was written, the later of two rows
// with one key winning, read past the index.
Values rowsOf(const std::string& path) {
  Values out;
  for (const std::string& row :
       querySql(path, "SELECT key || '=' || ival FROM prefs NOT INDEXED WHERE kind = 0 ORDER BY rowid")) {
    // The value is a number without '=', so the last '=' is the separator even if the key contains
    // one.
    const size_t eq = row.rfind('=');
    out[row.substr(0, eq)] = std::stoi(row.substr(eq + 1));
  }
  return out;
}

TEST(SqlitePrefsIndex, RowsMissingFromTheIndexAreKeptAndTheFileRebuilt) {
  TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  const std::string damaged = std::string(TOPPLE_FIXTURES_DIR) + "/prefs/index-damaged.sqlite3";
  fs::copy_file(damaged, path);
  const Values expected = rowsOf(path);
  ASSERT_GT(expected.size(), 150u);
  // quick_check does not compare index entries with table rows, so it passes this file. The store
  // needs a check that does to notice the damage.
  ASSERT_EQ(querySql(path, "PRAGMA quick_check"), std::vector<std::string>{"ok"});

  Log log;
  auto prefs = openSqlitePrefs(path, log);
  ASSERT_EQ(log.lines().size(), 1u) << allLines(log);
  EXPECT_NE(log.lines()[0].text.find(path + " "), std::string::npos) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find("index"), std::string::npos) << log.lines()[0].text;
  const std::vector<std::string> moved = movedAside(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(readFile(moved[0]) == readFile(damaged));
  EXPECT_EQ(valuesOf(*prefs), expected);

  // Writes replace the one row of a key, and the next open finds it sound.
  prefs->setInt("clearokay94", 7);
  prefs->setInt("clearokay5", 8);
  prefs.reset();
  // Unlike quick_check, integrity_check matches the index against the table, so "ok" here means
  // that the rebuilt index is complete.
  EXPECT_EQ(querySql(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
  // If a set added a row beside one that the index missed, the key would have two rows and the
  // count would exceed 2.
  EXPECT_EQ(querySql(path, "SELECT count(*) FROM prefs WHERE key IN ('clearokay94', 'clearokay5')"),
            std::vector<std::string>{"2"});
  Log again;
  auto reopened = openSqlitePrefs(path, again);
  EXPECT_TRUE(again.lines().empty()) << allLines(again);
  EXPECT_EQ(reopened->getInt("clearokay94"), 7);
  EXPECT_EQ(reopened->getInt("clearokay5"), 8);
  EXPECT_EQ(reopened->all().size(), expected.size());
  EXPECT_EQ(movedAside(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace engine
