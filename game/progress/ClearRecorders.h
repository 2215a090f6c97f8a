// Clear recorders on the clear screen of a stage scene. When the screen is
// first shown, the recorder reads the stage's first-clear flag; at 0 it sets
// the flag to 1 and adds one clear point through LEVEL::addclearpoint.
//
// `clearpointplus` takes the stage from the active scene's name ("shot1" …
// "shot180"), logs the stage-clear event on a first clear and, in "shot15",
// opens the review prompt at every clear on Android unless the system
// language is Japanese. `clearpointplus1` … `clearpointplus500` record their
// own fixed stage, whatever scene they sit in.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

/// Records the first clear of `stage`: reads its flag into `flag`; at 0 sets
/// it to 1 and adds a clear point. True when this call recorded it.
bool recordFirstClear(engine::Engine& engine, int stage, int& flag);

class clearpointplus : public engine::Behaviour {
 public:
  static constexpr int kReviewStage = 15;
  int hyouzi = 0;
  int clearpoint = 0;  ///< unused
  std::string SceneName;

  void onStart() override;
  /// Logs the content-selection event "StageClear" with `SceneName`.
  void StageClearEvent();
  /// Opens the review dialog "AndroidReview/ReviewCanvas" on Android in a
  /// language other than Japanese; a missing dialog ends this step.
  void review();
};

class clearpointplusN : public engine::Behaviour {
 public:
  static constexpr int kLastMember = 500;
  explicit clearpointplusN(int stage = 1) : stage_(stage) {}
  int hyouzi = 0;
  int clearpoint = 0;  ///< unused; declared by some members only
  int stage() const { return stage_; }
  void onStart() override;

 private:
  int stage_;
};

/// Whether member `n` of clearpointplus1 … clearpointplus500 declares the unused `clearpoint`.
bool recorderDeclaresClearpoint(int n);

}  // namespace game
