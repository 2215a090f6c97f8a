// The local analytics SDK: events in memory and in the world dump, one JSON
// line each in the file, and a file that cannot be written costs one log line.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/WorldDump.h"
#include "engine/platform/Platform.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/Services.h"
#include "tests_support/TestWorld.h"

using engine::sdk::Analytics;
using engine::sdk::AnalyticsLog;
using testing_support::TestWorld;

namespace {

// Logs events through an AnalyticsLog system and compares three views of them: the list in memory,
// the world dump and the file read back line by line. Each event is stamped with the frame it was
// logged in, and its line can be read right after the call, with no closing step. If the file
// cannot be opened, lines() returns an empty list.
std::vector<std::string> lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(AnalyticsLog, EventsKeepTheirParametersInOrderInTheDumpAndTheFile) {
  TestWorld w;
  std::string file = engine::sdk::analyticsFile(w->platform());
  EXPECT_EQ(file, w.tempDir() + "/analytics.jsonl");
  auto& log = w->addSystem<AnalyticsLog>(w.engine(), file);
  EXPECT_EQ(&engine::sdk::analytics(w.engine()), static_cast<Analytics*>(&log));
  // Moves off frame 0, so a stamp that was never filled in would show.
  w.frames(2);
  log.logEvent(Analytics::kEventLogin);
  log.logEvent(Analytics::kEventSelectContent, {{Analytics::kParameterContentType, "VideoAd"},
                                                {Analytics::kParameterItemId, "continue"}});
  // Parameters are name and value pairs in arrays, because keys of a JSON object would not keep
  // the order they were given in.
  nlohmann::json expected = nlohmann::json::parse(R"([
    {"frame": 2, "name": "login", "params": []},
    {"frame": 2, "name": "select_content", "params": [["content_type", "VideoAd"], ["item_id", "continue"]]}])");
  EXPECT_EQ(engine::dumpWorld(w.engine())["analytics"], expected);
  auto l = lines(file);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(l[0]), expected[0]);
  EXPECT_EQ(nlohmann::json::parse(l[1]), expected[1]);
}

TEST(AnalyticsLog, WithoutAFileEventsStayInMemory) {
  TestWorld w;
  auto& a = engine::sdk::analytics(w.engine());  // the default of a test world: memory only
  a.logEvent("x", {{"k", "v"}});
  auto* log = w->system<AnalyticsLog>();
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->file().empty());
  ASSERT_EQ(log->events().size(), 1u);
  EXPECT_EQ(log->events()[0].params[0].value, "v");
}

TEST(AnalyticsLog, AnUnwritableFileLogsOnceAndKeepsTheEvents) {
  TestWorld w;
  auto& log = w->addSystem<AnalyticsLog>(w.engine(), w.tempDir() + "/no/such/folder/analytics.jsonl");
  log.logEvent("a");
  log.logEvent("b");
  // Both writes fail, but only the first is reported.
  EXPECT_EQ(w->log().count("analytics: cannot append"), 1u);
  EXPECT_EQ(log.events().size(), 2u);
}

}  // namespace
