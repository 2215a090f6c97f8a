// Scene builders for the session-service tests: objects with ids, tags,
// components and behaviours as the JSON the scene loader reads, the first
// scene's service objects, and the stage objects a continue and a skin-point
// reward touch.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "engine/sdk/Services.h"
#include "tests_support/TestWorld.h"

namespace services_test {

using nlohmann::json;

class Scene {
 public:
  /// Adds an object and returns its id; `parent` 0 = root.
  int add(const std::string& name, int parent = 0, bool active = true, const std::string& tag = "") {
    json o = {{"id", next_}, {"name", name}, {"active", active}};
    if (parent) o["parent"] = parent;
    if (!tag.empty()) o["tag"] = tag;
    objects_.push_back(o);
    return next_++;
  }
  json& at(int id) { return objects_[static_cast<size_t>(id - 1)]; }
  Scene& behaviour(int id, const std::string& cls, json fields = json::object(), bool enabled = true) {
    at(id)["behaviours"].push_back({{"class", cls}, {"enabled", enabled}, {"fields", fields}});
    return *this;
  }
  Scene& component(int id, json c) {
    at(id)["components"].push_back(std::move(c));
    return *this;
  }
  Scene& text(int id, const std::string& t) { return component(id, {{"type", "Text"}, {"text", t}}); }
  /// A button on `id` whose handler is a behaviour on `target` (0: on `id` itself).
  Scene& button(int id, const std::string& handler, int target = 0) {
    json b = {{"handler", handler}};
    if (target) b["target"] = ref(target);
    return component(id, {{"type", "Button"}, {"onClick", {b}}});
  }
  static json ref(int id) { return {{"ref", id}}; }
  json doc() const { return {{"objects", objects_}}; }

 private:
  json objects_ = json::array();
  int next_ = 1;
};

inline const std::vector<std::string> kMusic = {"Sounds/bgm_title", "Sounds/bgm_stage"};
inline const std::vector<std::string> kEffects = {"Sounds/se_tap", "Sounds/se_reward", "Sounds/se_clear",
                                                  "Sounds/se_gameover"};

struct ServiceOptions {
  bool ads = true;
  bool video = true;
  bool sound = true;
};

/// The first scene's persistent service objects: "ADmanager" (tag
/// "ADmanagertag"), "video" and the sound manager (tag "SoundManager").
inline void addServices(Scene& s, ServiceOptions o = {}) {
  if (o.ads)
    s.behaviour(s.add("ADmanager", 0, true, "ADmanagertag"), "ADmanager",
                {{"Android_Banner", "banner-title"},
                 {"Android_Bannerlevel", "banner-level"},
                 {"Android_Bannerover", "banner-over"}});
  if (o.video) s.behaviour(s.add("video"), "video");
  if (o.sound) s.behaviour(s.add("SoundManager", 0, true, "SoundManager"), "SoundManager", {{"BGM", kMusic}, {"SE", kEffects}});
}

struct StageLayout {
  bool launcher = true;
  bool scoreText = true;
  bool cameraAxis = true;
  bool gameover = true;
  bool clearScreen = true;
  bool skinText = true;
  bool pointButton = true;
};

/// The stage objects the rewarded-video manager touches: the launcher
/// "scorecamera" with its count text, the rig "CameraAxis" with the orbit
/// camera switched off, the game-over screen "gameover" (inactive, with
/// `AD_bannar` and the continue button) and the clear screen "gameclear"
/// with the skin-point button "gameclear/Panel1/CLEAR/point" and the text
/// "skintextclear".
inline void addStage(Scene& s, int balls = 3, StageLayout p = {}) {
  int text = 0;
  if (p.scoreText) {
    text = s.add("ScoreText");
    s.text(text, "");
  }
  if (p.launcher) {
    json f = {{"score", balls}};
    if (text) f["scoreText"] = Scene::ref(text);
    s.behaviour(s.add("scorecamera"), "scorecamera", f);
  }
  if (p.cameraAxis) s.behaviour(s.add("CameraAxis"), "ObservationCamera", json::object(), false);
  if (p.gameover) {
    int over = s.add("gameover", 0, false);
    s.behaviour(over, "AD_bannar");
    int cont = s.add("continue", over);
    s.behaviour(cont, "continuescript");
    s.button(cont, "continuescript.continueads");
  }
  if (p.clearScreen) {
    int clear = s.add("gameclear", 0, false);
    int panel = s.add("Panel1", clear);
    int inner = s.add("CLEAR", panel);
    if (p.pointButton) {
      int point = s.add("point", inner);
      s.behaviour(point, "pointtouch");
      s.button(point, "pointtouch.rewardvideo");
    }
    if (p.skinText) {
      int t = s.add("skintextclear", inner);
      s.text(t, "0");
    }
  }
}

/// Adds `doc` to the catalogue as scene `name` (a name given again replaces its scene).
inline void put(testing_support::TestWorld& w, const std::string& name, const json& doc) {
  static int files = 0;
  std::string file = w.tempDir() + "/services-" + std::to_string(++files) + ".json";
  std::ofstream(file) << doc.dump();
  w->catalogue().add(name, file);
}

inline void load(testing_support::TestWorld& w, const std::string& name, const json& doc) {
  put(w, name, doc);
  w->loadSceneNow(name);
}

/// The run's ad network stand-in (added with `settings` when the world has none yet).
inline engine::sdk::LocalAdNetwork& ads(testing_support::TestWorld& w, engine::sdk::LocalAdSettings settings = {}) {
  if (auto* n = w->system<engine::sdk::LocalAdNetwork>()) return *n;
  return w->addSystem<engine::sdk::LocalAdNetwork>(w.engine(), settings);
}

/// The calls recorded so far, as "call" or "call:unit", from index `from` on.
inline std::vector<std::string> calls(testing_support::TestWorld& w, size_t from = 0) {
  std::vector<std::string> out;
  const auto& all = ads(w).calls();
  for (size_t i = from; i < all.size(); ++i)
    out.push_back(all[i].unit.empty() ? all[i].call : all[i].call + ":" + all[i].unit);
  return out;
}

inline size_t count(testing_support::TestWorld& w, const std::string& call) {
  size_t n = 0;
  for (const auto& c : ads(w).calls())
    if (c.call == call) ++n;
  return n;
}

}  // namespace services_test
