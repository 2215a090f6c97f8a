// A missing reference ends the current step at the point of use.
#include <gtest/gtest.h>

#include "probe_support.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;
using testing_support::TestWorld;

namespace {

TEST(MissingReference, EndsTheStepKeepsWhatWasSetAndRetriesFrameStepsOnly) {
  TestWorld w;
  w.loadJson("s", {{"objects", {{{"id", 1}, {"name", "b"}, {"behaviours", {{{"class", "Broken"}}}}}}}});
  auto* b = w->findPath("b")->getComponent<probes::Broken>();
  w.frames(3);
  // The start step ran once up to the missing reference and was not repeated.
  EXPECT_EQ(b->startBefore, 1);
  EXPECT_EQ(b->startAfter, 0);
  // The frame step is tried again every frame, each time ending at the same point.
  EXPECT_EQ(b->before, 3);
  EXPECT_EQ(b->after, 0);
  // One warning names the class and step; repeats are not logged.
  EXPECT_EQ(w->log().count("missing reference in Broken.onFrame"), 1u);
  EXPECT_EQ(w->log().count("missing reference in Broken.onStart"), 1u);
}

TEST(MissingReference, DestroyedTargetBecomesMissingAfterTheFrame) {
  TestWorld w;
  w.loadJson("s", {{"objects",
                    {{{"id", 1}, {"name", "target"}},
                     {{"id", 2},
                      {"name", "b"},
                      {"behaviours", {{{"class", "Broken"}, {"fields", {{"target", {{"ref", 1}}}}}}}}}}}});
  auto* b = w->findPath("b")->getComponent<probes::Broken>();
  w.frames(2);
  EXPECT_EQ(b->after, 2);
  w->destroy(w->findPath("target"));
  w.frames(1);  // the target still exists during this frame
  EXPECT_EQ(b->after, 3);
  w.frames(2);
  EXPECT_EQ(b->before, 5);
  EXPECT_EQ(b->after, 3);
}

TEST(MissingReference, HandleToFreedSlotStaysMissingWhenTheSlotIsReused) {
  TestWorld w;
  engine::GameObject* a = w->createObject("a");
  engine::Handle<engine::GameObject> h(a);
  w->destroy(a);
  w.frames(1);
  for (int i = 0; i < 10; ++i) w->createObject("new" + std::to_string(i));
  EXPECT_EQ(h.get(), nullptr);
}

}  // namespace
