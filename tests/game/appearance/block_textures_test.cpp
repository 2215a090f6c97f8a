// The block texture each cube wears for its proportions, and the theme glow
// that follows it in the same start step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "appearance_scenes.h"
#include "game/appearance/BlockTextures.h"
#include "game/appearance/CubeMaterial.h"

namespace {

using appearance_test::hex;
using appearance_test::json;
using appearance_test::materialAt;
using appearance_test::Scene;
using testing_support::TestWorld;

// Lies outside the names in the block table, so a cube still wearing this path is proof that no
// row was chosen.
constexpr const char* kSceneTexture = "Textures/stagetable_red";

json cubeScene(engine::Vec3 scale, bool renderer = true) {
  Scene s;
  int cube = s.add("cube", 0, {{"scale", {scale.x, scale.y, scale.z}}});
  if (renderer)
    s.component(cube, {{"type", "MeshRenderer"}, {"material", {{"color", "#FFFFFF"}, {"texture", kSceneTexture}}}});
  s.behaviour(cube, "cubematerial");
  return s.doc();
}

// One scale and what the start step must store for it. x and y are the scale times ten, floored;
// gcd is their divisor and the aspects are x and y divided by it. Scale 0.5 by 2 gives 5 and 20,
// divisor 5, ratio 1:4 and the field "texture14".
struct BlockCase {
  engine::Vec3 scale;
  int x, y, gcd, aspectX, aspectY;
  const char* field;  ///< "" for no row: the scene's texture stays
};

// Takes the path from the game's own table, so the cases below name only fields. A field the table
// lacks gives "", which differs from the scene's texture and makes the comparison fail.
std::string texturePath(const char* field) {
  for (const game::BlockRow& r : game::blockRows())
    if (std::string(r.field) == field) return r.path;
  return "";
}

class BlockTexture : public ::testing::TestWithParam<BlockCase> {};

// Each case loads one cube, runs the single frame in which its start step happens, then compares
// the stored numbers before the texture. A wrong texture can thus be traced to the scaling, the
// divisor or the row lookup.
TEST_P(BlockTexture, TheReducedRatioChoosesTheRowAndItsField) {
  const BlockCase& c = GetParam();
  TestWorld w;
  // The scene name matters: "shot31" has a theme, whose glow is checked at the end.
  appearance_test::load(w, "shot31", cubeScene(c.scale));
  w.frames(1);
  auto* cube = w->findPath("cube")->getComponent<game::cubematerial>();
  EXPECT_EQ(cube->scalex, c.scale.x);
  EXPECT_EQ(cube->scaley, c.scale.y);
  EXPECT_EQ(cube->scalez, c.scale.z);
  EXPECT_EQ(cube->intscalex, c.x);
  EXPECT_EQ(cube->intscaley, c.y);
  EXPECT_EQ(cube->sizeGcd, c.gcd);
  EXPECT_EQ(cube->aspectX, c.aspectX);
  EXPECT_EQ(cube->aspectY, c.aspectY);
  const std::string want = *c.field ? texturePath(c.field) : kSceneTexture;
  EXPECT_EQ(materialAt(w, "cube").mainTexture().path, want);
  // Only the chosen row's field is filled.
  for (const game::BlockRow& r : game::blockRows())
    EXPECT_EQ(cube->texture(r.field)->path, std::string(r.field) == c.field ? want : "") << r.field;
  // The theme's glow follows in every case.
  EXPECT_EQ(materialAt(w, "cube").emission(), hex("#FF9535"));
}

// The lookup goes by the reduced ratio, and long shapes share the last row: 30 and 2 reduce to
// 15:1 yet take "texture101", as 10:1 does. A ratio such as 3:2, with neither side 1, has no row.
// A scale of 0.05 floors to 0, and 0 by 0 gives divisor 0, for which both aspects must come out as
// 0.
INSTANTIATE_TEST_SUITE_P(
    Scales, BlockTexture,
    ::testing::Values(
        BlockCase{{1, 1, 1}, 10, 10, 10, 1, 1, "texture11"}, BlockCase{{0.5f, 2, 1}, 5, 20, 5, 1, 4, "texture14"},
        BlockCase{{2, 1, 1}, 20, 10, 10, 2, 1, "texture21"}, BlockCase{{3, 0.25f, 1}, 30, 2, 2, 15, 1, "texture101"},
        BlockCase{{0.1f, 1.2f, 1}, 1, 12, 1, 1, 12, "texture110"}, BlockCase{{1.5f, 1, 1}, 15, 10, 5, 3, 2, ""},
        // Products taken in double precision would give 6 and 13, or 8 and 17, and no row.
        BlockCase{{0.7f, 1.4f, 1}, 7, 14, 7, 1, 2, "texture12"}, BlockCase{{0.3f, 0.9f, 1}, 3, 9, 3, 1, 3, "texture13"},
        BlockCase{{0.6f, 1.8f, 1}, 6, 18, 6, 1, 3, "texture13"}, BlockCase{{0.05f, 1, 1}, 0, 10, 10, 0, 1, ""},
        // Both negative mirror; one negative or a zero side chooses nothing.
        BlockCase{{-1, -2, 1}, -10, -20, -10, 1, 2, "texture12"}, BlockCase{{-1, 2, 1}, -10, 20, -10, 1, -2, ""},
        BlockCase{{0, 0, 1}, 0, 0, 0, 0, 0, ""}, BlockCase{{10, 1, 1}, 100, 10, 10, 10, 1, "texture101"},
        BlockCase{{1, 9, 1}, 10, 90, 10, 1, 9, "texture19"}, BlockCase{{9, 1, 1}, 90, 10, 10, 9, 1, "texture91"},
        // The z scale never matters.
        BlockCase{{1, 2, 7}, 10, 20, 10, 1, 2, "texture12"}, BlockCase{{1, 2, 0}, 10, 20, 10, 1, 2, "texture12"}));

TEST(BlockTexture, ScalesTimesTenAreFlooredInSinglePrecisionAndKeptInRange) {
  struct Case {
    float c;
    int32_t want;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Flooring differs from truncation below zero: -0.05 becomes -0.5 and then -1, not 0. 214748352
  // times ten is 2147483520, the largest float under 2^31; the next float up, 214748368, has a
  // product that rounds to 2^31, which an int32_t cannot hold.
  for (Case k : {Case{0.7f, 7}, Case{0.15f, 1}, Case{1.4f, 14}, Case{-0.05f, -1}, Case{214748352.0f, 2147483520},
                 Case{-214748352.0f, -2147483520},
                 // Products whose floor is 2^31 or -2^31 choose no row: no conversion out of range.
                 Case{214748368.0f, 0}, Case{-214748368.0f, 0}, Case{1e30f, 0}, Case{nan, 0}, Case{inf, 0},
                 Case{-inf, 0}})
    EXPECT_EQ(game::scaledTimesTen(k.c), k.want) << k.c;
}

// The x side leaves the integer range and becomes 0, which must stop neither the step nor the glow
// that follows it.
TEST(BlockTexture, HugeScalesChooseNothingAndTheThemeStillApplies) {
  TestWorld w;
  appearance_test::load(w, "shot31", cubeScene({-214748368.0f, -0.1f, 1}));
  w.frames(1);
  auto* cube = w->findPath("cube")->getComponent<game::cubematerial>();
  EXPECT_EQ(cube->intscalex, 0);
  // -0.1f lies slightly below -0.1, so a double product would floor to -2; in single precision it
  // rounds to exactly -1.
  EXPECT_EQ(cube->intscaley, -1);
  EXPECT_EQ(materialAt(w, "cube").mainTexture().path, kSceneTexture);
  EXPECT_EQ(materialAt(w, "cube").emission(), hex("#FF9535"));
}

TEST(BlockTexture, ACubeWithoutARendererGetsNeitherTextureNorColour) {
  TestWorld w;
  Scene s;
  // The 1 by 2 scale does have a row, so the lookup can be seen to succeed even though there is
  // nothing to draw it on.
  int bare = s.add("bare", 0, {{"scale", {1, 2, 1}}});
  s.behaviour(bare, "cubematerial");
  // A second cube in the same scene still gets both.
  int cube = s.add("cube", 0, {{"scale", {1, 1, 1}}});
  s.component(cube, {{"type", "MeshRenderer"}, {"material", {{"color", "#FFFFFF"}}}});
  s.behaviour(cube, "cubematerial");
  appearance_test::load(w, "shot31", s.doc());
  w.frames(1);
  auto* c = w->findPath("bare")->getComponent<game::cubematerial>();
  // The step got as far as the renderer: scale, ratio and the row's field are stored.
  EXPECT_EQ(c->aspectX, 1);
  EXPECT_EQ(c->aspectY, 2);
  EXPECT_EQ(c->texture("texture12")->path, "Textures/block_1-2");
  // The step must not add the renderer it fails to find.
  EXPECT_EQ(w->findPath("bare")->getComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_EQ(materialAt(w, "cube").mainTexture().path, "Textures/block_1-1");
  EXPECT_EQ(materialAt(w, "cube").emission(), hex("#FF9535"));
  EXPECT_FALSE(w->log().contains("exception"));
}

TEST(BlockTexture, NoThemeKeepsTheEmissionButTheBlockStepRuns) {
  TestWorld w;
  Scene s;
  int cube = s.add("cube", 0, {{"scale", {2, 1, 1}}});
  s.component(cube, {{"type", "MeshRenderer"}, {"material", {{"color", "#FFFFFF"}, {"emission", "#010203"}}}});
  s.behaviour(cube, "cubematerial");
  // "LEVEL1" has no theme, so the emission set in the scene has to survive while the 2:1 texture
  // is still applied.
  appearance_test::load(w, "LEVEL1", s.doc());
  w.frames(1);
  EXPECT_EQ(materialAt(w, "cube").mainTexture().path, "Textures/block_2-1");
  EXPECT_EQ(materialAt(w, "cube").emission(), hex("#010203"));
}

TEST(BlockTexture, TheNineteenRowsNameTheirPathsAndFields) {
  const auto& rows = game::blockRows();
  ASSERT_EQ(rows.size(), 19u);
  for (const game::BlockRow& r : rows) {
    const std::string ratio = std::to_string(r.aspectX) + "-" + std::to_string(r.aspectY);
    EXPECT_EQ(std::string(r.path), "Textures/block_" + ratio);
    // The two numbers are joined without a separator: 1:10 is "texture110" and 10:1 is
    // "texture101".
    EXPECT_EQ(std::string(r.field), "texture" + std::to_string(r.aspectX) + std::to_string(r.aspectY));
    EXPECT_TRUE(r.aspectX == 1 || r.aspectY == 1);
  }
  // Sides beyond ten still find a row, while 2:3 has none and gives -1.
  EXPECT_EQ(game::blockRowFor(1, 40), 9);
  EXPECT_EQ(game::blockRowFor(40, 1), 18);
  EXPECT_EQ(game::blockRowFor(2, 3), -1);
  // The divisor can be negative, which is why -10 by 20 reduces to 1:-2 and matches no row.
  EXPECT_EQ(game::sizeDivisor(-10, 20), -10);
  EXPECT_EQ(game::sizeDivisor(0, 0), 0);
}

}  // namespace
