// The analytics catalogue of the session services: every event with its
// exact parameters, logged once per start step of its behaviour.
#include <gtest/gtest.h>

#include "engine/sdk/AnalyticsLog.h"
#include "game/services/video.h"
#include "services_scenes.h"

using engine::sdk::AnalyticsEvent;
using testing_support::TestWorld;
using namespace services_test;

namespace {

/// Events as "name" followed by "param=value" pairs.
std::vector<std::string> events(TestWorld& w) {
  // Parameters are appended in stored order, so comparing with this list checks their order as
  // well as their values: a name and two pairs become "select_content content_type=VideoAd
  // item_id=pointget".
  std::vector<std::string> out;
  for (const AnalyticsEvent& e : w->system<engine::sdk::AnalyticsLog>()->events()) {
    std::string s = e.name;
    for (const auto& p : e.params) s += " " + p.name + "=" + p.value;
    out.push_back(s);
  }
  return out;
}

struct StartEvent {
  const char* behaviour;
  const char* logged;
};

class EventsAtStart : public testing::TestWithParam<StartEvent> {};

TEST_P(EventsAtStart, LogsItsEventOncePerInstanceAndAgainInAReloadedScene) {
  TestWorld w;
  // The log must be added before the load, because the start steps write to it and events()
  // dereferences the lookup without a null check.
  w->addSystem<engine::sdk::AnalyticsLog>(w.engine());
  Scene s;
  s.behaviour(s.add("logger"), GetParam().behaviour);
  load(w, "title", s.doc());
  // Five frames rather than one, so that a behaviour logging on every frame would leave extra
  // entries and fail the exact comparison.
  w.frames(5);
  EXPECT_EQ(events(w), (std::vector<std::string>{GetParam().logged}));
  // The same document gives a new instance, while the log belongs to the world and keeps its first
  // entry. The list therefore grows to two instead of starting over.
  load(w, "title", s.doc());
  w.frames(5);
  EXPECT_EQ(events(w), (std::vector<std::string>{GetParam().logged, GetParam().logged}));
}

// The last argument turns the behaviour name into the test name, so each name must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Analytics, EventsAtStart,
                         testing::Values(StartEvent{"analytics", "login"},
                                         StartEvent{"analy15", "select_content content_type=15clear"},
                                         StartEvent{"analy30", "select_content content_type=30clear"},
                                         StartEvent{"analy45", "select_content content_type=45clear"},
                                         StartEvent{"analy60", "select_content content_type=60clear"},
                                         StartEvent{"analy75", "select_content content_type=75clear"},
                                         StartEvent{"analy90", "select_content content_type=90clear"},
                                         StartEvent{"analy105", "select_content content_type=105clear"},
                                         StartEvent{"analy120", "select_content content_type=120clear"}),
                         [](const testing::TestParamInfo<StartEvent>& i) { return std::string(i.param.behaviour); });

TEST(Analytics, AnInstanceFirstActivatedLaterLogsAtThatActivation) {
  TestWorld w;
  w->addSystem<engine::sdk::AnalyticsLog>(w.engine());
  Scene s;
  // The object starts inactive, which holds back its start step until setActive(true) and the
  // frames after it.
  s.behaviour(s.add("milestone", 0, false), "analy60");
  load(w, "LEVEL", s.doc());
  w.frames(3);
  EXPECT_TRUE(events(w).empty());
  w->findPath("milestone")->setActive(true);
  w.frames(3);
  EXPECT_EQ(events(w), (std::vector<std::string>{"select_content content_type=60clear"}));
}

TEST(Analytics, RewardedVideoEventsCarryTypeThenItem) {
  TestWorld w;
  ads(w, {true, 0});
  w->addSystem<engine::sdk::AnalyticsLog>(w.engine());
  Scene s;
  addServices(s, {false, true, false});
  addStage(s);
  load(w, "shot1", s.doc());
  w.frames(2);
  w->findPath("gameclear")->setActive(true);
  auto& v = *w->find("video")->getComponent<game::video>();
  // No frame runs between these calls and the check, so both events must be logged inside the
  // calls themselves, in call order.
  v.pushAds();
  v.continueads();
  EXPECT_EQ(events(w), (std::vector<std::string>{"select_content content_type=VideoAd item_id=pointget",
                                                 "select_content content_type=VideoAd item_id=continue"}));
}

}  // namespace
