// Finding objects and components.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "probe_support.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

json scene() {
  return {{"objects",
           {{{"id", 1}, {"name", "Canvas"}, {"tag", "ui"}},
            {{"id", 2}, {"name", "Panel"}, {"parent", 1}, {"active", false}},
            {{"id", 3}, {"name", "Label"}, {"parent", 2}, {"components", {{{"type", "Text"}, {"text", "hidden"}}}}},
            {{"id", 4}, {"name", "Score"}, {"parent", 1}, {"tag", "ui"},
             {"components", {{{"type", "Text"}, {"text", "10"}}}}},
            {{"id", 5}, {"name", "Panel"}, {"tag", "fall1"},
             {"behaviours", {{{"class", "Probe"}, {"fields", {{"label", "second"}}}}}}}}}};
}

TEST(Lookups, ByNamePathTagTypeAndChild) {
  probes::trace().clear();
  testing_support::TestWorld w;
  w.loadJson("s", scene());
  // By name: active objects only, so the inactive "Canvas/Panel" is passed over.
  ASSERT_NE(w->find("Panel"), nullptr);
  EXPECT_EQ(w->find("Panel")->tag(), "fall1");
  EXPECT_EQ(w->find("Label"), nullptr);
  // By path: active only through find(), inactive ones through findPath.
  EXPECT_EQ(w->find("Canvas/Panel"), nullptr);
  ASSERT_NE(w->findPath("Canvas/Panel/Label"), nullptr);
  EXPECT_EQ(w->find("Canvas/Score")->name(), "Score");
  EXPECT_EQ(w->findPath("Canvas/Nothing"), nullptr);
  // By tag.
  EXPECT_EQ(w->findWithTag("ui")->name(), "Canvas");
  EXPECT_EQ(w->findAllWithTag("ui").size(), 2u);
  EXPECT_EQ(w->findWithTag("none"), nullptr);
  // By behaviour type and class name.
  EXPECT_EQ(w->findObjectOfType<probes::Probe>()->label, "second");
  EXPECT_EQ(w->findBehaviour("Probe")->gameObject().tag(), "fall1");
  // A direct child by name, inactive included.
  engine::GameObject* canvas = w->find("Canvas");
  ASSERT_NE(canvas->findChild("Panel"), nullptr);
  EXPECT_FALSE(canvas->findChild("Panel")->activeInHierarchy());
  EXPECT_EQ(canvas->findChild("Label"), nullptr);
  // First text on an object or its active descendants.
  EXPECT_EQ(canvas->getComponentInChildren<engine::Text>()->text, "10");
}

// A type asked for is remembered per object, and forgotten when a component
// is added: a lookup that found nothing, or found a base's first match, sees
// the new component at once.
TEST(Lookups, ATypeFoundOrNotIsLookedUpAgainOnceAComponentIsAdded) {
  probes::trace().clear();
  testing_support::TestWorld w;
  w.loadJson("s", scene());
  engine::GameObject* canvas = w->find("Canvas");
  EXPECT_EQ(canvas->getComponent<engine::Text>(), nullptr);
  EXPECT_EQ(canvas->getComponent<engine::Behaviour>(), nullptr);
  auto* text = canvas->addComponent<engine::Text>();
  EXPECT_EQ(canvas->getComponent<engine::Text>(), text);
  EXPECT_EQ(canvas->getComponent<engine::Component>(), text);
  canvas->addComponent(w->registry().create("Probe"));
  ASSERT_NE(canvas->getComponent<probes::Probe>(), nullptr);
  EXPECT_EQ(canvas->getComponent<engine::Behaviour>(), canvas->getComponent<probes::Probe>());
  EXPECT_EQ(canvas->getComponent<engine::Component>(), text) << "still the first component";
  EXPECT_EQ(canvas->getComponent<engine::Text>(), text);
}

}  // namespace

// Frame systems, found by type: the first one of the type, also once another
// of it is added; one added after a miss is found; a system's destructor
// finds only the systems not destroyed before it; and the next engine finds
// none of the last one's.
class Family : public engine::EngineSystem {};
class Elder : public Family {};
class Younger : public Family {};
class Asker : public engine::EngineSystem {
 public:
  Asker(engine::Engine& e, int* found) : engine_(e), found_(found) {}
  ~Asker() override { *found_ = engine_.system<Younger>() ? 1 : 0; }

 private:
  engine::Engine& engine_;
  int* found_;
};

TEST(Lookups, SystemsByType) {
  int askerFound = -1;
  {
    testing_support::TestWorld w;
    EXPECT_EQ(w->system<Family>(), nullptr);
    w->addSystem<Asker>(w.engine(), &askerFound);
    Elder& elder = w->addSystem<Elder>();
    EXPECT_EQ(w->system<Family>(), &elder);
    Younger& younger = w->addSystem<Younger>();
    EXPECT_EQ(w->system<Family>(), static_cast<Family*>(&elder));
    EXPECT_EQ(w->system<Younger>(), &younger);
  }
  EXPECT_EQ(askerFound, 0);
  testing_support::TestWorld next;
  EXPECT_EQ(next->system<Younger>(), nullptr);
  EXPECT_EQ(next->system<Family>(), nullptr);
}
