// The stage-slot fade-ins: colour and alpha by kind and slot, the wave's
// delays, pausing while inactive, objects without their graphic, and the
// registered names.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/SlotFadeIns.h"
#include "progress_scenes.h"

namespace {

using game::FadeKindId;
using game::SlotFadeIn;
using progress_test::json;
using progress_test::Scene;
using testing_support::TestWorld;

// Labels are drawn by a Text and rise by 0.02 a frame; the other kinds use an Image and rise by
// 0.01.
bool isLabel(FadeKindId k) { return k == FadeKindId::WhiteLabel || k == FadeKindId::GreyLabel; }

/// One object "g" carrying the fade-in of `kind` and `slot`, with a red graphic of the
/// kind's type (`graphic` false: none), active or not.
json fadeScene(FadeKindId kind, int slot, bool graphic = true, bool active = true) {
  Scene s;
  int g = s.add("g", 0, active);
  if (graphic) {
    // Red is the colour of no kind, so a test can tell the scene's own colour from the one the
    // fade puts on.
    json c = isLabel(kind) ? json{{"type", "Text"}, {"text", "7"}, {"color", "#FF0000"}}
                           : json{{"type", "Image"}, {"color", "#FF0000"}};
    s.at(g)["components"].push_back(c);
  }
  s.behaviour(g, game::slotFadeInClass(kind, slot));
  return s.doc();
}

// Loads the scene but runs no frame, so each test decides when the start step happens. The
// accessors look the object up again on every call.
struct Fixture {
  TestWorld w;
  Fixture(FadeKindId kind, int slot, bool graphic = true, bool active = true) {
    progress_test::load(w, "LEVEL1", fadeScene(kind, slot, graphic, active));
  }
  engine::GameObject& object() { return *w->findPath("g"); }
  SlotFadeIn& fade() { return *object().getComponent<SlotFadeIn>(); }
  // Needs an object built with its graphic; tests without one read the fade's alpha instead.
  engine::Color color() {
    if (auto* t = object().getComponent<engine::Text>()) return t->color;
    return object().getComponent<engine::Image>()->color;
  }
};

/// Frames of a slot's wait at 60 frames per second.
int waitFrames(FadeKindId kind, int slot) {
  // Slot 1 waits 0 frames. Slot 15 waits 14 delays: 0.70 s or 42 frames for overlays, 1.4 s or 84
  // frames for labels. Rounding matters because a product just under a whole number would lose a
  // frame if it were cut off.
  return static_cast<int>(std::lround(game::fadeKind(kind).slotDelay * (slot - 1) * 60));
}

struct FadeCase {
  FadeKindId kind;
  int slot;
  engine::Color color;  ///< the kind's colour, from the table of kinds
  float step;
};

class SlotFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(SlotFade, WaitsItsDelayThenRisesByItsStepInItsColourWithoutBound) {
  const FadeCase& c = GetParam();
  Fixture f(c.kind, c.slot);
  const int wait = waitFrames(c.kind, c.slot);
  f.w.frames(1);  // the start step; slot 1 also takes its first step
  if (c.slot == 1) {
    EXPECT_FLOAT_EQ(f.color().a, c.step);
  } else {
    // Transparent at once, the scene's colour otherwise kept until the fade starts.
    EXPECT_EQ(f.color(), (engine::Color{1, 0, 0, 0}));
    // For an overlay in slot 2 the wait is 3 frames: two pass here with updateok at 0 and the
    // third sets it to 1. The alpha is still 0 then, as the first step comes one frame later.
    f.w.frames(wait - 1);
    EXPECT_EQ(f.fade().updateok(), 0) << "still waiting at " << (wait - 1) / 60.0 << " s";
    EXPECT_EQ(f.color().a, 0.0f);
    f.w.frames(1);
    EXPECT_EQ(f.fade().updateok(), 1);
    EXPECT_EQ(f.color().a, 0.0f);
  }
  // n steps in all: 0.01 n or 0.02 n.
  const int opaque = isLabel(c.kind) ? 50 : 100;
  // Slot 1 took its first step in the start frame, so it runs one frame less and every slot ends
  // on the same number of steps.
  f.w.frames(opaque - (c.slot == 1 ? 1 : 0));
  // Adding 0.02 fifty times or 0.01 a hundred times in float does not land on 1. The sums are
  // spelled out because 1 lies outside the few units in the last place that EXPECT_FLOAT_EQ
  // allows.
  EXPECT_FLOAT_EQ(f.fade().alpha(), isLabel(c.kind) ? 0.9999996f : 0.9999993f);
  EXPECT_FLOAT_EQ(f.color().r, c.color.r);
  EXPECT_FLOAT_EQ(f.color().g, c.color.g);
  EXPECT_FLOAT_EQ(f.color().b, c.color.b);
  EXPECT_EQ(f.color().a, f.fade().alpha());
  // As many steps again bring the alpha to about 2. The tolerance is wider because the rounding
  // error has grown with the additions.
  f.w.frames(opaque);
  EXPECT_NEAR(f.color().a, 2.0f, 1e-4f) << "never clamped";
}

std::vector<FadeCase> fadeCases() {
  const engine::Color cyan{0, 1, 1}, white{1, 1, 1}, grey{0.5f, 0.5f, 0.5f};
  std::vector<FadeCase> out;
  // Slot 1 has no wait, slot 2 the shortest and slot 15 the longest, with 8 in between; five kinds
  // each make 20 cases.
  for (int slot : {1, 2, 8, 15}) {
    out.push_back({FadeKindId::ClearedOverlay, slot, cyan, 0.01f});
    out.push_back({FadeKindId::PlayableOverlay, slot, white, 0.01f});
    out.push_back({FadeKindId::LockedOverlay, slot, grey, 0.01f});
    out.push_back({FadeKindId::WhiteLabel, slot, white, 0.02f});
    out.push_back({FadeKindId::GreyLabel, slot, grey, 0.02f});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(KindsAndSlots, SlotFade, ::testing::ValuesIn(fadeCases()),
                         [](const ::testing::TestParamInfo<FadeCase>& info) {
                           // gtest wants parameter names that are unique and made of letters,
                           // digits or underscores. The class names meet this, as each kind and
                           // slot has its own.
                           return game::slotFadeInClass(info.param.kind, info.param.slot);
                         });

TEST(SlotFadeWave, SlotFifteenStaysTransparentForItsWholeDelay) {
  // Overlays 0.70 s (42 frames), labels 1.4 s (84 frames), counted from the start step.
  for (auto [kind, frames] : {std::pair{FadeKindId::LockedOverlay, 42}, std::pair{FadeKindId::GreyLabel, 84}}) {
    Fixture f(kind, 15);
    // The bound is inclusive to take in the start frame: an overlay stays transparent for 43
    // frames and shows its first step on the 44th, a label for 85 and on the 86th.
    for (int i = 0; i <= frames; ++i) {
      f.w.frames(1);
      ASSERT_EQ(f.color().a, 0.0f) << "frame " << i + 1;
    }
    f.w.frames(1);
    EXPECT_GT(f.color().a, 0.0f);
  }
}

TEST(SlotFadeWave, InactiveObjectsKeepTheirAlphaAndResumeWithoutANewDelay) {
  Fixture f(FadeKindId::PlayableOverlay, 8);
  // One start frame, 21 frames of wait (7 × 0.05 s) and 10 steps of 0.01 bring the alpha to 0.1.
  f.w.frames(1 + waitFrames(FadeKindId::PlayableOverlay, 8) + 10);
  const float before = f.fade().alpha();
  EXPECT_NEAR(before, 0.1f, 1e-6f);
  f.object().setActive(false);
  f.w.frames(30);
  EXPECT_EQ(f.fade().alpha(), before);
  f.object().setActive(true);
  // A single frame is enough for the next step. A start step run again would bring back the
  // 21-frame wait and leave the alpha unchanged.
  f.w.frames(1);
  EXPECT_FLOAT_EQ(f.fade().alpha(), before + 0.01f);
}

TEST(SlotFadeWave, TheDelayCountsFromTheObjectsOwnFirstActivation) {
  Fixture f(FadeKindId::ClearedOverlay, 2, true, false);
  // Slot 2 waits only 3 frames, so a delay counted from the load would be long over after these
  // 60.
  f.w.frames(60);
  EXPECT_EQ(f.fade().alpha(), 0.0f);
  f.object().setActive(true);
  f.w.frames(1);
  EXPECT_EQ(f.color().a, 0.0f);
  f.w.frames(2);
  EXPECT_EQ(f.fade().updateok(), 0);
  f.w.frames(1);  // 0.05 s after its start step
  EXPECT_EQ(f.fade().updateok(), 1);
  f.w.frames(1);
  EXPECT_FLOAT_EQ(f.color().a, 0.01f);
}

TEST(SlotFadeWave, WithoutItsGraphicSlotOneStillCountsAndLaterSlotsStayIdle) {
  {
    Fixture f(FadeKindId::WhiteLabel, 1, false);
    f.w.frames(10);
    // Ten frames give ten steps of 0.02, the start frame included, although there is no graphic to
    // show them.
    EXPECT_FLOAT_EQ(f.fade().alpha(), 0.2f);
  }
  for (int slot : {2, 15}) {
    Fixture f(FadeKindId::LockedOverlay, slot, false);
    f.w.frames(1);
    EXPECT_FALSE(f.fade().isInvoking("Updateok")) << "no delay asked for";
    // Far longer than the 42 frames that slot 15 would wait, so the fade is idle and not merely
    // late.
    f.w.frames(200);
    EXPECT_EQ(f.fade().updateok(), 0);
    EXPECT_EQ(f.fade().alpha(), 0.0f);
  }
  // The other kind of graphic does not count: an overlay looks for an image only.
  TestWorld w;
  Scene s;
  int g = s.add("g");
  s.at(g)["components"].push_back({{"type", "Text"}, {"text", "3"}, {"color", "#FF0000"}});
  s.behaviour(g, "button3next");
  progress_test::load(w, "LEVEL1", s.doc());
  // Slot 3 would start after 6 frames. The text keeps even its alpha of 1, so the start step did
  // not make it transparent either.
  w.frames(120);
  EXPECT_EQ(w->findPath("g")->getComponent<engine::Text>()->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(w->findPath("g")->getComponent<SlotFadeIn>()->updateok(), 0);
}

TEST(SlotFadeNames, SeventyFiveClassesWithUpdateokFromSlotTwoOn) {
  engine::Registry& r = engine::Registry::global();
  const auto& members = game::slotFadeInMembers();
  // Five kinds with 15 slots each.
  ASSERT_EQ(members.size(), 75u);
  for (const auto& m : members) {
    const engine::ClassInfo* info = r.findClass(m.className);
    ASSERT_NE(info, nullptr) << m.className;
    EXPECT_TRUE(info->fields.empty()) << m.className << ": alpha and updateok are not scene fields";
    // Updateok ends the wait, and slot 1 has no wait to end.
    EXPECT_EQ(info->hasMethod("Updateok"), m.slot > 1) << m.className;
    auto made = r.create(m.className);
    // The pointer borrows from `made`, which has to stay alive until the checks below are done.
    auto* fade = dynamic_cast<SlotFadeIn*>(made.get());
    ASSERT_NE(fade, nullptr) << m.className;
    EXPECT_EQ(fade->slot(), m.slot);
    EXPECT_EQ(fade->kind().id, m.kind);
  }
  // The first and last slots of the kinds. A label's slot 1 has no number in its name, so it is
  // "text" and not "text1".
  for (const char* name : {"button1cleard", "button15cleard", "button1next", "button9next", "button1notclear",
                           "button15notclear", "text", "text2", "text15", "textnotcleard", "text2notcleard",
                           "text15notcleard"})
    EXPECT_NE(r.findClass(name), nullptr) << name;
  // Numbers just outside 1 to 15, labels with a written 1, and a different spelling of "cleard"
  // must all stay unknown.
  for (const char* name : {"text1", "text1notcleard", "button0next", "button16cleard", "text16", "button1clear"})
    EXPECT_EQ(r.findClass(name), nullptr) << name;
}

}  // namespace
