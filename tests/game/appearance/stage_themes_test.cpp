// The theme of a stage scene's name, and the four behaviours that recolour a
// stage by it: the sky, the balls, the stage table and the cubes' glow.
#include <gtest/gtest.h>

#include "appearance_scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderSettings.h"
#include "game/appearance/CubeMaterial.h"
#include "game/appearance/ScreenColors.h"
#include "game/appearance/StageThemes.h"
#include "game/appearance/Themes.h"

namespace {

using appearance_test::hex;
using appearance_test::json;
using appearance_test::materialAt;
using appearance_test::Scene;
using testing_support::TestWorld;

struct NameTheme {
  const char* name;
  int theme;  ///< 0: none
};

class ThemeNumber : public ::testing::TestWithParam<NameTheme> {};

TEST_P(ThemeNumber, FollowsTheStageNumberInBlocksOfThirty) {
  EXPECT_EQ(game::themeNumberOf(GetParam().name), GetParam().theme) << '"' << GetParam().name << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Names, ThemeNumber,
    ::testing::Values(NameTheme{"shot1", 1}, NameTheme{"shot30", 1}, NameTheme{"shot31", 2}, NameTheme{"shot60", 2},
                      NameTheme{"shot61", 3}, NameTheme{"shot90", 3}, NameTheme{"shot91", 4}, NameTheme{"shot94", 4},
                      NameTheme{"shot120", 4}, NameTheme{"shot121", 5}, NameTheme{"shot150", 5},
                      NameTheme{"shot151", 6}, NameTheme{"shot180", 6}, NameTheme{"shot0", 0},
                      NameTheme{"shot181", 0}, NameTheme{"shot01", 0}, NameTheme{"Shot5", 0}, NameTheme{"LEVEL1", 0},
                      NameTheme{"", 0}, NameTheme{"shot1 ", 0}, NameTheme{"shot99999999999", 0}));

// A stage in miniature: the sky, a ball, the stage table and a cube, each
// with its theme behaviour, and the colours and textures they start with.
constexpr const char* kSceneTint = "#11223344";
constexpr const char* kSceneColour = "#445566";
constexpr const char* kSceneEmission = "#010203";
constexpr const char* kSceneTexture = "Textures/block_2-1";

json miniStage(bool tableRenderer = true, bool ballRenderer = true) {
  Scene s;
  int sky = s.add("Sky");
  s.component(sky, {{"type", "RenderSettings"}, {"sky", {{"tint", kSceneTint}}}});
  s.behaviour(sky, "skyboxscript");
  json look = {{"color", kSceneColour}, {"emission", kSceneEmission}, {"texture", kSceneTexture}};
  int ball = s.add("ball");
  if (ballRenderer) s.component(ball, {{"type", "MeshRenderer"}, {"mesh", "sphere"}, {"material", look}});
  s.behaviour(ball, "tamamaterial");
  int table = s.add("stagetable");
  if (tableRenderer) s.component(table, {{"type", "MeshRenderer"}, {"material", look}});
  s.behaviour(table, "stagetablematerial");
  // 1.5 : 1 has no block texture, so the cube shows the theme's glow alone.
  int cube = s.add("cube", 0, {{"scale", {1.5, 1, 1}}});
  s.component(cube, {{"type", "MeshRenderer"}, {"material", look}});
  s.behaviour(cube, "cubematerial");
  return s.doc();
}

engine::Color skyTint(TestWorld& w) { return engine::skyMaterial(w.engine())->getColor("_Tint"); }

struct ThemeCase {
  const char* scene;
  int theme;
  const char* tableField;  ///< where the table's texture is kept
};

class StageTheme : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(StageTheme, RecoloursSkyBallsTableAndCubes) {
  const ThemeCase& c = GetParam();
  const game::StageTheme& t = game::stageTheme(c.theme);
  TestWorld w;
  appearance_test::load(w, c.scene, miniStage());
  w.frames(1);

  EXPECT_EQ(skyTint(w), hex(t.skyTint)) << c.scene;
  EXPECT_EQ(materialAt(w, "ball").getColor("_EmissionColor"), hex(t.ballEmission)) << c.scene;
  EXPECT_EQ(materialAt(w, "ball").getColor("_Color"), hex(t.ballColor)) << c.scene;
  EXPECT_EQ(materialAt(w, "stagetable").mainTexture().path, t.tableTexture) << c.scene;
  EXPECT_EQ(materialAt(w, "cube").getColor("_EmissionColor"), hex(t.cubeEmission)) << c.scene;
  // The cube's 3 : 2 has no block texture: it keeps the scene's.
  EXPECT_EQ(materialAt(w, "cube").mainTexture().path, kSceneTexture) << c.scene;

  // The loaded texture is kept in the theme's field, and only there.
  auto* table = w->findPath("stagetable")->getComponent<game::stagetablematerial>();
  const std::string other = std::string(c.tableField) == "stagetable_blue" ? "stagetable_orange" : "stagetable_blue";
  EXPECT_EQ(c.theme == 1 ? table->stagetable_blue.path : table->stagetable_orange.path, t.tableTexture);
  EXPECT_TRUE((c.theme == 1 ? table->stagetable_orange : table->stagetable_blue).empty()) << other;
  EXPECT_TRUE(table->stagetable.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, StageTheme,
    ::testing::Values(ThemeCase{"shot30", 1, "stagetable_blue"}, ThemeCase{"shot31", 2, "stagetable_orange"},
                      ThemeCase{"shot60", 2, "stagetable_orange"}, ThemeCase{"shot61", 3, "stagetable_orange"},
                      ThemeCase{"shot90", 3, "stagetable_orange"}, ThemeCase{"shot91", 4, "stagetable_orange"},
                      ThemeCase{"shot120", 4, "stagetable_orange"}, ThemeCase{"shot121", 5, "stagetable_orange"},
                      ThemeCase{"shot150", 5, "stagetable_orange"}, ThemeCase{"shot151", 6, "stagetable_orange"},
                      ThemeCase{"shot180", 6, "stagetable_orange"}),
    [](const ::testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.scene); });

TEST(StageTheme, TheTablesValuesAreThoseOfTheSixThemes) {
  // Themes 4 and 5 give the balls theme 1's colour; theme 3 one text for both ball colours.
  EXPECT_EQ(hex(game::stageTheme(2).ballEmission), hex("#D85500FF"));
  EXPECT_EQ(hex(game::stageTheme(2).ballColor), hex("#FFD35EFF"));
  EXPECT_STREQ(game::stageTheme(4).ballColor, game::stageTheme(1).ballColor);
  EXPECT_STREQ(game::stageTheme(5).ballColor, game::stageTheme(1).ballColor);
  EXPECT_STREQ(game::stageTheme(3).ballColor, game::stageTheme(3).ballEmission);
  EXPECT_EQ(hex(game::stageTheme(4).cubeEmission), hex("#B200E5"));
  for (int k = 1; k <= 6; ++k) {
    const game::StageTheme& t = game::stageTheme(k);
    for (const char* text : {t.skyTint, t.ballEmission, t.ballColor, t.cubeEmission})
      EXPECT_NE(hex(text).r, -1) << "theme " << k << ": " << text << " parses";
  }
}

class NoTheme : public ::testing::TestWithParam<const char*> {};

TEST_P(NoTheme, ChangesNothing) {
  TestWorld w;
  appearance_test::load(w, GetParam(), miniStage());
  w.frames(1);
  EXPECT_EQ(skyTint(w), hex(kSceneTint));
  for (const char* path : {"ball", "stagetable", "cube"}) {
    EXPECT_EQ(materialAt(w, path).color(), hex(kSceneColour)) << path;
    EXPECT_EQ(materialAt(w, path).emission(), hex(kSceneEmission)) << path;
    EXPECT_EQ(materialAt(w, path).mainTexture().path, kSceneTexture) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Names, NoTheme, ::testing::Values("shot0", "shot181", "shot01", "Shot5", "LEVEL1"));

TEST(StageTheme, EachColourMethodAppliesItsThemeWhateverTheScene) {
  TestWorld w;
  appearance_test::load(w, "shot1", miniStage());
  w.frames(1);
  auto* sky = w->findPath("Sky")->getComponent<game::skyboxscript>();
  ASSERT_TRUE(w->callMethod(*sky, "color5"));
  EXPECT_EQ(skyTint(w), hex("#FFB0DCFF"));
  // The sky material itself changed: the render settings hold no copy.
  EXPECT_EQ(engine::renderSettings(w.engine())->sky->tint(), hex("#FFB0DCFF"));
  auto* cube = w->findPath("cube")->getComponent<game::cubematerial>();
  ASSERT_TRUE(w->callMethod(*cube, "color6"));
  EXPECT_EQ(materialAt(w, "cube").emission(), hex("#EC3D3D"));
}

TEST(StageTheme, EachBallThrownTakesTheColoursOnItsOwnMaterial) {
  TestWorld w;
  Scene s;
  int tmpl = s.add("ball", 0, {{"template", true}});
  s.component(tmpl, {{"type", "MeshRenderer"}, {"mesh", "sphere"}, {"material", {{"color", "#FFFFFF"}}}});
  s.behaviour(tmpl, "tamamaterial");
  // Templates are found only through a reference: any object field will do.
  s.behaviour(s.add("holder"), "gameclearcolor", {{"CLEAR", Scene::ref(tmpl)}});
  appearance_test::load(w, "shot45", s.doc());
  engine::GameObject* original = w->findPath("holder")->getComponent<game::gameclearcolor>()->CLEAR.get();
  ASSERT_NE(original, nullptr);
  ASSERT_TRUE(original->isTemplate());
  engine::GameObject* thrown = w->instantiate(*original);
  w.frames(1);
  const engine::Material& m = thrown->getComponent<engine::MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(m.emission(), hex("#D85500"));
  EXPECT_EQ(m.color(), hex("#FFD35EFF"));
  // The template's material is not touched.
  EXPECT_EQ(original->getComponent<engine::MeshRenderer>()->sharedMaterial().color(), hex("#FFFFFF"));
}

TEST(StageTheme, AMissingTableTextureLeavesTheTableWithoutOne) {
  // An asset folder without the green table.
  testing_support::TempDir assets;
  const std::string previous = engine::resourceRoot();
  engine::setResourceRoot(assets.path());
  TestWorld w;
  appearance_test::load(w, "shot75", miniStage());
  w.frames(1);
  engine::setResourceRoot(previous);
  EXPECT_TRUE(materialAt(w, "stagetable").mainTexture().empty());
  EXPECT_TRUE(w->findPath("stagetable")->getComponent<game::stagetablematerial>()->stagetable_orange.empty());
  // The rest of the theme still applies.
  EXPECT_EQ(materialAt(w, "cube").emission(), hex("#00BD19"));
}

TEST(StageTheme, WithoutARendererTheBallAndTableStepsEndQuietly) {
  TestWorld w;
  appearance_test::load(w, "shot31", miniStage(false, false));
  w.frames(2);
  // The table's texture was loaded and kept before the renderer was looked for.
  EXPECT_EQ(w->findPath("stagetable")->getComponent<game::stagetablematerial>()->stagetable_orange.path,
            "Textures/stagetable_orange");
  // Nothing else in the scene is held up, and no error is raised.
  EXPECT_EQ(materialAt(w, "cube").emission(), hex("#FF9535"));
  EXPECT_FALSE(w->log().contains("exception"));
}

}  // namespace
