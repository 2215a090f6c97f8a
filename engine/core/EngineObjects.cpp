// Objects: creation, the creation steps, instantiation and destruction.
#include <algorithm>
#include <unordered_set>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject* Engine::newObject(const std::string& name) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject* o = objects_.back().get();
  o->order_ = nextOrder_++;
  return o;
}

GameObject* Engine::createObject(const std::string& name, GameObject* parent) {
  GameObject* o = newObject(name);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  attach(*o);
  return o;
}

void Engine::attach(GameObject& o) {
  hierarchyChanged();
  o.attached_ = true;
  o.template_ = false;
  for (Behaviour* b : o.behaviours_) registerBehaviour(*b);
  for (size_t i = 0; i < o.components_.size(); ++i) o.components_[i]->onAttach();
  o.refreshActive(o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void Engine::onDeactivated(GameObject& o) {
  for (Behaviour* b : o.behaviours_) stopRoutines(*b);
}

// The creation step of one object: the creation steps not yet run of its
// behaviours, in component order (behaviours one of them adds included).
// False when a step destroyed or deactivated the object: its other
// behaviours then wait for its next activation.
bool Engine::runCreationSteps(GameObject& o) {
  // By index: a step may add behaviours, which take their turn after it.
  for (size_t i = 0; i < o.behaviours_.size(); ++i) {
    Behaviour* b = o.behaviours_[i];
    if (b->created_) continue;
    b->created_ = true;
    guarded(b, "onCreate", [b] { b->onCreate(); });
    if (o.destroyed_ || !o.activeInHierarchy_) return false;
  }
  return true;
}

void Engine::runCreation(GameObject& top) {
  // Depth first without recursion. An object that a creation step destroys
  // or deactivates ends its own subtree's turn; the children are the ones it
  // had once its own steps ran.
  std::vector<GameObject*> todo{&top};
  while (!todo.empty()) {
    GameObject& o = *todo.back();
    todo.pop_back();
    if (o.destroyed_ || !o.activeInHierarchy_) continue;
    if (runCreationSteps(o)) todo.insert(todo.end(), o.children_.rbegin(), o.children_.rend());
  }
}

GameObject* Engine::copyTree(GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<GameObject*>& made) {
  // Depth first without recursion, so copies are made (and ordered) parent
  // first, siblings in order. Each entry: an original and its copy's parent.
  std::vector<std::pair<GameObject*, GameObject*>> todo{{&original, parent}};
  GameObject* top = nullptr;
  while (!todo.empty()) {
    auto [from, into] = todo.back();
    todo.pop_back();
    GameObject* o = newObject(from->name_);
    if (!top) top = o;
    o->tag_ = from->tag_;
    o->activeSelf_ = from->activeSelf_;
    o->transform_.setLocalPosition(from->transform_.localPosition());
    o->transform_.setLocalRotation(from->transform_.localRotation());
    o->transform_.setLocalScale(from->transform_.localScale());
    if (into) {
      o->parent_ = into;
      into->children_.push_back(o);
    }
    map.add(from, o);
    made.push_back(o);
    for (auto& c : from->components_) {
      std::unique_ptr<Component> copy = c->clone();
      map.add(c.get(), copy.get());
      o->addComponent(std::move(copy));  // not attached yet: no callbacks
    }
    for (auto it = from->children_.rbegin(); it != from->children_.rend(); ++it)
      if (!(*it)->destroyed_) todo.push_back({*it, o});
  }
  return top;
}

GameObject* Engine::instantiate(GameObject& original) {
  return instantiate(original, original.transform_.position(), original.transform_.rotation());
}

GameObject* Engine::instantiate(GameObject& original, Vec3 position, Quat rotation) {
  CloneMap map;
  std::vector<GameObject*> made;
  GameObject* root = copyTree(original, nullptr, map, made);
  root->transform_.setLocalPosition(position);
  root->transform_.setLocalRotation(rotation);
  root->transform_.setLocalScale(original.transform_.lossyScale());
  for (GameObject* o : made)
    for (auto& c : o->components_) c->remapReferences(map);
  for (GameObject* o : made) attach(*o);
  runCreation(*root);
  return root;
}

void Engine::destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  hierarchyChanged();
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    for (GameObject* c : o->children_) stack.push_back(c);
  }
  pendingDestroy_.push_back(object);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->parent_) root = root->parent_;
  root->persistent_ = true;
}

void Engine::finishDestroys() {
  if (pendingDestroy_.empty()) return;
  hierarchyChanged();
  std::vector<GameObject*> roots = std::exchange(pendingDestroy_, {});
  std::unordered_set<const GameObject*> dead;
  std::unordered_set<const Behaviour*> deadBehaviours;
  for (GameObject* r : roots) {
    if (dead.count(r)) continue;
    std::vector<GameObject*> stack{r};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      if (!dead.insert(o).second) continue;
      for (auto& c : o->components_) {
        if (o->attached_) c->onDetach();
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) deadBehaviours.insert(b);
      }
      for (GameObject* c : o->children_) stack.push_back(c);
    }
    if (GameObject* p = r->parent_; p && !dead.count(p)) {
      auto& sib = p->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), r), sib.end());
    }
  }
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                   [&](Behaviour* b) { return deadBehaviours.count(b) != 0; }),
                    behaviours_.end());
  unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                  [&](Behaviour* b) { return deadBehaviours.count(b) != 0; }),
                   unstarted_.end());
  framers_.erase(std::remove_if(framers_.begin(), framers_.end(),
                                [&](Behaviour* b) { return deadBehaviours.count(b) != 0; }),
                 framers_.end());
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [&](const RoutineEntry& e) { return deadBehaviours.count(e.owner.get()) != 0; }),
                  routines_.end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) != 0; }),
                 objects_.end());
}

}  // namespace engine
