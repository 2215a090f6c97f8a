// A frame system: a part of the engine beside core that takes part in the
// frame (input, the UI, physics, audio, rendering, the SDK stand-ins, the
// preference store). Core knows systems only through this interface; each
// system is added with Engine::addSystem, by the module it belongs to.
//
// The engine calls the hooks of every system at their place in the frame, in
// the order the systems were added (the standard ones first, see
// engine/runtime/EngineSetup.h, then those added on first use). All hooks are
// optional; each frame phase calls only the systems whose class has its hook
// (systemHooksOf), most of a frame's systems having one or two.
#pragma once
#include <cstdint>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Phase 1: the input is sampled, then queued SDK events are delivered.
  virtual void onInput() {}
  /// Phase 2: the UI's button handlers for this frame's clicks.
  virtual void onUi() {}
  /// Phase 3: the physics steps, each one's contact events handed to
  /// Engine::deliverContacts right after the step.
  virtual void onPhysics() {}
  /// After phase 7 (destroys and a requested scene load).
  virtual void onEndOfFrame() {}
  /// The last thing a frame does: what the frame changed is made durable.
  virtual void onCommit() {}
  /// A scene load: the old scene is gone, the new one is not built yet.
  virtual void onSceneUnloaded() {}
  /// A scene load: the new scene's objects exist, before their creation steps.
  virtual void onSceneBuilt() {}
  /// Adds what this system shows in the world dump (e.g. "ads", "prefs").
  virtual void dump(nlohmann::json& /*root*/) const {}
};

/// The frame phases' hooks, as bits.
using SystemHookSet = uint8_t;
constexpr SystemHookSet kInputPhase = 1 << 0;
constexpr SystemHookSet kUiPhase = 1 << 1;
constexpr SystemHookSet kPhysicsPhase = 1 << 2;
constexpr SystemHookSet kEndOfFramePhase = 1 << 3;
constexpr SystemHookSet kCommitPhase = 1 << 4;

/// The frame hooks class S (or a base between it and EngineSystem)
/// overrides: a hook left as EngineSystem's own names EngineSystem's member.
template <class S>
constexpr SystemHookSet systemHooksOf() {
  static_assert(std::is_base_of_v<EngineSystem, S>);
  using Hook = void (EngineSystem::*)();
  SystemHookSet s = 0;
  if constexpr (!std::is_same_v<decltype(&S::onInput), Hook>) s |= kInputPhase;
  if constexpr (!std::is_same_v<decltype(&S::onUi), Hook>) s |= kUiPhase;
  if constexpr (!std::is_same_v<decltype(&S::onPhysics), Hook>) s |= kPhysicsPhase;
  if constexpr (!std::is_same_v<decltype(&S::onEndOfFrame), Hook>) s |= kEndOfFramePhase;
  if constexpr (!std::is_same_v<decltype(&S::onCommit), Hook>) s |= kCommitPhase;
  return s;
}

}  // namespace engine
