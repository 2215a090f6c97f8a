// Stages left while a thrown ball is in flight or touching the blocks: a pause
// and Retry, Back to the stage page, the end of the run, and random play. The
// physics world frees every body of the old scene then; the sanitizer build
// reports any access to one already freed. Each run goes through the headless
// runner in-process, as `topple --headless` does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/Headless.h"
#include "app/runner/Options.h"
#include "tests_support/RandomPlay.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

struct Result {
  int code;
  std::string err;
  json dump;
};

topple::Options stageOptions(const std::string& scene, int frames) {
  topple::Options o;
  o.headless = true;
  o.scene = scene;
  o.frames = frames;
  o.dump = "-";
  return o;
}

Result runScript(topple::Options o, const std::string& script) {
  testing_support::TempDir dir;
  o.input = dir.path() + "/input.txt";
  std::ofstream(o.input) << script;
  std::ostringstream out, err;
  Result r;
  r.code = topple::runHeadless(o, out, err);
  r.err = err.str();
  if (r.code == 0) r.dump = json::parse(out.str());
  return r;
}

const json& objectAt(const json& dump, const std::string& path) {
  static const json none;
  for (const json& o : dump["objects"])
    if (o["path"] == path) return o;
  return none;
}

int ballsLeft(const json& dump) {
  for (const json& b : objectAt(dump, "scorecamera")["behaviours"])
    if (b["class"] == "scorecamera") return b["fields"]["score"].get<int>();
  return -1;
}

// A throw from the middle of the screen: on "shot1" the ball reaches the blocks
// about 0.2 s after the release.
const char* const kThrow = "100 down 360 640\n120 up 360 640\n";

struct LeaveCase {
  const char* name;
  std::string script;
  int frames;
  std::string scene;  // where the run ends
  int balls;          // balls left to throw there; -1: not a stage
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingMidThrow : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingMidThrow, FreesTheStageCleanly) {
  const LeaveCase& c = GetParam();
  Result r = runScript(stageOptions("shot1", c.frames), c.script);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["scene"], c.scene);
  if (c.balls >= 0) {
    EXPECT_EQ(ballsLeft(r.dump), c.balls);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shot1, LeavingMidThrow,
    ::testing::Values(
        // The run ends 0.2 s after the release, the ball against the blocks.
        LeaveCase{"runEnds", kThrow, 20, "shot1", 2},
        // Paused while the ball touches the blocks, then Retry reloads the stage.
        LeaveCase{"pauseAndRetry",
                  std::string(kThrow) + "300 click Canvas/pausebutton\n"
                                        "400 click PauseCanvasObj/PauseCanvas/Panel/Retry\n",
                  60, "shot1", 3},
        // Paused the same way, then Back to the stage page.
        LeaveCase{"pauseAndBack",
                  std::string(kThrow) + "300 click Canvas/pausebutton\n"
                                        "400 click PauseCanvasObj/PauseCanvas/Panel/Back\n",
                  60, "LEVEL1", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Random play of "shot128" that once freed a block touched by a ball in the
// middle of a frame.
TEST(LeavingMidThrow, SoakReplayOfShot128) {
  std::ifstream in(std::string(TOPPLE_FIXTURES_DIR) + "/play/soak-shot128.txt");
  ASSERT_TRUE(in);
  std::stringstream script;
  script << in.rdbuf();
  Result r = runScript(stageOptions("shot128", 1308), script.str());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["scene"], "shot128");
}

// A few stages of the soak (topple_soak): random play runs to the end, and its
// recorded script replays the run to the same dump bytes.
class RandomPlaySmoke : public ::testing::TestWithParam<const char*> {};

TEST_P(RandomPlaySmoke, RunsAndReplaysFromItsScript) {
  topple::Options o = stageOptions(GetParam(), 900);
  o.seed = 3;
  soak::RandomPlayer player(soak::stageSeed(3, GetParam()), 720, 1280);
  std::ostringstream script, err;
  std::string played;
  ASSERT_EQ(soak::playHeadless(o, player, script, err, &played), 0) << err.str();
  EXPECT_NE(script.str().find(" click "), std::string::npos) << "no button was clicked:\n" << script.str();
  EXPECT_NE(script.str().find(" down "), std::string::npos) << script.str();

  testing_support::TempDir dir;
  o.input = dir.path() + "/input.txt";
  std::ofstream(o.input) << script.str();
  std::ostringstream out, replayErr;
  ASSERT_EQ(topple::runHeadless(o, out, replayErr), 0) << replayErr.str();
  EXPECT_EQ(out.str(), played) << "the recorded script does not replay the run";
}

INSTANTIATE_TEST_SUITE_P(Stages, RandomPlaySmoke, ::testing::Values("shot1", "shot64", "shot180"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
