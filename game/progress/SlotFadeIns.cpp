/*
 * Fades in the overlays and labels of a page's slots by raising their alpha frame by frame. The
 * kind table supplies graphic type, colour and step, and one class is registered for each pairing
 * of kind and slot. Start makes the graphic transparent; slot 1 then fades at once, while later
 * slots wait for a delayed call to Updateok.
 */
#include "game/progress/SlotFadeIns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/SceneNames.h"

namespace game {

const std::array<FadeKind, 5>& fadeKinds() {
  static const std::array<FadeKind, 5> kinds{{
      {FadeKindId::ClearedOverlay, false, {0, 1, 1}, 0.01f, 0.05},
      {FadeKindId::PlayableOverlay, false, {1, 1, 1}, 0.01f, 0.05},
      {FadeKindId::LockedOverlay, false, {0.5f, 0.5f, 0.5f}, 0.01f, 0.05},
      {FadeKindId::WhiteLabel, true, {1, 1, 1}, 0.02f, 0.1},
      {FadeKindId::GreyLabel, true, {0.5f, 0.5f, 0.5f}, 0.02f, 0.1},
  }};
  return kinds;
}

// The id serves as an index, so the table rows must stay in the order of the enumerators' values.
const FadeKind& fadeKind(FadeKindId id) { return fadeKinds()[static_cast<size_t>(id)]; }

// Slot 1 gives "text" and "textnotcleard" for labels but "button1cleard" for an overlay; slot 2
// gives "text2".
std::string slotFadeInClass(FadeKindId id, int slot) {
  const std::string n = std::to_string(slot);
  // The labels of slot 1 carry no number.
  const std::string label = slot == 1 ? "" : n;
  switch (id) {
    case FadeKindId::ClearedOverlay: return "button" + n + "cleard";
    case FadeKindId::PlayableOverlay: return "button" + n + "next";
    case FadeKindId::LockedOverlay: return "button" + n + "notclear";
    case FadeKindId::WhiteLabel: return "text" + label;
    case FadeKindId::GreyLabel: return "text" + label + "notcleard";
  }
  return {};
}

// Built once on first use: 5 kinds × 15 slots = 75 members, grouped by kind.
const std::vector<SlotFadeInMember>& slotFadeInMembers() {
  static const std::vector<SlotFadeInMember> members = [] {
    std::vector<SlotFadeInMember> out;
    for (const FadeKind& k : fadeKinds())
      for (int slot = 1; slot <= kStagesPerPage; ++slot) out.push_back({slotFadeInClass(k.id, slot), k.id, slot});
    return out;
  }();
  return members;
}

engine::Color* SlotFadeIn::graphicColor() const {
  if (kind_->text) {
    auto* t = gameObject().getComponent<engine::Text>();
    return t ? &t->color : nullptr;
  }
  auto* i = gameObject().getComponent<engine::Image>();
  return i ? &i->color : nullptr;
}

void SlotFadeIn::onStart() {
  engine::Color* c = graphicColor();
  // Without its graphic the step ends here: a later slot never asks for its
  // delay and so stays idle.
  if (!c) return;
  c->a = 0;
  // The string must match the method name registered below, which slot 1 lacks because it never
  // schedules the call.
  if (slot_ > 1) invoke("Updateok", delay());
}

void SlotFadeIn::onFrame() {
  if (slot_ > 1 && updateok_ != 1) return;
  // Alpha has no upper limit here. A step of 0.01 adds 1 in about 100 frames, and 0.02 in about
  // 50.
  alpha_ += kind_->step;
  engine::Color* c = graphicColor();
  if (!c) return;
  *c = engine::Color{kind_->color.r, kind_->color.g, kind_->color.b, alpha_};
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  for (const SlotFadeInMember& m : slotFadeInMembers()) {
    // The pointer stays valid for later instances because the kind table is a static local.
    const FadeKind* kind = &fadeKind(m.kind);
    const int slot = m.slot;
    auto b = r.add<SlotFadeIn>(m.className, [kind, slot] { return std::make_unique<SlotFadeIn>(*kind, slot); });
    if (slot > 1) b.method("Updateok", &SlotFadeIn::Updateok);
  }
});

}  // namespace
}  // namespace game
