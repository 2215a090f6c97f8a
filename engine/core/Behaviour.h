// Base class of the game's behaviours.
//
// The engine calls, in this order and only while the object is active:
//   onCreate  once, when the object is created or its scene loaded (for an
//             object inactive at that time: when it is first activated);
//   onStart   once, before the first onFrame, in the first frame's start
//             phase in which the behaviour is active and enabled;
//   onFrame   every frame while active and enabled;
//   onTriggerEnter / onContactStart / onContactStay / onContactEnd after
//             the physics step.
// A missing reference used inside any of these ends that call there (see
// Handle.h); onFrame is simply tried again next frame, onStart is not.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {

struct ClassInfo;
class GameObject;

/// What a collision hook receives: the other body's collider and object.
struct Collision {
  Component* otherCollider = nullptr;
  GameObject* other = nullptr;
  Vec3 point;             ///< a contact point, world space
  Vec3 normal;            ///< contact normal pointing at this object
  Vec3 relativeVelocity;  ///< other's velocity minus this one's, units/s
};

/// The per-frame and contact hooks a behaviour class overrides, as bits. The
/// engine calls a hook only on the classes that have it, so an object whose
/// behaviours never listen for contacts costs the physics step nothing, and a
/// behaviour without onFrame is not visited each frame.
using HookSet = uint8_t;
constexpr HookSet kFrameHook = 1 << 0;
constexpr HookSet kTriggerEnterHook = 1 << 1;
constexpr HookSet kContactStartHook = 1 << 2;
constexpr HookSet kContactStayHook = 1 << 3;
constexpr HookSet kContactEndHook = 1 << 4;
constexpr HookSet kContactHooks = kTriggerEnterHook | kContactStartHook | kContactStayHook | kContactEndHook;
constexpr HookSet kAllHooks = kFrameHook | kContactHooks;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  /// `other` is the collider that entered this object's trigger (its object and tag via gameObject()).
  virtual void onTriggerEnter(Component& /*other*/) {}
  virtual void onContactStart(const Collision&) {}
  virtual void onContactStay(const Collision&) {}
  virtual void onContactEnd(const Collision&) {}

  /// The enabled switch: stops and resumes onFrame without deactivating the object.
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  /// Enabled and on an active object.
  bool isActiveAndEnabled() const;

  const ClassInfo& classInfo() const { return *class_; }
  /// The hooks its class overrides (every hook for a behaviour made outside the registry).
  HookSet hooks() const;
  std::string typeName() const override;
  std::unique_ptr<Component> clone() const override;
  void remapReferences(const CloneMap& map) override;

  /// Calls this behaviour's method `method` by name after `seconds`.
  void invoke(const std::string& method, double seconds);
  void cancelInvoke(const std::string& method);
  void cancelInvoke();
  bool isInvoking(const std::string& method) const;
  /// Calls `method` on every behaviour of `target` that has it (the object
  /// must be active). With requireReceiver, logs an error when none has it.
  void sendMessage(GameObject& target, const std::string& method, bool requireReceiver = true);
  /// Starts a waiting routine owned by this behaviour; it runs at once up to its first wait.
  void startRoutine(Routine routine);
  void stopAllRoutines();

  bool created() const { return created_; }
  bool started() const { return started_; }

 private:
  friend class Engine;
  friend class Registry;
  const ClassInfo* class_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
};

/// The hooks class B (or a base between it and Behaviour) overrides: a hook
/// left as Behaviour's own names Behaviour's member.
template <class B>
constexpr HookSet hooksOf() {
  static_assert(std::is_base_of_v<Behaviour, B>);
  HookSet s = 0;
  if constexpr (!std::is_same_v<decltype(&B::onFrame), void (Behaviour::*)()>) s |= kFrameHook;
  if constexpr (!std::is_same_v<decltype(&B::onTriggerEnter), void (Behaviour::*)(Component&)>)
    s |= kTriggerEnterHook;
  if constexpr (!std::is_same_v<decltype(&B::onContactStart), void (Behaviour::*)(const Collision&)>)
    s |= kContactStartHook;
  if constexpr (!std::is_same_v<decltype(&B::onContactStay), void (Behaviour::*)(const Collision&)>)
    s |= kContactStayHook;
  if constexpr (!std::is_same_v<decltype(&B::onContactEnd), void (Behaviour::*)(const Collision&)>)
    s |= kContactEndHook;
  return s;
}

}  // namespace engine
