// Maps original entities to their copies while a subtree is instantiated, so
// references inside the copy point at the copies.
#pragma once
#include <unordered_map>

#include "engine/core/Handle.h"

namespace engine {

class CloneMap {
 public:
  void add(const Entity* from, Entity* to) { map_[from] = to; }
  /// The copy of `e`, or `e` itself when it is outside the cloned subtree.
  Entity* map(Entity* e) const {
    auto it = map_.find(e);
    return it == map_.end() ? e : it->second;
  }
  void remap(HandleBase& h) const {
    if (Entity* e = h.entity()) h.assign(map(e));
  }

 private:
  std::unordered_map<const Entity*, Entity*> map_;
};

}  // namespace engine
