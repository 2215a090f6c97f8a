// The behaviour every preference store shares, run against each backend. For
// the SQLite store each check is repeated after closing and reopening the
// file, so what is read back is what was written, not the in-memory copy.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "PrefsTestSupport.h"

namespace engine {
namespace {

using testing::TempDir;

// Runs one set of checks over each store listed at the end, through the `Prefs` interface alone. A
// `Backend` supplies the factory, and the fixture opens a store with it in a fresh folder before
// each test. Tests write through `prefs_`, and most pass their reads to `checkNowAndAfterReopen`,
// which runs them on the live store and, where `persistent` is set, again on one opened from the
// same file. A line logged along the way fails the test in `TearDown`.
struct Backend {
  // Becomes part of the test's name, where gtest accepts only letters, digits and underscores.
  const char* name;
  bool persistent;
  std::function<std::unique_ptr<Prefs>(const std::string& path, Log& log)> open;
};

class PrefsContract : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { prefs_ = GetParam().open(path_, log_); }

  void TearDown() override {
    // Closing comes first so that lines logged while the store closes are counted too. `front()`
    // is evaluated only when the expectation fails, so it never touches an empty list.
    prefs_.reset();
    EXPECT_TRUE(log_.lines().empty()) << "unexpected log line: " << log_.lines().front().text;
  }

  // Runs `check` on the open store, then (for a persistent backend) commits,
  // closes, reopens the same file and runs it again.
  void checkNowAndAfterReopen(const std::function<void(const Prefs&)>& check) {
    {
      // The inner braces end this trace, so a failure after the reopen carries only its own label.
      SCOPED_TRACE("before reopen");
      check(*prefs_);
    }
    if (!GetParam().persistent) return;
    prefs_->commit();
    // An assignment evaluates its right side first: without this reset the new store would open
    // while the old one still had the file.
    prefs_.reset();
    prefs_ = GetParam().open(path_, log_);
    SCOPED_TRACE("after reopen");
    check(*prefs_);
  }

  // Order matters: `path_` is built from `dir_`, and destruction runs in reverse, so the store
  // goes before its folder is removed.
  TempDir dir_;
  std::string path_ = dir_.file("prefs.sqlite3");
  Log log_;
  std::unique_ptr<Prefs> prefs_;
};

TEST_P(PrefsContract, AbsentKeyGivesDefaults) {
  EXPECT_FALSE(prefs_->hasKey("missing"));
  EXPECT_EQ(prefs_->getInt("missing"), 0);
  EXPECT_EQ(prefs_->getInt("missing", -7), -7);
  EXPECT_EQ(prefs_->getString("missing"), "");
  EXPECT_EQ(prefs_->getString("missing", "fallback"), "fallback");
  EXPECT_TRUE(prefs_->all().empty());
}

TEST_P(PrefsContract, IntValuesRoundTrip) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"zero", 0}, {"one", 1}, {"negative", -42}, {"max", INT_MAX}, {"min", INT_MIN},
  };
  for (const auto& [key, value] : cases) prefs_->setInt(key, value);
  checkNowAndAfterReopen([&](const Prefs& p) {
    for (const auto& [key, value] : cases) {
      EXPECT_TRUE(p.hasKey(key)) << key;
      // 12345 is none of the stored values, so a lost key can't pass for a stored one, as "zero"
      // would with a default of 0.
      EXPECT_EQ(p.getInt(key, 12345), value) << key;
    }
    EXPECT_EQ(p.all().size(), cases.size());
  });
}

TEST_P(PrefsContract, StringValuesAndUnusualKeysRoundTrip) {
  // Keys and values that would break a store building SQL out of them.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "hello"},
      {"empty value", ""},
      {"", "empty key"},
      {"unicode", "h\xc3\xa9llo w\xc3\xb6rld \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb2"},
      {"\xe3\x82\xb9\xe3\x82\xb3\xe3\x82\xa2", "unicode key"},
      {"it's", "single 'quotes'"},
      {"say \"hi\"", "double \"quotes\""},
      {"a;b;c", "semi;colons;"},
      {"'); DROP TABLE prefs; --", "x'); DELETE FROM prefs; --"},
      {"key' OR '1'='1", "?1 ?2 :name @p $v"},
      {"multi\nline\tkey", "multi\r\nline\tvalue"},
      {"long", std::string(100000, 'z')},
  };
  for (const auto& [key, value] : cases) prefs_->setString(key, value);
  checkNowAndAfterReopen([&](const Prefs& p) {
    for (const auto& [key, value] : cases) {
      EXPECT_TRUE(p.hasKey(key)) << key;
      EXPECT_EQ(p.getString(key, "<default>"), value) << key;
    }
    // An equal count shows that the empty key is an entry of its own and that no key or value ran
    // as SQL.
    EXPECT_EQ(p.all().size(), cases.size());
  });
}

TEST_P(PrefsContract, IntAndStringAreSeparateKinds) {
  prefs_->setInt("int", 5);
  prefs_->setString("string", "7");
  // A key holds one kind at a time. The second set replaces the kind along with the value, so
  // `getInt` here falls back to -1 and not to the earlier 1.
  prefs_->setInt("int then string", 1);
  prefs_->setString("int then string", "now a string");
  prefs_->setString("string then int", "was a string");
  prefs_->setInt("string then int", 9);
  checkNowAndAfterReopen([](const Prefs& p) {
    EXPECT_TRUE(p.hasKey("int"));
    EXPECT_EQ(p.getString("int", "def"), "def");
    EXPECT_EQ(p.getInt("int", -1), 5);

    EXPECT_TRUE(p.hasKey("string"));
    EXPECT_EQ(p.getInt("string", -1), -1);  // "7" is not converted
    EXPECT_EQ(p.getString("string", "def"), "7");

    EXPECT_EQ(p.getInt("int then string", -1), -1);
    EXPECT_EQ(p.getString("int then string"), "now a string");
    EXPECT_EQ(p.getInt("string then int", -1), 9);
    EXPECT_EQ(p.getString("string then int", "def"), "def");
  });
}

TEST_P(PrefsContract, LatestSetWins) {
  for (int i = 0; i < 10; ++i) prefs_->setInt("counter", i);
  prefs_->setString("name", "first");
  // Puts "first" and 9 in the file, so the sets below must replace stored values and not just
  // pending ones.
  prefs_->commit();
  prefs_->setString("name", "second");
  prefs_->setInt("counter", 100);
  checkNowAndAfterReopen([](const Prefs& p) {
    EXPECT_EQ(p.getInt("counter"), 100);
    EXPECT_EQ(p.getString("name"), "second");
  });
}

TEST_P(PrefsContract, DeleteRemovesOnlyThatKey) {
  prefs_->setInt("keep", 1);
  prefs_->setInt("gone int", 2);
  prefs_->setString("gone string", "x");
  prefs_->commit();  // deleting a committed key must reach the file too
  prefs_->deleteKey("gone int");
  prefs_->deleteKey("gone string");
  prefs_->deleteKey("never set");
  // Set and deleted with no commit between, so the key must leave no trace in the file.
  prefs_->setInt("set then deleted", 3);
  prefs_->deleteKey("set then deleted");
  prefs_->setInt("deleted then set", 4);
  prefs_->deleteKey("deleted then set");
  prefs_->setInt("deleted then set", 5);
  checkNowAndAfterReopen([](const Prefs& p) {
    EXPECT_EQ(p.getInt("keep"), 1);
    for (const char* key : {"gone int", "gone string", "never set", "set then deleted"}) {
      EXPECT_FALSE(p.hasKey(key)) << key;
      EXPECT_EQ(p.getInt(key, -1), -1) << key;
      EXPECT_EQ(p.getString(key, "def"), "def") << key;
    }
    EXPECT_EQ(p.getInt("deleted then set"), 5);
    // "keep" and "deleted then set" are what remains.
    EXPECT_EQ(p.all().size(), 2u);
  });
}

TEST_P(PrefsContract, AllListsEveryKeySortedWithItsValue) {
  prefs_->setString("b", "bee");
  prefs_->setInt("c", 3);
  prefs_->setInt("a", -1);
  prefs_->setString("B", "upper");
  checkNowAndAfterReopen([](const Prefs& p) {
    // Keys sort by byte value, so "B" (0x42) comes before "a" (0x61), whatever the order they were
    // set in.
    const std::vector<std::pair<std::string, Prefs::Value>> expected = {
        {"B", std::string("upper")}, {"a", -1}, {"b", std::string("bee")}, {"c", 3}};
    EXPECT_EQ(p.all(), expected);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Backends, PrefsContract,
    ::testing::Values(Backend{"Memory", false, [](const std::string&, Log&) { return makeMemoryPrefs(); }},
                      Backend{"Sqlite", true, [](const std::string& path, Log& log) {
                                return openSqlitePrefs(path, log);
                              }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
