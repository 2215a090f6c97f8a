// The page screens' effects in the built `topple` binary, headless: page 1's
// slots filling in as a wave with stage 1 cleared, and the page-select list
// snapping to whole pages under a slow drag and a short flick.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tests_support/HeadlessRun.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

using testing_support::runDump;

/// A save folder in which stage 1 has been cleared.
void saveWithStageOneCleared(const std::string& dir) {
  testing_support::seedSave(dir, {{"clearokay1", 1}, {"clearpoint", 2}});
}

/// Dump entries of the objects carrying behaviour `cls`.
std::vector<json> carrying(const json& dump, const std::string& cls) {
  std::vector<json> out;
  for (const json& o : dump["objects"])
    for (const json& b : o["behaviours"])
      if (b["class"] == cls) out.push_back(o);
  return out;
}

/// The alpha of the graphic of a fade-in's object: its image, or its text.
float graphicAlpha(const json& o) {
  if (o.contains("image")) return o["image"]["color"][3].get<float>();
  return o.at("text_color")[3].get<float>();
}

std::string slotClass(const std::string& kind, int slot) {
  if (kind == "text") return slot == 1 ? "text" : "text" + std::to_string(slot);
  if (kind == "textnotcleard") return slot == 1 ? "textnotcleard" : "text" + std::to_string(slot) + "notcleard";
  return "button" + std::to_string(slot) + kind;
}

const std::vector<std::string> kKinds = {"cleard", "next", "notclear", "text", "textnotcleard"};

TEST(PageEffectsEndToEnd, PageOneFillsInAsAWaveAndFinishesOpaque) {
  testing_support::TempDir dir;
  saveWithStageOneCleared(dir.path());

  json mid = runDump(dir.path(), "LEVEL1", 30);
  ASSERT_EQ(mid["scene"], "LEVEL1");
  for (const char* cls : {"button1next", "button1cleard"}) {
    auto found = carrying(mid, cls);
    ASSERT_EQ(found.size(), 1u) << cls;
    EXPECT_TRUE(found[0]["active"].get<bool>()) << cls;
    EXPECT_NEAR(found[0]["image"]["color"][3].get<float>(), 0.30f, 0.01f) << cls;
  }
  auto label = carrying(mid, "text");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_NEAR(label[0]["text_color"][3].get<float>(), 0.60f, 0.02f);
  for (const std::string& kind : kKinds) {
    auto found = carrying(mid, slotClass(kind, 15));
    ASSERT_EQ(found.size(), 1u) << kind;
    EXPECT_EQ(graphicAlpha(found[0]), 0.0f) << slotClass(kind, 15);
  }

  json done = runDump(dir.path(), "LEVEL1", 200);
  int active = 0;
  for (const std::string& kind : kKinds)
    for (int slot = 1; slot <= 15; ++slot) {
      auto found = carrying(done, slotClass(kind, slot));
      ASSERT_EQ(found.size(), 1u) << slotClass(kind, slot);
      // Cleared marks of uncleared stages never show.
      if (!found[0]["active"].get<bool>()) continue;
      ++active;
      EXPECT_GE(graphicAlpha(found[0]), 1.0f) << slotClass(kind, slot);
    }
  EXPECT_EQ(active, 61) << "four kinds in every slot and the mark of stage 1";
}

// A press in the middle of the page list, then moves of `step` pixels every
// 17 ms (at least a frame apart), `count` of them, then the release.
std::string dragScript(int step, int count) {
  std::ostringstream s;
  int ms = 200, x = 500;
  s << ms << " down " << x << " 600\n";
  for (int i = 0; i < count; ++i) {
    ms += 17;
    x += step;
    s << ms << " move " << x << " 600\n";
  }
  s << ms + 17 << " up " << x << " 600\n";
  return s.str();
}

/// The generated page list's page: its grid's cell of 600 plus the spacing of 40.
constexpr float kPageWidth = 640;

float contentX(const json& dump) {
  for (const json& o : dump["objects"])
    if (o["path"] == "Canvas/Panel/Pages/Content") return o["rect"]["anchored"][0].get<float>();
  ADD_FAILURE() << "no page list content";
  return 0;
}

TEST(PageEffectsEndToEnd, ThePageListSnapsBackFromASlowDragAndTurnsOnAShortFlick) {
  testing_support::TempDir dir;
  // A third of a page (213 of 640) in moves of 3 pixels.
  json slow = runDump(dir.path(), "LEVEL", 120, dragScript(-3, 71));
  EXPECT_EQ(slow["scene"], "LEVEL") << "a drag is no tap on a tile";
  EXPECT_FLOAT_EQ(contentX(slow), 0);
  // Moves of 6 pixels: the drag begins on the second and the third is the last.
  json flick = runDump(dir.path(), "LEVEL", 60, dragScript(-6, 3));
  EXPECT_EQ(flick["scene"], "LEVEL");
  EXPECT_FLOAT_EQ(contentX(flick), -kPageWidth);
}

}  // namespace
