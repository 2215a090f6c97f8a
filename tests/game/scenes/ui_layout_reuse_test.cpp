// The UI layout the renderer draws is reused from frame to frame; on the
// generated scenes, through everything their UI does on its own and under
// the player's hands (fade-ins, the pulsing glow, the page list dragged and
// snapping, the skin shop opened, switched between its tabs and closed, the
// pause menu, the ball count going down), it must be the layout a fresh
// build gives at the end of every frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace scenes_test {
namespace {

std::string describe(const engine::UiRect& r) {
  std::ostringstream s;
  s << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
  return s.str();
}

bool same(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

/// Empty when the reused layout is the fresh one, else the first difference.
std::string difference(const engine::UiLayout& reused, const engine::UiLayout& fresh) {
  const auto& r = reused.nodes();
  const auto& f = fresh.nodes();
  if (r.size() != f.size())
    return "reused " + std::to_string(r.size()) + " elements, fresh " + std::to_string(f.size());
  for (size_t i = 0; i < r.size(); ++i) {
    const engine::UiNode &a = r[i], &b = f[i];
    const std::string name = b.object->name();
    if (a.object != b.object) return "element " + std::to_string(i) + ": " + a.object->name() + " for " + name;
    if (!same(a.rect, b.rect)) return name + " at " + describe(a.rect) + ", fresh " + describe(b.rect);
    if (!same(a.clip, b.clip)) return name + " clipped to " + describe(a.clip) + ", fresh " + describe(b.clip);
    if (a.canvas != b.canvas || a.scale.x != b.scale.x || a.scale.y != b.scale.y ||
        a.parentScale.x != b.parentScale.x || a.parentScale.y != b.parentScale.y)
      return name + ": canvas or scale differ";
  }
  return {};
}

class Player {
 public:
  explicit Player(const std::string& scene) : world_(generatedWorld()) {
    engine::Engine& e = world_->engine();
    e.loadSceneNow("title");
    frames(2);
    if (scene != "title") {
      e.loadSceneNow(scene);
      frames(2);
    }
  }
  engine::Engine& engine() { return world_->engine(); }

  /// Runs `n` frames, comparing after each the layout the renderer would draw
  /// with a fresh one.
  void frames(int n) {
    engine::Engine& e = world_->engine();
    for (int i = 0; i < n && !::testing::Test::HasFailure(); ++i) {
      e.frame();
      auto* ui = e.system<engine::UiSystem>();
      ASSERT_NE(ui, nullptr);
      const int w = e.platform().screenWidth(), h = e.platform().screenHeight();
      const engine::UiLayout& reused = ui->layoutFor(w, h);
      engine::UiLayout fresh;
      fresh.build(e, w, h);
      const std::string diff = difference(reused, fresh);
      ASSERT_EQ(diff, "") << e.activeSceneName() << ", frame " << e.frameCount();
    }
  }
  void click(const std::string& path, int wait = 30) {
    engine().input().click(path);
    frames(wait);
  }
  /// The element of the object at `path` is in the layout drawn now.
  bool drawn(const std::string& path) {
    engine::Engine& e = engine();
    engine::GameObject* o = e.findPath(path);
    auto* ui = e.system<engine::UiSystem>();
    return o && ui && ui->layoutFor(e.platform().screenWidth(), e.platform().screenHeight()).find(o);
  }
  /// A press at (x, y), `moves` moves of `step` pixels one frame apart, a release.
  void drag(float x, float y, float step, int moves) {
    engine().input().press(x, y);
    frames(1);
    for (int i = 1; i <= moves; ++i) {
      engine().input().move(x + step * i, y);
      frames(1);
    }
    engine().input().release(x + step * moves, y);
    frames(1);
  }
  void tap(float x, float y, int wait) {
    engine().input().press(x, y);
    engine().input().release(x, y);
    frames(wait);
  }

 private:
  std::unique_ptr<testing_support::TestWorld> world_;
};

constexpr const char* kShop = "SkinParent/SkinCanvas/Frame";

/// Opens the skin shop with `opener`, shows both tabs and closes it again.
void browseTheShop(Player& p, const std::string& opener) {
  p.click(opener);
  EXPECT_TRUE(p.drawn(kShop)) << "opened from " << opener;
  p.click(std::string(kShop) + "/backtab");
  p.click(std::string(kShop) + "/balltab");
  p.click(std::string(kShop) + "/close", 60);
  EXPECT_FALSE(p.drawn(kShop)) << "closed again";
}

TEST(UiLayoutReuse, TheTitleFadingInAndItsSkinShop) {
  Player p("title");
  p.frames(300);  // the logo fades in, the glow ring pulses
  browseTheShop(p, "Canvas/skin");
}

TEST(UiLayoutReuse, APageOfStagesFillingInAndItsSkinShop) {
  Player p("LEVEL1");
  p.frames(180);  // the slots fade in as a wave
  browseTheShop(p, "Canvas/Panel/skin");
}

TEST(UiLayoutReuse, ThePageListDraggedFlickedAndSnapping) {
  Player p("LEVEL");
  p.frames(60);
  p.drag(500, 600, -3, 71);  // a third of a page: it snaps back
  p.frames(120);
  p.drag(500, 600, -6, 3);  // a short flick: the next page
  p.frames(120);
  p.drag(300, 600, 6, 3);  // and back
  p.frames(120);
}

TEST(UiLayoutReuse, AThemedStagePlayedPausedAndItsSkinShop) {
  Player p("shot45");
  for (int i = 0; i < 3; ++i) p.tap(360, 640, 90);  // the ball count goes down
  p.click("Canvas/pausebutton");
  browseTheShop(p, "PauseCanvasObj/PauseCanvas/Panel/skin");
  p.click("PauseCanvasObj/PauseCanvas/Panel/resume", 120);
}

}  // namespace
}  // namespace scenes_test
