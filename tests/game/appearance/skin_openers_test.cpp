// Opening and closing the shop from the screens that offer it, the 50 points
// of every clear, the balance outside the shop, and the orbit camera around it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/appearance/SkinOpeners.h"
#include "game/play/ObservationCamera.h"
#include "game/play/pause.h"
#include "skin_scenes.h"

namespace {

using skin_test::activeAt;
using skin_test::json;
using skin_test::RecordedWorld;
using skin_test::Scene;
using Writes = std::vector<std::pair<std::string, int>>;

constexpr const char* kShop = "SkinParent/SkinCanvas";

// The defaults describe a complete clear screen, so a test names just the parts it changes.
// Designated initializers must follow the declaration order of these fields, so reordering them
// breaks the tests that set more than one.
struct Screen {
  std::string opener = "skinclear";
  bool shop = true;        ///< "SkinParent" with "SkinCanvas"
  bool shopText = true;    ///< the shop's read-out "SkinPointOnSkinCanvas"
  bool screenText = true;  ///< the screen's own balance text "balance", the opener's `skintext`
};

/// A screen "screen" with an opener, beside a closed shop.
json screenScene(const Screen& c) {
  Scene s;
  if (c.shop) {
    int parent = s.add("SkinParent");
    // The shop starts inactive, so a later active state can only come from the opener.
    int shop = s.add("SkinCanvas", parent, {{"active", false}});
    if (c.shopText) s.component(s.add("SkinPointOnSkinCanvas", shop), {{"type", "Text"}, {"text", "shop"}});
  }
  int screen = s.add("screen");
  json fields = json::object();
  if (c.screenText) {
    int text = s.add("balance", screen);
    s.component(text, {{"type", "Text"}, {"text", "scene"}});
    // Without the text object the field is left out altogether, and the opener has to run with
    // `skintext` unset.
    fields["skintext"] = Scene::ref(text);
  }
  s.behaviour(screen, c.opener, fields);
  return s.doc();
}

// The lookup goes through the base type, so one helper serves whichever opener class the scene was
// built with. The object "screen" must already be loaded, as the result is dereferenced unchecked.
game::SkinOpener& opener(RecordedWorld& r) { return *r->findPath("screen")->getComponent<game::SkinOpener>(); }

std::string textAt(RecordedWorld& r, const std::string& path) {
  return r->findPath(path)->getComponent<engine::Text>()->text;
}

// The order matters: the balance is stored before the scene loads, and the log is cleared before
// the first frame. The recorded writes are then those of the frame alone, without the balance
// stored here.
void show(RecordedWorld& r, const std::string& scene, const Screen& c, int balance) {
  r->prefs().setInt("skinpoint", balance);
  appearance_test::load(r.w(), scene, screenScene(c));
  r.prefs->forget();
  r.w().frames(1);
}

TEST(SkinOpeners, TheClearScreenAddsFiftyAndShowsThem) {
  RecordedWorld r;
  show(r, "shot4", {}, 980);
  // 980 + 50 = 1030, saved in a single write. The list is compared whole, so an extra write of
  // another key, or of the same value twice, would fail too.
  EXPECT_EQ(skin_test::intWrites(*r.prefs), (Writes{{"skinpoint", 1030}}));
  EXPECT_EQ(textAt(r, "screen/balance"), "1030");
  EXPECT_EQ(opener(r).skinpoint, 1030);
  EXPECT_EQ(opener(r).skincanvas.get(), r->findPath(kShop));
  EXPECT_EQ(opener(r).SkinParent.get(), r->findPath("SkinParent"));
}

TEST(SkinOpeners, EveryClearEarnsFiftyRepeatsIncluded) {
  RecordedWorld r;
  r->prefs().setInt("skinpoint", 20);
  for (int visit = 0; visit < 3; ++visit) {
    appearance_test::load(r.w(), "shot4", screenScene({}));
    // Two frames per visit show that the points come once per load and not once per frame: 20 + 3
    // * 50 = 170.
    r.w().frames(2);
  }
  EXPECT_EQ(r->prefs().getInt("skinpoint"), 170);
}

// The points of a clear never hang on the shop being in the scene.
TEST(SkinOpeners, TheClearsPointsAreSavedWithoutTheShopOrAText) {
  // The cases take away the shop, then the shop and the text, then the text alone; each must still
  // save 100 + 50.
  for (Screen c : {Screen{.shop = false}, Screen{.shop = false, .screenText = false}, Screen{.screenText = false}}) {
    RecordedWorld r;
    show(r, "shot4", c, 100);
    EXPECT_EQ(skin_test::intWrites(*r.prefs), (Writes{{"skinpoint", 150}}));
    if (c.screenText) {
      EXPECT_EQ(textAt(r, "screen/balance"), "150");
    }
  }
}

TEST(SkinOpeners, TheGameOverScreenShowsTheBalanceAndSavesNothing) {
  {
    RecordedWorld r;
    show(r, "shot4", {.opener = "skinfailed"}, 730);
    EXPECT_EQ(textAt(r, "screen/balance"), "730");
    // Even writing 730 back unchanged would fail here.
    EXPECT_TRUE(r.prefs->writes().empty());
  }
  // Without the shop it shows nothing.
  RecordedWorld bare;
  show(bare, "shot4", {.opener = "skinfailed", .shop = false}, 730);
  // "scene" is the text the scene was built with, so finding it again means the opener never wrote
  // to it.
  EXPECT_EQ(textAt(bare, "screen/balance"), "scene");
}

TEST(SkinOpeners, OpeningShowsTheShopWithTheBalanceStoredNow) {
  for (const game::OpenerRow& row : game::skinOpeners()) {
    RecordedWorld r;
    SCOPED_TRACE(row.name);
    show(r, "shot4", {.opener = row.name}, 300);
    // The balance moves from 300 to 777 after the start step, which tells a fresh read from a
    // value kept since then.
    r->prefs().setInt("skinpoint", 777);  // e.g. a reward since the screen showed
    opener(r).skinopen();
    EXPECT_TRUE(activeAt(r.w(), kShop)) << row.name;
    EXPECT_EQ(textAt(r, std::string(kShop) + "/SkinPointOnSkinCanvas"), "777") << row.name;
    EXPECT_EQ(opener(r).skinpoint, 777) << row.name;
    // Opening points `skintext` at the shop's read-out, so later updates go there and no longer to
    // the screen's text.
    EXPECT_EQ(&opener(r).skintext->gameObject(), r->findPath(std::string(kShop) + "/SkinPointOnSkinCanvas"));
    // From now on the screen's own text is left as it was.
    const std::string before = textAt(r, "screen/balance");
    opener(r).skinclose();
    EXPECT_FALSE(activeAt(r.w(), kShop)) << row.name;
    EXPECT_EQ(textAt(r, "screen/balance"), before) << row.name;
  }
}

TEST(SkinOpeners, WithoutTheShopsReadOutTheShopStillOpens) {
  RecordedWorld r;
  show(r, "shot4", {.opener = "skincanvason", .shopText = false}, 300);
  r->callMethod(opener(r), "skinopen", "button");
  EXPECT_TRUE(activeAt(r.w(), kShop));
}

// ---- closing through skintouch

struct CloseCase {
  const char* scene;
  int paused;          ///< the pause menu's `pauseon`; -1: no "PauseCanvasObj"; -2: one without `pause`
  bool readout = true;  ///< the read-out outside the shop: tagged in a stage, named in a select screen
  const char* expected; ///< the read-out after closing with 640 stored
};

class SkinTouchClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SkinTouchClose, RefreshesTheReadOutWhereItShouldAndAlwaysHidesTheShop) {
  const CloseCase& c = GetParam();
  Scene s;
  int parent = s.add("SkinParent");
  // Here the shop is active from the start, so that closing has something to hide.
  int shop = s.add("SkinCanvas", parent);
  s.component(s.add("SkinPointOnSkinCanvas", shop), {{"type", "Text"}});
  // For -1 no menu object is made, for -2 a bare one, and from 0 up one whose `pause` holds that
  // value.
  if (c.paused >= -2 && c.paused != -1) {
    int menu = s.add("PauseCanvasObj");
    if (c.paused >= 0) s.behaviour(menu, "pause", {{"pauseon", c.paused}});
  }
  // A scene name containing "shot" counts as a stage. There the text has an unrelated object name
  // and can be found only by its tag; elsewhere, "title" included, it carries the name and no tag.
  const bool stage = std::string(c.scene).find("shot") != std::string::npos;
  if (c.readout) {
    int text = s.add(stage ? "somewhere" : "skinpointtext", 0, stage ? json{{"tag", "skinpointtext"}} : json::object());
    s.component(text, {{"type", "Text"}, {"text", "old"}});
  }
  int button = s.add("skin");
  s.behaviour(button, "skintouch");
  RecordedWorld r;
  r->prefs().setInt("skinpoint", 100);
  appearance_test::load(r.w(), c.scene, s.doc());
  r.w().frames(1);
  auto& touch = *r->findPath("skin")->getComponent<game::SkinOpener>();
  // Changed from 100 after the start step, so 640 proves that closing reads the store again.
  r->prefs().setInt("skinpoint", 640);
  touch.skinclose();
  EXPECT_FALSE(activeAt(r.w(), kShop));
  // This holds in every case, also where the text on screen stays "old".
  EXPECT_EQ(touch.skinpoint, 640);
  if (c.readout) {
    const std::string path = stage ? "somewhere" : "skinpointtext";
    EXPECT_EQ(r->findPath(path)->getComponent<engine::Text>()->text, c.expected);
  }
}

// In a stage the text changes only with a `pauseon` of 0; in the LEVEL scenes it changes with no
// menu at all; on the title it stays, even with a `pauseon` of 0. Cases without a read-out check
// only the hiding and the balance, so their expected text is unused.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SkinTouchClose,
    ::testing::Values(CloseCase{"shot7", 0, true, "640"}, CloseCase{"shot7", 1, true, "old"},
                      CloseCase{"shot7", -1, true, "old"}, CloseCase{"shot7", -2, true, "old"},
                      CloseCase{"shot7", 0, false, ""}, CloseCase{"LEVEL2", -1, true, "640"},
                      CloseCase{"LEVEL", -1, true, "640"}, CloseCase{"LEVEL2", -1, false, ""},
                      CloseCase{"title", -1, true, "old"}, CloseCase{"title", 0, true, "old"}));

// ---- the orbit camera around the shop

struct Rig {
  // The two pointers below refer to components inside this world and are valid only while it keeps
  // the scene loaded.
  RecordedWorld r;
  game::skincanvasshot* shot = nullptr;
  game::ObservationCamera* orbit = nullptr;
  Rig() {
    Scene s;
    int axis = s.add("CameraAxis");
    s.behaviour(axis, "ObservationCamera");
    s.behaviour(s.add("camera"), "skincanvasshot", {{"cameraaxis", Scene::ref(axis)}});
    appearance_test::load(r.w(), "shot3", s.doc());
    r.w().frames(1);
    shot = r->findPath("camera")->getComponent<game::skincanvasshot>();
    orbit = r->findPath("CameraAxis")->getComponent<game::ObservationCamera>();
  }
};

TEST(SkinCanvasShot, TheCameraGoesOffATenthOfASecondAfterOff) {
  Rig g;
  g.shot->OffObcamera();
  // Three frames make 0.05 s, so a frame is 1/60 s; the four more below bring the total to about
  // 0.117 s.
  g.r.w().frames(3);  // 0.05 s
  EXPECT_TRUE(g.orbit->enabled());
  g.r.w().frames(4);  // past 0.1 s
  EXPECT_FALSE(g.orbit->enabled());
  g.shot->OnObcamera();
  EXPECT_TRUE(g.orbit->enabled());
}

// A shop opened and closed at once never leaves the camera off.
TEST(SkinCanvasShot, OnWithinATenthOfASecondOfOffKeepsTheCameraOn) {
  Rig g;
  g.shot->OffObcamera();
  g.r.w().frames(2);
  g.shot->OnObcamera();
  // Twenty frames are about 0.33 s, long enough for a switch-off still pending to show.
  g.r.w().frames(20);
  EXPECT_TRUE(g.orbit->enabled());
  // Two quick Offs before an On: both are dropped.
  g.shot->OffObcamera();
  g.r.w().frames(1);
  // The second Off comes one frame after the first, so both are pending when On is called.
  // Cancelling just the latest would let the other one turn the camera off during the wait.
  g.shot->OffObcamera();
  g.shot->OnObcamera();
  g.r.w().frames(20);
  EXPECT_TRUE(g.orbit->enabled());
}

TEST(SkinPointText, ShowsTheStoredBalanceAtItsStart) {
  // A stored value of -1 stands for no key at all, which must show as "0".
  for (auto [stored, shown] : {std::pair{-1, "0"}, std::pair{1234, "1234"}}) {
    RecordedWorld r;
    if (stored >= 0) r->prefs().setInt("skinpoint", stored);
    Scene s;
    int text = s.add("skinpointtext");
    s.component(text, {{"type", "Text"}, {"text", "scene"}});
    s.behaviour(text, "skin", {{"skintext", Scene::ref(text)}});
    appearance_test::load(r.w(), "LEVEL", s.doc());
    r.prefs->forget();
    r.w().frames(1);
    EXPECT_EQ(textAt(r, "skinpointtext"), shown);
    // Showing the balance must not create the key, even when it was missing.
    EXPECT_TRUE(r.prefs->writes().empty());
  }
}

}  // namespace
