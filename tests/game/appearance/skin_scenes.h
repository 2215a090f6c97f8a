// Fixtures for the skin tests: a preference store that records every write,
// and a small shop scene with the fields its tabs and openers expect.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "appearance_scenes.h"
#include "engine/prefs/Prefs.h"

namespace skin_test {

using appearance_test::json;
using appearance_test::Scene;

/// An in-memory store that keeps the list of its writes, in order.
class RecordingPrefs : public engine::Prefs {
 public:
  using Write = std::pair<std::string, Value>;

  int getInt(const std::string& k, int def) const override { return inner_->getInt(k, def); }
  std::string getString(const std::string& k, const std::string& def) const override { return inner_->getString(k, def); }
  bool hasKey(const std::string& k) const override { return inner_->hasKey(k); }
  void setInt(const std::string& k, int v) override {
    writes_.push_back({k, v});
    inner_->setInt(k, v);
  }
  void setString(const std::string& k, const std::string& v) override {
    writes_.push_back({k, v});
    inner_->setString(k, v);
  }
  void deleteKey(const std::string& k) override {
    writes_.push_back({k, std::string("<deleted>")});
    inner_->deleteKey(k);
  }
  std::vector<std::pair<std::string, Value>> all() const override { return inner_->all(); }
  bool commit() override { return inner_->commit(); }

  const std::vector<Write>& writes() const { return writes_; }
  void forget() { writes_.clear(); }

 private:
  std::unique_ptr<engine::Prefs> inner_ = engine::makeMemoryPrefs();
  std::vector<Write> writes_;
};

/// Int writes as (key, value), for comparing with a list.
inline std::vector<std::pair<std::string, int>> intWrites(const RecordingPrefs& p) {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& [k, v] : p.writes()) out.push_back({k, std::holds_alternative<int>(v) ? std::get<int>(v) : -999});
  return out;
}

/// A world whose store records its writes; `prefs` points at it.
struct RecordedWorld {
  RecordingPrefs* prefs = nullptr;
  std::unique_ptr<testing_support::TestWorld> world;

  RecordedWorld() {
    auto p = std::make_unique<RecordingPrefs>();
    prefs = p.get();
    testing_support::TestWorldOptions o;
    o.prefs = std::move(p);
    world = std::make_unique<testing_support::TestWorld>(std::move(o));
  }
  testing_support::TestWorld& w() { return *world; }
  engine::Engine* operator->() { return &world->engine(); }
};

/// What the scene colours the tab headers before any step sets them.
inline constexpr const char* kHeaderColour = "#123456";

struct ShopOptions {
  bool open = true;                  ///< "SkinCanvas" active at load
  std::set<std::string> unset;       ///< tab fields left unset, by field name
  bool ballImageInHud = false;       ///< a HUD image "BallImage" beside the shop
};

/// Path of the objects of one skin: "SkinParent/SkinCanvas/Balls/ball3" and its
/// children "point", "gray", "cyan" (backgrounds: ".../Backs/back3").
inline std::string ballPath(int n) { return "SkinParent/SkinCanvas/Balls/ball" + std::to_string(n); }
inline std::string backPath(int n) { return "SkinParent/SkinCanvas/Backs/back" + std::to_string(n); }
inline std::string spriteOf(int n) { return "UI/ballskin" + std::to_string(n); }

/// The shop: "SkinParent" / "SkinCanvas" (skincanvas) with the read-out
/// "SkinPointOnSkinCanvas", the tab headers "BallHeader" and "BackHeader",
/// the ball list "Balls" and the inactive background list "Backs"
/// (skincanvasback). Every price tag starts on, every tick off.
inline int addShop(Scene& s, const ShopOptions& o = {}) {
  int parent = s.add("SkinParent");
  int canvas = s.add("SkinCanvas", parent, {{"active", o.open}});
  int readout = s.add("SkinPointOnSkinCanvas", canvas);
  s.component(readout, {{"type", "Text"}, {"text", "scene"}});
  int ballHeader = s.image("BallHeader", canvas, kHeaderColour);
  int backHeader = s.image("BackHeader", canvas, kHeaderColour);
  int balls = s.add("Balls", canvas);
  int backs = s.add("Backs", canvas, {{"active", false}});
  json shared = {{"skintext", Scene::ref(readout)},
                 {"ballscroll", Scene::ref(balls)},
                 {"backgroundscroll", Scene::ref(backs)},
                 {"ballimage", Scene::ref(ballHeader)},
                 {"backgroundimage", Scene::ref(backHeader)}};
  json ballFields = shared, backFields = shared;
  json sprites = json::array();
  for (int n = 0; n < 17; ++n) sprites.push_back(spriteOf(n));
  ballFields["ballsprite"] = sprites;
  auto skinObjects = [&](json& fields, int list, const std::string& name, int n, bool paid) {
    int cell = s.add(name + std::to_string(n), list);
    const std::string num = std::to_string(n);
    if (paid) fields["ball" + num + "point"] = Scene::ref(s.add("point", cell));
    fields["ball" + num + "checkgray"] = Scene::ref(s.add("gray", cell, {{"active", false}}));
    fields["ball" + num + "checkcyan"] = Scene::ref(s.add("cyan", cell, {{"active", false}}));
  };
  for (int n = 0; n <= 16; ++n) skinObjects(ballFields, balls, "ball", n, n > 0);
  for (int n = 1; n <= 8; ++n) skinObjects(backFields, backs, "back", n, n > 1);
  for (const std::string& f : o.unset) {
    ballFields.erase(f);
    backFields.erase(f);
  }
  s.behaviour(canvas, "skincanvas", ballFields);
  s.behaviour(backs, "skincanvasback", backFields);
  if (o.ballImageInHud) s.image("BallImage", 0, "#FFFFFF");
  return parent;
}

inline json shopScene(const ShopOptions& o = {}) {
  Scene s;
  addShop(s, o);
  return s.doc();
}

inline bool activeAt(testing_support::TestWorld& w, const std::string& path) {
  engine::GameObject* o = w->findPath(path);
  return o && o->activeSelf();
}

}  // namespace skin_test
