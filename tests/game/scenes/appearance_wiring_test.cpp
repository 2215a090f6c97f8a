// The generated scenes carry the theme behaviours where they work: every
// stage its four stage behaviours and three screen behaviours with every
// image set, over one base look that all stages share; the title and the
// page screens theirs. The themes themselves live in the game code only.
#include <gtest/gtest.h>

#include <stdexcept>

#include "GeneratedScenes.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "game/appearance/CubeMaterial.h"
#include "game/appearance/MenuThemes.h"
#include "game/appearance/ScreenColors.h"
#include "game/appearance/StageThemes.h"
#include "game/appearance/Themes.h"
#include "game/play/StageController.h"
#include "game/play/scorecamera.h"
#include "game/progress/SlotFadeIns.h"

namespace scenes_test {
namespace {

using engine::GameObject;

/// What a stage scene gives its themed objects before any behaviour runs.
struct BaseLook {
  engine::Color skyTint;
  engine::Material table, cube, ball;
};

const engine::Material& materialOf(GameObject* o) {
  if (!o) throw std::runtime_error("no object");
  auto* r = o->getComponent<engine::MeshRenderer>();
  if (!r) throw std::runtime_error(o->path() + " has no renderer");
  return r->sharedMaterial();
}

BaseLook baseLook(engine::Engine& e, game::StageController& ctl) {
  BaseLook b;
  b.skyTint = engine::skyMaterial(e)->tint();
  b.table = materialOf(e.find("stagetable"));
  b.cube = materialOf(ctl.cubes.at(0).fall.get());
  b.ball = materialOf(e.find("scorecamera")->getComponent<game::scorecamera>()->ball.get());
  return b;
}

bool sameMaterial(const engine::Material& a, const engine::Material& b) {
  return a.color() == b.color() && a.emission() == b.emission() && a.mainTexture() == b.mainTexture();
}

/// Every image field of `b` (as its class registers them) is set.
std::vector<std::string> unsetImages(engine::Behaviour& b) {
  std::vector<std::string> out;
  for (const engine::FieldInfo& f : b.classInfo().fields) {
    if (f.kind != engine::FieldKind::Component) continue;
    auto* h = static_cast<engine::HandleBase*>(f.element(b, 0));
    if (!h->entity()) out.push_back(f.name);
  }
  return out;
}

template <class T>
T* behaviourOn(GameObject* o) {
  return o ? o->getComponent<T>() : nullptr;
}

class StageAppearance : public ::testing::TestWithParam<int> {};

TEST_P(StageAppearance, CarriesTheThemeBehavioursOverTheSharedBaseLook) {
  const StageEntry* s = stageEntry(GetParam());
  const StageEntry* one = stageEntry(0);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(one, nullptr);
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  // No background skin selected, so the sky keeps the theme's tint.
  e.prefs().setInt("back1use", 1);
  // Stage 1's look, which every stage shares.
  ASSERT_NO_THROW(e.loadSceneNow(one->scene));
  auto* ctl = dynamic_cast<game::StageController*>(e.findBehaviour(one->controller));
  ASSERT_NE(ctl, nullptr);
  const BaseLook first = baseLook(e, *ctl);
  ASSERT_NO_THROW(e.loadSceneNow(s->scene));
  ctl = dynamic_cast<game::StageController*>(e.findBehaviour(s->controller));
  ASSERT_NE(ctl, nullptr);

  // The four stage behaviours: on the sky, the table, every cube and the ball template.
  ASSERT_NE(engine::skyMaterial(e), nullptr);
  EXPECT_NE(e.findObjectOfType<game::skyboxscript>(), nullptr);
  EXPECT_NE(behaviourOn<game::stagetablematerial>(e.find("stagetable")), nullptr);
  for (auto& cube : ctl->cubes) EXPECT_NE(behaviourOn<game::cubematerial>(cube.fall.get()), nullptr);
  GameObject* ball = e.find("scorecamera")->getComponent<game::scorecamera>()->ball.get();
  EXPECT_NE(behaviourOn<game::tamamaterial>(ball), nullptr);

  // The three screens, each behaviour on the canvas its screen shows, every image set.
  auto* clear = behaviourOn<game::gameclearcolor>(ctl->gameclear.get());
  auto* over = behaviourOn<game::gameovercolor>(ctl->gameover.get());
  auto* pause = behaviourOn<game::pausecolorchange>(e.findPath("PauseCanvasObj/PauseCanvas"));
  ASSERT_NE(clear, nullptr);
  ASSERT_NE(over, nullptr);
  ASSERT_NE(pause, nullptr);
  for (engine::Behaviour* b : std::initializer_list<engine::Behaviour*>{clear, over, pause})
    EXPECT_EQ(unsetImages(*b), std::vector<std::string>{}) << b->typeName();
  // Back leads to the stage select: its frames are the stage button's.
  EXPECT_EQ(clear->Stagewakuimage1->gameObject().name(), "Backwaku1");
  EXPECT_EQ(over->Stagewakuimage1->gameObject().name(), "Backwaku1");
  EXPECT_EQ(&pause->Stagebutton->gameObject(), e.findPath("PauseCanvasObj/PauseCanvas/Panel/Back"));
  EXPECT_EQ(&pause->Skinbutton->gameObject(), e.findPath("PauseCanvasObj/PauseCanvas/Panel/skin"));
  // The skin-shop buttons of the result screens, for the skin shop to bind.
  EXPECT_NE(e.findPath("gameclear/Panel1/CLEAR/skin"), nullptr);
  EXPECT_NE(e.findPath("gameover/Panel1/GAMEOVER/skin"), nullptr);

  // One base look: nothing themed is baked into the scene.
  const BaseLook look = baseLook(e, *ctl);
  EXPECT_EQ(look.skyTint, first.skyTint) << s->scene;
  EXPECT_TRUE(sameMaterial(look.table, first.table)) << s->scene;
  EXPECT_TRUE(sameMaterial(look.ball, first.ball)) << s->scene;
  for (auto& cube : ctl->cubes) EXPECT_TRUE(sameMaterial(materialOf(cube.fall.get()), first.cube)) << s->scene;
  EXPECT_TRUE(look.table.mainTexture().empty());
  EXPECT_TRUE(look.cube.mainTexture().empty());

  // After the first frame the stage wears its theme.
  world->frames(1);
  const game::StageTheme& theme = game::stageTheme(game::themeNumberOf(s->scene));
  engine::Color want;
  ASSERT_TRUE(engine::Color::parseHex(theme.skyTint, want));
  EXPECT_EQ(engine::skyMaterial(e)->tint(), want) << s->scene;
  EXPECT_EQ(materialOf(e.find("stagetable")).mainTexture().path, theme.tableTexture) << s->scene;
  ASSERT_TRUE(engine::Color::parseHex(theme.cubeEmission, want));
  for (auto& cube : ctl->cubes) EXPECT_EQ(materialOf(cube.fall.get()).emission(), want) << s->scene;
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageAppearance, ::testing::Range(0, 180), stageTestName);

TEST(TitleAppearance, TheTitleThemesItsBackgroundsAndItsFourButtons) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("title");
  auto* title = behaviourOn<game::hyoushicolor>(e.findPath("Canvas"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(unsetImages(*title), std::vector<std::string>{});
  EXPECT_EQ(&title->haikei1->gameObject(), e.findPath("Canvas/haikei1"));
  EXPECT_EQ(&title->haikei2->gameObject(), e.findPath("Canvas/haikei2"));
  EXPECT_EQ(&title->playbutton->gameObject(), e.findPath("Canvas/Play"));
  EXPECT_EQ(&title->soundbutton->gameObject(), e.findPath("Canvas/sound"));
  EXPECT_EQ(&title->starbutton->gameObject(), e.findPath("Canvas/hyouka"));
  EXPECT_EQ(&title->skinbutton->gameObject(), e.findPath("Canvas/skin"));
  // The backgrounds lie behind everything on the canvas and take no presses.
  const auto& children = e.findPath("Canvas")->children();
  ASSERT_GE(children.size(), 2u);
  EXPECT_EQ(children[0]->name(), "haikei1");
  EXPECT_EQ(children[1]->name(), "haikei2");
  EXPECT_FALSE(title->haikei1->raycastTarget);
  EXPECT_FALSE(title->haikei2->raycastTarget);
  // A fresh install: theme 1.
  world->frames(1);
  EXPECT_EQ(title->haikei1->sprite.path, "Textures/background/texture1");
}

class PageAppearance : public ::testing::TestWithParam<int> {};

TEST_P(PageAppearance, ThePageThemesItsPlatesButtonsAndRingsButNoFadingImage) {
  const int page = GetParam();
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.loadSceneNow("LEVEL" + std::to_string(page));
  auto* theme = behaviourOn<game::colorchange>(e.findPath("Canvas"));
  ASSERT_NE(theme, nullptr);
  const std::vector<std::string> fromObjects{"background1", "background2"};
  EXPECT_EQ(unsetImages(*theme), fromObjects) << "the two background images are taken from their objects";
  ASSERT_NE(theme->background1obj.get(), nullptr);
  ASSERT_NE(theme->background2obj.get(), nullptr);
  EXPECT_NE(theme->background1obj->getComponent<engine::Image>(), nullptr);
  EXPECT_NE(theme->background2obj->getComponent<engine::Image>(), nullptr);
  EXPECT_EQ(&theme->header->gameObject(), e.findPath("Canvas/Panel/header"));
  for (int s = 1; s <= 15; ++s) {
    const std::string slot = "Canvas/Panel/Slots/Slot" + std::to_string(s);
    const size_t k = static_cast<size_t>(s - 1);
    EXPECT_EQ(&theme->normalbutton[k]->gameObject(), e.findPath(slot + "/Locked"));
    EXPECT_EQ(&theme->nextbutton[k]->gameObject(), e.findPath(slot + "/Stage"));
    EXPECT_EQ(&theme->cleardbutton[k]->gameObject(), e.findPath(slot + "/Cleared/ring"));
  }
  // A fade-in rewrites its image's whole colour every frame: none is themed.
  std::vector<engine::Handle<engine::Image>*> images{&theme->header};
  for (size_t k = 0; k < 15; ++k)
    for (auto* look : {&theme->normalbutton, &theme->nextbutton, &theme->cleardbutton}) images.push_back(&(*look)[k]);
  for (auto* image : images) EXPECT_EQ((*image)->gameObject().getComponent<game::SlotFadeIn>(), nullptr);
  // After a run that started stage 31: theme 2.
  e.prefs().setString("lastplayscene", "shot31");
  e.loadSceneNow("LEVEL" + std::to_string(page));
  world->frames(1);
  theme = behaviourOn<game::colorchange>(e.findPath("Canvas"));
  EXPECT_EQ(theme->background1->sprite.path, "Textures/background/texture2");
}

INSTANTIATE_TEST_SUITE_P(Pages, PageAppearance, ::testing::Range(1, 13));

TEST(PageAppearance, ThePageSelectBackgroundTakesThePictureOfItsGroup) {
  auto world = generatedWorld();
  engine::Engine& e = world->engine();
  e.prefs().setString("lastplayscene", "shot46");
  e.loadSceneNow("LEVEL");
  GameObject* background = e.findPath("Canvas/Background");
  ASSERT_NE(behaviourOn<game::backgroundchange>(background), nullptr);
  world->frames(1);
  EXPECT_EQ(background->getComponent<engine::Image>()->sprite.path, "Textures/background/texture4");
}

TEST(GeneratorReport, NoThemeClassIsPending) {
  nlohmann::json pending = generatedJson("scenegen-report.json").at("pending");
  for (const char* cls : {"skyboxscript", "tamamaterial", "stagetablematerial", "cubematerial", "gameclearcolor",
                          "gameovercolor", "pausecolorchange", "hyoushicolor", "colorchange", "backgroundchange"})
    for (auto& [what, count] : pending.items()) EXPECT_EQ(what.find(cls), std::string::npos) << what;
}

}  // namespace
}  // namespace scenes_test
