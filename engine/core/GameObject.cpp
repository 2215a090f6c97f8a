/*
 * Keeps an object's links, active state and component lists consistent, and tells the engine when
 * they change. Activating, reparenting and adding a component to an attached object end the same
 * way: state is brought up to date first, then the engine runs the creation steps still pending.
 * Before attachment the same calls only record data, which Engine::attach acts on later.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Not in the world yet: the flag is enough, since attaching computes the hierarchy state from
  // it.
  if (!attached_) return;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  bool was = activeInHierarchy_;
  refreshActive(parentActive);
  if (!was && activeInHierarchy_) engine_.runCreation(*this);
}

void GameObject::refreshActive(bool parentActive) {
  // Depth first, without recursion (hierarchies may be deep): each entry is
  // an object and its parent, whose state is read when the object's turn comes.
  std::vector<std::pair<GameObject*, const GameObject*>> todo{{this, nullptr}};
  while (!todo.empty()) {
    auto [o, parent] = todo.back();
    todo.pop_back();
    // Children not attached yet are skipped with their subtree; their own attach refreshes them.
    // The starting object has a null parent here, so it passes.
    if (parent && !o->attached_) continue;
    bool now = (parent ? parent->activeInHierarchy_ : parentActive) && o->activeSelf_ && !o->destroyed_;
    if (now != o->activeInHierarchy_) {
      o->activeInHierarchy_ = now;
      engine_.hierarchyChanged();
      for (auto& c : o->components_) c->onActiveChanged(now);
      if (!now) engine_.onDeactivated(*o);
    }
    // Pushed in reverse so the first child is popped first. Children are visited even when this
    // object's state stayed the same.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) todo.push_back({*it, o});
  }
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values depend on the parent chain, so they are read before the links change.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 sc = transform_.lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  engine_.hierarchyChanged();
  if (keepWorldPose) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
    // World scale 6 under a parent scale of 2 gives local 3; under 0 it stays 6, avoiding a
    // division by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.setLocalScale({div(sc.x, ps.x), div(sc.y, ps.y), div(sc.z, ps.z)});
  }
  if (attached_) {
    bool was = activeInHierarchy_;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (!was && activeInHierarchy_) engine_.runCreation(*this);
  }
}

GameObject* GameObject::findChild(const std::string& name) const {
  for (GameObject* c : children_)
    if (!c->destroyed_ && c->name_ == name) return c;
  return nullptr;
}

std::string GameObject::path() const {
  // Written from the end, one walk up: no recursion, no partial strings.
  size_t length = 0;
  for (const GameObject* p = this; p; p = p->parent_) length += p->name_.size() + 1;
  // Prefilled with separators, so only names are copied: "Canvas/Panel" counts 7 + 6 - 1 = 12,
  // Panel lands at 7, Canvas at 0.
  std::string out(length - 1, '/');
  size_t end = out.size();
  for (const GameObject* p = this; p; p = p->parent_) {
    end -= p->name_.size();
    std::copy(p->name_.begin(), p->name_.end(), out.begin() + static_cast<std::ptrdiff_t>(end));
    if (end > 0) --end;  // the '/' before it
  }
  return out;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // The index also remembers failed lookups as null, which the new component could make wrong.
  typeIndex_.clear();
  engine_.hierarchyChanged();
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    behaviours_.push_back(b);
    // Counts only when a new bit appears; a second behaviour with the same hooks leaves it alone.
    if ((hooks_ | b->hooks()) != hooks_) ++hookChanges_;
    hooks_ |= b->hooks();
    if (attached_) engine_.registerBehaviour(*b);
  }
  if (attached_) {
    raw->onAttach();
    if (activeInHierarchy_) {
      raw->onActiveChanged(true);
      engine_.runCreation(*this);
    }
  }
  return raw;
}

// Compares type names as text on each call, bypassing the type index; the first match in component
// order wins.
Component* GameObject::getComponentByType(const std::string& typeName) const {
  for (auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace engine
