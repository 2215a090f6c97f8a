// The global sound switch: the two buttons share one state and set the
// listener volume, show the state from the start of their scene, and a new
// run starts with the sound on.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "game/services/SoundSwitch.h"
#include "services_scenes.h"

using game::otosyoki;
using testing_support::TestWorld;
using namespace services_test;

namespace {

float listener(TestWorld& w) { return engine::audioSystem(w.engine()).listenerVolume(); }

/// The title screen's button with its off marker "line".
void titleScene(TestWorld& w, bool markerActive = false, bool withMarker = true) {
  Scene s;
  int button = s.add("soundbutton");
  json f = json::object();
  if (withMarker) {
    int line = s.add("line", button, markerActive);
    f["line"] = Scene::ref(line);
  }
  s.behaviour(button, "otosyoki", f);
  load(w, "title", s.doc());
}

/// The pause menu's button: its icon on "icon", sprites "UI/sound_on" / "UI/sound_off".
void stageScene(TestWorld& w, const std::string& sceneIcon = "UI/sound_on") {
  Scene s;
  int button = s.add("pausesound");
  int icon = s.add("icon", button);
  s.component(icon, {{"type", "Image"}, {"sprite", sceneIcon}});
  s.behaviour(button, "otopause", {{"sprite1", "UI/sound_on"}, {"sprite2", "UI/sound_off"}, {"obj", Scene::ref(icon)}});
  load(w, "shot1", s.doc());
}

bool marker(TestWorld& w) { return w->findPath("soundbutton/line")->activeSelf(); }
std::string icon(TestWorld& w) { return w->findPath("pausesound/icon")->getComponent<engine::Image>()->sprite.path; }

void press(TestWorld& w, const std::string& cls) {
  ASSERT_TRUE(w->callMethod(*w->findBehaviour(cls), "SoundChange"));
}

struct Step {
  int soundtype;
  float listener;
  bool marker;
};

TEST(SoundSwitch, TitleButtonAlternatesStateVolumeAndMarker) {
  TestWorld w;
  titleScene(w);
  w.frames(1);
  const Step steps[] = {{1, 0, true}, {0, 1, false}, {1, 0, true}};
  EXPECT_EQ(otosyoki::soundtype, 0);
  EXPECT_FLOAT_EQ(listener(w), 1);
  for (const Step& s : steps) {
    press(w, "otosyoki");
    EXPECT_EQ(otosyoki::soundtype, s.soundtype);
    EXPECT_FLOAT_EQ(listener(w), s.listener);
    EXPECT_EQ(marker(w), s.marker);
  }
}

TEST(SoundSwitch, BothButtonsShareTheStateAndShowItWhenTheirSceneStarts) {
  TestWorld w;
  titleScene(w);
  w.frames(1);
  press(w, "otosyoki");  // off on the title screen
  stageScene(w, "UI/sound_on");
  w.frames(1);
  EXPECT_EQ(icon(w), "UI/sound_off");  // the pause button shows the state, not the scene's icon
  EXPECT_FLOAT_EQ(listener(w), 0);     // the silence holds across the load
  press(w, "otopause");
  EXPECT_EQ(otosyoki::soundtype, 0);
  EXPECT_FLOAT_EQ(listener(w), 1);
  EXPECT_EQ(icon(w), "UI/sound_on");
  press(w, "otopause");
  EXPECT_EQ(icon(w), "UI/sound_off");
  titleScene(w, false);
  w.frames(1);
  EXPECT_TRUE(marker(w));  // off: the title's marker is shown from the start
  press(w, "otosyoki");
  EXPECT_FLOAT_EQ(listener(w), 1);
  EXPECT_FALSE(marker(w));
}

TEST(SoundSwitch, SoundOnSceneStartsWithTheOnLook) {
  TestWorld w;
  titleScene(w, true);
  stageScene(w, "UI/sound_off");
  w.frames(1);
  EXPECT_EQ(icon(w), "UI/sound_on");
  titleScene(w, true);
  w.frames(1);
  EXPECT_FALSE(marker(w));
}

TEST(SoundSwitch, MissingMarkerSetsTheVolumeButKeepsTheState) {
  TestWorld w;
  titleScene(w, false, false);
  w.frames(1);
  press(w, "otosyoki");
  press(w, "otosyoki");
  EXPECT_FLOAT_EQ(listener(w), 0);
  EXPECT_EQ(otosyoki::soundtype, 0);
}

TEST(SoundSwitch, ListenerOnlyComponentSilencesWithoutTouchingTheState) {
  TestWorld w;
  Scene s;
  s.behaviour(s.add("mute"), "aoudioonoff");
  int button = s.add("soundbutton");
  s.behaviour(button, "otosyoki", {{"line", Scene::ref(s.add("line", button, false))}});
  load(w, "title", s.doc());
  w.frames(1);
  EXPECT_FLOAT_EQ(listener(w), 0);
  EXPECT_EQ(otosyoki::soundtype, 0);
  press(w, "otosyoki");  // follows the state: off, still silent
  EXPECT_FLOAT_EQ(listener(w), 0);
  press(w, "otosyoki");
  EXPECT_FLOAT_EQ(listener(w), 1);
  w->callMethod(*w->findBehaviour("aoudioonoff"), "SoundOff");
  EXPECT_FLOAT_EQ(listener(w), 0);
  w->callMethod(*w->findBehaviour("aoudioonoff"), "SoundOn");
  EXPECT_FLOAT_EQ(listener(w), 1);
}

TEST(SoundSwitch, EveryRunStartsWithTheSoundOn) {
  {
    TestWorld w;
    titleScene(w);
    w.frames(1);
    press(w, "otosyoki");
    ASSERT_EQ(otosyoki::soundtype, 1);
  }
  TestWorld w;
  EXPECT_EQ(otosyoki::soundtype, 0);
  EXPECT_FLOAT_EQ(listener(w), 1);
}

TEST(SoundSwitch, TheListenerScalesWhatTheSoundManagerPlays) {
  TestWorld w;
  Scene s;
  addServices(s, {false, false, true});
  s.behaviour(s.add("music"), "BGM_syokigamen");
  int button = s.add("soundbutton");
  s.behaviour(button, "otosyoki", {{"line", Scene::ref(s.add("line", button, false))}});
  load(w, "title", s.doc());
  w.frames(2);
  press(w, "otosyoki");
  w.frames(2);
  // The manager keeps its own volumes; only the listener moved.
  auto* sm = w->findPath("SoundManager");
  auto sources = sm->getComponents<engine::AudioSource>();
  EXPECT_FLOAT_EQ(sources[0]->volume, 0.2f);
  EXPECT_FALSE(sources[0]->mute);
  EXPECT_TRUE(sources[0]->isPlaying());
  EXPECT_FLOAT_EQ(listener(w), 0);
}

}  // namespace
