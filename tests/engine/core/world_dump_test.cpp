// The world dump's picture of each object's pose: world position, world
// rotation as Euler degrees read back in [0, 360), and local scale.
#include <gtest/gtest.h>

#include "engine/core/WorldDump.h"
#include "engine/physics/Collider.h"
#include "tests_support/TestWorld.h"

namespace {

using nlohmann::json;

json entry(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return o;
  return nullptr;
}

TEST(WorldDump, ObjectsShowWorldRotationInRangeAndLocalScale) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects",
                    {{{"id", 1}, {"name", "rig"}, {"rotation", {0, -90, 0}}, {"scale", {0.5, 0.5, 0.5}}},
                     {{"id", 2}, {"name", "arm"}, {"parent", 1}, {"rotation", {0, 0, -30}}, {"scale", {2, 3, 0}}}}}});
  json d = engine::dumpWorld(w.engine());
  json rig = entry(d, "rig"), arm = entry(d, "rig/arm");
  ASSERT_TRUE(rig.is_object());
  ASSERT_TRUE(arm.is_object());
  // -90 about y reads back as 270; the child adds its roll to the parent's yaw.
  EXPECT_NEAR(rig["rotation"][0].get<double>(), 0, 1e-3);
  EXPECT_NEAR(rig["rotation"][1].get<double>(), 270, 1e-3);
  EXPECT_NEAR(rig["rotation"][2].get<double>(), 0, 1e-3);
  EXPECT_NEAR(arm["rotation"][1].get<double>(), 270, 1e-3);
  EXPECT_NEAR(arm["rotation"][2].get<double>(), 330, 1e-3);
  for (const json& e : {rig, arm})
    for (const json& a : e["rotation"]) {
      EXPECT_GE(a.get<double>(), 0);
      EXPECT_LT(a.get<double>(), 360);
    }
  // Scale is the object's own, not the product up the hierarchy; a zero stays zero.
  EXPECT_EQ(rig["scale"], json({0.5, 0.5, 0.5}));
  EXPECT_EQ(arm["scale"], json({2, 3, 0}));
}

TEST(WorldDump, ASphereColliderShowsItsRadiusAsSetAtRunTime) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects",
                    {{{"id", 1}, {"name", "ball"}, {"components", {{{"type", "SphereCollider"}, {"radius", 0.5}}}}},
                     {{"id", 2}, {"name", "box"}, {"components", {{{"type", "BoxCollider"}}}}}}}});
  w->find("ball")->getComponent<engine::SphereCollider>()->setRadius(0.11f);
  json d = engine::dumpWorld(w.engine());
  EXPECT_EQ(entry(d, "ball")["collider"], json({{"radius", 0.11}}));
  EXPECT_FALSE(entry(d, "box").contains("collider"));
}

}  // namespace

namespace {

TEST(WorldDump, RootShowsTheTargetFrameRateOnceSet) {
  testing_support::TestWorld w;
  w.loadJson("s", {{"objects", json::array()}});
  EXPECT_EQ(engine::dumpWorld(w.engine())["target_frame_rate"], -1);
  w->platform().setTargetFrameRate(60);
  EXPECT_EQ(engine::dumpWorld(w.engine())["target_frame_rate"], 60);
}

// Only configured store pages reach the opener; every request is in the dump
// with the frame it came in, refused ones with a log line naming the address.
TEST(WorldDump, UrlsListEveryAddressAskedForAndWhetherItOpened) {
  testing_support::TestWorldOptions o;
  o.platform.allowedUrls = {"https://store.example/app?id=1&x=2"};
  testing_support::TestWorld w(std::move(o));
  std::vector<std::string> started;
  bool starts = true;
  w->platform().setUrlOpener([&](const std::string& url) {
    started.push_back(url);
    return starts;
  });
  w.loadJson("s", {{"objects", json::array()}});
  w.frames(2);
  EXPECT_TRUE(w->platform().openUrl("https://store.example/app?id=1&x=2"));
  EXPECT_FALSE(w->platform().openUrl("https://elsewhere.example/"));
  w.frames(1);
  starts = false;  // the opener could not start
  EXPECT_FALSE(w->platform().openUrl("https://store.example/app?id=1&x=2"));
  EXPECT_EQ(started, (std::vector<std::string>{"https://store.example/app?id=1&x=2", "https://store.example/app?id=1&x=2"}));
  EXPECT_EQ(w->log().count("refused to open an address that is not a configured store page: https://elsewhere.example/"), 1u);
  json urls = engine::dumpWorld(w.engine())["urls"];
  // Stamped like the log lines of the same moment: after the frame numbered 1 and 2.
  EXPECT_EQ(urls, json::parse(R"([{"frame": 1, "url": "https://store.example/app?id=1&x=2", "opened": true},
                                  {"frame": 1, "url": "https://elsewhere.example/", "opened": false},
                                  {"frame": 2, "url": "https://store.example/app?id=1&x=2", "opened": false}])"));
  EXPECT_EQ(urls[1]["frame"], w->log().lines().back().frame);  // the refusal's own line
}

TEST(WorldDump, WithoutAnOpenerAConfiguredAddressCountsAsOpened) {
  testing_support::TestWorldOptions o;
  o.platform.allowedUrls = {"market://details?id=x"};
  testing_support::TestWorld w(std::move(o));
  w.loadJson("s", {{"objects", json::array()}});
  EXPECT_TRUE(w->platform().openUrl("market://details?id=x"));
  EXPECT_EQ(engine::dumpWorld(w.engine())["urls"][0]["opened"], true);
}

}  // namespace
