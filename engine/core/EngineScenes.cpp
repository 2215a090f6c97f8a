// Scene loading, in one place: a request waits for the end of the frame, a
// load reads the whole file first, and only a good file replaces the scene.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneReader.h"

namespace engine {

void Engine::loadScene(const std::string& name) {
  if (!catalogue_.contains(name)) {
    log_.error("unknown scene '" + name + "'");
    return;
  }
  pendingScene_ = name;
}

void Engine::addSceneLoadedListener(Behaviour& owner, std::function<void(const std::string&)> fn) {
  listeners_.push_back({Handle<Behaviour>(&owner), std::move(fn)});
}

void Engine::adoptScene(std::vector<std::unique_ptr<GameObject>> objects, std::vector<GameObject*>& made) {
  for (auto& o : objects) {
    o->order_ = nextOrder_++;
    made.push_back(o.get());
    objects_.push_back(std::move(o));
  }
  // In file order, attached; templates (and their subtrees) stay aside.
  for (GameObject* o : made)
    if (!o->template_) attach(*o);
}

void Engine::loadSceneNow(const std::string& name) {
  std::string file = catalogue_.fileOf(name);
  SceneReader reader(*this);
  reader.read(file);
  // The file is good: only now does the old scene go.
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_) destroy(o.get());
  finishDestroys();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onSceneUnloaded();
  sceneName_ = name;
  // Listeners hear the loads after the one in which they registered.
  std::vector<Listener> listeners = listeners_;
  std::vector<GameObject*> made;
  adoptScene(reader.take(), made);
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->onSceneBuilt();
  // Creation steps in file order (a parent before its children), for the
  // objects active at load; each object's as in every other creation.
  for (GameObject* o : made)
    if (!o->template_ && !o->destroyed_ && o->activeInHierarchy_) runCreationSteps(*o);
  for (Listener& l : listeners) {
    Behaviour* b = l.owner.get();
    if (!b || b->gameObject().destroyed_) continue;
    guarded(b, "sceneLoaded", [&] { l.fn(name); });
  }
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [](const Listener& l) { return !l.owner.get(); }),
                   listeners_.end());
}

}  // namespace engine
