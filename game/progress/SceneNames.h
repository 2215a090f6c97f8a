// The scene names of the game's road and their strict reading.
//
// A number is taken from a scene name only when the name is the prefix
// followed by decimal digits with no sign, no leading zero and no spaces, and
// the number lies in range. Anything else matches nothing, so a stored page
// or stage name can never pick an arbitrary scene.
#pragma once
#include <string>

namespace game {

constexpr int kLastStage = 180;  ///< stage scenes "shot1" … "shot180"
constexpr int kLastPage = 12;    ///< page scenes "LEVEL1" … "LEVEL12"
constexpr int kStagesPerPage = 15;  ///< the stages of one page: its stage buttons and cleared marks

/// n when `name` is exactly `prefix` + n with 1 <= n <= max; 0 otherwise.
int numberAfter(const std::string& name, const std::string& prefix, int max);

/// The stage number of a stage scene name ("shot1" … "shot180"); 0 for any other text.
inline int stageNumberOf(const std::string& name) { return numberAfter(name, "shot", kLastStage); }
/// The page number of a page scene name ("LEVEL1" … "LEVEL12"); 0 for any other text.
inline int pageNumberOf(const std::string& name) { return numberAfter(name, "LEVEL", kLastPage); }

inline std::string stageSceneName(int stage) { return "shot" + std::to_string(stage); }
inline std::string pageSceneName(int page) { return "LEVEL" + std::to_string(page); }
/// The preference key of a stage's first-clear flag: "clearokay" + stage.
inline std::string clearFlagKey(int stage) { return "clearokay" + std::to_string(stage); }

}  // namespace game
