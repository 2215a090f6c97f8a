// The behaviours that log an analytics event when they start: `analytics`
// (the login event) and the milestone family `analy15` ... `analy120` (the
// content-selection event with a content type alone).
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class analytics : public engine::Behaviour {
 public:
  void onStart() override;
};

/// One implementation for the eight milestone classes; each member logs its own content type.
class MilestoneEvent : public engine::Behaviour {
 public:
  struct Member {
    const char* name;
    const char* contentType;
  };
  explicit MilestoneEvent(const Member& m) : member_(&m) {}
  void onStart() override;

 private:
  const Member* member_;
};

}  // namespace game
