// Generation-counted weak references.
//
// Every object and component is an Entity with a slot in one process-wide
// table. A Handle<T> holds (slot, generation); when the entity is freed its
// slot's generation moves on, so every old handle reads as missing. Handles
// never keep anything alive.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Errors.h"

namespace engine {

class Entity {
 public:
  Entity();
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return gen_; }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

/// The process-wide slot table. Slot 0 is never used, so a zeroed handle is null.
class SlotTable {
 public:
  /// Inline and without a call: every handle dereference of a frame comes here.
  static Entity* lookup(uint32_t slot, uint32_t gen) {
    if (slot == 0 || slot >= size_) return nullptr;
    const Slot& s = data_[slot];
    return s.gen == gen ? s.ptr : nullptr;
  }
  /// Counts the entities freed so far. While it stands, every handle reads
  /// as it did: only a free moves a slot's generation on.
  static uint64_t frees() { return frees_; }

 private:
  friend class Entity;
  struct Slot {
    Entity* ptr = nullptr;
    uint32_t gen = 1;
  };
  // The table's storage as of its last growth (set by Entity's constructor);
  // plain pointers, so they hold before any static constructor has run.
  static inline const Slot* data_ = nullptr;
  static inline size_t size_ = 0;
  static inline uint64_t frees_ = 0;
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeList();
};

/// Type-erased part of a handle, so registry code can set any Handle<T>.
class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(const Entity* e) {
    if (e) {
      slot_ = e->slot();
      gen_ = e->generation();
    }
  }
  Entity* entity() const { return SlotTable::lookup(slot_, gen_); }
  void reset() { slot_ = gen_ = 0; }
  bool isNull() const { return slot_ == 0; }
  void assign(const Entity* e) { *this = HandleBase(e); }
  bool operator==(const HandleBase& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }

 protected:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

template <class T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(T* p) : HandleBase(p) {}  // NOLINT: implicit by design, like a pointer
  /// The target, or nullptr when it is missing (never set, or destroyed and freed).
  T* get() const { return static_cast<T*>(entity()); }
  /// The target; throws MissingReference when it is missing.
  T& operator*() const { return *require(); }
  T* operator->() const { return require(); }
  T* require() const {
    T* p = get();
    if (!p) throw MissingReference("missing reference");
    return p;
  }
  explicit operator bool() const { return get() != nullptr; }
};

/// Dereferences a raw pointer that may be null under the missing-reference rule.
template <class T>
T& need(T* p, const char* what = "missing reference") {
  if (!p) throw MissingReference(what);
  return *p;
}

}  // namespace engine
