// The skin shop in the built `topple` binary, headless, over one save
// folder: a ball skin bought on page 1, worn by the next ball thrown in a
// stage and shown beside the ball count, 50 points from each clear of the
// stage and 50 from its video, and all of it still there in a later run.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests_support/HeadlessRun.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

using testing_support::runDump;

json objectAt(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return o;
  return nullptr;
}

int pref(const json& dump, const char* key) { return dump["prefs"].value(key, -1); }

TEST(SkinsRun, ABallBoughtOnAPageIsThrownInTheNextStageAndKeptAcrossRuns) {
  testing_support::TempDir dir;
  testing_support::seedSave(dir.path(), {{"skinpoint", 400}, {"firstload", 1}});
  const std::string shop = "SkinParent/SkinCanvas/Frame/";

  // Page 1: open the shop, buy ball 1 with every point.
  json page = runDump(dir.path(), "LEVEL1", 40, "100 click Canvas/Panel/skin\n400 click " + shop + "balls/ball1\n");
  EXPECT_EQ(pref(page, "ball0use"), 1);
  EXPECT_EQ(pref(page, "skinpoint"), 0);
  EXPECT_EQ(pref(page, "ball1use"), 2);
  EXPECT_EQ(objectAt(page, shop + "SkinPointOnSkinCanvas")["text"], "0");
  EXPECT_TRUE(objectAt(page, shop + "balls/ball1/selected")["active"].get<bool>());
  EXPECT_FALSE(objectAt(page, shop + "balls/ball1/price")["active"].get<bool>());

  // Stage 1: the ball thrown wears it, and the ball image shows it.
  json stage = runDump(dir.path(), "shot1", 20, "100 tap cube1\n");
  int thrown = 0;
  for (const json& o : stage["objects"]) {
    if (o.value("tag", "") != "ball") continue;
    ++thrown;
    EXPECT_EQ(o["renderer"]["material"]["texture"], "Textures/ballskin1");
    EXPECT_EQ(o["renderer"]["material"]["shader"], "textured");
    EXPECT_EQ(o["renderer"]["mesh"], "sphere");
    EXPECT_EQ(o["collider"]["radius"], 0.5);
  }
  EXPECT_EQ(thrown, 1);
  EXPECT_EQ(objectAt(stage, "Canvas/BallImage")["image"]["sprite"], "UI/ballskin1");

  // Clearing it earns 50.
  json cleared = runDump(dir.path(), "shot1", 200, "100 tap cube1\n");
  ASSERT_TRUE(objectAt(cleared, "gameclear")["active"].get<bool>());
  EXPECT_EQ(pref(cleared, "skinpoint"), 50);
  EXPECT_EQ(objectAt(cleared, "gameclear/Panel1/CLEAR/skintextclear")["text"], "50");

  // Again, with the clear screen's video for 50 more; the shop opened after it shows both.
  json rewarded = runDump(dir.path(), "shot1", 300,
                          "100 tap cube1\n3400 click gameclear/Panel1/CLEAR/point\n3800 video complete\n"
                          "4200 click gameclear/Panel1/CLEAR/skin\n");
  EXPECT_EQ(pref(rewarded, "skinpoint"), 150);
  EXPECT_EQ(objectAt(rewarded, shop + "SkinPointOnSkinCanvas")["text"], "150");

  // A new run on the folder keeps it all.
  json later = runDump(dir.path(), "LEVEL1", 2);
  EXPECT_EQ(pref(later, "skinpoint"), 150);
  EXPECT_EQ(pref(later, "ball0use"), 1);
  EXPECT_EQ(pref(later, "ball1use"), 2);
  EXPECT_EQ(objectAt(later, "Canvas/Panel/skinpointtext")["text"], "150");
  EXPECT_EQ(objectAt(later, "Canvas/Panel/ballimage")["image"]["sprite"], "UI/ballskin1");
}

// A sport ball from the shop of a stage's pause menu: the next ball thrown is
// the big one, at scale 4.5 with a collider of radius 0.11, on the skin-ball mesh.
TEST(SkinsRun, ASportBallBoughtInThePauseMenuIsTheNextBallThrown) {
  testing_support::TempDir dir;
  testing_support::seedSave(dir.path(), {{"skinpoint", 500}, {"firstload", 1}});
  const std::string shop = "SkinParent/SkinCanvas/Frame/";
  std::ostringstream script;
  script << "100 click Canvas/pausebutton\n"
         << "300 click PauseCanvasObj/PauseCanvas/Panel/skin\n"
         << "500 click " << shop << "balls/ball14\n"
         << "700 click " << shop << "close\n"
         << "900 click PauseCanvasObj/PauseCanvas/Panel/resume\n"
         << "1200 down 360 640\n1220 up 360 640\n";
  json d = runDump(dir.path(), "shot20", 90, script.str());
  EXPECT_EQ(pref(d, "ball14use"), 2);
  EXPECT_EQ(pref(d, "skinpoint"), 0);
  EXPECT_FALSE(objectAt(d, "SkinParent/SkinCanvas")["active"].get<bool>());
  EXPECT_EQ(objectAt(d, "Canvas/BallImage")["image"]["sprite"], "UI/ballskin14");
  int thrown = 0;
  for (const json& o : d["objects"]) {
    if (o.value("tag", "") != "ball") continue;
    ++thrown;
    EXPECT_EQ(o["renderer"]["mesh"], "skinball");
    EXPECT_EQ(o["renderer"]["material"]["texture"], "Textures/ballskin14");
    EXPECT_EQ(o["scale"], json({4.5, 4.5, 4.5}));
    EXPECT_NEAR(o["collider"]["radius"].get<double>(), 0.11, 1e-6);
  }
  EXPECT_EQ(thrown, 1);
}

}  // namespace
