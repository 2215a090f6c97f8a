// Base of everything attached to a GameObject: built-in components (colliders,
// bodies, cameras, UI elements, audio sources) and the game's behaviours.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class CloneMap;

class Component : public Entity {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  /// The type name used in scene files and dumps ("BoxCollider", or a behaviour's class name).
  virtual std::string typeName() const = 0;
  /// A copy for instantiation; references into the cloned subtree are remapped
  /// by `remap` after every object of the copy exists.
  virtual std::unique_ptr<Component> clone() const = 0;
  virtual void remapReferences(const CloneMap&) {}

  /// Called once the component is on its object and the object is in the world.
  virtual void onAttach() {}
  /// Called when the object is destroyed (end of frame) or its scene unloaded.
  virtual void onDetach() {}
  /// Called whenever the owner's active-in-hierarchy state changes.
  virtual void onActiveChanged(bool /*active*/) {}
  /// Adds what the world dump shows of this component to its object's entry.
  virtual void dump(nlohmann::json& /*objectEntry*/) const {}

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
};

}  // namespace engine
