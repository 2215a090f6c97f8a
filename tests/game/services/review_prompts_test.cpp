// The one-time review prompts: by platform and by key, each key on its own,
// and never losing the clear screen when a screen reference is missing.
#include <gtest/gtest.h>

#include "game/services/ReviewPrompts.h"
#include "services_scenes.h"

using engine::RuntimePlatform;
using testing_support::TestWorld;
using namespace services_test;

namespace {

struct PromptScene {
  bool clearScreen = true;
  bool dialog = true;
};

/// The clear screen "gameclear" just shown, carrying `prompt`, and the hidden dialog "reviewcanvas".
json promptScene(const std::string& prompt, PromptScene p = {}) {
  Scene s;
  int clear = s.add("gameclear");
  s.component(clear, {{"type", "Canvas"}});
  int dialog = s.add("reviewcanvas", 0, false);
  s.component(dialog, {{"type", "Canvas"}});
  json f = json::object();
  if (p.clearScreen) f["gameclear"] = Scene::ref(clear);
  if (p.dialog) f["reviewcanvas"] = Scene::ref(dialog);
  s.behaviour(clear, prompt, f);
  return s.doc();
}

std::unique_ptr<TestWorld> world(RuntimePlatform platform) {
  testing_support::TestWorldOptions o;
  o.platform.platform = platform;
  return std::make_unique<TestWorld>(std::move(o));
}

bool shown(TestWorld& w, const std::string& path) { return w->findPath(path)->activeSelf(); }
int reviewp(TestWorld& w) { return w->findPath("gameclear")->getComponent<game::ReviewPrompt>()->reviewp; }

struct Prompt {
  const char* cls;
  const char* key;
};
const Prompt kPrompts[] = {{"review", "reviewpoint"}, {"review45", "reviewpoint45"}, {"review90", "reviewpoint90"}};

struct PlatformCase {
  RuntimePlatform platform;
  bool swaps;
};

TEST(OneTimeReviewPrompt, SwapsScreensOnAndroidOnlyAndSpendsItsKeyEverywhere) {
  for (PlatformCase c : {PlatformCase{RuntimePlatform::Android, true}, PlatformCase{RuntimePlatform::IPhone, false},
                         PlatformCase{RuntimePlatform::Desktop, false}, PlatformCase{RuntimePlatform::Editor, false}})
    for (const Prompt& p : kPrompts) {
      const std::string what = std::string(p.cls) + " on " + engine::toString(c.platform);
      auto w = world(c.platform);
      load(*w, "shot30", promptScene(p.cls));
      w->frames(1);
      EXPECT_EQ(shown(*w, "gameclear"), !c.swaps) << what;
      EXPECT_EQ(shown(*w, "reviewcanvas"), c.swaps) << what;
      EXPECT_EQ((*w)->prefs().getInt(p.key, 0), 1) << what;
      EXPECT_EQ(reviewp(*w), 1) << what;
      // The next clear screen, in this run or any later one: nothing happens.
      load(*w, "shot30", promptScene(p.cls));
      w->frames(1);
      EXPECT_TRUE(shown(*w, "gameclear")) << what;
      EXPECT_FALSE(shown(*w, "reviewcanvas")) << what;
      EXPECT_EQ(reviewp(*w), 1) << what;
    }
}

TEST(OneTimeReviewPrompt, EachKeyIsSpentOnlyByItsOwnPrompt) {
  auto w = world(RuntimePlatform::Android);
  (*w)->prefs().setInt("reviewpoint", 1);
  load(*w, "shot30", promptScene("review"));
  w->frames(1);
  EXPECT_TRUE(shown(*w, "gameclear"));
  for (const char* later : {"review45", "review90"}) {
    load(*w, "shot45", promptScene(later));
    w->frames(1);
    EXPECT_FALSE(shown(*w, "gameclear")) << later << " still shows once";
    EXPECT_TRUE(shown(*w, "reviewcanvas")) << later;
  }
  EXPECT_EQ((*w)->prefs().getInt("reviewpoint45", 0), 1);
  EXPECT_EQ((*w)->prefs().getInt("reviewpoint90", 0), 1);
}

// With either screen unset on Android nothing changes and the key stays 0, so
// the clear screen stays up and the prompt can still show once it is wired.
TEST(OneTimeReviewPrompt, AnUnsetScreenOnAndroidChangesNothingAndKeepsTheKey) {
  for (PromptScene p : {PromptScene{false, true}, PromptScene{true, false}, PromptScene{false, false}}) {
    auto w = world(RuntimePlatform::Android);
    load(*w, "shot30", promptScene("review", p));
    w->frames(1);
    EXPECT_TRUE(shown(*w, "gameclear")) << p.clearScreen << p.dialog;
    EXPECT_FALSE(shown(*w, "reviewcanvas")) << p.clearScreen << p.dialog;
    EXPECT_FALSE((*w)->prefs().hasKey("reviewpoint")) << p.clearScreen << p.dialog;
  }
  // On the desktop nothing is shown anyway, so the key is spent.
  auto w = world(RuntimePlatform::Desktop);
  load(*w, "shot30", promptScene("review", {false, false}));
  w->frames(1);
  EXPECT_EQ((*w)->prefs().getInt("reviewpoint", 0), 1);
}

}  // namespace
