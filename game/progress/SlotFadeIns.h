// Fade-ins of the fifteen stage slots of a page scene. Each graphic of a slot
// (an overlay image or a label text) carries one: when its object first
// becomes active the graphic turns transparent, and after the slot's delay
// its alpha rises by a fixed step in every frame, so a page fills in as a
// wave from slot 1 to slot 15.
//
// Five kinds of graphic, fifteen slots each: 75 classes, one implementation.
//
//   kind              slot 1            slots 2 … 15          graphic  colour         step  delay per slot
//   cleared overlay   button1cleard     button2cleard …       image    (0, 1, 1)      0.01  0.05 s
//   playable overlay  button1next       button2next …         image    (1, 1, 1)      0.01  0.05 s
//   locked overlay    button1notclear   button2notclear …     image    (0.5,0.5,0.5)  0.01  0.05 s
//   white label       text              text2 …               text     (1, 1, 1)      0.02  0.1 s
//   grey label        textnotcleard     text2notcleard …      text     (0.5,0.5,0.5)  0.02  0.1 s
//
// Slot s waits (s − 1) × the delay per slot, counted from its own start
// step, through the delayed call "Updateok"; slot 1 waits for nothing and
// has no such method. The alpha is never clamped and the whole colour is
// written in every frame; the UI draws an alpha of 1 or more as opaque.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace game {

enum class FadeKindId { ClearedOverlay, PlayableOverlay, LockedOverlay, WhiteLabel, GreyLabel };

struct FadeKind {
  FadeKindId id;
  bool text;            ///< the graphic is a UI text (a label); otherwise a UI image (an overlay)
  engine::Color color;  ///< its colour; the fade gives the alpha
  float step;           ///< alpha added per frame
  double slotDelay;     ///< seconds of delay per slot after the first
};

/// The five kinds, in the order of FadeKindId.
const std::array<FadeKind, 5>& fadeKinds();
const FadeKind& fadeKind(FadeKindId id);

/// The class of kind `id` for slot 1 … 15 ("button3next", "text", "text7notcleard", …).
std::string slotFadeInClass(FadeKindId id, int slot);

struct SlotFadeInMember {
  std::string className;
  FadeKindId kind;
  int slot;
};

/// The 75 members, kind by kind, slots 1 … 15.
const std::vector<SlotFadeInMember>& slotFadeInMembers();

class SlotFadeIn : public engine::Behaviour {
 public:
  explicit SlotFadeIn(const FadeKind& kind = fadeKinds()[0], int slot = 1) : kind_(&kind), slot_(slot) {}

  void onStart() override;
  void onFrame() override;
  /// The end of the slot's delay (slots 2 … 15, by its delayed call only).
  void Updateok() { updateok_ = 1; }

  const FadeKind& kind() const { return *kind_; }
  int slot() const { return slot_; }
  /// Seconds the slot waits before its fade starts.
  double delay() const { return kind_->slotDelay * (slot_ - 1); }
  float alpha() const { return alpha_; }
  int updateok() const { return updateok_; }

 private:
  /// The colour of the graphic on this object, or nullptr when it has none.
  engine::Color* graphicColor() const;

  const FadeKind* kind_;
  int slot_;
  float alpha_ = 0;
  int updateok_ = 0;
};

}  // namespace game
