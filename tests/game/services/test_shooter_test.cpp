// The test shooter: a copy of the bullet pushed once with `speed` newtons
// along the shooter's forward direction, then placed at the muzzle.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "game/services/TestShooter.h"
#include "services_scenes.h"

using testing_support::TestWorld;
using namespace services_test;

namespace {

struct ShooterLayout {
  bool bullet = true;
  bool body = true;
  bool muzzle = true;
};

/// The shooter turned 90° about y (forward = +x), its muzzle at (0, 5, 3),
/// and the bullet template (mass 1, gravity off) at (0, 20, 0).
json shooterScene(ShooterLayout l = {}) {
  Scene s;
  int bullet = s.add("bullet");
  s.at(bullet)["template"] = true;
  s.at(bullet)["position"] = {0, 20, 0};
  s.component(bullet, {{"type", "SphereCollider"}, {"radius", 0.5}});
  if (l.body) s.component(bullet, {{"type", "RigidBody"}, {"mass", 1}, {"useGravity", false}});
  int muzzle = s.add("muzzle");
  s.at(muzzle)["position"] = {0, 5, 3};
  int shooter = s.add("shooter");
  s.at(shooter)["rotation"] = {0, 90, 0};
  json f = json::object();
  if (l.bullet) f["bullet"] = Scene::ref(bullet);
  if (l.muzzle) f["muzzle"] = Scene::ref(muzzle);
  s.behaviour(shooter, "shot", f);
  return s.doc();
}

std::vector<engine::GameObject*> copies(TestWorld& w) {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* o : w->hierarchy())
    if (o->name() == "bullet" && !o->isTemplate()) out.push_back(o);
  return out;
}

void fire(TestWorld& w) { ASSERT_TRUE(w->callMethod(*w->findPath("shooter")->getComponent<game::shot>(), "onClick")); }

TEST(TestShooter, PushesACopyWithTheForceAlongForwardFromTheMuzzle) {
  TestWorld w;
  load(w, "tools", shooterScene());
  EXPECT_EQ(w->findPath("shooter")->getComponent<game::shot>()->speed, 1000);
  fire(w);
  ASSERT_EQ(copies(w).size(), 1u);
  engine::GameObject* copy = copies(w)[0];
  engine::Vec3 p = copy->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 5, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
  w.frames(1);
  // 1000 N on 1 kg over one 1/60 s step: 16.67 m/s along +x.
  engine::Vec3 v = copy->getComponent<engine::RigidBody>()->velocity();
  EXPECT_NEAR(v.x, 1000.0f / 60.0f, 0.05f);
  EXPECT_NEAR(v.y, 0, 1e-3f);
  EXPECT_NEAR(v.z, 0, 1e-3f);
  EXPECT_NEAR(copy->transform().position().y, 5, 1e-3f) << "it flew from the muzzle, not the template";
  // Every press adds a copy; the earlier ones stay.
  fire(w);
  w.frames(1);
  EXPECT_EQ(copies(w).size(), 2u);
}

TEST(TestShooter, MissingPiecesStopTheShotWhereTheyAreNeeded) {
  {
    TestWorld w;
    load(w, "tools", shooterScene({false, true, true}));
    fire(w);
    EXPECT_TRUE(copies(w).empty());
  }
  {
    // No body: the copy stays where the template stands.
    TestWorld w;
    load(w, "tools", shooterScene({true, false, true}));
    fire(w);
    ASSERT_EQ(copies(w).size(), 1u);
    EXPECT_NEAR(copies(w)[0]->transform().position().y, 20, 1e-4f);
  }
  TestWorld w;  // no muzzle: pushed, but from the template's place
  load(w, "tools", shooterScene({true, true, false}));
  fire(w);
  w.frames(1);
  ASSERT_EQ(copies(w).size(), 1u);
  EXPECT_NEAR(copies(w)[0]->transform().position().y, 20, 1e-3f);
  EXPECT_GT(copies(w)[0]->getComponent<engine::RigidBody>()->velocity().x, 16);
}

}  // namespace
