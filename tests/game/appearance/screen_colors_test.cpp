// The clear screen, the game-over screen and the pause menu take their
// theme's colours when they are first shown.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "appearance_scenes.h"
#include "game/appearance/ScreenColors.h"

namespace {

using appearance_test::hex;
using appearance_test::imageAt;
using appearance_test::json;
using appearance_test::Scene;
using appearance_test::str;
using testing_support::TestWorld;

// The starting colour of each image, absent from the theme tables below, so it marks an image that
// has not been painted.
constexpr const char* kScene = "#123456";

/// A hidden screen "screen" carrying `cls`, with one image per field (named
/// as the field); `unset` leaves that field empty.
json screenScene(const std::string& cls, const std::vector<std::string>& fields, const std::string& unset = "") {
  Scene s;
  // The screen starts inactive, which holds back the start step of its behaviour until a test
  // shows it.
  int screen = s.add("screen", 0, {{"active", false}});
  json refs = json::object();
  for (const std::string& f : fields) {
    int id = s.image(f, screen, kScene);
    // The unset field loses only its reference; its image is still built and can be checked.
    if (f != unset) refs[f] = Scene::ref(id);
  }
  s.behaviour(screen, cls, refs);
  return s.doc();
}

// The fields in the order the colours are set, and each one's colour by theme.
const std::vector<std::string> kClearFields{"header",          "CLEARhaikei",     "Nextwakuimage1", "Nextwakuimage2",
                                            "Pointwakuimage1", "Pointwakuimage2", "Stagewakuimage1", "Stagewakuimage2"};
// The order is part of the test: colours are paired with fields by position, and the test with an
// unset image expects all fields before it to be painted and none after it.
const std::vector<std::string> kOverFields{"header",          "FAILEDhaikei1",   "Continuewakuimage1",
                                           "Continuewakuimage2", "Retrywakuimage1", "Retrywakuimage2",
                                           "Stagewakuimage1", "Stagewakuimage2"};
const std::vector<std::string> kPauseFields{"wakuimage1", "Resumebutton", "Retrybutton", "Stagebutton", "Skinbutton"};

// In this and the following tables, entry 0 belongs to theme 1 and entry 5 to theme 6.
const std::vector<std::string> kHeader{"#0995CE", "#FFB820", "#13A500", "#8800D4", "#EC66F0", "#FF5E5E"};
const std::vector<std::string> kTitle{"#2FB1FF", "#FFB311", "#15C13A", "#A200E9", "#F87EF4", "#FF7272"};
const std::vector<std::string> kFrame{"#29B8FF", "#FFA826", "#00BC38", "#A711FF", "#FF6FFB", "#FF5353"};
const std::vector<std::string> kGlass(6, "#FFFFFF60");  // white, alpha 96
const std::vector<std::string> kPauseFrame{"#089DE7", "#E7A008", "#2FC300", "#8F08A5", "#E58DD7", "#FF7676"};
const std::vector<std::string> kPauseButton{"#00AAFF", "#FF9900", "#00A939", "#8400A9", "#FD93E4", "#F96A6A"};

// Ties a class to its fields and colour tables. It holds pointers to the lists above, which live
// as long as the program; `colours` needs one entry per field, because the tests index it without
// a check.
struct Screen {
  const char* cls;
  const std::vector<std::string>* fields;
  std::vector<const std::vector<std::string>*> colours;  ///< per field, in field order
};

const std::vector<Screen>& screens() {
  static const std::vector<Screen> s{
      {"gameclearcolor", &kClearFields, {&kHeader, &kTitle, &kFrame, &kGlass, &kFrame, &kGlass, &kFrame, &kGlass}},
      {"gameovercolor", &kOverFields, {&kHeader, &kTitle, &kFrame, &kGlass, &kFrame, &kGlass, &kFrame, &kGlass}},
      {"pausecolorchange", &kPauseFields, {&kPauseFrame, &kPauseButton, &kPauseButton, &kPauseButton, &kPauseButton}},
  };
  return s;
}

// `theme` counts from 1 to 6 and is reduced by one to index the colour tables.
struct SceneTheme {
  const char* scene;
  int theme;
};

class ScreenTheme : public ::testing::TestWithParam<SceneTheme> {};

// Each screen gets a fresh world. One frame passes while it is hidden and must change nothing; the
// frame after it is shown runs the start step and must paint each field.
TEST_P(ScreenTheme, EveryImageTakesItsThemesColourWhenTheScreenIsFirstShown) {
  for (const Screen& sc : screens()) {
    TestWorld w;
    appearance_test::load(w, GetParam().scene, screenScene(sc.cls, *sc.fields));
    w.frames(1);
    // Hidden: nothing yet.
    for (const std::string& f : *sc.fields) EXPECT_EQ(imageAt(w, "screen/" + f).color, hex(kScene)) << sc.cls;
    w->findPath("screen")->setActive(true);
    w.frames(1);
    for (size_t i = 0; i < sc.fields->size(); ++i) {
      const std::string& want = (*sc.colours[i])[static_cast<size_t>(GetParam().theme - 1)];
      EXPECT_EQ(imageAt(w, "screen/" + (*sc.fields)[i]).color, hex(want))
          << sc.cls << "." << (*sc.fields)[i] << " in " << GetParam().scene << ": "
          << str(imageAt(w, "screen/" + (*sc.fields)[i]).color);
    }
  }
}

// The scenes lie at the edges of the 30-stage themes: 30 and 31 part themes 1 and 2, while 91 and
// 120 are both in theme 4, as (120 - 1) / 30 + 1 = 4. Naming cases by scene works because the
// names are unique and purely alphanumeric, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Themes, ScreenTheme,
                         ::testing::Values(SceneTheme{"shot30", 1}, SceneTheme{"shot31", 2}, SceneTheme{"shot61", 3},
                                           SceneTheme{"shot91", 4}, SceneTheme{"shot120", 4},
                                           SceneTheme{"shot150", 5}, SceneTheme{"shot151", 6}),
                         [](const ::testing::TestParamInfo<SceneTheme>& info) { return std::string(info.param.scene); });

// The fifth of eight fields is unset, so the four before it take the colours of theme 2, the theme
// of stage 45. The three after it keep the scene's colour although their references are set.
TEST(ScreenTheme, AnUnsetImageStopsTheColouringThere) {
  TestWorld w;
  appearance_test::load(w, "shot45", screenScene("gameovercolor", kOverFields, "Retrywakuimage1"));
  w->findPath("screen")->setActive(true);
  w.frames(1);
  const std::map<std::string, std::string> themed{{"header", "#FFB820"},
                                                  {"FAILEDhaikei1", "#FFB311"},
                                                  {"Continuewakuimage1", "#FFA826"},
                                                  {"Continuewakuimage2", "#FFFFFF60"}};
  for (const std::string& f : kOverFields) {
    auto it = themed.find(f);
    EXPECT_EQ(imageAt(w, "screen/" + f).color, hex(it == themed.end() ? kScene : it->second)) << f;
  }
  EXPECT_FALSE(w->log().contains("exception"));
}

// Here the screens are shown and their start step does run, so it is the missing theme that leaves
// the images alone, not a hidden screen.
TEST(ScreenTheme, ASceneWithoutAThemeKeepsEveryImage) {
  for (const Screen& sc : screens()) {
    TestWorld w;
    appearance_test::load(w, "LEVEL1", screenScene(sc.cls, *sc.fields));
    w->findPath("screen")->setActive(true);
    w.frames(1);
    for (const std::string& f : *sc.fields) EXPECT_EQ(imageAt(w, "screen/" + f).color, hex(kScene)) << sc.cls << f;
  }
}

TEST(ScreenTheme, ColoursStayWhenTheScreenIsHiddenAndShownAgain) {
  // A continue hides the game-over screen; a second game over shows it again
  // without a second start step.
  TestWorld w;
  appearance_test::load(w, "shot45", screenScene("gameovercolor", kOverFields));
  engine::GameObject* screen = w->findPath("screen");
  screen->setActive(true);
  w.frames(1);
  screen->setActive(false);
  // A frame passes while hidden, so the engine really sees the screen go inactive before it
  // returns.
  w.frames(1);
  imageAt(w, "screen/header").color = hex("#000000");  // a change the start step would paint over
  screen->setActive(true);
  // A repeated start step would turn the black header back to the theme's colour within these
  // frames.
  w.frames(2);
  EXPECT_EQ(imageAt(w, "screen/header").color, hex("#000000"));
  EXPECT_EQ(imageAt(w, "screen/FAILEDhaikei1").color, hex("#FFB311"));
}

TEST(ScreenTheme, TheUnusedFieldsKeepTheirValues) {
  TestWorld w;
  Scene s;
  s.behaviour(s.add("clear"), "gameclearcolor");
  s.behaviour(s.add("over"), "gameovercolor");
  // No frame is run after loading, so the values read below are those the components were created
  // with.
  appearance_test::load(w, "LEVEL1", s.doc());
  auto* clear = w->findPath("clear")->getComponent<game::gameclearcolor>();
  auto* over = w->findPath("over")->getComponent<game::gameovercolor>();
  EXPECT_EQ(clear->dy, 900.0f);
  EXPECT_EQ(clear->disy, 110.0f);
  EXPECT_EQ(over->dy, 900.0f);
  EXPECT_EQ(over->disy, -7.8f);
  EXPECT_EQ(clear->move, 0);
  EXPECT_EQ(over->movedistance, 0.0f);
  // The registry finds methods by their text name, so this checks that color1 to color6 stay
  // registered under those names for all three classes.
  for (const char* cls : {"gameclearcolor", "gameovercolor", "pausecolorchange"})
    for (int k = 1; k <= 6; ++k)
      EXPECT_TRUE(w->registry().findClass(cls)->hasMethod("color" + std::to_string(k))) << cls << k;
}

}  // namespace
