// When the engine calls a behaviour: creation, start, per-frame steps,
// activation, the enabled switch, destruction.
#include <gtest/gtest.h>

#include "probe_support.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;
using probes::trace;
using testing_support::TestWorld;

namespace {

json probeObject(int id, const std::string& name, const std::string& label, bool active = true, int parent = 0) {
  json o = {{"id", id}, {"name", name}, {"active", active},
            {"behaviours", json::array({{{"class", "Probe"}, {"fields", {{"label", label}}}}})}};
  if (parent) o["parent"] = parent;
  return o;
}

std::vector<std::string> only(const std::string& label) {
  std::vector<std::string> out;
  for (auto& t : trace())
    if (t.rfind(label + ".", 0) == 0) out.push_back(t);
  return out;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { trace().clear(); }
};

TEST_F(Lifecycle, CreationAtLoadThenStartBeforeFirstFrame) {
  TestWorld w;
  w.loadJson("s", {{"objects", {probeObject(1, "a", "a"), probeObject(2, "b", "b")}}});
  // Creation steps run at load, in file order, before any start step.
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.create", "b.create"}));
  w.frames(2);
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.create", "b.create", "a.start", "b.start", "a.frame", "b.frame",
                                               "a.frame", "b.frame"}));
}

// One creation step for every way an object enters the world: once a step
// has destroyed or deactivated its object, the object's later behaviours are
// not created with it (a destroyed object gets no further steps; an inactive
// one's behaviours are created when it is next activated).
TEST_F(Lifecycle, ACreationStepThatRemovesItsObjectHoldsBackItsOtherBehaviours) {
  struct Case {
    const char* how;
    bool instantiated;
  };
  for (Case c : {Case{"destroy", false}, Case{"deactivate", false}, Case{"destroy", true}, Case{"deactivate", true}}) {
    SCOPED_TRACE(std::string(c.how) + (c.instantiated ? " at instantiation" : " at load"));
    trace().clear();
    TestWorld w;
    json o = {{"id", 1}, {"name", "x"}, {"template", c.instantiated},
              {"behaviours", json::array({{{"class", "SelfRemover"}, {"fields", {{"how", c.how}}}},
                                          {{"class", "Probe"}, {"fields", {{"label", "p"}}}}})}};
    json holder = {{"id", 2}, {"name", "holder"},
                   {"behaviours", {{{"class", "Broken"}, {"fields", {{"target", {{"ref", 1}}}}}}}}};
    w.loadJson("s", {{"objects", {o, holder}}});
    // The holder's field refers to the object, or to the template to copy.
    engine::Handle<engine::GameObject> x = w->findPath("holder")->getComponent<probes::Broken>()->target;
    if (c.instantiated) x = w->instantiate(*x);
    EXPECT_TRUE(trace().empty());
    w.frames(1);
    EXPECT_TRUE(trace().empty());
    if (std::string(c.how) == "deactivate") {
      x->setActive(true);
      EXPECT_EQ(trace(), (std::vector<std::string>{"p.create"}));
    }
  }
}

TEST_F(Lifecycle, InactiveObjectIsCreatedAndStartedWhenActivated) {
  TestWorld w;
  w.loadJson("s", {{"objects", {probeObject(1, "parent", "p", false), probeObject(2, "child", "c", true, 1)}}});
  w.frames(3);
  EXPECT_TRUE(trace().empty());
  engine::GameObject* parent = w->findPath("parent");
  ASSERT_NE(parent, nullptr);
  parent->setActive(true);
  // Creation runs at once on activation, for the whole subtree.
  EXPECT_EQ(trace(), (std::vector<std::string>{"p.create", "c.create"}));
  w.frames(1);
  EXPECT_EQ(only("c"), (std::vector<std::string>{"c.create", "c.start", "c.frame"}));
  // Deactivating stops the steps; reactivating resumes them without a second creation or start.
  parent->setActive(false);
  w.frames(2);
  parent->setActive(true);
  w.frames(1);
  EXPECT_EQ(only("p"), (std::vector<std::string>{"p.create", "p.start", "p.frame", "p.frame"}));
}

TEST_F(Lifecycle, EnabledSwitchStopsAndResumesFrameStepsOnly) {
  TestWorld w;
  w.loadJson("s", {{"objects", {probeObject(1, "a", "a")}}});
  auto* probe = w->findPath("a")->getComponent<probes::Probe>();
  w.frames(2);
  probe->setEnabled(false);
  w.frames(3);
  EXPECT_EQ(probe->counter, 2);
  EXPECT_TRUE(w->findPath("a")->activeInHierarchy());
  probe->setEnabled(true);
  w.frames(1);
  EXPECT_EQ(probe->counter, 3);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "a.start"), 1);
}

TEST_F(Lifecycle, BehaviourDisabledInSceneStartsOnlyWhenEnabled) {
  TestWorld w;
  json o = probeObject(1, "a", "a");
  o["behaviours"][0]["enabled"] = false;
  w.loadJson("s", {{"objects", {o}}});
  w.frames(2);
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.create"}));
  w->findPath("a")->getComponent<probes::Probe>()->setEnabled(true);
  w.frames(1);
  EXPECT_EQ(trace(), (std::vector<std::string>{"a.create", "a.start", "a.frame"}));
}

TEST_F(Lifecycle, DestroyedObjectIsInvisibleAtOnceAndFreedAtEndOfFrame) {
  TestWorld w;
  w.loadJson("s", {{"objects", {probeObject(1, "a", "a"), probeObject(2, "kid", "k", true, 1),
                                probeObject(3, "b", "b")}}});
  w.frames(1);
  engine::GameObject* a = w->findPath("a");
  engine::Handle<engine::GameObject> handle(a);
  engine::Handle<engine::GameObject> kid(w->findPath("a/kid"));
  w->destroy(a);
  EXPECT_EQ(w->find("a"), nullptr);
  EXPECT_EQ(w->find("kid"), nullptr);
  EXPECT_EQ(w->findPath("a", true), nullptr);
  EXPECT_TRUE(handle);  // still in memory until the frame ends
  trace().clear();
  w.frames(1);
  EXPECT_EQ(trace(), (std::vector<std::string>{"b.frame"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(kid);
  EXPECT_THROW(handle->name(), engine::MissingReference);
}

TEST_F(Lifecycle, ObjectDestroyedDuringFrameGetsNoFurtherStepsThatFrame) {
  TestWorld w;
  json killer = {{"id", 3}, {"name", "killer"},
                 {"behaviours", {{{"class", "Killer"}, {"fields", {{"victim", {{"ref", 2}}}}}}}}};
  // Scene order: a, killer, b: the killer's frame step destroys b before b's turn.
  w.loadJson("s", {{"objects", {probeObject(1, "a", "a"), killer, probeObject(2, "b", "b")}}});
  w.frames(1);
  EXPECT_EQ(only("b"), (std::vector<std::string>{"b.create", "b.start"}));
  EXPECT_EQ(w->find("b"), nullptr);
  w.frames(1);
  EXPECT_EQ(only("b"), (std::vector<std::string>{"b.create", "b.start"}));
}

TEST_F(Lifecycle, InstantiateCopiesFieldsRemapsInnerReferencesAndRunsCreation) {
  TestWorld w;
  json tmpl = probeObject(1, "tmpl", "t");
  tmpl["template"] = true;
  json child = {{"id", 2}, {"name", "inner"}, {"parent", 1}};
  json broken = {{"id", 3}, {"name", "holder"}, {"parent", 1},
                 {"behaviours", {{{"class", "Broken"}, {"fields", {{"target", {{"ref", 2}}}}}}}}};
  json outside = {{"id", 4}, {"name", "outside"},
                  {"behaviours", {{{"class", "Broken"}, {"fields", {{"target", {{"ref", 1}}}}}}}}};
  w.loadJson("s", {{"objects", {tmpl, child, broken, outside}}});
  // Templates are not in the scene: no creation, not found.
  EXPECT_TRUE(trace().empty());
  EXPECT_EQ(w->find("tmpl"), nullptr);
  auto* holder = w->findPath("outside")->getComponent<probes::Broken>();
  engine::GameObject* original = holder->target.get();
  ASSERT_NE(original, nullptr);
  engine::GameObject* copy = w->instantiate(*original, {1, 2, 3}, engine::Quat::identity());
  EXPECT_EQ(trace(), (std::vector<std::string>{"t.create"}));
  EXPECT_EQ(copy->transform().position(), (engine::Vec3{1, 2, 3}));
  auto* innerRef = copy->findChild("holder")->getComponent<probes::Broken>();
  EXPECT_EQ(innerRef->target.get(), copy->findChild("inner"));  // points into the copy, not the template
  EXPECT_EQ(copy->getComponent<probes::Probe>()->label, "t");
}

}  // namespace
