// Test behaviours for the UI: a click counter that also records what the
// scene saw of the pointer, and a scroll view that records its drag events.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/ScrollRect.h"

namespace uiprobes {

/// What happened, in order: "click:<label>@<frame>", "scene-down@<frame>", ...
std::vector<std::string>& events();

class UiClickProbe : public engine::Behaviour {
 public:
  std::string label;
  void hit();
  /// Records the pointer as the scene sees it.
  void onFrame() override;
};

class UiTestScroll : public engine::ScrollRect {
 public:
  void onCreate() override;
  void onBeginDrag(const engine::PointerEvent& e) override;
  void onEndDrag(const engine::PointerEvent& e) override;
  int created = 0;
  std::vector<engine::PointerEvent> begins, ends;
};

}  // namespace uiprobes
