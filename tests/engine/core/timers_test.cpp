// Delayed calls by name, messages by name, waiting routines.
#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "probe_support.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;
using probes::trace;
using testing_support::TestWorld;

namespace {

// Checks when delayed calls, messages and waiting routines run, counted in 60 Hz frames. Each test
// loads a small JSON scene into its own TestWorld, asks for work on a behaviour, steps the frames
// and then compares what was recorded. Probes record into the shared trace(), so tests that read
// it clear it first; Waiter keeps its frame numbers in itself.
json probeScene() {
  return {{"objects",
           {{{"id", 1}, {"name", "a"}, {"behaviours", {{{"class", "Probe"}, {"fields", {{"label", "a"}}}}}}},
            {{"id", 2}, {"name", "empty"}}}}};
}

// The expected frame is the delay times 60, rounded up: 0.7 s gives exactly 42, while 0.71 s gives
// 42.6 and so waits for frame 43.
struct DelayCase {
  double delay;
  uint64_t expectedFrame;  // first frame whose time is at or after the delay (60 Hz, asked in frame 0)
};

class DelayedCalls : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedCalls, FireAtFirstFrameAtOrAfterTheDelay) {
  trace().clear();
  TestWorld w;
  w.loadJson("s", probeScene());
  auto* p = w->findPath("a")->getComponent<probes::Probe>();
  p->invoke("later", GetParam().delay);  // asked before frame 0's timer phase
  // Runs well past the longest delay, due at frame 120, so that a call firing a second time would
  // show up as well.
  w.frames(200);
  std::vector<std::string> fired;
  // Keeps entries that begin with "a.later"; the rest of the entry is the frame it fired in.
  for (auto& t : trace())
    if (t.rfind("a.later", 0) == 0) fired.push_back(t);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0], "a.later@" + std::to_string(GetParam().expectedFrame));
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedCalls,
                         ::testing::Values(DelayCase{0.0, 0}, DelayCase{0.1, 6}, DelayCase{0.7, 42},
                                           DelayCase{0.71, 43}, DelayCase{1.0, 60}, DelayCase{2.0, 120}));

TEST(DelayedCallsMisc, CancelAndUnknownMethodAndDestroyedTarget) {
  trace().clear();
  TestWorld w;
  w.loadJson("s", probeScene());
  auto* p = w->findPath("a")->getComponent<probes::Probe>();
  p->invoke("later", 0.5);
  EXPECT_TRUE(p->isInvoking("later"));
  p->cancelInvoke("later");
  EXPECT_FALSE(p->isInvoking("later"));
  // The unknown name is reported by invoke itself: the log is read before a frame has run, not
  // after the 0.1 s delay.
  p->invoke("nosuch", 0.1);
  EXPECT_TRUE(w->log().contains("Trying to Invoke method: Probe.nosuch couldn't be called."));
  p->invoke("later", 0.2);
  w->destroy(w->findPath("a"));
  // The 0.2 s call would be due at frame 12, well within these 30 frames, so its absence comes
  // from destroying the target.
  w.frames(30);
  for (auto& t : trace()) EXPECT_EQ(t.find("later"), std::string::npos) << t;
}

TEST(Messages, ReachEveryBehaviourWithTheMethodAndReportMissingReceivers) {
  trace().clear();
  TestWorld w;
  json scene = {{"objects",
                 {{{"id", 1},
                   {"name", "a"},
                   {"behaviours",
                    {{{"class", "Probe"}, {"fields", {{"label", "x"}}}},
                     {{"class", "Broken"}},
                     {{"class", "Probe"}, {"fields", {{"label", "y"}}}, {"enabled", false}}}}},
                  {{"id", 2}, {"name", "empty"}}}}};
  w.loadJson("s", scene);
  auto* sender = w->findPath("a")->getComponent<probes::Probe>();
  // Drops whatever loading the scene recorded, leaving just the message deliveries to compare.
  trace().clear();
  sender->sendMessage(*w->findPath("a"), "ping", true);
  // Both probes get it, the disabled one too; Broken has no "ping" and is skipped.
  EXPECT_EQ(trace(), (std::vector<std::string>{"x.ping", "y.ping"}));
  EXPECT_FALSE(w->log().contains("has no receiver"));
  // The last argument says whether a receiver is required: with false, a message that reaches
  // nobody leaves no log line.
  sender->sendMessage(*w->findPath("empty"), "ping", false);
  EXPECT_FALSE(w->log().contains("has no receiver"));
  sender->sendMessage(*w->findPath("empty"), "ping", true);
  EXPECT_EQ(w->log().count("SendMessage ping has no receiver!"), 1u);
  EXPECT_EQ(w->log().lines().back().level, engine::LogLevel::Error);
}

// Records the frame number at its start and after each wait. A full run gives 0, 30, 31 and 91, so
// a shorter list shows how far the routine got before it was ended.
class Waiter : public engine::Behaviour {
 public:
  std::vector<uint64_t> resumedAt;
  bool useMissing = false;
  // Left empty on purpose; following it when useMissing is set ends the routine before its last
  // wait.
  engine::Handle<engine::GameObject> nothing;
  engine::Routine run() {
    resumedAt.push_back(engine().frameCount());
    co_await engine::waitSeconds(0.5);
    resumedAt.push_back(engine().frameCount());
    // A wait of zero still gives up the rest of the frame: resumed in frame 30, the routine goes
    // on in frame 31.
    co_await engine::waitSeconds(0);
    resumedAt.push_back(engine().frameCount());
    if (useMissing) nothing->name();
    co_await engine::waitSeconds(1);
    resumedAt.push_back(engine().frameCount());
  }
};

// Registers Waiter under the class name that waiterScene() puts in its JSON.
static engine::Registrar reg([](engine::Registry& r) { r.add<Waiter>("Waiter"); });

json waiterScene() {
  return {{"objects", {{{"id", 1}, {"name", "w"}, {"behaviours", {{{"class", "Waiter"}}}}}}}};
}

TEST(Routines, ResumeAfterEachWait) {
  TestWorld w;
  w.loadJson("s", waiterScene());
  auto* waiter = w->findPath("w")->getComponent<Waiter>();
  waiter->startRoutine(waiter->run());  // runs at once to its first wait (before frame 0)
  w.frames(200);
  EXPECT_EQ(waiter->resumedAt, (std::vector<uint64_t>{0, 30, 31, 91}));
}

TEST(Routines, EndOnMissingReferenceOnDeactivationAndOnDestroy) {
  {
    TestWorld w;
    w.loadJson("s", waiterScene());
    auto* waiter = w->findPath("w")->getComponent<Waiter>();
    waiter->useMissing = true;
    waiter->startRoutine(waiter->run());
    w.frames(200);
    // Frame 31 is recorded just before the missing reference is followed; 91 is absent although
    // 200 frames ran.
    EXPECT_EQ(waiter->resumedAt, (std::vector<uint64_t>{0, 30, 31}));
  }
  {
    TestWorld w;
    w.loadJson("s", waiterScene());
    auto* waiter = w->findPath("w")->getComponent<Waiter>();
    waiter->startRoutine(waiter->run());
    w.frames(10);
    // Deactivated after 10 frames, while the routine still waits for frame 30. Making the object
    // active again does not revive it, so 0 stays the sole entry.
    w->findPath("w")->setActive(false);
    w.frames(100);
    w->findPath("w")->setActive(true);
    w.frames(100);
    EXPECT_EQ(waiter->resumedAt, (std::vector<uint64_t>{0}));
  }
  {
    TestWorld w;
    w.loadJson("s", waiterScene());
    auto* waiter = w->findPath("w")->getComponent<Waiter>();
    waiter->startRoutine(waiter->run());
    // Destroyed while the routine is suspended in its first wait; waiter must not be used from
    // here on.
    w->destroy(w->findPath("w"));
    w.frames(100);  // would crash or leak under the sanitizers if the routine outlived its owner
  }
}

}  // namespace
