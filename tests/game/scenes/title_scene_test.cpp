// The title scene brings the session services under the names and tags the
// rest of the game finds them by, and they outlive the scene loads that follow.
#include <gtest/gtest.h>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "game/services/ADmanager.h"
#include "game/services/SoundManager.h"
#include "game/services/video.h"

namespace scenes_test {
namespace {

using engine::GameObject;

size_t countNamed(engine::Engine& e, const std::string& name) {
  size_t n = 0;
  for (GameObject* o : e.hierarchy())
    if (o->name() == name) ++n;
  return n;
}

TEST(TitleScene, HoldsTheServicesUnderTheirNamesAndTags) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow(e.catalogue().first());
  world->frames(1);

  GameObject* ads = e.find("ADmanager");
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->tag(), "ADmanagertag");
  auto* manager = ads->getComponent<game::ADmanager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->Android_Bannerlevel.empty());
  EXPECT_FALSE(manager->Android_Bannerover.empty());
  EXPECT_EQ(e.findWithTag("ADmanagertag"), ads);

  GameObject* video = e.find("video");
  ASSERT_NE(video, nullptr);
  auto* v = video->getComponent<game::video>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->continueon, 0);
  EXPECT_EQ(v->continuescore, 0);

  GameObject* sound = e.findWithTag("SoundManager");
  ASSERT_NE(sound, nullptr);
  auto* sm = sound->getComponent<game::SoundManager>();
  ASSERT_NE(sm, nullptr);
  EXPECT_GE(sm->BGM.size(), 2u) << "title and stage music";
  EXPECT_GE(sm->SE.size(), 4u) << "tap, reward, clear and game-over effects";
  for (const auto& clip : sm->BGM) EXPECT_FALSE(clip.empty());
  for (const auto& clip : sm->SE) EXPECT_FALSE(clip.empty());

  if (e.registry().findClass("androidreview")) {
    GameObject* review = e.find("AndroidReview");
    ASSERT_NE(review, nullptr);
    GameObject* dialog = review->findChild("ReviewCanvas");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->activeSelf()) << "opened only after a clear of stage 15";
  }
  GameObject* play = findAny(e, "Play");
  ASSERT_NE(play, nullptr);
  GameObject* soundSwitch = findAny(e, "sound");
  ASSERT_NE(soundSwitch, nullptr);
  EXPECT_NE(behaviourOf(*soundSwitch, "otosyoki"), nullptr);
}

TEST(TitleScene, ServicesSurviveStageLoadsOnceEach) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("title");
  world->frames(2);
  for (const char* stage : {"shot1", "shot2", "shot180"}) {
    e.loadSceneNow(stage);
    world->frames(2);
    EXPECT_EQ(countNamed(e, "ADmanager"), 1u) << stage;
    EXPECT_EQ(countNamed(e, "video"), 1u) << stage;
    EXPECT_EQ(e.findAllWithTag("SoundManager").size(), 1u) << stage;
    EXPECT_EQ(e.findWithTag("ADmanagertag"), e.find("ADmanager")) << stage;
    EXPECT_NE(e.find("video")->getComponent<game::video>(), nullptr);
    // The stage's own objects are there beside them.
    EXPECT_NE(e.find("scorecamera"), nullptr) << stage;
    EXPECT_EQ(countNamed(e, "Play"), 0u) << "the title's screen went with its scene";
  }
}

}  // namespace
}  // namespace scenes_test
