// The world dump: a JSON picture of the running world, deterministic for the
// same scene, input and seed. Keys: scene, frame, elapsed_ms, log, objects
// (hierarchy order, persistent ones included), and whatever the frame
// systems add (prefs; target_frame_rate, -1 until a behaviour sets one, and
// urls, every address asked to open with frame, url and opened; sounds, every
// play and one-shot started; ads, analytics).
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class GameObject;

nlohmann::json dumpWorld(Engine& engine);
/// One object's entry: path, name, tag, active, active_self, position (world),
/// rotation (world Euler degrees, each in [0, 360)), scale (local), text and text_color,
/// button, behaviours.
nlohmann::json dumpObject(GameObject& object);
/// The same with the object's path already known.
nlohmann::json dumpObject(GameObject& object, const std::string& path);

}  // namespace engine
