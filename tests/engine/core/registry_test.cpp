// One registration per name: a second class or component type under a name
// already taken is refused, the first stays, and the log names both places.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "tests_support/TestWorld.h"

namespace {

class First : public engine::Behaviour {
 public:
  int a = 1;
};
class Second : public engine::Behaviour {
 public:
  int b = 2;
};

class Marker : public engine::Component {
 public:
  explicit Marker(int n) : n(n) {}
  int n;
  std::string typeName() const override { return "Marker"; }
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Marker>(n); }
};

engine::ComponentReader readerMaking(int n) {
  return [n](const engine::JsonCursor&, engine::RefResolver&) -> std::unique_ptr<engine::Component> {
    return std::make_unique<Marker>(n);
  };
}

TEST(Registry, ASecondRegistrationOfANameIsRefusedAndNamesBothPlaces) {
  engine::Registry r;
  const int firstLine = __LINE__ + 1;
  r.add<First>("Twice").field("a", &First::a);
  const int secondLine = __LINE__ + 1;
  r.add<Second>("Twice").field("b", &Second::b).method("go", [](Second&) {});
  const int firstType = __LINE__ + 1;
  r.addComponentType("Marker", readerMaking(1));
  const int secondType = __LINE__ + 1;
  r.addComponentType("Marker", readerMaking(2));

  // The first registrations stay as they were.
  const engine::ClassInfo* info = r.findClass("Twice");
  ASSERT_NE(info, nullptr);
  EXPECT_NE(dynamic_cast<First*>(r.create("Twice").get()), nullptr);
  EXPECT_NE(info->field("a"), nullptr);
  EXPECT_EQ(info->field("b"), nullptr);
  EXPECT_FALSE(info->hasMethod("go"));
  engine::JsonCursor none(nlohmann::json::object(), "test", "");
  engine::RefResolver refs;
  EXPECT_EQ(static_cast<Marker&>(*(*r.findComponentType("Marker"))(none, refs)).n, 1);

  const std::string here = "registry_test.cpp:";
  ASSERT_EQ(r.log().lines().size(), 2u);
  for (auto [line, name, first, second] : {std::tuple{0, "behaviour class 'Twice'", firstLine, secondLine},
                                           std::tuple{1, "component type 'Marker'", firstType, secondType}}) {
    const std::string& text = r.log().lines()[static_cast<size_t>(line)].text;
    EXPECT_EQ(r.log().lines()[static_cast<size_t>(line)].level, engine::LogLevel::Error);
    EXPECT_NE(text.find(name), std::string::npos) << text;
    EXPECT_NE(text.find(here + std::to_string(first)), std::string::npos) << text;
    EXPECT_NE(text.find(here + std::to_string(second)), std::string::npos) << text;
  }
}

// Deferred fields are added once, when the class is first looked up: after
// its own fields, and before anything can read them or make the class.
TEST(Registry, DeferredFieldsArriveAtTheFirstLookUpOnce) {
  engine::Registry r;
  int fills = 0;
  r.add<First>("Late").field("a", &First::a).deferFields([&fills](engine::ClassBuilder<First>& b) {
    ++fills;
    b.fieldAt<int>("a2", [](First& f) { return &f.a; });
  });
  EXPECT_EQ(fills, 0);
  const engine::ClassInfo* info = r.findClass("Late");
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->fields.size(), 2u);
  EXPECT_EQ(info->fields[0].name, "a");
  EXPECT_EQ(info->fields[1].name, "a2");
  EXPECT_NE(r.create("Late"), nullptr);
  r.findClass("Late");
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(r.findClass("Late")->fields.size(), 2u);
}

TEST(Registry, TheEngineAndTheGameRegisterEachNameOnce) {
  // Every module's registrations meet in the one registry of the program; a
  // run would copy any refusal into its log.
  testing_support::TestWorld w;
  EXPECT_TRUE(engine::Registry::global().log().lines().empty()) << engine::Registry::global().log().lines()[0].text;
  EXPECT_FALSE(w->log().contains("registry:"));
  for (const char* type : {"Text", "Button", "Canvas", "RectTransform", "Image", "GridLayout", "Camera", "MeshRenderer",
                           "RenderSettings", "Light", "Confetti", "RenderTexture", "RigidBody", "BoxCollider",
                           "SphereCollider", "AudioSource"})
    EXPECT_NE(engine::Registry::global().findComponentType(type), nullptr) << type;
}

}  // namespace
