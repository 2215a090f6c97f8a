// The colour themes in headless runs of the generated game: a stage of theme
// 2 with its cubes, table and thrown ball, its pause menu and its game-over
// screen over a continue, and a page scene after a run that started it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/Headless.h"
#include "app/runner/Options.h"
#include "tests_support/HeadlessRun.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

/// Runs `topple --headless` with `args` and the save folder `data`; returns the dump.
json run(const std::string& data, std::vector<std::string> args, const std::string& script = "") {
  testing_support::TempDir dir;
  args.insert(args.begin(), {"topple", "--headless", "--data-dir", data, "--dump", "-"});
  if (!script.empty()) {
    std::ofstream(dir.path() + "/input.txt") << script;
    args.insert(args.end(), {"--input", dir.path() + "/input.txt"});
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  topple::Options o;
  std::ostringstream out, err;
  EXPECT_EQ(topple::parseOptions(static_cast<int>(argv.size()), argv.data(), o, out, err), -1) << err.str();
  EXPECT_EQ(topple::runHeadless(o, out, err), 0) << err.str();
  return json::parse(out.str());
}

json objectAt(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return o;
  return nullptr;
}

/// "#RRGGBB" of a dumped [r, g, b, a] colour.
std::string hex(const json& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", static_cast<int>(std::lround(c[0].get<double>() * 255)),
                static_cast<int>(std::lround(c[1].get<double>() * 255)),
                static_cast<int>(std::lround(c[2].get<double>() * 255)));
  return buf;
}

/// The block texture of a cube's scale as the rule gives it (single precision, floored, reduced).
std::string blockTexture(const json& scale) {
  int x = static_cast<int>(std::floor(scale[0].get<float>() * 10.0f));
  int y = static_cast<int>(std::floor(scale[1].get<float>() * 10.0f));
  int a = std::max(x, y), b = std::min(x, y);
  while (b) {
    int r = a % b;
    a = b;
    b = r;
  }
  if (a <= 0) return "";
  x /= a;
  y /= a;
  if (x == 1) return "Textures/block_1-" + std::to_string(std::min(y, 10));
  if (y == 1) return "Textures/block_" + std::to_string(std::min(x, 10)) + "-1";
  return "";
}

TEST(ThemesRun, AStageOfTheSecondThemeWearsOrange) {
  testing_support::TempDir dir;
  // No background skin selected (the free one, selected on a fresh
  // install, tints the sky over the theme), so the sky shows the theme.
  testing_support::seedSave(dir.path(), {{"back1use", 1}});
  json d = run(dir.path() + "/data", {"--scene", "shot31", "--frames", "2"});
  int cubes = 0;
  for (const json& o : d["objects"]) {
    const std::string tag = o.value("tag", "");
    if (tag.rfind("fall", 0) != 0) continue;
    ++cubes;
    EXPECT_EQ(hex(o["renderer"]["material"]["emission"]), "#FF9535") << o["path"];
    EXPECT_EQ(o["renderer"]["material"]["texture"], blockTexture(o["scale"])) << o["path"];
  }
  EXPECT_EQ(cubes, 11);
  EXPECT_EQ(objectAt(d, "stagetable")["renderer"]["material"]["texture"], "Textures/stagetable_orange");
  EXPECT_EQ(hex(objectAt(d, "Sky")["sky"]["tint"]), "#FFD18D");
}

TEST(ThemesRun, TheThrownBallTakesTheThemesColours) {
  testing_support::TempDir dir;
  json d = run(dir.path() + "/data", {"--scene", "shot31", "--frames", "20"}, "100 tap cube1\n");
  int thrown = 0;
  for (const json& o : d["objects"]) {
    if (o.value("tag", "") != "ball" || o.value("template", false)) continue;
    ++thrown;
    EXPECT_EQ(hex(o["renderer"]["material"]["color"]), "#FFD35E");
    EXPECT_EQ(hex(o["renderer"]["material"]["emission"]), "#D85500");
  }
  EXPECT_EQ(thrown, 1);
}

TEST(ThemesRun, ThePauseMenuOpensInTheThemesColours) {
  testing_support::TempDir dir;
  json d = run(dir.path() + "/data", {"--scene", "shot45", "--frames", "10"}, "50 click Canvas/pausebutton\n");
  const std::string menu = "PauseCanvasObj/PauseCanvas/Panel/";
  EXPECT_EQ(hex(objectAt(d, menu + "frame")["image"]["color"]), "#E7A008");
  for (const char* b : {"resume", "Retry", "Back", "skin"})
    EXPECT_EQ(hex(objectAt(d, menu + b)["image"]["color"]), "#FF9900") << b;
}

TEST(ThemesRun, TheGameOverScreenKeepsItsColoursOverAContinueAndASecondGameOver) {
  // Every ball of shot45 (8) into the sky, game over, a continue, again.
  std::ostringstream script;
  auto throwAll = [&](int from) {
    for (int i = 0; i < 8; ++i) script << from + i * 250 << " down 360 1270\n" << from + i * 250 + 20 << " up 360 1270\n";
  };
  throwAll(300);
  script << "5500 click gameover/Panel1/GAMEOVER/continue\n6200 video complete\n";
  throwAll(7000);
  testing_support::TempDir dir;
  json d = run(dir.path() + "/data", {"--scene", "shot45", "--frames", "780"}, script.str());
  json over = objectAt(d, "gameover");
  ASSERT_TRUE(over.is_object());
  ASSERT_TRUE(over["active"].get<bool>()) << "the second game over";
  int continues = 0;
  for (const json& a : d["ads"])
    if (a.dump().find("reward") != std::string::npos) ++continues;
  EXPECT_GT(continues, 0) << "a continue was watched";
  const std::string box = "gameover/Panel1/GAMEOVER/";
  EXPECT_EQ(hex(objectAt(d, "gameover/Panel1/header")["image"]["color"]), "#FFB820");
  EXPECT_EQ(hex(objectAt(d, box + "FAILEDhaikei1")["image"]["color"]), "#FFB311");
  EXPECT_EQ(hex(objectAt(d, box + "Retrywaku1")["image"]["color"]), "#FFA826");
  EXPECT_EQ(hex(objectAt(d, box + "Backwaku2")["image"]["color"]), "#FFFFFF");
}

TEST(ThemesRun, APageSceneWearsTheThemeOfTheStageStartedLast) {
  testing_support::TempDir dir;
  run(dir.path() + "/data", {"--scene", "shot31", "--frames", "2"});
  json d = run(dir.path() + "/data", {"--scene", "LEVEL1", "--frames", "2"});
  EXPECT_EQ(d["prefs"]["lastplayscene"], "shot31");
  EXPECT_EQ(hex(objectAt(d, "Canvas/Panel/header")["image"]["color"]), "#FBB760");
  EXPECT_EQ(objectAt(d, "Canvas/Background/background1")["image"]["sprite"], "Textures/background/texture2");
  // The title too.
  json t = run(dir.path() + "/data", {"--frames", "2"});
  EXPECT_EQ(objectAt(t, "Canvas/haikei1")["image"]["sprite"], "Textures/background/texture2");
  EXPECT_EQ(hex(objectAt(t, "Canvas/hyouka")["image"]["color"]), "#FBAC00");
}

}  // namespace
