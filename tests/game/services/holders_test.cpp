// The persistent holders: the frame rate set once at creation, objects kept
// across loads, and the clear-point read-out following the stored value in
// whatever scene is active.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/services/Holders.h"
#include "services_scenes.h"

using testing_support::TestWorld;
using namespace services_test;

namespace {

json holders() {
  Scene s;
  s.behaviour(s.add("framerate"), "framerate");
  s.behaviour(s.add("dontdestroy"), "dontdestroy");
  int readout = s.add("aaaaaa");
  int text = s.add("cleartext", readout);
  s.text(text, "");
  s.behaviour(readout, "aaaaaa", {{"cleartext", Scene::ref(text)}});
  // Carries no behaviour, so it is the control: it must vanish at the next load while the holders
  // stay.
  s.add("titleonly");
  return s.doc();
}

std::string readout(TestWorld& w) { return w->findPath("aaaaaa/cleartext")->getComponent<engine::Text>()->text; }

TEST(Holders, FrameRateIsSetAtCreationAndTheHoldersSurviveLoads) {
  TestWorld w;
  EXPECT_EQ(w->platform().targetFrameRate(), -1);
  put(w, "title", holders());
  // Loading directly, with no frame run, lets the next check show that the rate is set at creation
  // and not in a start or update step.
  w->loadSceneNow("title");
  EXPECT_EQ(w->platform().targetFrameRate(), 60) << "before any frame";
  w.frames(1);
  load(w, "shot1", Scene().doc());
  w.frames(1);
  // The text object has no behaviour of its own; it is kept because its parent is. Losing it would
  // leave the read-out with nothing to write to.
  for (const char* kept : {"framerate", "dontdestroy", "aaaaaa", "aaaaaa/cleartext"})
    EXPECT_NE(w->findPath(kept), nullptr) << kept;
  EXPECT_EQ(w->findPath("titleonly"), nullptr);
}

TEST(Holders, ReadOutShowsOneUntilAClearIsStoredThenTheNewValueNextFrame) {
  TestWorld w;
  load(w, "title", holders());
  w.frames(1);
  EXPECT_EQ(readout(w), "1");
  load(w, "shot3", Scene().doc());
  w.frames(1);
  // The value changes while another scene is active. The text is refreshed once per frame, so it
  // still reads "1" until the next frame turns it into "3".
  w->prefs().setInt("clearpoint", 3);
  EXPECT_EQ(readout(w), "1");
  w.frames(1);
  EXPECT_EQ(readout(w), "3");
  EXPECT_EQ(w->findPath("aaaaaa")->getComponent<game::aaaaaa>()->clearpoint, 3);
}

TEST(Holders, ReadOutWithoutItsTextStillReadsTheKey) {
  TestWorld w;
  w->prefs().setInt("clearpoint", 7);
  Scene s;
  // The text reference is left unset, so the component must skip writing the text and still copy
  // the stored 7 into its field.
  s.behaviour(s.add("aaaaaa"), "aaaaaa");
  load(w, "title", s.doc());
  w.frames(2);
  EXPECT_EQ(w->findPath("aaaaaa")->getComponent<game::aaaaaa>()->clearpoint, 7);
}

}  // namespace
