// The page-select and page scenes keep their page content under
// "Canvas/Panel", with the heading "Canvas/Panel/header", so the notched-phone
// fit (panel scaled 0.85 on x and y, heading moved to (0, 125)) shrinks the
// content and lifts the heading without pushing anything off the screen.
#include <gtest/gtest.h>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace scenes_test {
namespace {

using engine::GameObject;

std::vector<std::string> selectScenes() {
  std::vector<std::string> out{"LEVEL"};
  for (int p = 1; p <= 12; ++p) out.push_back("LEVEL" + std::to_string(p));
  return out;
}

/// Where the page list turns: its grid's cells, six tiles each.
constexpr const char* kPageList = "Canvas/Panel/Pages/Content";
int tilePage(int k) { return k <= 6 ? 1 : 2; }

/// The controls a player must reach: the page tiles or stage slots, Back, the
/// heading, and the skin shop's button with the ball and balance beside it.
std::vector<std::string> controls(const std::string& scene) {
  std::vector<std::string> out{"Canvas/Panel/header", "Canvas/Panel/skin", "Canvas/Panel/skinpointtext",
                               "Canvas/Panel/ballimage"};
  if (scene == "LEVEL") {
    for (int k = 1; k <= 12; ++k)
      out.push_back(std::string(kPageList) + "/Cell" + std::to_string(tilePage(k)) + "/Page" + std::to_string(k));
  } else {
    for (int s = 1; s <= 15; ++s) out.push_back("Canvas/Panel/Slots/Slot" + std::to_string(s));
    out.push_back("Canvas/Panel/Back");
  }
  return out;
}

class SelectScene : public ::testing::TestWithParam<std::string> {};

TEST_P(SelectScene, ContentUnderThePanelStaysOnScreenWhenFitted) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  ASSERT_NO_THROW(e.loadSceneNow(GetParam()));
  GameObject* canvas = e.findPath("Canvas");
  GameObject* panel = e.findPath("Canvas/Panel");
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(e.findPath("Canvas/Panel/header"), nullptr);
  // Only the background stays beside the panel.
  for (GameObject* c : canvas->children()) EXPECT_TRUE(c == panel || c->name() == "Background") << c->path();

  panel->transform().setLocalScale({0.85f, 0.85f, 0});
  e.findPath("Canvas/Panel/header")->transform().setLocalPosition({0, 125, 0});
  // A tile counts where the player sees it: with the page list turned to its page.
  auto showPageOf = [&](const std::string& path) {
    GameObject* list = e.findPath(kPageList);
    if (!list) return;
    const auto* grid = list->getComponent<engine::GridLayout>();
    ASSERT_NE(grid, nullptr);
    const int page = path.find(std::string(kPageList) + "/Cell2/") == 0 ? 2 : 1;
    list->getComponent<engine::RectTransform>()->setAnchoredPosition(
        {-(page - 1) * (grid->cellSize.x + grid->spacing.x), 0});
  };
  for (auto [w, h] : {std::pair{1125, 2436}, std::pair{828, 1792}, std::pair{1242, 2688}}) {
    for (const std::string& path : controls(GetParam())) {
      showPageOf(path);
      engine::UiNode n;
      ASSERT_TRUE(engine::layoutOf(*e.findPath(path), w, h, n)) << path;
      EXPECT_GE(n.rect.x0, 0) << path << " at " << w << "x" << h;
      EXPECT_GE(n.rect.y0, 0) << path << " at " << w << "x" << h;
      EXPECT_LE(n.rect.x1, w) << path << " at " << w << "x" << h;
      EXPECT_LE(n.rect.y1, h) << path << " at " << w << "x" << h;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, SelectScene, ::testing::ValuesIn(selectScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace scenes_test
