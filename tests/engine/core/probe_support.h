// Test behaviours that record what the engine calls on them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace probes {

/// Every call, as "<name>.<hook>", in order.
std::vector<std::string>& trace();

/// Records onCreate/onStart/onFrame; `label` is its scene field.
class Probe : public engine::Behaviour {
 public:
  std::string label;
  int counter = 0;
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void ping();
  void later();
};

/// Uses a missing reference half-way through each step.
class Broken : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> target;
  int before = 0;
  int after = 0;
  int startBefore = 0;
  int startAfter = 0;
  void onStart() override;
  void onFrame() override;
};

/// Destroys `victim` in its first frame step.
class Killer : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> victim;
  void onFrame() override;
};

/// Destroys (`how` "destroy") or deactivates ("deactivate") its own object in its creation step.
class SelfRemover : public engine::Behaviour {
 public:
  std::string how;
  void onCreate() override;
};

}  // namespace probes
