// The scene's sky material and the confetti burst.
#include <gtest/gtest.h>

#include "engine/render/Confetti.h"
#include "engine/render/RenderSettings.h"
#include "tests_support/TestWorld.h"

namespace {

using engine::Color;
using nlohmann::json;

// Loads scenes with sky settings or confetti and checks what later lookups and frames report. The
// sky is looked up anew on each call through the settings object that is active then; the pointer
// returned is the live material, so writing through it changes the sky, while setSkyMaterial puts
// another material in its place. Confetti depends on the engine clock, so its tests step exact
// numbers of frames at 60 per second.
json settings(int id, const std::string& name, json sky) {
  return {{"id", id}, {"name", name}, {"components", {{{"type", "RenderSettings"}, {"sky", sky}}}}};
}

TEST(Sky, TheScenesOwnSettingsHoldTheSkyMaterial) {
  testing_support::TestWorld w;
  w.loadJson("none", {{"objects", json::array()}});
  // Without a settings object there is nowhere to keep a sky: the lookup gives null and setting
  // one returns false.
  EXPECT_EQ(engine::skyMaterial(w.engine()), nullptr);
  EXPECT_FALSE(engine::setSkyMaterial(w.engine(), std::make_shared<engine::Material>()));

  w.loadJson("s", {{"objects", {settings(1, "settings", {{"tint", "#8DDEFFFF"}})}}});
  engine::Material* sky = engine::skyMaterial(w.engine());
  ASSERT_NE(sky, nullptr);
  // Each pair of hex digits is divided by 255: 8D is 141, about 0.553, and DE is 222, about 0.871.
  EXPECT_EQ(sky->tint(), Color(0x8D / 255.0f, 0xDE / 255.0f, 1, 1));
  // Changed in place: every later lookup sees the change.
  sky->setColor("_Tint", {1, 0, 0, 1});
  EXPECT_EQ(engine::skyMaterial(w.engine())->tint(), Color(1, 0, 0, 1));
  // Replaced by a copy: the old material is left as it was.
  std::shared_ptr<engine::Material> old = engine::renderSettings(w.engine())->sky;
  auto copy = sky->copy();
  copy->setTint({0, 1, 0, 1});
  ASSERT_TRUE(engine::setSkyMaterial(w.engine(), copy));
  EXPECT_EQ(engine::skyMaterial(w.engine())->tint(), Color(0, 1, 0, 1));
  // old shares ownership, so the replaced material can still be read after the settings have let
  // go of it.
  EXPECT_EQ(old->tint(), Color(1, 0, 0, 1));
}

TEST(Sky, AScenesSettingsWinOverThoseOfAPersistentObject) {
  testing_support::TestWorld w;
  w.loadJson("first", {{"objects", {settings(1, "kept", {{"tint", "#000000"}})}}});
  w->dontDestroyOnLoad(*w->find("kept"));
  w.loadJson("second", {{"objects", {settings(1, "scene", {{"tint", "#FFFFFF"}})}}});
  EXPECT_EQ(engine::skyMaterial(w.engine())->tint(), Color(1, 1, 1, 1));
  // Switching the scene's settings off, without destroying them, is enough for the surviving
  // object's black sky to take over.
  w->find("scene")->setActive(false);
  EXPECT_EQ(engine::skyMaterial(w.engine())->tint(), Color(0, 0, 0, 1));
}

TEST(Sky, ASkyMaterialAssetIsSharedByTheScenesThatNameIt) {
  testing_support::TestWorld w;
  w.loadJson("a", {{"objects", {settings(1, "s", "Materials/sky")}}});
  engine::Material* first = engine::skyMaterial(w.engine());
  ASSERT_NE(first, nullptr);
  first->setTint({0.1f, 0.2f, 0.3f, 1});
  w.loadJson("b", {{"objects", {settings(1, "s", "Materials/sky")}}});
  EXPECT_EQ(engine::skyMaterial(w.engine()), first);
}

json confettiScene(bool active) {
  return {{"objects",
           {{{"id", 1}, {"name", "Confetti"}, {"active", active}, {"position", {0, 2, 0}},
             {"components", {{{"type", "Confetti"}, {"count", 40}, {"lifetime", 2.0}, {"seed", 7}}}}}}}};
}

TEST(Confetti, BurstsWhenFirstActiveAndIsGoneAfterItsLifetime) {
  testing_support::TestWorld w;
  w.loadJson("s", confettiScene(false));
  auto* c = w->findPath("Confetti")->getComponent<engine::Confetti>();
  std::vector<engine::ConfettiFlake> flakes;
  w.frames(30);
  c->flakes(flakes);
  EXPECT_TRUE(flakes.empty());
  // A negative burst time means that no burst has happened yet.
  EXPECT_LT(c->burstTime(), 0);
  w->findPath("Confetti")->setActive(true);
  double burst = c->burstTime();
  // The burst is stamped inside setActive itself, not in the next frame.
  EXPECT_DOUBLE_EQ(burst, w->clock().time());
  w.frames(30);  // 0.5 s on
  c->flakes(flakes);
  ASSERT_EQ(flakes.size(), 40u);
  int above = 0;
  // 2.0 is the height at which confettiScene places the object.
  for (auto& f : flakes) above += f.position.y > 2.0f;
  EXPECT_GT(above, 30);  // thrown upwards first
  // Switching it off and on again does not start a second burst.
  w->findPath("Confetti")->setActive(false);
  w->findPath("Confetti")->setActive(true);
  EXPECT_DOUBLE_EQ(c->burstTime(), burst);
  // 30 + 100 frames are about 2.17 s, just past the 2 s lifetime.
  w.frames(100);
  // The vector still holds the 40 earlier flakes, so the call has to replace its contents, not
  // append.
  c->flakes(flakes);
  EXPECT_TRUE(flakes.empty());
}

TEST(Confetti, TheSameSeedAndTimeGiveTheSameFlakes) {
  std::vector<engine::ConfettiFlake> a, b;
  for (auto* out : {&a, &b}) {
    testing_support::TestWorld w;
    w.loadJson("s", confettiScene(true));
    // Asks for the flakes at a given age directly, without stepping frames.
    w->find("Confetti")->getComponent<engine::Confetti>()->flakesAt(0.75f, *out);
  }
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].color, b[i].color);
  }
}

}  // namespace
