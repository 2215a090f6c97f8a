// Lookups: live, attached objects only; templates and destroyed objects are never found.
#include "engine/core/Engine.h"

namespace engine {

namespace {

// Does not look at attachment; the loops over objects_ test attached_ themselves.
bool live(const GameObject* o, bool includeInactive) {
  return !o->destroyed() && !o->isTemplate() && (includeInactive || o->activeInHierarchy());
}

/// The first object, depth first, below `o` along parts[1..]: siblings may share a name.
GameObject* walkPath(GameObject* o, const std::vector<std::string>& parts, bool inactive) {
  // The stack lets the search back out of a dead end: for Canvas/Panel/Button with two Panels, the
  // second is tried when the first has no Button.
  std::vector<std::pair<GameObject*, size_t>> todo{{o, 1}};  // an object and the part below it
  while (!todo.empty()) {
    auto [at, i] = todo.back();
    todo.pop_back();
    if (i == parts.size()) return at;
    const auto& kids = at->children();
    // Pushed last to first, so the first matching child is popped and explored first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if ((*it)->name() == parts[i] && live(*it, inactive)) todo.push_back({*it, i + 1});
  }
  return nullptr;
}

}  // namespace

std::vector<GameObject*> Engine::ordered() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& o : objects_)
    if (o->attached_ && !o->destroyed_) out.push_back(o.get());
  return out;
}

// Lists o, then each child's subtree in child order. A destroyed or unattached child is not
// pushed, so nothing below it is listed either.
void Engine::collectHierarchy(GameObject* o, std::vector<GameObject*>& out) const {
  std::vector<GameObject*> todo{o};
  while (!todo.empty()) {
    GameObject* next = todo.back();
    todo.pop_back();
    out.push_back(next);
    for (auto it = next->children_.rbegin(); it != next->children_.rend(); ++it)
      if ((*it)->attached_ && !(*it)->destroyed_) todo.push_back(*it);
  }
}

std::vector<GameObject*> Engine::hierarchy() const {
  std::vector<GameObject*> out;
  // Starts from roots alone: collectHierarchy adds their descendants, which would otherwise be
  // listed again.
  for (auto& o : objects_)
    if (o->attached_ && !o->destroyed_ && !o->parent_) collectHierarchy(o.get(), out);
  return out;
}

// A plain name gives the first match in creation order, at any depth.
GameObject* Engine::find(const std::string& nameOrPath) const {
  if (nameOrPath.find('/') != std::string::npos) return findPath(nameOrPath, false);
  for (auto& o : objects_)
    if (o->attached_ && live(o.get(), false) && o->name_ == nameOrPath) return o.get();
  return nullptr;
}

GameObject* Engine::findPath(const std::string& path, bool includeInactive) const {
  std::vector<std::string> parts;
  size_t start = path.size() > 0 && path[0] == '/' ? 1 : 0;
  // With /Canvas/Panel, start goes 1, 8, 14 and yields Canvas and Panel. The <= keeps an empty
  // last part, so a trailing slash asks for a child with an empty name.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) return nullptr;
  // Roots may share a name, so one that lacks the rest of the path does not end the search.
  for (auto& o : objects_)
    if (o->attached_ && !o->parent_ && o->name_ == parts[0] && live(o.get(), includeInactive))
      if (GameObject* hit = walkPath(o.get(), parts, includeInactive)) return hit;
  return nullptr;
}

GameObject* Engine::findWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o->attached_ && live(o.get(), false) && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->attached_ && live(o.get(), false) && o->tag_ == tag) out.push_back(o.get());
  return out;
}

Behaviour* Engine::findBehaviour(const std::string& className) const {
  for (Behaviour* b : behaviours_) {
    GameObject& o = b->gameObject();
    // The enabled switch is not asked, so a disabled behaviour on an active object is found too.
    if (!o.destroyed_ && o.activeInHierarchy_ && b->typeName() == className) return b;
  }
  return nullptr;
}

}  // namespace engine
