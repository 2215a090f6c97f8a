// The arrows' panel switches, the panel copied under a canvas, the pulsing
// Play glow, the fading logo and the behaviour that does nothing.
#include <gtest/gtest.h>

#include "engine/core/WorldDump.h"
#include "engine/ui/Image.h"
#include "game/progress/MenuEffects.h"
#include "progress_scenes.h"

namespace {

using progress_test::json;
using progress_test::Scene;
using testing_support::TestWorld;

// ---- arrows

/// "Arrows" with yazirushi and the panels "p1" … "p4" (those in `present`), active as `active` says.
json arrowScene(std::array<bool, 4> active, std::array<bool, 4> present = {true, true, true, true}) {
  Scene s;
  int arrows = s.add("Arrows");
  json fields = json::object();
  for (int k = 1; k <= 4; ++k) {
    int id = s.add("p" + std::to_string(k), 0, active[static_cast<size_t>(k - 1)]);
    // A panel that is not present still exists as an object; only the field pointing at it is left
    // out, so panels() can read all four either way.
    if (present[static_cast<size_t>(k - 1)]) fields["panel" + std::to_string(k)] = Scene::ref(id);
  }
  s.behaviour(arrows, "yazirushi", fields);
  return s.doc();
}

std::array<bool, 4> panels(TestWorld& w) {
  std::array<bool, 4> out{};
  for (int k = 1; k <= 4; ++k) out[static_cast<size_t>(k - 1)] = w->findPath("p" + std::to_string(k))->activeSelf();
  return out;
}

// Calls the handler by name, as a bound button would, so a handler that is not registered fails
// here. The assertion leaves only this helper, not the test that called it.
void press(TestWorld& w, const std::string& handler) {
  auto* y = w->findPath("Arrows")->getComponent<game::yazirushi>();
  ASSERT_TRUE(w->callMethod(*y, handler)) << handler;
}

// The panel numbers count from one, so the test subtracts one to index its arrays.
struct ArrowCase {
  std::string handler;
  int hides, shows;  ///< panels 1 … 4
};

class Arrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(Arrow, HidesOnePanelThenShowsAnother) {
  const ArrowCase& c = GetParam();
  // Every panel shown but the one to show.
  std::array<bool, 4> before{true, true, true, true};
  // For onClickright2 (hides 3, shows 2) the panels start as shown, hidden, shown, shown and must
  // end as shown, shown, hidden, shown. Since the other two start shown, a handler that hid one of
  // them would fail.
  before[static_cast<size_t>(c.shows - 1)] = false;
  TestWorld w;
  progress_test::load(w, "title", arrowScene(before));
  press(w, c.handler);
  std::array<bool, 4> after = before;
  after[static_cast<size_t>(c.hides - 1)] = false;
  after[static_cast<size_t>(c.shows - 1)] = true;
  EXPECT_EQ(panels(w), after);
}

// onClickleft1 does what onClickright1 does, onClickleft3 what onClickright2 does.
INSTANTIATE_TEST_SUITE_P(Handlers, Arrow,
                         ::testing::Values(ArrowCase{"onClickright1", 1, 2}, ArrowCase{"onClickleft1", 1, 2},
                                           ArrowCase{"onClickright2", 3, 2}, ArrowCase{"onClickleft2", 2, 1},
                                           ArrowCase{"onClickright3", 3, 4}, ArrowCase{"onClickleft3", 3, 2}),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) { return info.param.handler; });

// The two cases pin the order of the steps: the hide comes first, and when its panel is unset the
// show is not reached. When only the panel to show is unset, the hide has already happened and
// stays.
TEST(ArrowPanels, AMissingPanelToHideChangesNothingAMissingPanelToShowLeavesTheOtherHidden) {
  {
    TestWorld w;
    progress_test::load(w, "title", arrowScene({true, false, true, true}, {false, true, true, true}));
    press(w, "onClickright1");
    EXPECT_EQ(panels(w), (std::array<bool, 4>{true, false, true, true}));
  }
  {
    TestWorld w;
    progress_test::load(w, "title", arrowScene({true, false, true, true}, {true, false, true, true}));
    press(w, "onClickright1");
    EXPECT_EQ(panels(w), (std::array<bool, 4>{false, false, true, true}));
  }
}

// These two handlers undo each other, and neither needs panel3 or panel4, so a set of two panels
// may leave those fields empty. The repeats check that no state builds up between presses.
TEST(ArrowPanels, TwoPanelSetsGoBackAndForth) {
  TestWorld w;
  progress_test::load(w, "title", arrowScene({true, false, false, false}, {true, true, false, false}));
  for (int i = 0; i < 3; ++i) {
    press(w, "onClickright1");
    EXPECT_EQ(panels(w), (std::array<bool, 4>{false, true, false, false}));
    press(w, "onClickleft2");
    EXPECT_EQ(panels(w), (std::array<bool, 4>{true, false, false, false}));
  }
}

// ---- panel copy

/// "Canvas" (a canvas at (100, 50), scale 2) carrying canvasfirst; a top-level
/// template "logo" at (0, 480) with a fading child "emblem".
json copyScene(bool canvas, bool templ) {
  Scene s;
  int c = s.add("Canvas");
  // The offset and scale make it visible which values the copy keeps. Had it kept its world place,
  // its local position would be (-50, 215, 0), from (0 - 100) / 2 and (480 - 50) / 2, and its
  // local scale 0.5.
  s.at(c)["position"] = {100, 50, 0};
  s.at(c)["scale"] = {2, 2, 2};
  s.at(c)["components"] = {{{"type", "Canvas"}}};
  int logo = s.add("logo");
  s.at(logo)["template"] = true;
  s.at(logo)["position"] = {0, 480, 0};
  int emblem = s.add("emblem", logo);
  s.at(emblem)["components"] = {{{"type", "Image"}}};
  s.behaviour(emblem, "hyousitouka");
  json fields = json::object();
  if (canvas) fields["canvas"] = Scene::ref(c);
  if (templ) fields["panel1"] = Scene::ref(logo);
  s.behaviour(c, "canvasfirst", fields);
  return s.doc();
}

// The template has the same name as its copy, so it is left out of the count.
int liveCopies(TestWorld& w, const std::string& name) {
  int n = 0;
  for (engine::GameObject* o : w->hierarchy())
    if (o->name() == name && !o->isTemplate()) ++n;
  return n;
}

TEST(PanelCopy, TheCopyGoesUnderTheCanvasWithItsTopLevelLocalValues) {
  TestWorld w;
  progress_test::load(w, "title", copyScene(true, true));
  // Several frames are run so that a copy made on each frame, not just once at the start, would
  // raise the count above one.
  w.frames(3);
  ASSERT_EQ(liveCopies(w, "logo"), 1);
  engine::GameObject* copy = w->findPath("Canvas/logo");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().localPosition(), (engine::Vec3{0, 480, 0}));
  EXPECT_EQ(copy->transform().localScale(), (engine::Vec3{1, 1, 1}));
  // The copy's behaviours run; the template's do not.
  auto* fade = copy->findChild("emblem")->getComponent<game::hyousitouka>();
  // The fade starts at 150/255 and only grows as frames run, so a higher value shows that the
  // copied emblem is being updated.
  EXPECT_GT(fade->alpha(), 150.0f / 255.0f);
}

TEST(PanelCopy, WithoutACanvasTheCopyStaysAtTheTopLevelWithoutATemplateNothingIsMade) {
  {
    TestWorld w;
    progress_test::load(w, "title", copyScene(false, true));
    w.frames(2);
    ASSERT_EQ(liveCopies(w, "logo"), 1);
    engine::GameObject* copy = w->findPath("logo");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->transform().localPosition(), (engine::Vec3{0, 480, 0}));
  }
  {
    TestWorld w;
    progress_test::load(w, "title", copyScene(true, false));
    w.frames(2);
    EXPECT_EQ(liveCopies(w, "logo"), 0);
    // With the template field unset, the canvas must stay empty even though its own field is set.
    EXPECT_EQ(w->findPath("Canvas")->children().size(), 0u);
  }
}

// ---- Play glow and logo fade

/// "glow" with a red image and the behaviour `cls` (its `image` pointing at the image, or not).
json effectScene(const std::string& cls, bool image, bool linked) {
  Scene s;
  int g = s.add("glow");
  // Red is a colour neither effect produces, so a test can tell an untouched image from a coloured
  // one.
  if (image) s.at(g)["components"] = {{{"type", "Image"}, {"color", "#FF0000"}}};
  json fields = json::object();
  if (linked) fields["image"] = Scene::ref(g);
  s.behaviour(g, cls, fields);
  return s.doc();
}

// The alpha starts at 0.3 and moves by 0.008 a frame. After 87 steps it is 0.996, and the next
// would give 1.004, so the turn down comes at frame 88 and 1 is never drawn. Another 87 frames
// lead back to 0.3, at frame 175.
TEST(PlayGlow, PulsesInLightBlueBetweenPointThreeAndJustUnderOne) {
  TestWorld w;
  progress_test::load(w, "title", effectScene("play", true, true));
  auto* img = w->findPath("glow")->getComponent<engine::Image>();
  auto* glow = w->findPath("glow")->getComponent<game::play>();
  // Both start outside the range of an alpha, so the first frame replaces them.
  float lowest = 2, highest = -1;
  int turnedDown = 0, turnedUp = 0;
  float before = glow->change();
  for (int frame = 1; frame <= 400; ++frame) {
    w.frames(1);
    lowest = std::min(lowest, img->color.a);
    highest = std::max(highest, img->color.a);
    EXPECT_FLOAT_EQ(img->color.r, 118.0f / 255.0f);
    EXPECT_FLOAT_EQ(img->color.g, 227.0f / 255.0f);
    EXPECT_FLOAT_EQ(img->color.b, 1.0f);
    // change() is 0 while the alpha rises and 1 while it falls. Only the first turn each way is
    // kept, with 0 meaning none seen yet, because 400 frames hold more than one pulse.
    if (before == 0 && glow->change() == 1 && !turnedDown) turnedDown = frame;
    if (before == 1 && glow->change() == 0 && !turnedUp) turnedUp = frame;
    before = glow->change();
  }
  EXPECT_EQ(turnedDown, 88);
  EXPECT_EQ(turnedUp, 175);
  EXPECT_NEAR(lowest, 0.3f, 1e-5f);
  EXPECT_NEAR(highest, 0.996f, 1e-5f);
  EXPECT_LT(highest, 1.0f);
}

TEST(PlayGlow, WithoutItsImageNothingIsColouredAndThePulseNeverTurns) {
  TestWorld w;
  progress_test::load(w, "title", effectScene("play", true, false));
  w.frames(200);
  auto* glow = w->findPath("glow")->getComponent<game::play>();
  EXPECT_EQ(glow->change(), 0.0f);
  // The alpha reaches about 1.9 here, well past the point where a linked glow turns, yet change()
  // stays 0. The image on the same object keeps its red, so the class does not look for one
  // itself.
  EXPECT_NEAR(glow->alpha(), 0.3f + 200 * 0.008f, 1e-3f);
  EXPECT_EQ(w->findPath("glow")->getComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 1}));
}

TEST(LogoFade, PassesOneAtFrame206AndGrowsOn) {
  TestWorld w;
  progress_test::load(w, "title", effectScene("hyousitouka", true, false));
  // The scene leaves the image field unset, so the fade has to find the image on its own object,
  // unlike the glow.
  auto* img = w->findPath("glow")->getComponent<engine::Image>();
  w.frames(1);
  EXPECT_FLOAT_EQ(img->color.a, 150.0f / 255.0f + 0.002f);
  // The alpha is replaced by 1 on both sides so that only the change from red to white is
  // compared.
  EXPECT_EQ((engine::Color{img->color.r, img->color.g, img->color.b, 1}), (engine::Color{1, 1, 1, 1}));
  w.frames(204);
  EXPECT_LT(img->color.a, 1.0f) << "frame 205";
  w.frames(1);
  EXPECT_GE(img->color.a, 1.0f) << "frame 206";
  w.frames(100);
  EXPECT_NEAR(img->color.a, 150.0f / 255.0f + 306 * 0.002f, 1e-4f);
}

TEST(LogoFade, WithoutAnImageTheAlphaStillGrows) {
  TestWorld w;
  progress_test::load(w, "title", effectScene("hyousitouka", false, false));
  w.frames(10);
  EXPECT_NEAR(w->findPath("glow")->getComponent<game::hyousitouka>()->alpha(), 150.0f / 255.0f + 0.02f, 1e-6f);
}

TEST(Cash, ChangesNothing) {
  TestWorld w;
  Scene s;
  int o = s.add("cash");
  // The object gets an image and a text so that a change to either would show in the dump.
  s.at(o)["components"] = {{{"type", "Image"}, {"color", "#123456"}}, {{"type", "Text"}, {"text", "x"}}};
  s.behaviour(o, "cash");
  progress_test::load(w, "title", s.doc());
  const json before = engine::dumpWorld(w.engine())["objects"];
  w.frames(30);
  EXPECT_EQ(engine::dumpWorld(w.engine())["objects"], before);
  const engine::ClassInfo* info = w->registry().findClass("cash");
  ASSERT_NE(info, nullptr);
  // With no fields and no methods registered, a scene has nothing to set on this class and a
  // button has no handler to call.
  EXPECT_TRUE(info->fields.empty());
  EXPECT_TRUE(info->methods.empty());
}

}  // namespace
