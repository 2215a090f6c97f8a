// The skin shop in the generated scenes: one shop per title, select, page and
// stage scene with every field set and every tap bound once, its openers on
// the screens that offer it, the skins applied in their start order, the
// skin-asset holders in the title only, and an open shop whose controls keep
// clear of each other.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/appearance/SkinTable.h"
#include "game/play/scorecamera.h"

namespace scenes_test {
namespace {

using engine::GameObject;

std::vector<std::string> shopScenes() {
  std::vector<std::string> out{"title", "LEVEL"};
  for (int p = 1; p <= 12; ++p) out.push_back("LEVEL" + std::to_string(p));
  for (int s = 1; s <= 180; ++s) out.push_back("shot" + std::to_string(s));
  return out;
}

bool isStage(const std::string& scene) { return scene.rfind("shot", 0) == 0; }

/// The object and object-or-component fields of `b` that are not set, and asset lists not 17 long.
std::vector<std::string> unsetFields(engine::Behaviour& b) {
  std::vector<std::string> out;
  for (const engine::FieldInfo& f : b.classInfo().fields) {
    if (f.kind == engine::FieldKind::Asset && f.list) {
      if (f.size(b) != 17) out.push_back(f.name + " holds " + std::to_string(f.size(b)));
      continue;
    }
    if (f.kind != engine::FieldKind::Object && f.kind != engine::FieldKind::Component) continue;
    if (!static_cast<engine::HandleBase*>(f.element(b, 0))->entity()) out.push_back(f.name);
  }
  return out;
}

/// Every handler bound in the scene, as "Class.method" → how many buttons call it.
std::map<std::string, int> boundHandlers(engine::Engine& e) {
  std::map<std::string, int> out;
  for (GameObject* o : e.hierarchy())
    if (auto* button = o->getComponent<engine::Button>())
      for (const engine::ButtonBinding& b : button->onClick) ++out[b.className + "." + b.method];
  return out;
}

/// The handlers of the button at `path`.
std::vector<std::string> handlersOf(engine::Engine& e, const std::string& path) {
  std::vector<std::string> out;
  GameObject* o = e.findPath(path);
  if (!o || !o->getComponent<engine::Button>()) return out;
  for (const engine::ButtonBinding& b : o->getComponent<engine::Button>()->onClick)
    out.push_back(b.className + "." + b.method);
  return out;
}

bool has(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

/// The class names on `o`, in order.
std::vector<std::string> classesOn(const GameObject& o) {
  std::vector<std::string> out;
  for (auto* b : o.getComponents<engine::Behaviour>()) out.push_back(b->typeName());
  return out;
}

std::ptrdiff_t indexOf(const std::vector<std::string>& list, const std::string& item) {
  auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? -1 : it - list.begin();
}

constexpr const char* kShop = "SkinParent/SkinCanvas";
constexpr const char* kFrame = "SkinParent/SkinCanvas/Frame";

class ShopScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ShopScene, HoldsOneShopWithEveryFieldSetAndEveryTapBoundOnce) {
  const std::string& scene = GetParam();
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  ASSERT_NO_THROW(e.loadSceneNow(scene));

  int roots = 0;
  for (GameObject* o : e.hierarchy()) roots += o->name() == "SkinParent";
  EXPECT_EQ(roots, 1);
  GameObject* parent = e.find("SkinParent");
  ASSERT_NE(parent, nullptr) << "active";
  EXPECT_EQ(parent->parent(), nullptr);
  GameObject* shop = parent->findChild("SkinCanvas");
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(shop->activeSelf());
  engine::Behaviour* balls = behaviourOf(*shop, "skincanvas");
  GameObject* backList = e.findPath(std::string(kFrame) + "/backgrounds");
  ASSERT_NE(balls, nullptr);
  ASSERT_NE(backList, nullptr);
  EXPECT_FALSE(backList->activeSelf());
  engine::Behaviour* backs = behaviourOf(*backList, "skincanvasback");
  ASSERT_NE(backs, nullptr);
  for (engine::Behaviour* tab : {balls, backs}) {
    EXPECT_EQ(unsetFields(*tab), std::vector<std::string>{}) << tab->typeName();
    // Both tabs show the balance in the shop's one read-out.
    auto* text = static_cast<engine::Handle<engine::Text>*>(tab->classInfo().field("skintext")->element(*tab, 0));
    EXPECT_EQ(text->get()->gameObject().name(), "SkinPointOnSkinCanvas");
  }

  // Each skin's card calls its tap, and no other button does; each price tag shows its price.
  const std::map<std::string, int> bound = boundHandlers(e);
  auto checkFamily = [&](std::span<const game::SkinRow> rows, const std::string& cls, const std::string& list,
                         const std::string& card) {
    for (const game::SkinRow& row : rows) {
      const std::string n = std::to_string(row.number), tap = cls + ".ball" + n + "touch";
      const std::string path = std::string(kFrame) + "/" + list + "/" + card + n;
      EXPECT_TRUE(has(handlersOf(e, path), tap)) << path;
      EXPECT_EQ(bound.count(tap) ? bound.at(tap) : 0, 1) << tap;
      GameObject* tag = e.findPath(path + "/price/Text");
      EXPECT_EQ(tag != nullptr, row.price > 0) << path;
      if (tag) {
        EXPECT_EQ(tag->getComponent<engine::Text>()->text, std::to_string(row.price)) << path;
      }
    }
  };
  checkFamily(game::ballSkins(), "skincanvas", "balls", "ball");
  checkFamily(game::backgroundSkins(), "skincanvasback", "backgrounds", "back");
  EXPECT_TRUE(has(handlersOf(e, std::string(kFrame) + "/balltab"), "skincanvas.ballbuttontouch"));
  EXPECT_TRUE(has(handlersOf(e, std::string(kFrame) + "/backtab"), "skincanvas.backgroundbuttontouch"));

  // The openers, and CLOSE running every one's close.
  const std::vector<std::string> close = handlersOf(e, std::string(kFrame) + "/close");
  auto opener = [&](const std::string& holder, const std::string& button, const std::string& cls) {
    GameObject* h = e.findPath(holder);
    ASSERT_NE(h, nullptr) << holder;
    engine::Behaviour* b = behaviourOf(*h, cls);
    ASSERT_NE(b, nullptr) << holder << " " << cls;
    EXPECT_TRUE(has(handlersOf(e, button), cls + ".skinopen")) << button;
    EXPECT_EQ(bound.at(cls + ".skinopen"), 1) << cls;
    EXPECT_TRUE(has(close, cls + ".skinclose")) << cls;
  };
  engine::Behaviour* picture = nullptr;
  if (scene == "title") {
    opener("Canvas/skin", "Canvas/skin", "skincanvason");
    EXPECT_EQ(close.size(), 2u);  // the tap sound and the close
  } else if (!isStage(scene)) {
    opener("Canvas/Panel/skin", "Canvas/Panel/skin", "skintouch");
    GameObject* points = e.findPath("Canvas/Panel/skinpointtext");
    ASSERT_NE(points, nullptr);
    engine::Behaviour* skin = behaviourOf(*points, "skin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(unsetFields(*skin), std::vector<std::string>{});
    picture = behaviourOf(*e.findPath("Canvas/Panel/ballimage"), "ballimage");
  } else {
    opener("gameclear", "gameclear/Panel1/CLEAR/skin", "skinclear");
    opener("gameover", "gameover/Panel1/GAMEOVER/skin", "skinfailed");
    opener("PauseCanvasObj/PauseCanvas/Panel/skin", "PauseCanvasObj/PauseCanvas/Panel/skin", "skintouch");
    for (const char* screen : {"gameclear/Panel1/CLEAR/skin", "gameover/Panel1/GAMEOVER/skin"})
      EXPECT_TRUE(has(handlersOf(e, screen), "skincanvasshot.OffObcamera")) << screen;
    EXPECT_FALSE(has(handlersOf(e, "PauseCanvasObj/PauseCanvas/Panel/skin"), "skincanvasshot.OffObcamera"));
    EXPECT_TRUE(has(close, "skincanvasshot.OnObcamera"));
    engine::Behaviour* shot = behaviourOf(*parent, "skincanvasshot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(unsetFields(*shot), std::vector<std::string>{});
    // The screens' own balances, the read-outs the shop refreshes when it closes.
    for (const char* holder : {"gameclear", "gameover"}) {
      engine::Behaviour* b = behaviourOf(*e.findPath(holder), holder == std::string("gameclear") ? "skinclear" : "skinfailed");
      auto* text = static_cast<engine::Handle<engine::Text>*>(b->classInfo().field("skintext")->element(*b, 0));
      ASSERT_NE(text->get(), nullptr) << holder;
      EXPECT_EQ(text->get()->gameObject().tag(), "skinpointtext") << holder;
    }
    picture = behaviourOf(*e.findPath("Canvas/BallImage"), "ballimage");

    // Start orders: the ball skin before the theme, the background after it.
    GameObject* ball = e.find("scorecamera")->getComponent<game::scorecamera>()->ball.get();
    ASSERT_NE(ball, nullptr);
    const std::vector<std::string> onBall = classesOn(*ball);
    EXPECT_GE(indexOf(onBall, "materialchange"), 0);
    EXPECT_LT(indexOf(onBall, "materialchange"), indexOf(onBall, "tamamaterial"));
    engine::Behaviour* dress = behaviourOf(*ball, "materialchange");
    EXPECT_EQ(unsetFields(*dress), std::vector<std::string>{});
    EXPECT_EQ(static_cast<engine::AssetRef*>(dress->classInfo().field("basketballmesh")->element(*dress, 0))->path,
              "Meshes/skinball");
    const std::vector<std::string> onSky = classesOn(*e.find("Sky"));
    EXPECT_GE(indexOf(onSky, "skyboxscript"), 0);
    EXPECT_GT(indexOf(onSky, "backchange"), indexOf(onSky, "skyboxscript"));
  }
  if (scene != "title") {
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(unsetFields(*picture), std::vector<std::string>{});
  }
  // The holders in the title only; the fixed tints in no scene.
  for (const char* cls : {"MaterialLoad", "TextureLoad"})
    EXPECT_EQ(e.findBehaviour(cls) != nullptr, scene == "title") << cls;
  for (const char* cls : {"skyboxchange", "TextureChange"}) EXPECT_EQ(e.findBehaviour(cls), nullptr) << cls;
}

INSTANTIATE_TEST_SUITE_P(Generated, ShopScene, ::testing::ValuesIn(shopScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ShopScenes, TheGeneratorLeftNoSkinClassPending) {
  std::ifstream in(std::string(TOPPLE_SCENES_DIR) + "/scenegen-report.json");
  ASSERT_TRUE(in);
  const nlohmann::json report = nlohmann::json::parse(in);
  for (const char* cls : {"skincanvas", "skincanvasback", "skincanvason", "skinclear", "skinfailed", "skintouch",
                          "skincanvasshot", "skin", "materialchange", "ballimage", "backchange", "MaterialLoad",
                          "TextureLoad"})
    EXPECT_FALSE(report["pending"].contains(std::string("class ") + cls)) << cls;
  EXPECT_TRUE(report["mismatches"].empty()) << report["mismatches"].dump();
}

// ---- the open shop

bool within(const GameObject* o, const GameObject* ancestor) {
  for (const GameObject* p = o; p; p = p->parent())
    if (p == ancestor) return true;
  return false;
}

bool overlap(const engine::UiRect& a, const engine::UiRect& b) {
  engine::UiRect r = a.intersect(b);
  return r.width() > 0 && r.height() > 0;
}

/// The shop's buttons that overlap another or lie under something drawn
/// later that takes the pointer; and any that is not wholly on screen.
/// `buttons` counts the shop's buttons shown.
std::vector<std::string> shopFaults(engine::Engine& e, int w, int h, int& buttons) {
  buttons = 0;
  engine::UiLayout layout;
  layout.build(e, w, h);
  const GameObject* shop = e.findPath(kShop);
  const auto& nodes = layout.nodes();
  std::vector<std::string> out;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const GameObject* a = nodes[i].object;
    if (!within(a, shop) || !a->getComponent<engine::Button>()) continue;
    ++buttons;
    const engine::UiRect& r = nodes[i].rect;
    if (r.x0 < 0 || r.y0 < 0 || r.x1 > w || r.y1 > h) out.push_back(a->path() + " off screen");
    for (size_t j = i + 1; j < nodes.size(); ++j) {
      const GameObject* b = nodes[j].object;
      if (within(b, a) || within(a, b) || !engine::isRaycastTarget(*b)) continue;
      if (overlap(r, nodes[j].rect)) out.push_back(a->path() + " under " + b->path());
    }
  }
  return out;
}

TEST(ShopScenes, TheOpenShopsControlsKeepClearOfEachOtherAndStayOnScreen) {
  for (const char* scene : {"title", "LEVEL", "LEVEL7", "shot1", "shot150"}) {
    auto world = generatedWorld();
    engine::Engine& e = world->engine();
    ASSERT_NO_THROW(e.loadSceneNow(scene));
    e.findPath(kShop)->setActive(true);
    world->frames(1);
    for (bool backgrounds : {false, true}) {
      e.findPath(std::string(kFrame) + "/balls")->setActive(!backgrounds);
      e.findPath(std::string(kFrame) + "/backgrounds")->setActive(backgrounds);
      // Every selected ring shows, the tightest the cards can be.
      for (GameObject* o : e.hierarchy())
        if (o->name() == "selected" && within(o, e.findPath(kShop))) o->setActive(true);
      for (auto [w, h] : {std::pair{720, 1280}, std::pair{1125, 2436}, std::pair{2436, 1125}, std::pair{1620, 2160}}) {
        int buttons = 0;
        for (const std::string& fault : shopFaults(e, w, h, buttons))
          ADD_FAILURE() << scene << (backgrounds ? " backgrounds" : " balls") << " at " << w << "x" << h << ": " << fault;
        // The cards of the tab shown, the two tabs and CLOSE.
        EXPECT_EQ(buttons, (backgrounds ? 8 : 17) + 3) << scene;
      }
    }
  }
}

TEST(ShopScenes, AFreshInstallsStageSkyIsTheFreeBackgroundsCyan) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  ASSERT_NO_THROW(e.loadSceneNow("shot31"));
  world->frames(1);
  // Theme 2 sets the tint with alpha 1 first; the free background keeps it.
  EXPECT_EQ(engine::skyMaterial(e)->tint(), (engine::Color{0, 1, 1, 1}));
}

}  // namespace
}  // namespace scenes_test
