// The frame calls each system's hooks at their phases, in the order the
// systems were added, and only the hooks its class has; one added during a
// phase is called in that phase too, after the others, and from then on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests_support/TestWorld.h"

namespace {

using Calls = std::vector<std::string>;

Calls& calls() {
  static Calls c;
  return c;
}

class InputAndCommit : public engine::EngineSystem {
 public:
  void onInput() override { calls().push_back("a.input"); }
  void onCommit() override { calls().push_back("a.commit"); }
};

// Its hook comes from a base between it and EngineSystem.
class UiBase : public engine::EngineSystem {
 public:
  void onUi() override { calls().push_back("base.ui"); }
};
class FromBase : public UiBase {
 public:
  void onPhysics() override { calls().push_back("base.physics"); }
};

class Late : public engine::EngineSystem {
 public:
  void onInput() override { calls().push_back("late.input"); }
  void onUi() override { calls().push_back("late.ui"); }
  void onEndOfFrame() override { calls().push_back("late.end"); }
};

class AddsLateInUi : public engine::EngineSystem {
 public:
  explicit AddsLateInUi(engine::Engine& e) : engine_(e) {}
  void onUi() override {
    calls().push_back("adder.ui");
    if (!engine_.system<Late>()) engine_.addSystem<Late>();
  }
  void onEndOfFrame() override { calls().push_back("adder.end"); }

 private:
  engine::Engine& engine_;
};

TEST(FramePhases, EachSystemIsCalledAtItsHooksInTheOrderAdded) {
  static_assert(engine::systemHooksOf<InputAndCommit>() == (engine::kInputPhase | engine::kCommitPhase));
  static_assert(engine::systemHooksOf<FromBase>() == (engine::kUiPhase | engine::kPhysicsPhase));
  static_assert(engine::systemHooksOf<engine::EngineSystem>() == 0);
  calls().clear();
  testing_support::TestWorld w;
  w->addSystem<InputAndCommit>();
  w->addSystem<FromBase>();
  w->addSystem<AddsLateInUi>(w.engine());
  w.frames(1);
  EXPECT_EQ(calls(), (Calls{"a.input", "base.ui", "adder.ui", "late.ui", "base.physics", "adder.end", "late.end",
                            "a.commit"}));
  calls().clear();
  w.frames(1);
  EXPECT_EQ(calls(), (Calls{"a.input", "late.input", "base.ui", "adder.ui", "late.ui", "base.physics", "adder.end",
                            "late.end", "a.commit"}));
}

}  // namespace
