// The stage-controller family's two editions and the rule that names a
// member's class, shared by the member tables (game/stages/) and the scene
// generator (scenes/gen), so a stage scene always names a registered class.
#pragma once
#include <string>

namespace game {

enum class Edition { First, Second };

/// The class of the edition's member for `cubes` cubes (N = 1 to 50):
/// "stacktoppleNfall" for the first edition, "stacktopplefallN_2" for the second.
inline std::string stageClassName(Edition edition, int cubes) {
  const std::string n = std::to_string(cubes);
  return edition == Edition::First ? "stacktopple" + n + "fall" : "stacktopplefall" + n + "_2";
}

}  // namespace game
