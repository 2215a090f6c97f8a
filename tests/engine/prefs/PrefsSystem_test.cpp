// The store in the engine: what a frame sets is committed at its end, and a
// commit that throws is written to the log, at the end of a frame and when
// the engine goes, instead of being swallowed.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/runtime/EngineSetup.h"

namespace {

/// Counts commits; throws from them while `broken` is set.
class FlakyPrefs : public engine::Prefs {
 public:
  bool broken = false;
  int* commits;
  explicit FlakyPrefs(int* commitCount) : commits(commitCount) {}
  int getInt(const std::string& k, int def) const override { return values_.count(k) ? values_.at(k) : def; }
  std::string getString(const std::string&, const std::string& def) const override { return def; }
  bool hasKey(const std::string& k) const override { return values_.count(k) != 0; }
  void setInt(const std::string& k, int v) override { values_[k] = v; }
  void setString(const std::string&, const std::string&) override {}
  void deleteKey(const std::string& k) override { values_.erase(k); }
  std::vector<std::pair<std::string, Value>> all() const override {
    std::vector<std::pair<std::string, Value>> out;
    for (auto& [k, v] : values_) out.push_back({k, v});
    return out;
  }
  bool commit() override {
    ++*commits;
    if (broken) throw std::runtime_error("the disk is gone");
    return true;
  }

 private:
  std::map<std::string, int> values_;
};

TEST(PrefsSystem, EveryFrameEndsWithACommitAndAThrowingOneIsLoggedAtTheFrameAndAtTheEnd) {
  int commits = 0;
  engine::Log outside;
  {
    engine::EngineSettings s;
    auto store = std::make_unique<FlakyPrefs>(&commits);
    FlakyPrefs& flaky = *store;
    s.prefs = std::move(store);
    std::unique_ptr<engine::Engine> e = engine::makeEngine(std::move(s));
    e->frame();
    e->frame();
    EXPECT_EQ(commits, 2);
    flaky.broken = true;
    e->prefs().setInt("Playcount", 2);
    e->frame();
    EXPECT_EQ(commits, 3);
    EXPECT_EQ(e->log().count("prefs: the disk is gone"), 1u);
    EXPECT_EQ(e->frameCount(), 3u) << "the frame goes on";
    // The runner hands the store a log that outlives the engine before it goes.
    engine::prefsSystem(*e).setLog(outside);
  }
  EXPECT_EQ(commits, 4);
  ASSERT_EQ(outside.lines().size(), 1u);
  EXPECT_EQ(outside.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(outside.lines()[0].text, "prefs: the last commit before the store closed failed: the disk is gone");
}

}  // namespace
