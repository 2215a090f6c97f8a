// The loading screen: the two corner lines and the cube's place from an
// orthographic "Main Camera", what is left undone without the camera or the
// cube, and the canvas swap of `nowloading`.
#include <gtest/gtest.h>

#include "game/services/LoadingScreen.h"
#include "services_scenes.h"

using testing_support::TestWorld;
using namespace services_test;

namespace {

struct LoadingLayout {
  bool camera = true;
  bool cube = true;
};

json loadingScene(LoadingLayout l = {}) {
  Scene s;
  if (l.camera) {
    int cam = s.add("Main Camera");
    s.at(cam)["position"] = {0, 0, -10};
    s.component(cam, {{"type", "Camera"}, {"orthographic", true}, {"size", 5}});
  }
  // The cube object exists in every layout and starts hidden; l.cube decides only whether the
  // component refers to it. An active cube afterwards is therefore the component's doing.
  int cube = s.add("loadingcube", 0, false);
  json f = json::object();
  if (l.cube) f["cubeloading"] = Scene::ref(cube);
  s.behaviour(s.add("Loading"), "loading_canvas", f);
  return s.doc();
}

std::vector<std::string> infoLines(TestWorld& w) {
  std::vector<std::string> out;
  // Other log levels are dropped, so a warning or an error does not disturb the comparison with
  // the corner lines.
  for (const auto& l : w->log().lines())
    if (l.level == engine::LogLevel::Info) out.push_back(l.text);
  return out;
}

game::loading_canvas& loading(TestWorld& w) { return *w->findPath("Loading")->getComponent<game::loading_canvas>(); }

TEST(LoadingScreen, LogsTheCornersAndPlacesTheCubeNearTheLowerRight) {
  TestWorld w;  // 720 x 1280
  load(w, "title", loadingScene());
  w.frames(1);
  // The orthographic size 5 is half the view height, and half the width is 5 * 720 / 1280 =
  // 2.8125. The upper left corner is logged first, then the lower right.
  EXPECT_EQ(infoLines(w), (std::vector<std::string>{"-2.8125, 5", "2.8125, -5"}));
  engine::GameObject* cube = w->findPath("loadingcube");
  EXPECT_TRUE(cube->activeSelf());
  engine::Vec3 p = cube->transform().position();
  // Both coordinates lie at 6/7 of the way from the centre to the edge: 2.8125 * 6 / 7 = 2.4107
  // and -5 * 6 / 7 = -4.2857.
  EXPECT_NEAR(p.x, 2.4107f, 1e-4f);
  EXPECT_NEAR(p.y, -4.2857f, 1e-4f);
  EXPECT_EQ(p.z, 0);
  const game::loading_canvas& l = loading(w);
  EXPECT_EQ(l.cubewidthpos, p.x);
  EXPECT_EQ(l.cubeheightpos, p.y);
  EXPECT_EQ(l.textheightpos, -5);
  // Half of the half width: 2.8125 / 2 = 1.40625.
  EXPECT_EQ(l.textwidthpos, 1.40625f);
  EXPECT_EQ(l._mainCamera.get(), w->findPath("Main Camera")->getComponent<engine::Camera>());
  // Nothing moves it afterwards.
  w.frames(10);
  EXPECT_EQ(cube->transform().position().x, p.x);
}

TEST(LoadingScreen, WithoutTheCameraNothingIsLoggedOrShownWithoutTheCubeOnlyTheCubeIsLeft) {
  {
    TestWorld w;
    load(w, "title", loadingScene({false, true}));
    w.frames(1);
    EXPECT_TRUE(infoLines(w).empty());
    EXPECT_FALSE(w->findPath("loadingcube")->activeSelf());
  }
  TestWorld v;
  load(v, "title", loadingScene({true, false}));
  v.frames(1);
  EXPECT_EQ(infoLines(v).size(), 2u);
  EXPECT_FALSE(v->findPath("loadingcube")->activeSelf());
  // The position is worked out and stored even with no cube to move, so a missing cube costs only
  // the showing and placing.
  EXPECT_NEAR(loading(v).cubewidthpos, 2.4107f, 1e-4f);
}

TEST(NowLoading, HidesTheFirstCanvasThenShowsTheSecond) {
  struct Case {
    bool first, second;
    bool firstShown, secondShown;  ///< after `loading`
  };
  // With the first canvas unset the method stops before the second, so the title stays up and the
  // loading canvas stays hidden. With only the second unset, the first is already hidden and
  // nothing replaces it.
  for (Case c : {Case{true, true, false, true}, Case{false, true, true, false}, Case{true, false, false, false}}) {
    TestWorld w;
    Scene s;
    int title = s.add("Canvas");
    s.component(title, {{"type", "Canvas"}});
    int wait = s.add("LoadingCanvas", 0, false);
    s.component(wait, {{"type", "Canvas"}});
    json f = json::object();
    if (c.first) f["canvas1"] = Scene::ref(title);
    if (c.second) f["canvas2"] = Scene::ref(wait);
    // The component sits under the canvas it hides, so its own object becomes inactive midway
    // through the call. The method still has to run on and show the second canvas.
    s.behaviour(s.add("Play", title), "nowloading", f);
    load(w, "title", s.doc());
    w.frames(1);
    ASSERT_TRUE(w->callMethod(*w->findPath("Canvas/Play")->getComponent<game::nowloading>(), "loading"));
    EXPECT_EQ(w->findPath("Canvas")->activeSelf(), c.firstShown) << c.first << c.second;
    EXPECT_EQ(w->findPath("LoadingCanvas")->activeSelf(), c.secondShown) << c.first << c.second;
  }
}

}  // namespace
