// The controller classes: every member of both editions is registered under
// its own name with its cube count, edition and field defaults, and no other.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>

#include "engine/core/Registry.h"
#include "engine/core/WorldDump.h"
#include "game/play/StageController.h"
#include "tests_support/TestWorld.h"

namespace {

using game::Edition;

// What the registry has to report for one class name.
struct Expected {
  int cubes;
  Edition edition;
};

std::map<std::string, Expected> expectedMembers() {
  std::map<std::string, Expected> m;
  // Two names per cube count, 100 in all. For 7 cubes they are stacktopple7fall in the first
  // edition and stacktopplefall7_2 in the second.
  for (int n = 1; n <= 50; ++n) {
    m["stacktopple" + std::to_string(n) + "fall"] = {n, Edition::First};
    m["stacktopplefall" + std::to_string(n) + "_2"] = {n, Edition::Second};
  }
  return m;
}

TEST(ControllerMembers, EveryNameIsRegisteredWithItsCubeCountAndEditionAndNoOther) {
  testing_support::TestWorld w;
  const auto expected = expectedMembers();
  std::set<std::string> registered;
  const std::regex family("stacktopple.*");
  // The pattern has to match the whole name and covers both editions. Comparing complete sets
  // catches a class that is missing as well as one too many.
  for (const std::string& name : engine::Registry::global().classNames())
    if (std::regex_match(name, family)) registered.insert(name);
  std::set<std::string> wanted;
  for (const auto& [name, _] : expected) wanted.insert(name);
  EXPECT_EQ(registered, wanted);

  for (const auto& [name, exp] : expected) {
    SCOPED_TRACE(name);
    const game::StageClass* cls = game::findStageClass(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->row.cubes, exp.cubes);
    EXPECT_EQ(cls->row.edition, exp.edition);
    // The registry makes the behaviour on its own, attached to no object, so the values checked
    // here are pure defaults that no scene has changed.
    std::unique_ptr<engine::Behaviour> b = engine::Registry::global().create(name);
    ASSERT_NE(b, nullptr);
    auto* c = dynamic_cast<game::StageController*>(b.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->typeName(), name);
    EXPECT_EQ(c->cubes.size(), static_cast<size_t>(exp.cubes));
    const engine::ClassInfo& info = c->classInfo();
    const std::string last = std::to_string(exp.cubes);
    // The cube count is checked at its edge. A three-cube member has fall3 and obj3fall, and fall4
    // must not exist.
    EXPECT_NE(info.field("fall" + last), nullptr);
    EXPECT_NE(info.field("obj" + last + "fall"), nullptr);
    EXPECT_EQ(info.field("fall" + std::to_string(exp.cubes + 1)), nullptr);
    for (const char* m : {"tamazero", "Delaygameclear", "interstitialshow"}) EXPECT_TRUE(info.hasMethod(m)) << m;
    if (exp.edition == Edition::Second) {
      // For three cubes these are obj3x, obj3threex and dif3x, and the same for y and z.
      for (const char* axis : {"x", "y", "z"}) {
        EXPECT_NE(info.field("obj" + last + axis), nullptr);
        EXPECT_NE(info.field("obj" + last + "three" + axis), nullptr);
        EXPECT_NE(info.field("dif" + last + axis), nullptr);
      }
      EXPECT_FLOAT_EQ(c->check, 450.0f);
    } else {
      EXPECT_EQ(info.field("obj1x"), nullptr);
      // The C++ class has the check member for both editions, so its absence here concerns the
      // registered fields: a first-edition scene cannot set it by name, and a dump does not list
      // it.
      EXPECT_EQ(info.field("check"), nullptr);
      EXPECT_EQ(info.field("tamazerotime"), nullptr);
    }
  }
}

// One row of the member tables. The two flags say whether the class registers a field of that
// name, not what value it holds.
struct DefaultsCase {
  const char* name;
  int tama;
  double threshold;
  bool no1clear;
  bool clearokay2;
};

class MemberDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(MemberDefaults, FieldDefaultsAndDeclarationsFollowTheMemberTables) {
  testing_support::TestWorld w;
  const DefaultsCase& d = GetParam();
  std::unique_ptr<engine::Behaviour> b = engine::Registry::global().create(d.name);
  auto& c = dynamic_cast<game::StageController&>(*b);
  EXPECT_EQ(c.tama, d.tama);
  // Compared exactly, which works because both sides hold the same double literal; 0.001 and 0.01
  // must not pass for each other.
  EXPECT_EQ(c.member().restThreshold, d.threshold);
  EXPECT_EQ(c.classInfo().field("no1clear") != nullptr, d.no1clear);
  EXPECT_EQ(c.classInfo().field("clearokay2") != nullptr, d.clearokay2);
}

// The rows sit where a default changes. In the first edition tama goes from 3 at 5 cubes to 4 at
// 6, 10 at 7, 7 at 10 and back to 4 at 11, with 10 again at 14. In the second edition the rows
// around 4, 5, 24 and 25 cubes mark where the threshold, tama or the declared fields change. A new
// rule needs a row on either side of its edge.
INSTANTIATE_TEST_SUITE_P(
    Tables, MemberDefaults,
    ::testing::Values(
        // first edition: `tama` 3, 4, 7 or 10 by cube count
        DefaultsCase{"stacktopple1fall", 3, 0.01, false, false}, DefaultsCase{"stacktopple5fall", 3, 0.01, false, false},
        DefaultsCase{"stacktopple6fall", 4, 0.01, false, false}, DefaultsCase{"stacktopple7fall", 10, 0.01, false, false},
        DefaultsCase{"stacktopple9fall", 10, 0.01, false, false}, DefaultsCase{"stacktopple10fall", 7, 0.01, false, false},
        DefaultsCase{"stacktopple11fall", 4, 0.01, false, false}, DefaultsCase{"stacktopple14fall", 10, 0.01, false, false},
        DefaultsCase{"stacktopple15fall", 4, 0.01, false, false}, DefaultsCase{"stacktopple35fall", 4, 0.01, false, false},
        DefaultsCase{"stacktopple36fall", 4, 0.01, false, false}, DefaultsCase{"stacktopple50fall", 4, 0.01, false, false},
        // second edition
        DefaultsCase{"stacktopplefall1_2", 3, 0.01, false, true}, DefaultsCase{"stacktopplefall3_2", 3, 0.01, false, true},
        DefaultsCase{"stacktopplefall4_2", 3, 0.001, false, true}, DefaultsCase{"stacktopplefall5_2", 4, 0.01, true, false},
        DefaultsCase{"stacktopplefall14_2", 4, 0.01, true, false}, DefaultsCase{"stacktopplefall24_2", 4, 0.01, true, false},
        DefaultsCase{"stacktopplefall25_2", 4, 0.01, false, false}, DefaultsCase{"stacktopplefall41_2", 4, 0.01, false, false},
        DefaultsCase{"stacktopplefall50_2", 4, 0.01, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ControllerMembers, PerCubeFieldsAreSetFromTheSceneAndDumpedByTheirNames) {
  testing_support::TestWorld w;
  // Cubes 1 to 49 have fallen; cube 50 stands.
  nlohmann::json fields = {{"crear", 49}, {"tama", 9}, {"fall50", {{"ref", 2}}}};
  // Scene fields count cubes from 1, so obj2fall ends up in cubes[1].fallen.
  for (int k = 1; k < 50; ++k) fields["obj" + std::to_string(k) + "fall"] = 1;
  w.loadJson("stage", {{"objects",
                        {{{"id", 1}, {"name", "FallZone"}, {"behaviours", {{{"class", "stacktopplefall50_2"}, {"fields", fields}}}}},
                         {{"id", 2}, {"name", "Cube50"}, {"tag", "fall50"}, {"position", {1, 2, 3}}}}}});
  auto& c = *w->findPath("FallZone")->getComponent<game::StageController>();
  EXPECT_EQ(c.cubes[1].fallen, 1);
  // The scene's 9 replaces the default of 4 that this member starts with.
  EXPECT_EQ(c.tama, 9);
  EXPECT_EQ(c.cubes[49].fall.get(), w->findPath("Cube50"));
  // The message makes the controller record where the standing cube is. That is where the dumped
  // obj50x, obj50y and obj50z get their 1, 2 and 3 from, since the scene sets no such fields.
  w->sendMessage(nullptr, *w->findPath("FallZone"), "tamazero", true);
  // Written through the C++ member and read back below as dif50z, which ties the struct to the
  // registered name. A float holds 0.25 exactly, so the dump can be compared for equality.
  c.cubes[49].difz = 0.25f;
  nlohmann::json dumped = engine::dumpObject(*w->findPath("FallZone"))["behaviours"][0]["fields"];
  EXPECT_EQ(dumped["obj2fall"], 1);
  // The scene gives the reference as an object id, and the dump shows it as the object's name.
  EXPECT_EQ(dumped["fall50"], "Cube50");
  EXPECT_EQ(dumped["obj50x"], 1.0);
  EXPECT_EQ(dumped["obj50y"], 2.0);
  EXPECT_EQ(dumped["obj50z"], 3.0);
  EXPECT_EQ(dumped["dif50z"], 0.25);
  EXPECT_TRUE(dumped.contains("obj50threex"));
  EXPECT_EQ(dumped["check"], 450.0);
}

TEST(ControllerMembers, CompactMembersHaveElevenFieldsPerCubeAndThirteenMore) {
  testing_support::TestWorld w;
  // The eleven per cube are fall, the fallen mark, and x, y and z for each of obj, obj-three and
  // dif. For 25 cubes that makes 11 * 25 + 13 = 288 fields, and for 50 it makes 563. A field added
  // to these members changes one of the two constants.
  for (int n : {25, 38, 43, 50}) {
    const engine::ClassInfo* info = engine::Registry::global().findClass("stacktopplefall" + std::to_string(n) + "_2");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fields.size(), static_cast<size_t>(11 * n + 13)) << n;
  }
}

TEST(ControllerMembers, OnlyTheFortyOneCubeMemberTestsACubeOnAFixedDelay) {
  for (const game::StageClass* cls : game::stageClasses()) {
    if (cls->row.name == "stacktopplefall41_2") {
      EXPECT_EQ(cls->row.fixedDelayCube, 2);
      EXPECT_EQ(cls->row.fixedDelayMs, 200u);
    } else {
      // Cubes are numbered from 1, so 0 can stand for no such cube.
      EXPECT_EQ(cls->row.fixedDelayCube, 0) << cls->row.name;
    }
  }
}

}  // namespace
