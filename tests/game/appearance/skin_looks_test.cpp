// The selected skins outside the shop: the thrown ball's material, mesh,
// scale and collider, the ball pictures, the sky's tint, and the skin-asset
// holders.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "game/appearance/SkinLooks.h"
#include "game/appearance/SkinOpeners.h"
#include "game/appearance/SkinShop.h"
#include "skin_scenes.h"

namespace {

using appearance_test::hex;
using skin_test::json;
using skin_test::RecordedWorld;
using skin_test::Scene;
using Keys = std::vector<std::pair<std::string, int>>;

constexpr float kTemplateScale = 0.7f;

json materials() {
  json out = json::array();
  for (int n = 0; n <= 16; ++n) out.push_back("Materials/ballskin" + std::to_string(n));
  return out;
}

/// The thrown-ball template as a stage carries it: the skin, then the theme.
int addBallTemplate(Scene& s) {
  int ball = s.add("ball", 0, {{"tag", "ball"}, {"template", true}, {"scale", {kTemplateScale, kTemplateScale, kTemplateScale}}});
  s.component(ball, {{"type", "SphereCollider"}, {"radius", 0.5}});
  s.component(ball, {{"type", "MeshRenderer"}, {"mesh", "sphere"}, {"material", {{"color", "#FFFFFF"}}}});
  s.behaviour(ball, "materialchange", {{"_material", materials()}, {"basketballmesh", "Meshes/skinball"}});
  s.behaviour(ball, "tamamaterial");
  // Templates are found only through a reference: any object field that does nothing will do.
  s.behaviour(s.add("holder"), "skincanvasshot", {{"cameraaxis", Scene::ref(ball)}});
  return ball;
}

engine::GameObject* ballTemplate(testing_support::TestWorld& w) {
  return w->findPath("holder")->getComponent<game::skincanvasshot>()->cameraaxis.get();
}

/// A ball copied from the template and started.
engine::GameObject* throwBall(testing_support::TestWorld& w) {
  engine::GameObject* copy = w->instantiate(*ballTemplate(w));
  w.frames(1);
  return copy;
}

struct Look {
  std::string material;  ///< texture of the material drawn ("" for none)
  engine::MeshKind mesh;
  float scale, radius;
};

Look lookOf(engine::GameObject* ball) {
  auto* r = ball->getComponent<engine::MeshRenderer>();
  return {r->sharedMaterial().mainTexture().path, r->mesh, ball->transform().localScale().x,
          ball->getComponent<engine::SphereCollider>()->radius()};
}

struct BallCase {
  Keys keys;
  Look look;
};

class ThrownBall : public ::testing::TestWithParam<BallCase> {};

TEST_P(ThrownBall, WearsTheSkinSelectedAtItsThrow) {
  RecordedWorld r;
  for (const auto& [k, v] : GetParam().keys) r->prefs().setInt(k, v);
  Scene s;
  addBallTemplate(s);
  appearance_test::load(r.w(), "shot5", s.doc());
  const Look want = GetParam().look, got = lookOf(throwBall(r.w()));
  EXPECT_EQ(got.material, want.material);
  EXPECT_EQ(got.mesh, want.mesh);
  EXPECT_FLOAT_EQ(got.scale, want.scale);
  EXPECT_FLOAT_EQ(got.radius, want.radius);
  // The template itself keeps its look.
  EXPECT_EQ(lookOf(ballTemplate(r.w())).mesh, engine::MeshKind::Sphere);
  EXPECT_FLOAT_EQ(lookOf(ballTemplate(r.w())).scale, kTemplateScale);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, ThrownBall,
    ::testing::Values(
        // No keys: ball 0, plain, on the template's mesh, scale and collider.
        BallCase{{}, {"", engine::MeshKind::Sphere, kTemplateScale, 0.5f}},
        BallCase{{{"ball0use", 1}, {"ball14use", 2}}, {"Textures/ballskin14", engine::MeshKind::SkinBall, 4.5f, 0.11f}},
        BallCase{{{"ball0use", 1}, {"ball13use", 2}}, {"Textures/ballskin13", engine::MeshKind::SkinBall, 4.5f, 0.11f}},
        BallCase{{{"ball0use", 1}, {"ball16use", 2}}, {"Textures/ballskin16", engine::MeshKind::SkinBall, 4.5f, 0.11f}},
        BallCase{{{"ball0use", 1}, {"ball12use", 2}}, {"Textures/ballskin12", engine::MeshKind::Sphere, kTemplateScale, 0.5f}},
        // Nothing selected: the template's look.
        BallCase{{{"ball0use", 1}}, {"", engine::MeshKind::Sphere, kTemplateScale, 0.5f}}));

// The free ball wears the theme; a bought skin keeps its picture, whatever the theme writes.
TEST(ThrownBall, TheFreeBallWearsTheThemeABoughtSkinItsOwnPicture) {
  for (int skin : {0, 5}) {
    RecordedWorld r;
    r->prefs().setInt("ball0use", skin == 0 ? 2 : 1);
    if (skin) r->prefs().setInt("ball5use", 2);
    Scene s;
    addBallTemplate(s);
    appearance_test::load(r.w(), "shot31", s.doc());
    const engine::Material& m = throwBall(r.w())->getComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(m.color(), hex("#FFD35EFF")) << skin;  // theme 2's ball colour, set either way
    EXPECT_EQ(m.shader(), skin ? engine::Shader::Textured : engine::Shader::Lit) << skin;
    EXPECT_EQ(m.mainTexture().path, skin ? "Textures/ballskin5" : "") << skin;
  }
}

// A ball chosen in a stage's shop reaches the next ball thrown and the ball
// image at once; a ball in flight keeps its look.
TEST(ThrownBall, ASelectionInAStageReachesTheNextBallAndTheBallImage) {
  RecordedWorld r;
  r->prefs().setInt("skinpoint", 400);
  Scene s;
  addBallTemplate(s);
  skin_test::ShopOptions o;
  o.ballImageInHud = true;
  skin_test::addShop(s, o);
  appearance_test::load(r.w(), "shot5", s.doc());
  engine::GameObject* flying = throwBall(r.w());
  r->findPath("SkinParent/SkinCanvas")->getComponent<game::skincanvas>()->balltouch(2);
  EXPECT_EQ(r->findPath("BallImage")->getComponent<engine::Image>()->sprite.path, "UI/ballskin2");
  engine::GameObject* next = throwBall(r.w());
  EXPECT_EQ(lookOf(flying).material, "");
  EXPECT_EQ(lookOf(next).material, "Textures/ballskin2");
}

// ---- the ball picture

TEST(BallImage, ShowsTheSelectedBallOnlyBesideAShop) {
  struct Case {
    Keys keys;
    bool shop;
    std::string sprite;
  };
  for (const Case& c : {Case{{}, true, "UI/ballskin0"}, Case{{{"ball0use", 1}, {"ball9use", 2}}, true, "UI/ballskin9"},
                        Case{{{"ball0use", 1}, {"ball9use", 2}}, false, "UI/scene"},
                        Case{{{"ball0use", 1}}, true, "UI/scene"}}) {
    RecordedWorld r;
    for (const auto& [k, v] : c.keys) r->prefs().setInt(k, v);
    Scene s;
    if (c.shop) s.add("SkinParent");
    int image = s.add("image");
    s.component(image, {{"type", "Image"}, {"sprite", "UI/scene"}});
    json sprites = json::array();
    for (int n = 0; n <= 16; ++n) sprites.push_back(skin_test::spriteOf(n));
    s.behaviour(image, "ballimage", {{"ballsprite", sprites}});
    appearance_test::load(r.w(), "LEVEL4", s.doc());
    r.w().frames(1);
    EXPECT_EQ(r->findPath("image")->getComponent<engine::Image>()->sprite.path, c.sprite) << c.sprite;
  }
}

// ---- the sky

struct SkyCase {
  const char* cls;
  Keys keys;
  std::string tint;  ///< "" : the sky is left as it was, no copy
};

class SkyTint : public ::testing::TestWithParam<SkyCase> {};

TEST_P(SkyTint, ACopyOfTheSkyTakesTheTintKeepingItsAlpha) {
  const SkyCase& c = GetParam();
  RecordedWorld r;
  for (const auto& [k, v] : c.keys) r->prefs().setInt(k, v);
  Scene s;
  int sky = s.add("Sky");
  s.component(sky, {{"type", "RenderSettings"}, {"sky", {{"tint", "#11223380"}}}});
  s.behaviour(sky, c.cls);
  appearance_test::load(r.w(), "shot40", s.doc());
  std::shared_ptr<engine::Material> before = engine::renderSettings(r.w().engine())->sky;
  r.w().frames(1);
  std::shared_ptr<engine::Material> after = engine::renderSettings(r.w().engine())->sky;
  EXPECT_EQ(before->tint(), hex("#11223380"));  // the stored sky is never changed
  if (c.tint.empty()) {
    EXPECT_EQ(after, before);
    return;
  }
  EXPECT_NE(after, before);
  engine::Color want = hex(c.tint);
  want.a = hex("#11223380").a;
  EXPECT_EQ(after->tint(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Skins, SkyTint,
    ::testing::Values(SkyCase{"backchange", {}, "#00FFFF"},
                      SkyCase{"backchange", {{"back1use", 1}, {"back6use", 2}}, "#F2A1FF"},
                      SkyCase{"backchange", {{"back1use", 1}, {"back8use", 2}}, "#FFFFFF"},
                      SkyCase{"backchange", {{"back1use", 1}, {"back2use", 2}}, "#31FF88"},
                      SkyCase{"backchange", {{"back1use", 1}}, ""},
                      SkyCase{"skyboxchange", {{"back1use", 1}, {"back6use", 2}}, "#DAFF31"},
                      SkyCase{"skyboxchange", {}, "#DAFF31"}));

// A background bought in the shop shows over the theme's sky from the next stage on.
TEST(SkyTint, ABoughtBackgroundOutlastsTheThemeOnTheNextStage) {
  RecordedWorld r;
  r->prefs().setInt("back1use", 1);
  r->prefs().setInt("back6use", 2);
  Scene s;
  int sky = s.add("Sky");
  s.component(sky, {{"type", "RenderSettings"}, {"sky", {{"tint", "#BFBFBF80"}}}});
  s.behaviour(sky, "skyboxscript");
  s.behaviour(sky, "backchange");
  appearance_test::load(r.w(), "shot40", s.doc());
  r.w().frames(1);
  EXPECT_EQ(engine::renderSettings(r.w().engine())->sky->tint(), hex("#F2A1FFFF"));  // theme 2 set alpha FF first
}

// ---- the holders

TEST(SkinHolders, EveryLoadOfTheirSceneKeepsOneMoreAndTextureChangeReadsThem) {
  RecordedWorld r;
  Scene s;
  s.behaviour(s.add("MaterialLoad"), "MaterialLoad");
  s.behaviour(s.add("TextureLoad"), "TextureLoad",
              {{"_texture", {"Textures/ballskin1", "Textures/ballskin2"}}, {"basketballmesh", "Meshes/skinball"}});
  appearance_test::load(r.w(), "title", s.doc());
  r.w().frames(1);
  appearance_test::load(r.w(), "title", s.doc());
  r.w().frames(1);
  // A later scene with a ball that shows skin 1 while "ball1use" reads 2, as on a fresh install.
  auto ballScene = [] {
    Scene t;
    int ball = t.add("ball");
    t.component(ball, {{"type", "MeshRenderer"}, {"mesh", "sphere"}, {"material", {{"color", "#FFFFFF"}}}});
    t.behaviour(ball, "TextureChange");
    return t.doc();
  };
  appearance_test::load(r.w(), "shot2", ballScene());
  r.w().frames(1);
  int holders = 0;
  for (engine::GameObject* o : r->hierarchy()) holders += o->name() == "MaterialLoad" || o->name() == "TextureLoad";
  EXPECT_EQ(holders, 4);
  auto* change = r->findPath("ball")->getComponent<game::TextureChange>();
  EXPECT_EQ(change->balluse[0], 2);
  EXPECT_EQ(change->TextureLoadObj->name(), "TextureLoad");
  EXPECT_EQ(r->findPath("ball")->getComponent<engine::MeshRenderer>()->sharedMaterial().mainTexture().path,
            "Textures/ballskin1");
  // "ball1use" 1: the ball keeps its own look.
  r->prefs().setInt("ball1use", 1);
  appearance_test::load(r.w(), "shot2", ballScene());
  r.w().frames(1);
  EXPECT_EQ(r->findPath("ball")->getComponent<engine::MeshRenderer>()->sharedMaterial().mainTexture().path, "");
}

}  // namespace
