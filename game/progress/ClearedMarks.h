// Cleared marks of a page scene: one class per page (clearokay1kara15 …
// clearokay496kara510). When the page scene loads, the start step reads the
// first-clear flags of the page's fifteen stages and activates the mark of
// every slot whose flag is exactly 1.
#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progress/SceneNames.h"

namespace game {

struct ClearedMarksMember {
  const char* className;
  int page;  ///< 1 … 34; the page's first stage is kStagesPerPage × (page − 1) + 1
};

/// The 34 members, pages 1 … 34 in order.
const std::array<ClearedMarksMember, 34>& clearedMarksMembers();

class ClearedMarks : public engine::Behaviour {
 public:
  explicit ClearedMarks(int page = 1) : page_(page) {}
  std::array<engine::Handle<engine::GameObject>, kStagesPerPage> btncleard;  ///< btn1cleard … btn15cleard
  std::array<int, kStagesPerPage> okay{};                                    ///< okay1 … okay15
  int firstStage() const { return kStagesPerPage * (page_ - 1) + 1; }
  void onStart() override;

 private:
  int page_;
};

}  // namespace game
