// Stage scenes for the play tests, built as JSON: the service objects, a
// fall zone with a controller, N cubes, the launcher, the camera rig, the
// pause menu and the two result screens. Ids are fixed so tests can refer to
// objects by name.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "tests_support/TestWorld.h"

namespace game {
class StageController;
class scorecamera;
class ObservationCamera;
class pause;
class video;
}  // namespace game

namespace play_test {

struct StageOptions {
  std::string controller = "stacktopplefall5_2";
  int cubes = 5;
  int balls = 3;
  bool adsManager = true;    ///< "ADmanager" tagged "ADmanagertag"
  bool videoObject = true;   ///< "video" with the rewarded-video manager
  bool physics = false;      ///< cubes with bodies and colliders, a trigger fall zone, a real camera
  float cubeSpacing = 3.0f;  ///< cubes stand in a row along x, this far apart
};

/// Sits next to the controller on the fall zone and counts the "tamazero" messages.
class TamazeroCounter : public engine::Behaviour {
 public:
  int count = 0;
  int lastMs = -1;  ///< elapsed milliseconds of the latest message
  void tamazero();
};
TamazeroCounter& tamazeroCounter(engine::Engine& e);

/// The scene described above.
nlohmann::json stageScene(const StageOptions& o);

/// A world at 1000 frames per second, so that every frame is one millisecond.
testing_support::TestWorldOptions millisecondWorld();

/// Handy lookups in a loaded stage scene (inactive objects included).
engine::GameObject& object(engine::Engine& e, const std::string& path);
game::StageController& controller(engine::Engine& e);
game::scorecamera& launcher(engine::Engine& e);
game::ObservationCamera& orbit(engine::Engine& e);
game::pause& pauseMenu(engine::Engine& e);
game::video& videoManager(engine::Engine& e);

/// The number of live objects tagged `tag`.
size_t countTagged(engine::Engine& e, const std::string& tag);
/// Number of "Adshow"/"interstitial" events logged so far.
size_t adshowEvents(engine::Engine& e);
/// Number of interstitials the ad network was asked to show so far.
size_t interstitialShows(engine::Engine& e);

/// A press and a release at (x, y) delivered in the next frame, which is run.
void tapFrame(engine::Engine& e, float x = 360, float y = 640);

}  // namespace play_test
