// A stage played end to end by the built program: the title scene brings the
// service objects, the input script throws every ball at a stack of three
// cubes, and the world dump shows how the play ended.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/InputScript.h"
#include "engine/physics/RigidBody.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

// Two tests reach the game from different ends. The first starts the built program through the
// shell, lets the throw script run for 900 frames and then judges the play from the JSON dump
// alone, picking out objects by path and behaviours by class. The second stays in the test's own
// process: it loads the same stage, delivers a parsed script by hand and compares the thrown
// ball's velocity with the camera's line to the cube.
const std::string kContent = std::string(TOPPLE_FIXTURES_DIR) + "/play";

json objectAt(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return o;
  // A missing object comes back as JSON null, so callers have to check the result before reading
  // fields that must exist.
  return nullptr;
}

json behaviourFields(const json& object, const std::string& cls) {
  for (const json& b : object["behaviours"])
    if (b["class"] == cls) return b["fields"];
  return nullptr;
}

TEST(PlayEndToEnd, ThrowingEveryBallEndsInAClearOrAGameOverAndCountsThePlay) {
  testing_support::TempDir dir;
  const std::string dumpFile = dir.path() + "/dump.json";
  // Both output streams go to out.txt, which the assertion below prints when the program exits
  // with anything but 0.
  const std::string cmd = std::string("\"") + TOPPLE_BINARY + "\" --headless --content \"" + kContent +
                          "\" --scene shot1 --input \"" + kContent + "/throw_all.txt\" --frames 900 --dump \"" +
                          dumpFile + "\" > \"" + dir.path() +
                          "/out.txt\" 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(dir.path() + "/out.txt").rdbuf();
  std::ifstream in(dumpFile);
  ASSERT_TRUE(in) << "no dump written";
  json dump = json::parse(in);
  EXPECT_EQ(dump["scene"], "shot1");

  const json launcher = behaviourFields(objectAt(dump, "scorecamera"), "scorecamera");
  ASSERT_TRUE(launcher.is_object());
  // The score is the number of balls left, so it has to have run down to zero.
  EXPECT_EQ(launcher["score"], 0) << "every ball was thrown";
  EXPECT_EQ(dump["prefs"]["Playcount"], 1) << "the stage's play is counted once";
  EXPECT_EQ(dump["prefs"]["lastplayscene"], "shot1");

  const json zone = behaviourFields(objectAt(dump, "FallZone"), "stacktopplefall3_2");
  ASSERT_TRUE(zone.is_object());
  // A result screen absent from the dump reads as null, which is not equal to true, and so counts
  // as not shown.
  const bool cleared = objectAt(dump, "gameclear")["active"] == true;
  const bool lost = objectAt(dump, "gameover")["active"] == true;
  // Either ending passes; the branches below check that the fall zone's own counters agree with
  // the screen shown.
  ASSERT_TRUE(cleared || lost) << "neither result screen is shown";
  if (cleared) {
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(zone["obj" + std::to_string(k) + "fall"], 1) << k;
    EXPECT_EQ(zone["crear"], 3);
  } else {
    EXPECT_EQ(zone["gameoverhyouzi"], 1);
    EXPECT_EQ(zone["tama"], 0);
  }
  // Thrown balls that reached the fall zone are gone.
  for (const json& o : dump["objects"])
    if (o["tag"] == "ball") {
      EXPECT_GT(o["position"][1].get<double>(), -7.0) << o["path"];
    }
}

TEST(TapVerb, PressesAndReleasesWhereTheMainCameraSeesTheObject) {
  testing_support::TestWorld w;
  w.loadFixture("shot1", "play/shot1.json");
  w.frames(1);
  topple::InputScript script =
      topple::InputScript::parse("0 tap Cube3\n0 tap NoSuchCube\n", "tap-test");
  // Both taps are due at 0 ms and go out in one call. The ball exists only after the frame that
  // follows.
  script.deliverDue(w.engine(), w->clock().elapsedMs());
  w.frames(1);
  std::vector<engine::GameObject*> balls = w->findAllWithTag("ball");
  ASSERT_EQ(balls.size(), 1u);
  const engine::Vec3 from = w->findPath("CameraAxis/MainCamera")->transform().position();
  const engine::Vec3 toCube = (w->findPath("Cube3")->transform().position() - from).normalized();
  const engine::Vec3 v = balls[0]->getComponent<engine::RigidBody>()->velocity();
  // The velocity is the unit vector from camera to cube times 40: a direction of (0, 0.6, 0.8)
  // would give (0, 24, 32).
  EXPECT_NEAR(v.x, toCube.x * 40, 1e-3);
  EXPECT_NEAR(v.y, toCube.y * 40, 1e-3);
  EXPECT_NEAR(v.z, toCube.z * 40, 1e-3);
  EXPECT_TRUE(w->log().contains("tap NoSuchCube: no active object there"));
}

}  // namespace
