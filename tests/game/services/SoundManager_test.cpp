// The sound manager and the sound players: one manager for the run, music
// that goes on across scene loads, at most 16 effects at once, indices out of
// range ignored, and the error line when there is no manager.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundPlayers.h"
#include "services_scenes.h"

using game::SoundManager;
using testing_support::TestWorld;
using namespace services_test;

namespace {

/// Counts what reaches the sound device.
class CountingBackend : public engine::AudioBackend {
 public:
  // The list belongs to the caller and is only pointed to, so its address must stay valid for as
  // long as clips can start.
  explicit CountingBackend(std::vector<std::string>* started) : started_(started) {}
  int start(const engine::ClipData& clip, bool, float) override {
    started_->push_back(clip.path);
    // The handle is the list's new length, so the first start returns 1 and no two starts share a
    // handle.
    return static_cast<int>(started_->size());
  }
  // Stopping leaves the list alone: it is a history of starts, and the tests read the end of a
  // sound from `isPlaying()` instead.
  void stop(int) override {}
  void setVolume(int, float) override {}

 private:
  std::vector<std::string>* started_;
};

struct World {
  // The constructor body runs after both members exist, so `&started` is valid here even though
  // `started` is declared after `w`.
  World() { engine::audioSystem(w.engine()).setBackend(std::make_unique<CountingBackend>(&started)); }
  /// Loads a scene with the sound manager (when `manager`) and one object per player class.
  void scene(const std::string& name, bool manager, std::initializer_list<std::string> players) {
    Scene s;
    // The three flags are ads, video and sound, so the scene gets the sound manager without the
    // other services.
    if (manager) addServices(s, {false, false, true});
    // Each player gets its own root object, named after its class, such as "BGM-player".
    for (const std::string& p : players) s.behaviour(s.add(p + "-player"), p);
    load(w, name, s.doc());
  }
  // Use this only after a scene with a manager has been loaded: `Instance()` returns null without
  // one, and this dereferences it unchecked.
  SoundManager& sm() { return *SoundManager::Instance(); }
  TestWorld w;
  std::vector<std::string> started;
};

TEST(SoundManager, OneManagerForTheRunAndMusicGoesOnAcrossLoads) {
  World a;
  a.scene("title", true, {"BGM_syokigamen"});
  a.w.frames(1);
  SoundManager* first = &a.sm();
  EXPECT_EQ(a.started, (std::vector<std::string>{kMusic[0]}));
  EXPECT_TRUE(first->musicSource()->loop);
  // The page-select scene brings a second manager and asks for the same music.
  a.scene("LEVEL", true, {"BGM_LEVEL"});
  // Many frames rather than one, so that a late restart of the music or a second manager that
  // stays would show up below.
  a.w.frames(300);
  EXPECT_EQ(a.w->findAllWithTag("SoundManager").size(), 1u);
  EXPECT_EQ(&a.sm(), first);
  EXPECT_EQ(a.started, (std::vector<std::string>{kMusic[0]}));  // not restarted
  EXPECT_TRUE(first->musicSource()->isPlaying());
  // A stage asks for the stage music, a select scene for the title music again.
  a.scene("shot1", false, {"BGM"});
  // This scene has no manager of its own, so the request can only reach the one kept from the
  // title scene.
  a.w.frames(1);
  a.scene("LEVEL1", false, {"BGM_LEVEL"});
  a.w.frames(1);
  // Four scenes asked for music but only three starts are recorded, because the "LEVEL" request
  // matched what was already playing.
  EXPECT_EQ(a.started, (std::vector<std::string>{kMusic[0], kMusic[1], kMusic[0]}));
  EXPECT_EQ(first->musicSource()->clip.path, kMusic[0]);
  // One music source, sixteen for effects and sixteen for voices make 33.
  EXPECT_EQ(first->gameObject().getComponents<engine::AudioSource>().size(), 33u);
}

TEST(SoundManager, StopBgmLetsTheSameMusicStartAgain) {
  World a;
  a.scene("title", true, {});
  a.w.frames(1);
  a.sm().PlayBGM(1);
  // Asking for the track already playing adds no start. Of the three `PlayBGM` calls here only the
  // first and the one after `StopBGM` are recorded, hence two entries.
  a.sm().PlayBGM(1);
  a.sm().StopBGM();
  a.sm().PlayBGM(1);
  EXPECT_EQ(a.started, (std::vector<std::string>{kMusic[1], kMusic[1]}));
}

TEST(SoundManager, AtMostSixteenEffectsAndTheNextTakesTheLowestFreeSource) {
  World a;
  a.scene("title", true, {});
  a.w.frames(1);
  // Seventeen requests fall within one frame, so no source frees up in between and the last
  // request is dropped instead of cutting off a running effect.
  for (int i = 0; i < 17; ++i) a.sm().PlaySE(2);  // the clear sound lasts long enough
  EXPECT_EQ(a.started.size(), 16u);
  for (auto& s : a.sm().effectSources()) EXPECT_TRUE(s->isPlaying());
  // The same clip went to all the sources at once, so others may be free by now too. Finding the
  // tap clip on source 0 then shows that the search begins at the lowest index.
  a.w.runUntil([&] { return !a.sm().effectSources()[0]->isPlaying(); }, 1000);
  a.sm().PlaySE(0);
  EXPECT_EQ(a.sm().effectSources()[0]->clip.path, kEffects[0]);
  EXPECT_TRUE(a.sm().effectSources()[0]->isPlaying());
  a.sm().StopSE();
  for (auto& s : a.sm().effectSources()) EXPECT_FALSE(s->isPlaying());
}

TEST(SoundManager, IndicesOutOfRangeDoNothing) {
  World a;
  a.scene("title", true, {});
  a.w.frames(1);
  // Taken after the first frame, so lines logged while the scene started don't count against the
  // calls below.
  size_t lines = a.w->log().lines().size();
  // Four effects are configured, so 0 to 3 are valid; 4 is the first index past the end and -1 the
  // nearest below the start.
  for (int i : {-1, 4, 1000}) a.sm().PlaySE(i);
  for (int i : {-1, 2}) a.sm().PlayBGM(i);
  a.sm().PlayVoice(0);  // the voice list is empty
  EXPECT_TRUE(a.started.empty());
  EXPECT_EQ(a.w->log().lines().size(), lines);
}

TEST(SoundManager, WithoutAManagerEveryUseLogsTheErrorAndPlaysNothing) {
  World a;
  a.scene("shot1", false, {"gameoversound"});
  a.w.frames(1);
  // Read this count before calling `Instance()` in the test: the player's own lookup gives the
  // first error line, and the null check below adds the second.
  EXPECT_EQ(a.w->log().count("SoundManager Instance Error"), 1u);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(a.w->log().count("SoundManager Instance Error"), 2u);
  EXPECT_TRUE(a.started.empty());
}

TEST(SoundManager, VolumeRecordIsAppliedToEverySourceEachFrame) {
  World a;
  a.scene("title", true, {});
  a.w.frames(1);
  EXPECT_FLOAT_EQ(a.sm().musicSource()->volume, 0.2f);
  EXPECT_FLOAT_EQ(a.sm().effectSources()[15]->volume, 1.0f);
  // Writing to the record doesn't reach the sources by itself; the new values show only after the
  // next frame has run.
  a.sm().volume.Mute = true;
  a.sm().volume.SE = 0.5f;
  a.sm().volume.Voice = 0.25f;
  a.w.frames(1);
  EXPECT_TRUE(a.sm().musicSource()->mute);
  EXPECT_FLOAT_EQ(a.sm().effectSources()[3]->volume, 0.5f);
  // The last effect source and the first and last voice sources: each kind gets its own volume.
  EXPECT_FLOAT_EQ(a.sm().effectSources()[15]->volume, 0.5f);
  EXPECT_FLOAT_EQ(a.sm().voiceSources()[0]->volume, 0.25f);
  EXPECT_FLOAT_EQ(a.sm().voiceSources()[15]->volume, 0.25f);
  EXPECT_TRUE(a.sm().voiceSources()[15]->mute);
  // `Init` puts the whole record back, clearing the mute and returning the effect volume to 1,
  // again visible one frame later.
  a.sm().volume.Init();
  a.w.frames(1);
  EXPECT_FALSE(a.sm().effectSources()[3]->mute);
  EXPECT_FALSE(a.sm().voiceSources()[15]->mute);
  EXPECT_FLOAT_EQ(a.sm().effectSources()[3]->volume, 1.0f);
  // Other objects made and freed between frames change nothing of it.
  for (int i = 0; i < 3; ++i) {
    a.w->destroy(a.w->createObject("passing"));
    a.sm().volume.SE = 0.1f * static_cast<float>(i + 1);
    a.w.frames(1);
    EXPECT_FLOAT_EQ(a.sm().effectSources()[7]->volume, 0.1f * static_cast<float>(i + 1));
    // The effect volume moves through 0.1, 0.2 and 0.3 while the voices stay at the value `Init`
    // gave them, so one kind's setting doesn't leak into another.
    EXPECT_FLOAT_EQ(a.sm().voiceSources()[7]->volume, 1.0f);
  }
}

struct PlayerCase {
  const char* player;  ///< class, or "class.method" for a tap handler
  std::string clip;    ///< what the manager plays
};

class SoundPlayers : public testing::TestWithParam<PlayerCase> {};

TEST_P(SoundPlayers, PlaysItsIndexOnTheManager) {
  World a;
  std::string p = GetParam().player;
  auto dot = p.find('.');
  // Without a dot, `find` gives `npos` and `substr(0, npos)` keeps the whole name. "touched.audio"
  // splits into class "touched" and method "audio".
  std::string cls = p.substr(0, dot);
  a.scene("s", true, {cls});
  a.w.frames(1);
  if (dot != std::string::npos) {
    // A false result means the handler wasn't called, so the test stops here rather than failing
    // later on an empty list.
    ASSERT_TRUE(a.w->callMethod(*a.w->findBehaviour(cls), p.substr(dot + 1)));
  }
  // The list must match exactly, so a tap handler's class must also stay silent when its scene
  // starts.
  EXPECT_EQ(a.started, (std::vector<std::string>{GetParam().clip}));
}

INSTANTIATE_TEST_SUITE_P(
    SoundManager, SoundPlayers,
    testing::Values(PlayerCase{"BGM", kMusic[1]}, PlayerCase{"BGM_LEVEL", kMusic[0]},
                    PlayerCase{"gameclearsound", kEffects[2]}, PlayerCase{"gameoversound", kEffects[3]},
                    PlayerCase{"touched.audio", kEffects[0]}, PlayerCase{"touched.audio2", kEffects[0]},
                    PlayerCase{"touched.playsound", kEffects[0]}, PlayerCase{"touchsound.touchbutton1", kEffects[0]},
                    PlayerCase{"touchsound.touchbutton2", kEffects[0]}),
    [](const testing::TestParamInfo<PlayerCase>& i) {
      std::string n = i.param.player;
      // GoogleTest allows only letters, digits and underscores in these names, so "touched.audio"
      // becomes "touched_audio".
      for (char& c : n)
        if (c == '.') c = '_';
      return n;
    });

TEST(SoundManager, TitleMusicPlayerAlsoGivesTheTapSound) {
  World a;
  a.scene("title", true, {"BGM_syokigamen"});
  a.w.frames(1);
  a.w->callMethod(*a.w->findBehaviour("BGM_syokigamen"), "onclick");
  EXPECT_EQ(a.started, (std::vector<std::string>{kMusic[0], kEffects[0]}));
}

TEST(SoundManager, ResultScreenSoundsOnlyAtItsFirstShowing) {
  World a;
  Scene s;
  addServices(s, {false, false, true});
  // The object starts inactive, as a result screen does during play, so the first frame must pass
  // without a sound.
  s.behaviour(s.add("gameover", 0, false), "gameoversound");
  load(a.w, "shot1", s.doc());
  a.w.frames(1);
  engine::GameObject* over = a.w->findPath("gameover");
  over->setActive(true);
  a.w.frames(1);
  over->setActive(false);
  a.w.frames(1);
  over->setActive(true);  // a second game over after a continue
  a.w.frames(1);
  // One entry after two showings: activating the object again doesn't repeat the sound.
  EXPECT_EQ(a.started, (std::vector<std::string>{kEffects[3]}));
}

// No manager is added here, so whatever is heard comes from the AudioSource on each player's own
// object.
TEST(SoundManager, OwnSourcePlayersPlayOnTheirObject) {
  World a;
  Scene s;
  int title = s.add("title-sound");
  s.component(title, {{"type", "AudioSource"}});
  s.behaviour(title, "syokigamen_SOUND", {{"audioClip1", "Sounds/se_tap"}});
  int kept = s.add("kept-tap");
  s.behaviour(kept, "touched", {{"DontDestroyEnabled", false}});
  int main = s.add("main");
  s.component(main, {{"type", "AudioSource"}, {"clip", "Sounds/own"}});
  s.behaviour(main, "MAIN_sound",
              {{"audioClip1", "Sounds/m1"}, {"audioClip2", "Sounds/m2"}, {"audioClip3", "Sounds/m3"},
               {"audioClip4", "Sounds/m4"}, {"audioClip5", "Sounds/m5"}, {"audioClip6", "Sounds/m6"}});
  load(a.w, "title", s.doc());
  // The tones are registered before the first frame, in which `MAIN_sound` starts the clip it
  // picked.
  for (int i = 1; i <= 6; ++i) engine::audioSystem(a.w.engine()).clips().setTone("Sounds/m" + std::to_string(i), {});
  a.w.frames(1);
  auto* ms = a.w->findPath("main")->getComponent<game::MAIN_sound>();
  // Which of the six is picked varies, so only the shared eight-character prefix is compared; the
  // start list is then checked against the actual pick.
  EXPECT_EQ(ms->bgm.path.substr(0, 8), "Sounds/m");
  EXPECT_EQ(ms->audioSource.get(), a.w->findPath("main")->getComponent<engine::AudioSource>());
  EXPECT_EQ(ms->audioSource->clip.path, "Sounds/own");  // a one-shot leaves the clip alone
  EXPECT_EQ(a.started, (std::vector<std::string>{ms->bgm.path}));
  a.w->callMethod(*a.w->findBehaviour("syokigamen_SOUND"), "OnClick");
  EXPECT_EQ(a.started.back(), "Sounds/se_tap");
  EXPECT_TRUE(a.w->findPath("title-sound")->persistent());
  EXPECT_FALSE(a.w->findPath("kept-tap")->persistent());
}

TEST(SoundManager, MainSoundPicksAmongItsSixClipsOnly) {
  World a;
  Scene s;
  json clips = {{"audioClip1", "Sounds/m1"}, {"audioClip2", "Sounds/m2"}, {"audioClip3", "Sounds/m3"},
                {"audioClip4", "Sounds/m4"}, {"audioClip5", "Sounds/m5"}, {"audioClip6", "Sounds/m6"}};
  // One draw per object: 120 players in a single scene give a sample large enough to judge the
  // spread.
  for (int i = 0; i < 120; ++i) {
    int id = s.add("main" + std::to_string(i));
    s.component(id, {{"type", "AudioSource"}});
    s.behaviour(id, "MAIN_sound", clips);
  }
  load(a.w, "s", s.doc());
  a.w.frames(1);
  std::map<std::string, int> picks;
  for (auto* o : a.w->ordered())
    if (auto* m = o->getComponent<game::MAIN_sound>()) ++picks[m->bgm.path];
  EXPECT_EQ(picks.size(), 6u);
  for (auto& [path, n] : picks) {
    // The size check matters because strings compare by character: "Sounds/m10" would sort between
    // "Sounds/m1" and "Sounds/m6" but has ten characters.
    EXPECT_TRUE(path >= "Sounds/m1" && path <= "Sounds/m6" && path.size() == 9) << path;
    // An even spread gives about 20 picks for each clip, so more than 5 leaves wide room for
    // chance.
    EXPECT_GT(n, 5) << path;  // 120 draws: each clip far more than a handful of times
  }
}

}  // namespace
