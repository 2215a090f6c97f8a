// The input as a frame system: it owns the engine's Input, provides it to the
// engine (Engine::input) and samples it at the start of every frame, before
// any other system's input hook.
#pragma once
#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);
  Input& input() { return input_; }
  void onInput() override { input_.sample(); }

 private:
  Input input_;
};

}  // namespace engine
