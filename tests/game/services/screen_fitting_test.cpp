// Screen fitting: the size remembered at the start, the log lines at every
// later load, the fit of the select screens on the six notched-phone sizes,
// and the iPad scales of `size` and `ipad`.
#include <gtest/gtest.h>

#include "services_scenes.h"

using testing_support::TestWorld;
using namespace services_test;

namespace {

/// A select or stage screen: "Canvas/Panel" (optional) with its heading "header" (optional).
json screen(bool panel = true, bool header = true) {
  // The ids are Canvas 1, Panel 2 and header 3, which leaves 4 free for an object added to the
  // finished document. Without a panel there is no heading either, whatever `header` says.
  Scene s;
  int canvas = s.add("Canvas");
  s.component(canvas, {{"type", "Canvas"}});
  if (panel) {
    int p = s.add("Panel", canvas);
    if (header) s.add("header", p);
  }
  return s.doc();
}

struct Fitting {
  explicit Fitting(int w, int h) {
    testing_support::TestWorldOptions o;
    // The screen size has to be set before the world is built, because "size1" remembers the one
    // it finds at its start.
    o.platform.screenWidth = w;
    o.platform.screenHeight = h;
    world = std::make_unique<TestWorld>(std::move(o));
    Scene s;
    s.behaviour(s.add("size1"), "size1");
    load(*world, "title", s.doc());
    // One frame lets "size1" start and write its first two lines before a test loads another
    // scene.
    world->frames(1);
  }
  /// Loads `scene` and returns the log lines it brought.
  std::vector<std::string> loadScene(const std::string& name, const json& doc = screen()) {
    // Only lines written after this point are returned, so those of the start and of earlier loads
    // stay out.
    size_t from = (*world)->log().lines().size();
    load(*world, name, doc);
    std::vector<std::string> out;
    for (size_t i = from; i < (*world)->log().lines().size(); ++i) out.push_back((*world)->log().lines()[i].text);
    return out;
  }
  engine::Vec3 scale(const std::string& path) { return (*world)->findPath(path)->transform().localScale(); }
  engine::Vec3 position(const std::string& path) { return (*world)->findPath(path)->transform().localPosition(); }
  // A fit sets the panel's scale to (0.85, 0.85, 0), with z at zero, and the heading's position to
  // (0, 125, 0). The comparison is exact, so a value reached by rounding would fail.
  bool fitted() {
    engine::Vec3 s = scale("Canvas/Panel"), p = position("Canvas/Panel/header");
    return s.x == 0.85f && s.y == 0.85f && s.z == 0 && p.x == 0 && p.y == 125 && p.z == 0;
  }
  // This is not the opposite of fitted(): a panel that was scaled while its heading stayed put
  // satisfies neither.
  bool untouched() {
    engine::Vec3 s = scale("Canvas/Panel"), p = position("Canvas/Panel/header");
    return s.x == 1 && s.y == 1 && s.z == 1 && p.x == 0 && p.y == 0 && p.z == 0;
  }
  std::unique_ptr<TestWorld> world;
};

struct FitCase {
  int w, h;
  const char* scene;
  std::vector<std::string> lines;  ///< the log lines of the load
  bool fits;
};

TEST(ScreenFitting, FitsSelectScreensOnTheSixNotchedSizesOnly) {
  // The pair has to match as a whole, in either orientation: 1242x2208 shares only its width with
  // a fitted size, and 2436x2436 repeats one side of a fitted pair. The "iphonex" line belongs to
  // 1125x2436 and its turned form, and only when the scene name fits too, as "shot7" shows.
  const FitCase cases[] = {
      {1125, 2436, "LEVEL3", {"1125", "2436", "iphonex"}, true},
      {2436, 1125, "LEVEL", {"2436", "1125", "iphonex"}, true},
      {828, 1792, "LEVEL12", {"828", "1792"}, true},
      {1792, 828, "LEVEL", {"1792", "828"}, true},
      {1242, 2688, "LEVEL", {"1242", "2688"}, true},
      {2688, 1242, "LEVEL1", {"2688", "1242"}, true},
      {1242, 2208, "LEVEL3", {"1242", "2208"}, false},
      {2436, 2436, "LEVEL3", {"2436", "2436"}, false},
      {1125, 1125, "LEVEL3", {"1125", "1125"}, false},
      {1125, 2436, "shot7", {"1125", "2436"}, false},  // stages are never changed
      {1125, 2436, "level3", {"1125", "2436"}, false},  // "LEVEL" is case-sensitive
  };
  for (const FitCase& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.scene;
    // The start size is kept for the life of the world, so each case needs a world of its own.
    Fitting f(c.w, c.h);
    EXPECT_EQ((*f.world)->log().lines().size(), 2u) << what << ": the two lines of the start";
    EXPECT_EQ(f.loadScene(c.scene), c.lines) << what;
    EXPECT_EQ(c.fits ? f.fitted() : f.untouched(), true) << what;
  }
}

TEST(ScreenFitting, WithoutPanelOrHeaderTheLinesAreWrittenAndTheRestStops) {
  Fitting f(1125, 2436);
  std::vector<std::string> lines = f.loadScene("LEVEL", screen(false, false));
  // More lines may follow the three expected ones, so only a minimum is asked for; it also keeps
  // the range below inside the vector.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
            (std::vector<std::string>{"1125", "2436", "iphonex"}));
  f.loadScene("LEVEL", screen(true, false));
  // The panel is scaled before the heading is looked up, so a missing heading leaves a half-done
  // fit.
  EXPECT_EQ(f.scale("Canvas/Panel").x, 0.85f) << "the panel is scaled, the missing heading only stops the step";
  // Every later load still gets its fit.
  f.loadScene("LEVEL2");
  EXPECT_TRUE(f.fitted());
}

TEST(ScreenFitting, KeepsTheStartSizeAfterAResizeAndSurvivesLoads) {
  Fitting f(1792, 828);
  (*f.world)->platform().setScreenSize(720, 1280);
  // The lines still show 1792 and 828, not the 720 and 1280 just set.
  EXPECT_EQ(f.loadScene("shot1", Scene().doc()), (std::vector<std::string>{"1792", "828"}));
  EXPECT_EQ(f.loadScene("LEVEL4"), (std::vector<std::string>{"1792", "828"}));
  // 1792x828 is a fitted size and 720x1280 is not, so this fit can only come from the remembered
  // size.
  EXPECT_TRUE(f.fitted());
  // It was created in "title" and is still there after two further loads.
  EXPECT_NE((*f.world)->find("size1"), nullptr);
}

TEST(ScreenFitting, TheSceneItStartsInIsNotFitted) {
  testing_support::TestWorldOptions o;
  o.platform.screenWidth = 1125;
  o.platform.screenHeight = 2436;
  TestWorld w(std::move(o));
  json doc = screen();
  // The document is already built, so the object is appended by hand with the first id that
  // screen() leaves free.
  doc["objects"].push_back({{"id", 4}, {"name", "size1"}, {"behaviours", {{{"class", "size1"}}}}});
  load(w, "LEVEL", doc);
  w.frames(2);
  // Name and size would both qualify, but the fit belongs to later loads, not to the scene "size1"
  // itself comes from.
  EXPECT_EQ(w->findPath("Canvas/Panel")->transform().localScale().x, 1);
}

TEST(IpadScale, SizeAndIpadScaleTheirObjectOnlyWhenTheModelSaysIPad) {
  struct Case {
    const char* model;
    float size, ipad;
  };
  // The model is matched with its case: "iPad" and "iPad8,1" count, "ipad" and "IPAD13,1" do not.
  for (Case c : {Case{"iPad8,1", 1.5f, 1}, Case{"iPad", 1.5f, 1}, Case{"ipad", 1, 1.2f}, Case{"IPAD13,1", 1, 1.2f},
                 Case{"Desktop", 1, 1.2f}, Case{"iPhone10,3", 1, 1.2f}}) {
    testing_support::TestWorldOptions o;
    o.platform.deviceModel = c.model;
    TestWorld w(std::move(o));
    Scene s;
    s.behaviour(s.add("Play"), "size");
    int title = s.add("title");
    // The title starts at 1.2 so that both outcomes show: on an iPad `ipad` brings it to 1,
    // elsewhere it stays 1.2. "Play" starts at 1 and grows to 1.5 on an iPad.
    s.at(title)["scale"] = {1.2, 1.2, 1.2};
    s.behaviour(title, "ipad");
    load(w, "title", s.doc());
    w.frames(1);
    for (auto [path, expected] : {std::pair{"Play", c.size}, std::pair{"title", c.ipad}}) {
      engine::Vec3 v = w->findPath(path)->transform().localScale();
      EXPECT_FLOAT_EQ(v.x, expected) << c.model << " " << path;
      EXPECT_FLOAT_EQ(v.y, expected) << c.model << " " << path;
      EXPECT_FLOAT_EQ(v.z, expected) << c.model << " " << path;
    }
  }
}

}  // namespace
