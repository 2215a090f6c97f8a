// The props of the generated stages: velocity movers drive heavy blocks
// without gravity; step movers and spinners move static colliders; every
// rider is a counted cube on a "movecube" platform of a second-edition stage;
// every cube knocks when hit; invisible supports are seen by nobody and
// counted by nobody; themes 1 and 3 have their water below the table. The
// prop stages keep clear of everything for whole cycles of their props, and
// end when every ball misses.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "GeneratedScenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/Markers.h"
#include "game/play/Rotators.h"
#include "game/play/StageController.h"
#include "game/play/StepMovers.h"
#include "game/play/VelocityMovers.h"
#include "game/play/scorecamera.h"
#include "game/play/sound_cube.h"
#include "tests_support/AimingPlayer.h"

namespace scenes_test {
namespace {

using engine::GameObject;

const char* const kSquareMover = "cubemoveseihoukei";

std::map<std::string, int> velocityAxes() {
  std::map<std::string, int> m;
  for (const game::VelocityMoverMember& v : game::velocityMoverMembers()) m[v.name] = v.axis;
  return m;
}

std::set<std::string> stepMovers() {
  std::set<std::string> s;
  for (const game::StepMoverMember& m : game::stepMoverMembers()) s.insert(m.name);
  return s;
}

std::set<std::string> spinners() {
  std::set<std::string> s;
  for (const game::SpinnerMember& m : game::spinnerMembers()) s.insert(m.name);
  return s;
}

/// Every class a stage scene may carry as a prop.
std::set<std::string> propClassNames() {
  std::set<std::string> s = stepMovers();
  for (const auto& [name, axis] : velocityAxes()) s.insert(name);
  for (const std::string& n : spinners()) s.insert(n);
  for (const std::string& n : game::markerNames()) s.insert(n);
  s.insert({kSquareMover, "movedoncube", "sound_cube", "cubealpha"});
  return s;
}

int themeOf(const std::string& scene) { return (std::stoi(scene.substr(4)) - 1) / 30 + 1; }
int stageNumber(const StageEntry& s) { return std::stoi(s.scene.substr(4)); }

class StageProps : public ::testing::TestWithParam<int> {};

TEST_P(StageProps, AreBuiltAsTheirBehavioursExpect) {
  ASSERT_NE(stageEntry(GetParam()), nullptr);
  const StageEntry& s = *stageEntry(GetParam());
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  ASSERT_NO_THROW(e.loadSceneNow(s.scene));
  auto* ctl = dynamic_cast<game::StageController*>(e.findBehaviour(s.controller));
  ASSERT_NE(ctl, nullptr);
  std::set<const GameObject*> counted;
  for (const auto& cube : ctl->cubes) counted.insert(cube.fall.get());
  const GameObject* table = findAny(e, "stagetable");
  ASSERT_NE(table, nullptr);

  const auto velocity = velocityAxes();
  const auto steps = stepMovers(), spins = spinners(), props = propClassNames();
  std::set<std::string> carried;
  for (GameObject* o : e.hierarchy()) {
    for (auto* b : o->getComponents<engine::Behaviour>()) {
      const std::string cls = b->typeName();
      if (props.count(cls)) carried.insert(cls);
      auto* body = o->getComponent<engine::RigidBody>();
      auto* box = o->getComponent<engine::BoxCollider>();
      SCOPED_TRACE(s.scene + ": " + o->path() + " (" + cls + ")");
      if (velocity.count(cls) || cls == kSquareMover) {
        // A heavy dynamic block without gravity, turning on no axis and moving on its own axes only.
        ASSERT_NE(body, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_FALSE(body->settings().useGravity);
        EXPECT_GE(body->mass(), 10.0f);
        EXPECT_EQ(body->settings().freezeRotation, (std::array<bool, 3>{true, true, true}));
        std::array<bool, 3> frozen{true, true, true};
        if (cls == kSquareMover)
          frozen = {false, true, false};
        else
          frozen[static_cast<size_t>(velocity.at(cls))] = false;
        EXPECT_EQ(body->settings().freezePosition, frozen);
        EXPECT_EQ(o->tag(), "Untagged");
        EXPECT_FALSE(counted.count(o));
      }
      if (steps.count(cls) || spins.count(cls)) {
        // Moved by its transform: a static or kinematic collider.
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger());
        EXPECT_TRUE(!body || body->isKinematic());
        EXPECT_FALSE(counted.count(o));
      }
      if (steps.count(cls)) {
        EXPECT_EQ(o->tag(), "movecube");
        EXPECT_EQ(o->transform().localScale(), engine::Vec3(1, 1, 1)) << "a scaled parent would shear its rider";
        int riders = 0;
        for (GameObject* child : o->children()) riders += behaviourOf(*child, "movedoncube") != nullptr;
        EXPECT_EQ(riders, 1);
      }
      if (cls == "movedoncube") {
        EXPECT_TRUE(counted.count(o)) << "a rider is a counted cube";
        ASSERT_NE(o->parent(), nullptr);
        EXPECT_EQ(o->parent()->tag(), "movecube");
        EXPECT_EQ(s.edition, "second");
      }
      if (cls == "cubealpha") {
        EXPECT_NE(o->getComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_EQ(o->tag().rfind("fall", 0), std::string::npos);
        EXPECT_FALSE(counted.count(o));
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
      }
    }
  }
  // Every cube knocks when hit, on its own audio source.
  for (const GameObject* cube : counted) {
    ASSERT_NE(cube, nullptr);
    auto* hit = dynamic_cast<game::sound_cube*>(behaviourOf(*cube, "sound_cube"));
    ASSERT_NE(hit, nullptr) << s.scene << ": " << cube->path();
    EXPECT_EQ(hit->audioClip1.path, "Sounds/se_hit");
    EXPECT_NE(cube->getComponent<engine::AudioSource>(), nullptr) << s.scene << ": " << cube->path();
  }
  // Water and rising particles below the table in themes 1 and 3 only.
  const int theme = themeOf(s.scene);
  const std::string water = theme == 1 ? "ground_water1" : theme == 3 ? "ground_water2" : "";
  const std::string particle = theme == 1 ? "rising_particle1" : theme == 3 ? "rising_particle2" : "";
  int sheets = 0, particles = 0;
  float waterY = 0;
  for (GameObject* o : e.hierarchy()) {
    if (!water.empty() && behaviourOf(*o, water)) {
      ++sheets;
      waterY = o->transform().position().y;
      EXPECT_EQ(o->getComponent<engine::Collider>(), nullptr) << s.scene << ": the water is not solid";
      EXPECT_LT(waterY, table->transform().position().y - table->transform().lossyScale().y / 2);
      auto* r = o->getComponent<engine::MeshRenderer>();
      ASSERT_NE(r, nullptr);
      EXPECT_LT(r->sharedMaterial().color().a, 1.0f) << "see-through";
    }
    if (!particle.empty() && behaviourOf(*o, particle)) {
      ++particles;
      EXPECT_EQ(o->getComponent<engine::Collider>(), nullptr);
    }
  }
  EXPECT_EQ(sheets, water.empty() ? 0 : 1) << s.scene;
  EXPECT_EQ(particles > 0, !particle.empty()) << s.scene;
  for (GameObject* o : e.hierarchy()) {
    if (!particle.empty() && behaviourOf(*o, particle)) {
      EXPECT_GT(o->transform().position().y, waterY);
    }
  }
  // stages.json names what the scene carries.
  EXPECT_EQ(carried, std::set<std::string>(s.props.begin(), s.props.end())) << s.scene;
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageProps, ::testing::Range(0, 180), stageTestName);

// ------------------------------------------------------------------ the table's props

TEST(StagePropsTable, MoversSpinnersAndSupportsAppearWhereAndAsOftenAsPlanned) {
  const auto& stages = stageEntries();
  ASSERT_EQ(stages.size(), 180u);
  std::set<std::string> movers = stepMovers();
  for (const auto& [name, axis] : velocityAxes()) movers.insert(name);
  movers.insert(kSquareMover);
  std::map<std::string, int> uses;
  int moverStages = 0, spinnerStages = 0, supportStages = 0;
  const auto spins = spinners();
  for (const StageEntry& s : stages) {
    const int n = stageNumber(s);
    bool mover = false, spinner = false;
    for (const std::string& cls : s.props) {
      if (movers.count(cls)) {
        mover = true;
        ++uses[cls];
        EXPECT_GE(n, 31) << s.scene << ": " << cls;
      }
      if (spins.count(cls)) {
        spinner = true;
        EXPECT_GE(n, 46) << s.scene << ": " << cls;
      }
    }
    if (s.carries("cubealpha")) {
      ++supportStages;
      EXPECT_GE(n, 61) << s.scene;
    }
    moverStages += mover;
    spinnerStages += spinner;
  }
  for (const std::string& cls : movers) EXPECT_GE(uses[cls], 2) << cls;
  // About one stage in four from 31, one in eight from 46, one in ten from 61.
  EXPECT_NEAR(moverStages, 150 / 4, 4);
  EXPECT_NEAR(spinnerStages, 135 / 8, 3);
  EXPECT_NEAR(supportStages, 120 / 10, 2);
}

TEST(StagePropsTable, NoPropClassIsLeftPendingByTheGenerator) {
  nlohmann::json pending = generatedJson("scenegen-report.json").at("pending");
  for (const std::string& cls : propClassNames()) EXPECT_FALSE(pending.contains("class " + cls)) << cls;
}

// ------------------------------------------------------------------ whole cycles

std::vector<int> propStages() {
  std::vector<int> out;
  for (size_t i = 0; i < stageEntries().size(); ++i) {
    const StageEntry& s = stageEntries()[i];
    for (const std::string& cls : s.props)
      if (cls != "sound_cube" && game::markerNames().end() ==
                                     std::find(game::markerNames().begin(), game::markerNames().end(), cls)) {
        out.push_back(static_cast<int>(i));
        break;
      }
  }
  return out;
}

class PropStage : public ::testing::TestWithParam<int> {};

TEST_P(PropStage, KeepsClearOfTheStructureAndItsRidersForTwelveSeconds) {
  // Longer than a whole cycle of every mover: nothing they carry or pass
  // touches a cube; riders stay where they stand on their platforms.
  const StageEntry& s = *stageEntry(GetParam());
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("title");
  world->frames(1);
  e.loadSceneNow(s.scene);
  auto* ctl = dynamic_cast<game::StageController*>(e.findBehaviour(s.controller));
  ASSERT_NE(ctl, nullptr);
  std::vector<engine::Vec3> start;
  for (const auto& cube : ctl->cubes) start.push_back(engine::need(cube.fall.get()).transform().localPosition());
  world->frames(720);
  EXPECT_EQ(ctl->crear, 0) << s.scene;
  for (size_t k = 0; k < start.size(); ++k) {
    GameObject* cube = ctl->cubes[k].fall.get();
    ASSERT_NE(cube, nullptr) << s.scene << ": fall" << k + 1 << " is gone";
    const float moved = (cube->transform().localPosition() - start[k]).length();
    EXPECT_LT(moved, 0.05f) << s.scene << ": " << cube->path() << " moved " << moved;
  }
}

TEST_P(PropStage, EndsInAGameOverWhenEveryBallMisses) {
  // Every ball thrown high over the stage: once they are out the referee
  // finds a cube at rest, whatever the props do meanwhile.
  const StageEntry& s = *stageEntry(GetParam());
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("title");
  world->frames(1);
  e.loadSceneNow(s.scene);
  world->frames(2);
  auto* ctl = dynamic_cast<game::StageController*>(e.findBehaviour(s.controller));
  ASSERT_NE(ctl, nullptr);
  for (int i = 0; i < s.balls; ++i) testing_support::tap(e, 100, 1100, 10);  // the sky, up and to the left
  auto* launcher = engine::need(e.find("scorecamera")).getComponent<game::scorecamera>();
  ASSERT_NE(launcher, nullptr);
  EXPECT_EQ(launcher->score, 0) << s.scene << ": every tap throws";
  const int frames = world->runUntil([&] { return ctl->gameoverhyouzi == 1 || ctl->clearhyouzi == 1; }, 600);
  EXPECT_LT(frames, 600) << s.scene << " never ended";
  EXPECT_EQ(ctl->gameoverhyouzi, 1) << s.scene;
  EXPECT_EQ(ctl->crear, 0) << s.scene;
}

INSTANTIATE_TEST_SUITE_P(PropStages, PropStage, ::testing::ValuesIn(propStages()), stageTestName);

// ------------------------------------------------------------------ their look

TEST(PropLook, NonCubePropsLookAlikeInEveryThemeAndSupportsStayUnseen) {
  // After the theme behaviours' first frame: the sliding blocks, platforms
  // and bars of every theme share one look of their kind, without the cubes'
  // glow or texture; the supports stay see-through; riders are cubes and
  // take the theme like every cube (the appearance checks cover them).
  std::set<std::string> sliding{kSquareMover};
  for (const auto& [name, axis] : velocityAxes()) sliding.insert(name);
  const auto steps = stepMovers(), spins = spinners();
  const engine::Material plain;
  std::map<std::string, engine::Material> lookOf;
  std::map<std::string, std::set<int>> themesOf;
  int supports = 0;
  for (int index : propStages()) {
    const StageEntry& s = *stageEntry(index);
    auto world = generatedWorld();
    engine::Engine& e = world->engine();
    ASSERT_NO_THROW(e.loadSceneNow(s.scene));
    world->frames(1);
    for (GameObject* o : e.hierarchy()) {
      auto* r = o->getComponent<engine::MeshRenderer>();
      if (!r) continue;
      SCOPED_TRACE(s.scene + ": " + o->path());
      const auto carries = [](const GameObject* g, const auto& classes) {
        if (!g) return false;
        for (const auto& c : classes)
          if (behaviourOf(*g, c)) return true;
        return false;
      };
      std::string kind;
      if (carries(o, sliding))
        kind = "sliding block";
      else if (carries(o, spins))
        kind = "bar";
      else if (!behaviourOf(*o, "movedoncube") && carries(o->parent(), steps))
        kind = "platform";
      if (behaviourOf(*o, "cubealpha")) {
        ++supports;
        EXPECT_EQ(behaviourOf(*o, "cubematerial"), nullptr);
        EXPECT_EQ(r->sharedMaterial().color(), engine::Color(0, 0, 0, 0));
        EXPECT_EQ(r->sharedMaterial().emission(), plain.emission());
      }
      if (kind.empty()) continue;
      const engine::Material& m = r->sharedMaterial();
      EXPECT_EQ(behaviourOf(*o, "cubematerial"), nullptr) << kind;
      EXPECT_EQ(m.emission(), plain.emission()) << kind << " glows";
      EXPECT_TRUE(m.mainTexture().empty()) << kind;
      EXPECT_EQ(m.color().a, 1.0f) << kind;
      themesOf[kind].insert(themeOf(s.scene));
      const auto [first, fresh] = lookOf.emplace(kind, m);
      if (!fresh) {
        EXPECT_EQ(m.color(), first->second.color()) << kind << " differs between stages";
      }
    }
  }
  for (const char* kind : {"sliding block", "platform", "bar"})
    EXPECT_GE(themesOf[kind].size(), 3u) << kind << " seen in too few themes to tell";
  EXPECT_GT(supports, 0);
}

}  // namespace
}  // namespace scenes_test
