// The title scene brings the session services under the names and tags the
// rest of the game finds them by, and they outlive the scene loads that follow.
#include <gtest/gtest.h>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/ADmanager.h"
#include "game/services/Holders.h"
#include "game/services/LoadingScreen.h"
#include "game/services/ReviewDialog.h"
#include "game/services/SoundManager.h"
#include "game/services/video.h"

namespace scenes_test {
namespace {

using engine::GameObject;

// Walks the whole hierarchy and compares exact names. A lookup by name yields one object and
// cannot reveal a second copy, whereas this gives 0 for a lost object and 2 for a doubled one.
size_t countNamed(engine::Engine& e, const std::string& name) {
  size_t n = 0;
  for (GameObject* o : e.hierarchy())
    if (o->name() == name) ++n;
  return n;
}

TEST(TitleScene, HoldsTheServicesUnderTheirNamesAndTags) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  // Loads whatever scene the catalogue lists first instead of naming "title", so the services must
  // be in the scene that opens the catalogue.
  e.loadSceneNow(e.catalogue().first());
  world->frames(1);

  GameObject* ads = e.find("ADmanager");
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->tag(), "ADmanagertag");
  auto* manager = ads->getComponent<game::ADmanager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->Android_Bannerlevel.empty());
  EXPECT_FALSE(manager->Android_Bannerover.empty());
  // Pointers are compared, so the tag lookup must reach the very object found by name; another
  // object that answered to the tag first would fail here.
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
  // Lower bounds only: further clips may be added, but none of the entries may be empty, as the
  // two loops below check.
  EXPECT_GE(sm->BGM.size(), 2u) << "title and stage music";
  EXPECT_GE(sm->SE.size(), 4u) << "tap, reward, clear and game-over effects";
  for (const auto& clip : sm->BGM) EXPECT_FALSE(clip.empty());
  for (const auto& clip : sm->SE) EXPECT_FALSE(clip.empty());

  // The dialog is checked only when its class is registered. It is reached through its parent,
  // since it must be there while still inactive.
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

/// The handlers bound to the button on `path`, as "Class.method", in order.
std::vector<std::string> handlers(engine::Engine& e, const std::string& path) {
  // An unknown path or an object without a button gives an empty list, so a comparison with the
  // expected handlers fails with a readable difference instead of dereferencing null.
  std::vector<std::string> out;
  if (GameObject* o = e.findPath(path))
    if (auto* b = o->getComponent<engine::Button>())
      for (const auto& h : b->onClick) out.push_back(h.className + "." + h.method);
  return out;
}

TEST(TitleScene, CarriesTheButtonsFittingReviewTextsAndHolders) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("title");
  world->frames(1);
  ASSERT_NE(e.findPath("dontdestroy"), nullptr);
  EXPECT_NE(behaviourOf(*e.findPath("dontdestroy"), "dontdestroy"), nullptr);
  // The whole list is compared, so an extra handler or a swapped order fails as well as a missing
  // one.
  EXPECT_EQ(handlers(e, "Canvas/hyouka"), (std::vector<std::string>{"BGM_syokigamen.onclick", "hyouka.hoshi"}));
  EXPECT_EQ(handlers(e, "Canvas/update"), (std::vector<std::string>{"BGM_syokigamen.onclick", "update.koushin"}));
  EXPECT_NE(behaviourOf(*e.findPath("Canvas/Play"), "size"), nullptr);
  GameObject* title = e.findPath("Canvas/title");
  EXPECT_NE(behaviourOf(*title, "ipad"), nullptr);
  EXPECT_FLOAT_EQ(title->transform().localScale().x, 1.2f) << "the desktop is no iPad";

  // The Android dialog's texts: the message is the first text below it.
  GameObject* dialog = e.findPath("AndroidReview/ReviewCanvas");
  auto* texts = dialog->getComponent<game::reviewcanva>();
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(&texts->reviewcanvas->gameObject(), dialog);
  // The dialog starts inactive; it is opened here so that the search below runs on it as it is
  // when shown.
  dialog->setActive(true);
  // The component itself is compared, not its words: a text placed ahead of Panel/message in the
  // dialog would be found first and fail this.
  EXPECT_EQ(dialog->getComponentInChildren<engine::Text>(), e.findPath("AndroidReview/ReviewCanvas/Panel/message")->getComponent<engine::Text>());
  EXPECT_EQ(&texts->reviewText->gameObject(), e.findPath("AndroidReview/ReviewCanvas/Panel/Review/Text"));
  EXPECT_EQ(&texts->notreviewText->gameObject(), e.findPath("AndroidReview/ReviewCanvas/Panel/ReviewNo/Text"));
  EXPECT_EQ(handlers(e, "AndroidReview/ReviewCanvas/Panel/Review"), (std::vector<std::string>{"androidreview.Review"}));

  // The clear-point read-out with its label.
  EXPECT_EQ(e.findPath("aaaaaa/cleartext")->getComponent<engine::Text>()->text, "1");
  EXPECT_NE(e.findPath("aaaaaa/label"), nullptr);
}

TEST(TitleScene, LoadingScreenShowsTheCubeLowerRightAndPlayShowsNowLoading) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();  // 720 x 1280
  e.loadSceneNow("title");
  world->frames(1);
  GameObject* camera = e.find("Main Camera");
  ASSERT_NE(camera, nullptr);
  auto* cam = camera->getComponent<engine::Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_TRUE(cam->orthographic);
  // This is half the height of the view, so on the 720 x 1280 screen half the width is 5 * 720 /
  // 1280 = 2.8125. The two corners expected in the log below are therefore (-2.8125, 5) at the
  // upper left and (2.8125, -5) at the lower right.
  EXPECT_EQ(cam->orthographicSize, 5);
  EXPECT_EQ(camera->transform().position().z, -10);
  EXPECT_NE(engine::renderSettings(e), nullptr) << "the sky stays";

  EXPECT_TRUE(e.log().contains("-2.8125, 5"));
  EXPECT_TRUE(e.log().contains("2.8125, -5"));
  GameObject* cube = e.find("loadingcube");
  ASSERT_NE(cube, nullptr) << "shown by the loading screen";
  EXPECT_NE(cube->getComponent<engine::MeshRenderer>(), nullptr);
  // The cube stands 6/7 of the way from the centre to the lower right corner: 2.8125 * 6/7 =
  // 2.4107 across and -5 * 6/7 = -4.2857 down. The tolerance covers the rounding to four places.
  EXPECT_NEAR(cube->transform().position().x, 2.4107f, 1e-4f);
  EXPECT_NEAR(cube->transform().position().y, -4.2857f, 1e-4f);
  EXPECT_EQ(e.findPath("Loading")->getComponent<game::loading_canvas>()->cubeloading.get(), cube);

  // Play: the loading canvas replaces the title screen before the select scene loads.
  std::vector<std::string> play = handlers(e, "Canvas/Play");
  // Gives the handler's position in the click order, or play.size() when it is not bound. That is
  // why the next line first proves that nowloading.loading is in the list before the two positions
  // are compared.
  auto at = [&](const std::string& h) { return std::find(play.begin(), play.end(), h) - play.begin(); };
  ASSERT_LT(at("nowloading.loading"), static_cast<long>(play.size()));
  EXPECT_LT(at("nowloading.loading"), at("syoki_to_level.onClick"));
  auto* swap = e.findPath("Canvas/Play")->getComponent<game::nowloading>();
  EXPECT_EQ(&swap->canvas1->gameObject(), e.findPath("Canvas"));
  EXPECT_EQ(&swap->canvas2->gameObject(), e.findPath("LoadingCanvas"));
  // Checked before the click, while the title screen is still the one to be shown; the path lookup
  // finds the canvas although it is inactive.
  EXPECT_FALSE(e.findPath("LoadingCanvas")->activeSelf());
  // The click only enters the input here; the single frame after it must both run the handlers and
  // make the select scene active.
  e.input().click("Canvas/Play");
  world->frames(1);
  EXPECT_EQ(e.activeSceneName(), "LEVEL");
}

TEST(TitleScene, ServicesSurviveStageLoadsOnceEach) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  // The title is loaded once only, so any service found after the stage loads below has been
  // carried across them or brought in by a stage.
  e.loadSceneNow("title");
  world->frames(2);
  // Two neighbouring stages and the last one, loaded in a row in the same world, so a copy added
  // by any of these loads would still be counted after it.
  for (const char* stage : {"shot1", "shot2", "shot180"}) {
    e.loadSceneNow(stage);
    world->frames(2);
    EXPECT_EQ(countNamed(e, "ADmanager"), 1u) << stage;
    EXPECT_EQ(countNamed(e, "video"), 1u) << stage;
    for (const char* holder : {"AndroidReview", "framerate", "size1", "dontdestroy", "aaaaaa"})
      EXPECT_EQ(countNamed(e, holder), 1u) << stage << " " << holder;
    // Counted by tag, not by name, because the tag is how the first test finds it too.
    EXPECT_EQ(e.findAllWithTag("SoundManager").size(), 1u) << stage;
    EXPECT_EQ(e.findWithTag("ADmanagertag"), e.find("ADmanager")) << stage;
    EXPECT_NE(e.find("video")->getComponent<game::video>(), nullptr);
    // The stage's own objects are there beside them.
    EXPECT_NE(e.find("scorecamera"), nullptr) << stage;
    // The counterpart to the checks above: ordinary title objects do go with their scene, so the
    // services are still there because they persist, not because a load leaves everything behind.
    EXPECT_EQ(countNamed(e, "Play"), 0u) << "the title's screen went with its scene";
  }
}

}  // namespace
}  // namespace scenes_test
