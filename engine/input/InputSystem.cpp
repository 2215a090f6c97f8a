/*
 * Registers the owned input at construction, before the first sample.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"

namespace engine {

InputSystem::InputSystem(Engine& engine) { engine.provide(input_); }

}  // namespace engine
