// A rider stage played by the built program: the first stage of stages.json
// whose platform carries a rider. Left alone, the rider stays a child of its
// platform and travels with it; scripted taps at it knock it off, and the
// fall zone counts it; the dump lists the throws and the knocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

// Each check here plays the generated stage from its start in a fresh process and reads the dump
// it leaves behind. The stage comes from stages.json, which also supplies the cube count that
// names the rider and the controller class that sits on the fall zone. One test compares two
// undisturbed runs of different length. The other first asks an undisturbed run for the rider's
// path, then plays again with taps aimed at that path.
const std::string kScenes = TOPPLE_SCENES_DIR;

json readJson(const std::string& path) {
  std::ifstream in(path);
  // A file that cannot be opened gives null, while one that opens but holds bad JSON makes the
  // parser throw.
  if (!in) return nullptr;
  return json::parse(in);
}

/// Runs the built program headless on `scene`; returns its dump (null on failure).
json play(const testing_support::TempDir& dir, const std::string& scene, int frames, const std::string& script = "") {
  // The frame count is part of the name, so the 600 and 630 frame runs of one test keep separate
  // dumps. Two runs of equal length in one folder would share a file.
  const std::string dump = dir.path() + "/dump" + std::to_string(frames) + ".json";
  std::string cmd = std::string("\"") + TOPPLE_BINARY + "\" --headless --content \"" + kScenes + "\" --scene " + scene +
                    " --frames " + std::to_string(frames) + " --dump \"" + dump + "\"";
  if (!script.empty()) {
    std::ofstream(dir.path() + "/input.txt") << script;
    cmd += " --input \"" + dir.path() + "/input.txt\"";
  }
  cmd += " > \"" + dir.path() + "/out.txt\" 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    // This records a failure without ending the test, so callers assert that the dump is an object
    // before they look into it.
    ADD_FAILURE() << std::ifstream(dir.path() + "/out.txt").rdbuf();
    return nullptr;
  }
  return readJson(dump);
}

// Looking up by name finds the rider wherever it hangs in the hierarchy, which a lookup by path
// could not do before its platform is known.
json objectNamed(const json& dump, const std::string& name) {
  for (const json& o : dump["objects"])
    if (o["name"] == name) return o;
  return nullptr;
}

json fieldsOf(const json& object, const std::string& cls) {
  for (const json& b : object["behaviours"])
    if (b["class"] == cls) return b["fields"];
  return nullptr;
}

float axis(const json& o, int i) { return o["position"][i].get<float>(); }

struct RiderStage {
  std::string scene, controller;
  int cubes = 0;  ///< the rider is the last cube
};

// The braces fill scene, controller and cubes in declaration order. With no match the scene stays
// empty, and the tests check for that first.
RiderStage firstRiderStage() {
  json stages = readJson(kScenes + "/stages.json");
  if (stages.is_array())
    for (const json& s : stages)
      for (const json& cls : s["props"])
        if (cls == "movedoncube") return {s["scene"], s["controller"], s["cubes"]};
  return {};
}

TEST(RiderStage, LeftAloneTheRiderTravelsAsItsPlatformsChild) {
  const RiderStage stage = firstRiderStage();
  ASSERT_FALSE(stage.scene.empty()) << "no stage in stages.json carries a rider";
  testing_support::TempDir dir;
  const std::string riderName = "cube" + std::to_string(stage.cubes);
  // These are two runs from the start, not one continued. They differ by 30 frames, half a second
  // at 60 frames a second.
  const json early = play(dir, stage.scene, 600), later = play(dir, stage.scene, 630);
  ASSERT_TRUE(early.is_object() && later.is_object());
  for (const json* d : {&early, &later}) {
    const json rider = objectNamed(*d, riderName);
    ASSERT_TRUE(rider.is_object()) << riderName;
    const std::string path = rider["path"];
    // Everything before the first slash is the platform's name, so the platform has to be a root
    // object. A path without a slash means the rider has come loose.
    const size_t slash = path.find('/');
    ASSERT_NE(slash, std::string::npos) << path << " is not under its platform";
    const json platform = objectNamed(*d, path.substr(0, slash));
    ASSERT_EQ(platform["tag"], "movecube") << path;
    EXPECT_NEAR(axis(rider, 0), axis(platform, 0), 0.05f);
    EXPECT_NEAR(axis(rider, 1) - axis(platform, 1), 0.65f, 0.05f) << "standing on it";
    EXPECT_NEAR(axis(rider, 2), axis(platform, 2), 0.05f);
  }
  // The distances along the three axes are added up: 0.7 along x and 0.5 along z make 1.2, which
  // passes.
  float travelled = 0;
  for (int i = 0; i < 3; ++i)
    travelled += std::fabs(axis(objectNamed(later, riderName), i) - axis(objectNamed(early, riderName), i));
  EXPECT_GT(travelled, 1.0f) << "the platform moved in half a second, and its rider with it";
}

TEST(RiderStage, TapsAtTheRiderKnockItOffAndTheFallZoneCountsIt) {
  const RiderStage stage = firstRiderStage();
  ASSERT_FALSE(stage.scene.empty());
  testing_support::TempDir dir;
  const std::string riderName = "cube" + std::to_string(stage.cubes);
  const json before = play(dir, stage.scene, 600);
  ASSERT_TRUE(before.is_object());
  const std::string riderPath = objectNamed(before, riderName)["path"];
  // A tap every half second from 10 s on, at wherever the rider is then.
  std::ostringstream script;
  // The taps run from 10000 to 14000 ms. The 1500 frames last 25 s, which leaves 11 s after the
  // last tap for the rider to fall and be counted.
  for (int i = 0; i < 9; ++i) script << 10000 + 500 * i << " tap " << riderPath << "\n";
  const json after = play(dir, stage.scene, 1500, script.str());
  ASSERT_TRUE(after.is_object());
  const json zone = fieldsOf(objectNamed(after, "fallzone"), stage.controller);
  ASSERT_TRUE(zone.is_object());
  EXPECT_EQ(zone["obj" + std::to_string(stage.cubes) + "fall"], 1) << "the rider was not counted";
  EXPECT_EQ(objectNamed(after, riderName), nullptr) << "a counted cube is removed";
  int throws = 0, knocks = 0;
  for (const json& s : after["sounds"]) {
    // The comparison adds 1 when the clip matches and 0 otherwise.
    throws += s["clip"] == "Sounds/se_throw";
    if (s["clip"] == "Sounds/se_hit") {
      ++knocks;
      EXPECT_EQ(s["one_shot"], true);
      // Frame 600 is the 10 s mark, when the first tap is due.
      EXPECT_GE(s["frame"].get<int>(), 600) << "nothing knocks before the first throw";
    }
  }
  EXPECT_GE(throws, 1);
  EXPECT_GE(knocks, 1) << "the rider knocks when the ball hits it";
}

}  // namespace
