// Clear points and page unlock.
//
// `LEVEL` keeps the run's copy of the clear points ("clearpoint": 1 + the
// number of first clears recorded), saves every first clear's point through
// `LEVEL::addclearpoint`, and on a page scene opens the stage objects of the
// last shown page once the clear points reach kStagesPerPage × (page − 1).
// `LEVELnotcleard` opens a fixed set of fifteen objects at 16 clear points.
// `gotpoint` makes the one-time grant of skin points for stages already cleared.
#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progress/SceneNames.h"

namespace game {

/// 32-bit signed addition that wraps instead of overflowing.
int wrappingAdd(int a, int b);

class LEVEL : public engine::Behaviour {
 public:
  static constexpr int kPages = 34;
  static constexpr int kStageObjects = kPages * kStagesPerPage;

  /// The run's copy of the clear points; 1 until loaded.
  static int clearpoint;

  int point = 0;
  std::array<engine::Handle<engine::GameObject>, kStageObjects> btn;  ///< btn1 … btn510 at [0] … [509]
  std::string page;

  void onStart() override;

  /// Adds `n` clear points to the run's copy and stores the sum under "clearpoint".
  /// When no start step has loaded the copy in this run, the stored value
  /// (default 1) is loaded first, so stored progress is never replaced.
  static void addclearpoint(int n);
  static int getclearpoint() { return clearpoint; }

  /// The clear points a page needs: kStagesPerPage × (page − 1).
  static int threshold(int page) { return kStagesPerPage * (page - 1); }
  /// Whether the run's copy has been loaded from the store in this run.
  static bool copyLoaded() { return loaded_; }
  static void resetClassState();

 private:
  static bool loaded_;
};

class LEVELnotcleard : public engine::Behaviour {
 public:
  static constexpr int kThreshold = 16;
  /// Its own copy of the clear points, apart from LEVEL's; 1 until loaded.
  static int clearpoint;

  std::array<engine::Handle<engine::GameObject>, 40> btn;       ///< btn1 … btn40; only the first page's are used
  std::array<engine::Handle<engine::GameObject>, 40> btnnext;   ///< btn1next … btn40next, unused
  engine::Handle<engine::GameObject> btn1cleard;                 ///< unused

  void onStart() override;
  static void addclearpoint(int n);
  static int getclearpoint() { return clearpoint; }
};

class gotpoint : public engine::Behaviour {
 public:
  static constexpr int kPointsPerClear = 50;
  int gotpoint1 = 0;  ///< the last grant made; the grant itself for negative clear points
  void onStart() override;
};

}  // namespace game
