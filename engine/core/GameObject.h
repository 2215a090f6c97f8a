// A scene object: a name, a tag, an active flag, a place in the hierarchy, a
// transform and components. Owned by the Engine; refer to it by Handle.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;

namespace detail {
/// One address per component type: the key of an object's type index.
template <class T>
inline constexpr char kTypeKey = 0;
}  // namespace detail

class GameObject : public Entity {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(const std::string& t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs pending creation steps at once; start steps come in the next frame's start phase.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Reparents; with keepWorldPose the world position, rotation and scale stay as they were.
  void setParent(GameObject* parent, bool keepWorldPose = true);
  /// Direct child by name, inactive children included.
  GameObject* findChild(const std::string& name) const;
  /// "Canvas/Panel" style path from the root.
  std::string path() const;

  /// True once Destroy was asked for: invisible to lookups, no further steps.
  bool destroyed() const { return destroyed_; }
  /// A template: not in the scene until instantiated.
  bool isTemplate() const { return template_; }
  bool persistent() const { return persistent_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* addComponent(std::unique_ptr<Component> c);
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  /// The first component that is a T. Each type is looked up once per object
  /// and kept in the object's type index until a component is added.
  template <class T>
  T* getComponent() const {
    const void* key = &detail::kTypeKey<T>;
    for (const TypeSlot& s : typeIndex_)
      if (s.key == key) return static_cast<T*>(s.found);
    T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<T*>(c.get()))) break;
    typeIndex_.push_back({key, found});
    return found;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or on an active descendant, depth first.
  template <class T>
  T* getComponentInChildren() const {
    std::vector<const GameObject*> todo{this};
    while (!todo.empty()) {
      const GameObject* o = todo.back();
      todo.pop_back();
      if (auto* t = o->getComponent<T>()) return t;
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
        if ((*it)->activeInHierarchy() && !(*it)->destroyed_) todo.push_back(*it);
    }
    return nullptr;
  }
  Component* getComponentByType(const std::string& typeName) const;
  /// Its behaviours, in component order.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  /// The hooks any of its behaviours has. Physics asks it of every touching
  /// body each step; a body without contact hooks is not told of its contacts.
  HookSet hooks() const { return hooks_; }
  /// Counts the times any object's hook set has grown, process-wide: what
  /// physics made of a pair's hooks holds while this stays the same.
  static uint64_t hookChanges() { return hookChanges_; }

  /// Position in creation order (scene order), for deterministic iteration.
  uint64_t order() const { return order_; }

 private:
  friend class Engine;
  friend class SceneReader;
  /// Recomputes activeInHierarchy of this object and its attached subtree.
  void refreshActive(bool parentActive);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  bool template_ = false;
  bool persistent_ = false;
  bool attached_ = false;  // in the world: components attached, steps possible
  // Components are only ever added, never taken off alone: the behaviour list,
  // the hook set and the type index change only in addComponent.
  std::vector<Behaviour*> behaviours_;
  HookSet hooks_ = 0;
  static inline uint64_t hookChanges_ = 0;
  struct TypeSlot {
    const void* key;
    Component* found;
  };
  mutable std::vector<TypeSlot> typeIndex_;
  uint64_t order_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Here, where GameObject is complete: inline, since physics asks it of every
// body at every step.
inline Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

}  // namespace engine
