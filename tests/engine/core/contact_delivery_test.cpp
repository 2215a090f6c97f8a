// The engine delivers what a physics step hands back, with no physics at all:
// each event's hooks on both objects, side a first, each call guarded.
#include <gtest/gtest.h>

#include "engine/core/ContactEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace {

std::vector<std::string>& calls() {
  static std::vector<std::string> c;
  return c;
}

/// Records its hooks as "<object>.<hook>(<other object>)"; breaks in its trigger hook when `broken`.
class Listener : public engine::Behaviour {
 public:
  bool broken = false;
  engine::Handle<engine::GameObject> nothing;
  void onTriggerEnter(engine::Component& other) override {
    if (broken) nothing->name();  // a missing reference: ends this call only
    calls().push_back(gameObject().name() + ".trigger(" + other.gameObject().name() + ")");
  }
  void onContactStart(const engine::Collision& c) override {
    calls().push_back(gameObject().name() + ".start(" + c.other->name() + ")");
  }
  void onContactEnd(const engine::Collision& c) override {
    calls().push_back(gameObject().name() + ".end(" + c.other->name() + ")");
  }
};

/// Stands in for a collider.
class Shape : public engine::Component {
 public:
  std::string typeName() const override { return "Shape"; }
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Shape>(); }
};

/// Has its hooks through its base: a class is told what any class between it
/// and Behaviour overrides.
class LateListener : public Listener {};

const engine::Registrar reg([](engine::Registry& r) {
  r.add<Listener>("ContactListener");
  r.add<LateListener>("LateContactListener");
});

engine::ContactEvent event(engine::ContactKind kind, engine::GameObject& a, engine::GameObject& b) {
  engine::ContactEvent e;
  e.kind = kind;
  e.a = &a;
  e.b = &b;
  e.colliderA = a.getComponent<Shape>();
  e.colliderB = b.getComponent<Shape>();
  return e;
}

TEST(ContactDelivery, EachEventReachesBothSidesInOrderAndAMissingReferenceEndsOnlyItsCall) {
  calls().clear();
  engine::Engine e(engine::CoreSettings{});
  auto object = [&](const std::string& name) {
    engine::GameObject* o = e.createObject(name);
    o->addComponent<Shape>();
    o->addComponent(e.registry().create("ContactListener"));
    return o;
  };
  engine::GameObject& zone = *object("zone");
  engine::GameObject& ball = *object("ball");
  engine::GameObject& cube = *object("cube");
  zone.getComponent<Listener>()->broken = true;
  engine::ContactEvent lost = event(engine::ContactKind::ContactEnd, ball, cube);
  lost.colliderB.reset();  // a collider gone since the step: the event is skipped
  e.deliverContacts({event(engine::ContactKind::TriggerEnter, zone, ball),
                     event(engine::ContactKind::ContactStart, ball, cube), lost,
                     event(engine::ContactKind::ContactEnd, cube, ball)});
  EXPECT_EQ(calls(), (std::vector<std::string>{"ball.trigger(zone)", "ball.start(cube)", "cube.start(ball)",
                                               "cube.end(ball)", "ball.end(cube)"}));
  EXPECT_TRUE(e.log().contains("missing reference in ContactListener.onTriggerEnter"));
}

TEST(ContactDelivery, AClassHasTheHooksItOrABaseOverrides) {
  using namespace engine;
  struct Nothing : Behaviour {};
  struct Frames : Behaviour {
    void onFrame() override {}
  };
  struct Stays : Frames {
    void onContactStay(const Collision&) override {}
  };
  EXPECT_EQ(hooksOf<Nothing>(), 0);
  EXPECT_EQ(hooksOf<Frames>(), kFrameHook);
  EXPECT_EQ(hooksOf<Stays>(), kFrameHook | kContactStayHook);
  EXPECT_EQ(hooksOf<Listener>(), kTriggerEnterHook | kContactStartHook | kContactEndHook);
  EXPECT_EQ(Registry::global().findClass("LateContactListener")->hooks, hooksOf<Listener>());
  // A stay reaches neither Listener (no stay hook) nor the object with none.
  calls().clear();
  Engine e(CoreSettings{});
  GameObject* a = e.createObject("a");
  a->addComponent<Shape>();
  a->addComponent(e.registry().create("LateContactListener"));
  GameObject* b = e.createObject("b");
  b->addComponent<Shape>();
  e.deliverContacts({event(ContactKind::ContactStay, *a, *b), event(ContactKind::ContactStart, *a, *b)});
  EXPECT_EQ(calls(), (std::vector<std::string>{"a.start(b)"}));
}

}  // namespace
