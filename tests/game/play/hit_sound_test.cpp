// The hit sound plays once per contact start after its 0.1 s guard, whatever
// touches it; the invisible cube turns its own material fully transparent.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "props_support.h"
#include "tests_support/TestWorld.h"

using namespace props_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// These tests build small scenes around an object named cube that carries the sound_cube
// behaviour, set a second object's position so that it touches the cube, and count the one-shot
// plays that the audio system has recorded. The toucher waits at height kFar, well away from the
// cube at y 2, until enough frames have run for the guard to matter. The last test covers
// cubealpha in the same kind of world, checking material colours, the log and the physics world
// instead.
constexpr float kFar = 50;

/// Plays started on the object at `path` (its sound is a one-shot of "Sounds/se_hit").
int hitsOn(TestWorld& w, const std::string& path) {
  int n = 0;
  // The list accumulates for the life of the world, which is why the third touch in the
  // repeated-touch test is expected to give 3 and not 1.
  for (const auto& s : engine::audioSystem(w.engine()).started()) {
    if (s.path != path) continue;
    EXPECT_EQ(s.clip, "Sounds/se_hit");
    EXPECT_TRUE(s.oneShot);
    ++n;
  }
  return n;
}

// The `fields` argument replaces the default as a whole, so a caller that adds a field such as
// `timer` has to repeat `audioClip1`.
json soundCube(json fields = {{"audioClip1", "Sounds/se_hit"}}, bool source = true) {
  json components = json::array({floatingBody(), box()});
  if (source) components.push_back({{"type", "AudioSource"}});
  return object(1, "cube", {0, 2, 0}, components, {behaviour("sound_cube", std::move(fields))});
}

struct Toucher {
  const char* what;
  json object;  // placed far away; moved into touch by the test
  Vec3 touching;
};

// Each touching position overlaps by about 0.01. With a unit box the ball's limit is 0.5 + 0.3 =
// 0.8 from the cube's centre, and 0.79 lies just inside it.
const Toucher kBall{"ball", props_test::object(2, "ball", {0, kFar, 0}, {floatingBody(), sphere(0.3f)}),
                    {-0.79f, 2, 0}};
const Toucher kCube{"cube", props_test::object(2, "other", {0, kFar, 0}, {floatingBody(), box()}), {-0.99f, 2, 0}};
// The table has a collider but no body. Its top comes to 1.01 + 0.5 = 1.51, just above a unit
// cube's underside at 1.5.
const Toucher kTable{"table", props_test::object(2, "table", {0, kFar, 0}, {box({4, 1, 4})}), {0, 1.01f, 0}};

struct HitCase {
  Toucher toucher;
  int framesBefore;  // the touch starts in the frame after these
  int plays;
};

class HitSound : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitSound, SilentInTheFirstTenthOfASecondThenOnePlayPerTouch) {
  const HitCase& c = GetParam();
  TestWorld w;
  w.loadJson("hit", scene({soundCube(), c.toucher.object}));
  w.frames(c.framesBefore);
  at(w.engine(), c.toucher.object["name"]).transform().setPosition(c.toucher.touching);
  // More than one frame runs so that a sound repeated during a lasting contact would raise the
  // count above 1.
  w.frames(3);
  EXPECT_EQ(hitsOn(w, "cube"), c.plays);
}

INSTANTIATE_TEST_SUITE_P(Touches, HitSound,
                         ::testing::Values(HitCase{kBall, 3, 0}, HitCase{kBall, 12, 1},  // at 0.05 s, at 0.2 s
                                           HitCase{kCube, 3, 0}, HitCase{kCube, 12, 1},
                                           HitCase{kTable, 3, 0}, HitCase{kTable, 12, 1}),
                         [](const auto& info) {
                           return std::string(info.param.toucher.what) + "_after_" +
                                  std::to_string(info.param.framesBefore) + "_frames";
                         });

TEST(HitSound, EveryLaterTouchPlaysAgainAndTheScenesTimerOpensTheGuardAtOnce) {
  TestWorld w;
  // A timer of 1 in the scene is already past the 0.1 s guard, so a touch after a single frame
  // counts.
  w.loadJson("hit", scene({soundCube({{"audioClip1", "Sounds/se_hit"}, {"timer", 1}}), kBall.object}));
  auto& ball = at(w.engine(), "ball");
  w.frames(1);  // the start step finds the audio source
  for (int touch = 1; touch <= 3; ++touch) {
    ball.transform().setPosition(kBall.touching);
    w.frames(2);
    // Moving the ball away ends the contact; without this the next placement would not be a new
    // contact start.
    ball.transform().setPosition({0, kFar, 0});
    w.frames(2);
    EXPECT_EQ(hitsOn(w, "cube"), touch);
  }
}

TEST(HitSound, WithoutASourceOrAClipNothingPlays) {
  for (bool source : {false, true}) {
    TestWorld w;
    json fields = source ? json::object() : json{{"audioClip1", "Sounds/se_hit"}};
    w.loadJson("hit", scene({soundCube(fields, source), kBall.object}));
    w.frames(12);
    at(w.engine(), "ball").transform().setPosition(kBall.touching);
    w.frames(3);
    // The whole list is checked, not just the cube's path, so a play on another object would fail
    // too.
    EXPECT_TRUE(engine::audioSystem(w.engine()).started().empty()) << (source ? "no clip" : "no source");
  }
}

TEST(InvisibleCube, ItsOwnMaterialBecomesTransparentBlackAndNothingHappensWithoutARenderer) {
  TestWorld w;
  json mesh = {{"type", "MeshRenderer"}, {"mesh", "box"}, {"material", {{"color", "#FF8000"}}}};
  // "support" and "seen" are built from the same mesh description, so the second shows that the
  // change stays on the object carrying cubealpha.
  w.loadJson("alpha", scene({object(1, "support", {}, {rigidBody(), box(), mesh}, {behaviour("cubealpha")}),
                             object(2, "seen", {3, 0, 0}, {rigidBody(), box(), mesh}),
                             object(3, "bare", {6, 0, 0}, {rigidBody(), box()}, {behaviour("cubealpha")})}));
  w.frames(1);
  auto& support = *at(w.engine(), "support").getComponent<engine::MeshRenderer>();
  EXPECT_EQ(support.sharedMaterial().color(), engine::Color(0, 0, 0, 0));
  EXPECT_EQ(at(w.engine(), "seen").getComponent<engine::MeshRenderer>()->sharedMaterial().color(),
            engine::Color(1, 128.0f / 255.0f, 0, 1));
  EXPECT_FALSE(w->log().contains("exception"));
  EXPECT_TRUE(engine::physicsWorld(w.engine()).contains(at(w.engine(), "bare"))) << "its body is untouched";
}

}  // namespace
