/*
 * Builds a stage scene as JSON and gives tests access to the objects once it is loaded.
 * stageScene() collects the objects in one array and links them by fixed numeric ids, which become
 * references when the engine loads the scene. The lookups then find the objects by path, through
 * object(), which throws when the path is missing. Other helpers count tagged objects and entries
 * in the analytics and ad logs, or feed a tap into the input. A scene must be loaded before any
 * lookup is used.
 */
#include "play_support.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "game/play/ObservationCamera.h"
#include "game/play/StageController.h"
#include "game/play/pause.h"
#include "game/play/scorecamera.h"
#include "game/services/video.h"

using nlohmann::json;

namespace play_test {

namespace {

// Ids must be unique within a scene, because ref() links objects by id alone. Cube k gets 100 + k,
// so Cube1 is 101; ids for new fixed objects have to stay below that range.
constexpr int kAds = 1, kVideo = 2, kZone = 3, kLauncher = 4, kScoreText = 5, kMainCamera = 6, kRig = 7,
              kPauseObj = 8, kPauseCanvas = 9, kClear = 10, kOver = 11, kConfetti = 12, kBall = 13,
              kPauseButton = 14, kResumeButton = 15, kClearButton = 16, kTable = 17, kCubeBase = 100;

json ref(int id) { return {{"ref", id}}; }

json object(int id, const std::string& name, json extra = json::object()) {
  json o = {{"id", id}, {"name", name}};
  // Members of extra are written last, so an "id" or "name" in it would replace the one passed as
  // an argument.
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

}  // namespace

void TamazeroCounter::tamazero() {
  ++count;
  lastMs = static_cast<int>(engine().clock().elapsedMs());
}

// The scene names this class as a string, so it must be registered under exactly that name. lastMs
// is not registered as a field and can only be read from C++.
static engine::Registrar reg([](engine::Registry& r) {
  r.add<TamazeroCounter>("TamazeroCounter")
      .field("count", &TamazeroCounter::count)
      .method("tamazero", &TamazeroCounter::tamazero);
});

TamazeroCounter& tamazeroCounter(engine::Engine& e) { return *object(e, "FallZone").getComponent<TamazeroCounter>(); }

json stageScene(const StageOptions& o) {
  json objects = json::array();
  if (o.adsManager)
    objects.push_back(object(kAds, "ADmanager", {{"tag", "ADmanagertag"}, {"behaviours", {{{"class", "ADmanager"}}}}}));
  if (o.videoObject) objects.push_back(object(kVideo, "video", {{"behaviours", {{{"class", "video"}}}}}));

  json zoneFields = {{"gameclear", ref(kClear)}, {"gameover", ref(kOver)}, {"Confetti", ref(kConfetti)}};
  // Fills fall1 to fallN with the ids the cube loop below hands out, so fall3 points at 103. The
  // cube count has to suit the controller class chosen in the options.
  for (int k = 1; k <= o.cubes; ++k) zoneFields["fall" + std::to_string(k)] = ref(kCubeBase + k);
  json zone = object(kZone, "FallZone",
                     {{"position", {0, -10, 0}},
                      {"behaviours", {{{"class", o.controller}, {"fields", zoneFields}}, {{"class", "TamazeroCounter"}}}}});
  // push_back() stores a copy of the JSON value, so optional components must be added before the
  // object is pushed. The same order holds for the camera, the ball and the cubes.
  if (o.physics)
    zone["components"] = {{{"type", "BoxCollider"}, {"size", {200, 2, 200}}, {"trigger", true}}};
  objects.push_back(zone);

  objects.push_back(object(
      kLauncher, "scorecamera",
      {{"components", {{{"type", "AudioSource"}}}},
       {"behaviours",
        {{{"class", "scorecamera"},
          {"fields",
           {{"score", o.balls},
            {"scoreText", ref(kScoreText)},
            {"collider", ref(kZone)},
            {"ball", ref(kBall)},
            {"audioClip1", "Sounds/se_throw"}}}}}}}));
  objects.push_back(object(kScoreText, "ScoreText", {{"components", {{{"type", "Text"}, {"text", ""}}}}}));

  json rig = object(kRig, "CameraAxis", {{"behaviours", {{{"class", "ObservationCamera"}}}}});
  objects.push_back(rig);
  // As a child of CameraAxis, the camera is carried round when the rig turns, so tests can read
  // the yaw from the rig.
  json cam = object(kMainCamera, "MainCamera",
                    {{"tag", "MainCamera"}, {"parent", kRig}, {"position", {0, 5, -20}}});
  if (o.physics) cam["components"] = {{{"type", "Camera"}, {"fov", 60}}};
  objects.push_back(cam);

  objects.push_back(object(kPauseObj, "PauseCanvasObj", {{"behaviours", {{{"class", "pause"}}}}}));
  // Starts inactive, so the menu begins closed. The pause behaviour sits on the parent, which
  // stays active and can still receive the buttons' calls while this canvas is hidden.
  objects.push_back(object(kPauseCanvas, "PauseCanvas", {{"parent", kPauseObj}, {"active", false}}));
  objects.push_back(object(
      kPauseButton, "PauseButton",
      {{"components", {{{"type", "Button"}, {"onClick", {{{"target", ref(kPauseObj)}, {"handler", "pause.onPause"}}}}}}}}));
  objects.push_back(object(
      kResumeButton, "ResumeButton",
      {{"parent", kPauseCanvas},
       {"components",
        {{{"type", "Button"}, {"onClick", {{{"target", ref(kPauseObj)}, {"handler", "pause.offPause"}}}}}}}}));

  objects.push_back(object(kClear, "gameclear", {{"active", false}}));
  // A result-screen button whose handler does nothing the launcher knows of.
  objects.push_back(object(
      kClearButton, "NextButton",
      {{"parent", kClear},
       {"components",
        {{{"type", "Button"}, {"onClick", {{{"target", ref(kRig)}, {"handler", "ObservationCamera.pauseon"}}}}}}}}));
  objects.push_back(object(kOver, "gameover", {{"active", false}, {"behaviours", {{{"class", "AD_bannar"}}}}}));
  objects.push_back(object(kConfetti, "Confetti", {{"template", true}, {"position", {0, 8, 0}}, {"tag", "confetti"}}));

  json ball = object(kBall, "Ball", {{"template", true}, {"tag", "ball"}});
  if (o.physics)
    ball["components"] = {{{"type", "RigidBody"}, {"mass", 1}}, {{"type", "SphereCollider"}, {"radius", 0.5}}};
  objects.push_back(ball);

  // The table is 1 high and centred at y = -0.5, so its top is at 0, where the unit cubes centred
  // at 0.5 stand. Five cubes 3 apart give a length of 19, reaching 3 past the outer cubes' sides.
  if (o.physics)
    objects.push_back(object(kTable, "Table",
                             {{"position", {0, -0.5, 0}},
                              {"components", {{{"type", "BoxCollider"}, {"size", {o.cubes * o.cubeSpacing + 4, 1, 6}}}}}}));
  for (int k = 1; k <= o.cubes; ++k) {
    // Centres the row on x = 0: five cubes 3 apart stand at -6, -3, 0, 3 and 6, two at -1.5 and
    // 1.5. Dividing by 2.0f keeps the half that integer division would drop for even counts.
    float x = (static_cast<float>(k) - (o.cubes + 1) / 2.0f) * o.cubeSpacing;
    json cube = object(kCubeBase + k, "Cube" + std::to_string(k),
                       {{"tag", "fall" + std::to_string(k)}, {"position", {x, 0.5, 0}}});
    if (o.physics)
      cube["components"] = {{{"type", "RigidBody"}, {"mass", 1}}, {{"type", "BoxCollider"}, {"size", {1, 1, 1}}}};
    objects.push_back(cube);
  }
  return {{"objects", objects}};
}

testing_support::TestWorldOptions millisecondWorld() {
  testing_support::TestWorldOptions o;
  o.fps = 1000;
  return o;
}

engine::GameObject& object(engine::Engine& e, const std::string& path) {
  // The second argument includes inactive objects; without it the closed menu and the hidden
  // result screens could not be looked up.
  engine::GameObject* o = e.findPath(path, true);
  if (!o) throw std::runtime_error("no object at " + path);
  return *o;
}

game::StageController& controller(engine::Engine& e) {
  // Asks for the base class, so one lookup serves whichever controller the options name. That name
  // is free text, hence the check for null.
  auto* c = object(e, "FallZone").getComponent<game::StageController>();
  if (!c) throw std::runtime_error("no stage controller");
  return *c;
}
game::scorecamera& launcher(engine::Engine& e) { return *object(e, "scorecamera").getComponent<game::scorecamera>(); }
game::ObservationCamera& orbit(engine::Engine& e) {
  return *object(e, "CameraAxis").getComponent<game::ObservationCamera>();
}
game::pause& pauseMenu(engine::Engine& e) { return *object(e, "PauseCanvasObj").getComponent<game::pause>(); }
game::video& videoManager(engine::Engine& e) { return *object(e, "video").getComponent<game::video>(); }

size_t countTagged(engine::Engine& e, const std::string& tag) { return e.findAllWithTag(tag).size(); }

size_t adshowEvents(engine::Engine& e) {
  auto* log = e.system<engine::sdk::AnalyticsLog>();
  if (!log) return 0;
  size_t n = 0;
  // Matches the number and order of the parameters as well as their values, so an event with an
  // extra parameter or with the two swapped is not counted.
  for (const auto& ev : log->events())
    if (ev.name == "select_content" && ev.params.size() == 2 && ev.params[0].name == "content_type" &&
        ev.params[0].value == "Adshow" && ev.params[1].name == "item_id" && ev.params[1].value == "interstitial")
      ++n;
  return n;
}

size_t interstitialShows(engine::Engine& e) {
  auto* ads = e.system<engine::sdk::LocalAdNetwork>();
  if (!ads) return 0;
  size_t n = 0;
  for (const auto& c : ads->calls())
    if (c.call == "interstitial_show") ++n;
  return n;
}

void tapFrame(engine::Engine& e, float x, float y) {
  e.input().press(x, y);
  e.input().release(x, y);
  e.frame();
}

}  // namespace play_test
