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
  if (!attached_) return;
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  bool was = activeInHierarchy_;
  refreshActive(parentActive);
  if (!was && activeInHierarchy_) engine_.runCreation(*this);
}

void GameObject::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyed_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    for (auto& c : components_) c->onActiveChanged(now);
    if (!now) engine_.onDeactivated(*this);
  }
  for (GameObject* c : children_)
    if (c->attached_) c->refreshActive(activeInHierarchy_);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPose) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  Vec3 sc = transform_.lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    Vec3 ps = parent_ ? parent_->transform_.lossyScale() : Vec3::one();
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
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

Component* GameObject::addComponent(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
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

Component* GameObject::getComponentByType(const std::string& typeName) const {
  for (auto& c : components_)
    if (c->typeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace engine
