/*
 * Entity construction takes a freed slot or grows the table; destruction clears the slot and
 * advances its generation before offering it for reuse.
 */
#include "engine/core/Handle.h"

namespace engine {

std::vector<SlotTable::Slot>& SlotTable::slots() {
  // The initial element occupies slot 0, so the first entity gets slot 1.
  static std::vector<Slot> s(1);
  return s;
}

std::vector<uint32_t>& SlotTable::freeList() {
  static std::vector<uint32_t> f;
  return f;
}

Entity::Entity() {
  auto& t = SlotTable::slots();
  auto& f = SlotTable::freeList();
  if (!f.empty()) {
    slot_ = f.back();
    f.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.size());
    t.emplace_back();
  }
  t[slot_].ptr = this;
  gen_ = t[slot_].gen;
  // Growth may have moved the storage, which would leave lookup's pointer dangling.
  SlotTable::data_ = t.data();
  SlotTable::size_ = t.size();
}

Entity::~Entity() {
  auto& t = SlotTable::slots();
  t[slot_].ptr = nullptr;
  ++t[slot_].gen;
  if (t[slot_].gen == 0) t[slot_].gen = 1;  // 0 stays reserved for null handles
  SlotTable::freeList().push_back(slot_);
  ++SlotTable::frees_;
}

}  // namespace engine
