/*
 * Runs the shop's open and close handlers, with one class standing behind four registered names.
 * The registrar walks `kOpeners` and gives each name a factory that fixes its kind, and the kind
 * then selects the branches in `onStart` and `skinclose`. `onStart` must run first, because it
 * finds the shop that `skinopen` shows and `skinclose` hides. The balance is read from the
 * preferences again at each use, since other components write it too.
 */
#include "game/appearance/SkinOpeners.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/appearance/SkinTable.h"
#include "game/play/ObservationCamera.h"
#include "game/play/pause.h"

namespace game {

namespace {

constexpr std::array<OpenerRow, 4> kOpeners{{
    {"skincanvason", OpenerKind::Plain},
    {"skinclear", OpenerKind::Clear},
    {"skinfailed", OpenerKind::Failed},
    {"skintouch", OpenerKind::Touch},
}};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Accepts null so that a failed lookup can be passed straight in.
engine::Text* textOn(engine::GameObject* o) { return o ? o->getComponent<engine::Text>() : nullptr; }

}  // namespace

const std::array<OpenerRow, 4>& skinOpeners() { return kOpeners; }

void SkinOpener::onStart() {
  engine::GameObject* parent = engine().find("SkinParent");
  engine::GameObject* shop = parent ? parent->findChild("SkinCanvas") : nullptr;
  SkinParent = parent;
  skincanvas = shop;
  // Handled before the shop check, so the points are stored first and shown only if a text is set:
  // 120 becomes 170.
  if (kind_ == OpenerKind::Clear) {
    // The clear's points do not depend on the shop being there.
    skinpoint = skinBalance(engine().prefs()) + kClearPoints;
    engine().prefs().setInt(kSkinPointKey, skinpoint);
    if (skintext) skintext->text = std::to_string(skinpoint);
    return;
  }
  if (!shop) return;
  if (kind_ == OpenerKind::Failed) {
    skinpoint = skinBalance(engine().prefs());
    skintext->text = std::to_string(skinpoint);
  }
}

// Needs a start step that found the shop.
void SkinOpener::skinopen() {
  skincanvas->setActive(true);
  skinpoint = skinBalance(engine().prefs());
  SkinPointOnSkinCanvas = &engine::need(engine().find("SkinPointOnSkinCanvas"), "no SkinPointOnSkinCanvas");
  skintext = SkinPointOnSkinCanvas->getComponent<engine::Text>();
  skintext->text = std::to_string(skinpoint);
}

engine::Text* SkinOpener::outsideReadout() {
  const std::string& scene = engine().activeSceneName();
  // Tested before "LEVEL", so a scene name containing both counts as a stage.
  if (contains(scene, "shot")) {
    engine::GameObject* menu = engine().find("PauseCanvasObj");
    pause* p = menu ? menu->getComponent<pause>() : nullptr;
    // A stage without a `pause` component gets no refresh either.
    if (!p || p->pauseon != 0) return nullptr;  // while paused the read-out is left as it is
    return textOn(engine().findWithTag("skinpointtext"));
  }
  if (contains(scene, "LEVEL")) return textOn(engine().find("skinpointtext"));
  return nullptr;
}

void SkinOpener::skinclose() {
  if (kind_ == OpenerKind::Touch) {
    skinpoint = skinBalance(engine().prefs());
    if (engine::Text* readout = outsideReadout()) readout->text = std::to_string(skinpoint);
  }
  // Last, and whatever else is missing: the shop always closes.
  if (engine::GameObject* shop = skincanvas.get()) shop->setActive(false);
}

void skincanvasshot::OnObcamera() {
  // A switch-off still pending from a quick open would otherwise land after this.
  cancelInvoke("DelayMethod");
  engine::need(cameraaxis->getComponent<ObservationCamera>()).setEnabled(true);
}

// With an off at 0 s and an on at 0.05 s, the cancel in `OnObcamera` stops the switch-off due at
// 0.1 s.
void skincanvasshot::OffObcamera() { invoke("DelayMethod", kOffDelay); }

// Scheduled and cancelled by its name as a string, so a rename must also change both callers and
// the registration.
void skincanvasshot::DelayMethod() { engine::need(cameraaxis->getComponent<ObservationCamera>()).setEnabled(false); }

// Reads the balance once; later changes do not show here.
void skin::onStart() {
  skinpoint = skinBalance(engine().prefs());
  skintext->text = std::to_string(skinpoint);
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  for (const OpenerRow& row : kOpeners) {
    // Copied out of the row so that the factory keeps its own value after the loop moves on.
    const OpenerKind kind = row.kind;
    auto c = r.add<SkinOpener>(row.name, [kind] { return std::make_unique<SkinOpener>(kind); });
    c.field("skincanvas", &SkinOpener::skincanvas).field("SkinParent", &SkinOpener::SkinParent);
    // Both branches register the same three fields; only their order differs.
    if (kind == OpenerKind::Touch)
      c.field("SkinPointOnSkinCanvas", &SkinOpener::SkinPointOnSkinCanvas)
          .field("skintext", &SkinOpener::skintext)
          .field("skinpoint", &SkinOpener::skinpoint);
    else
      c.field("skinpoint", &SkinOpener::skinpoint)
          .field("skintext", &SkinOpener::skintext)
          .field("SkinPointOnSkinCanvas", &SkinOpener::SkinPointOnSkinCanvas);
    c.method("skinopen", &SkinOpener::skinopen).method("skinclose", &SkinOpener::skinclose);
  }
  r.add<skincanvasshot>("skincanvasshot")
      .field("cameraaxis", &skincanvasshot::cameraaxis)
      .method("OnObcamera", &skincanvasshot::OnObcamera)
      .method("OffObcamera", &skincanvasshot::OffObcamera)
      .method("DelayMethod", &skincanvasshot::DelayMethod);
  r.add<skin>("skin").field("skinpoint", &skin::skinpoint).field("skintext", &skin::skintext);
});

}  // namespace
}  // namespace game
