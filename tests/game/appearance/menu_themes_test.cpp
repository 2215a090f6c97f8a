// The title and page screens wear the theme of the stage started last, and
// the page-select background its picture by groups of 15 stages.
#include <gtest/gtest.h>

#include <optional>

#include "appearance_scenes.h"
#include "game/appearance/MenuThemes.h"

namespace {

using appearance_test::hex;
using appearance_test::imageAt;
using appearance_test::json;
using appearance_test::Scene;
using testing_support::TestWorld;

// The colour each image starts with. It differs from the theme colours expected below, so finding
// it afterwards means the image was not painted.
constexpr const char* kScene = "#123456";

/// Stores "lastplayscene" (nothing for std::nullopt) in a fresh world.
void store(TestWorld& w, const std::optional<std::string>& last) {
  // An unset key and a stored empty text are different cases: the first falls back to "shot1" and
  // its theme, the second names no stage and changes nothing. Call this before loading the scene,
  // since the start step reads the value.
  if (last) w->prefs().setString("lastplayscene", *last);
}

// ---- the title

json titleScene(const std::string& unset = "") {
  Scene s;
  int canvas = s.add("Canvas");
  json refs = json::object();
  for (const char* f : {"haikei1", "haikei2", "playbutton", "soundbutton", "starbutton", "skinbutton"}) {
    int id = s.image(f, canvas, kScene);
    // The image named by `unset` is still created and only its reference is left out, so a test
    // can also check that this image kept its colour.
    if (f != unset) refs[f] = Scene::ref(id);
  }
  s.behaviour(canvas, "hyoushicolor", refs);
  return s.doc();
}

// What the title must look like for one stored text. `button` is shared by the sound, star and
// skin buttons; colours with eight digits carry their alpha in the last two.
struct TitleCase {
  std::optional<std::string> last;
  std::string picture;
  std::string haikei1, haikei2, play, button;
};

class TitleTheme : public ::testing::TestWithParam<TitleCase> {};

// Stores the stage, loads the title and runs one frame, in which the start step reads the stage
// and paints the images. The picture is checked twice: in the component's own field and on the
// first background image.
TEST_P(TitleTheme, TheStageStartedLastChoosesTheLook) {
  const TitleCase& c = GetParam();
  TestWorld w;
  store(w, c.last);
  appearance_test::load(w, "title", titleScene());
  w.frames(1);
  auto* title = w->findPath("Canvas")->getComponent<game::hyoushicolor>();
  // With nothing stored, the component holds "shot1" as if that stage had been started.
  EXPECT_EQ(title->lastplayscene, c.last.value_or("shot1"));
  EXPECT_EQ(title->backgroundsprite.path, c.picture);
  EXPECT_EQ(imageAt(w, "Canvas/haikei1").sprite.path, c.picture);
  EXPECT_EQ(imageAt(w, "Canvas/haikei1").color, hex(c.haikei1));
  EXPECT_EQ(imageAt(w, "Canvas/haikei2").color, hex(c.haikei2));
  EXPECT_EQ(imageAt(w, "Canvas/playbutton").color, hex(c.play));
  for (const char* b : {"soundbutton", "starbutton", "skinbutton"})
    EXPECT_EQ(imageAt(w, std::string("Canvas/") + b).color, hex(c.button)) << b;
}

// A theme spans 30 stages, with number (n - 1) / 30 + 1 in whole division: 30 gives 1, 31 gives 2
// and 151 gives 6. The cases sit on those edges, where a slip by one would show.
INSTANTIATE_TEST_SUITE_P(
    Stages, TitleTheme,
    ::testing::Values(
        // A fresh install: theme 1, with its own background tints.
        TitleCase{std::nullopt, "Textures/background/texture1", "#69ECE74C", "#C5FDFF75", "#CCE8FF", "#009AE7"},
        TitleCase{"shot30", "Textures/background/texture1", "#69ECE74C", "#C5FDFF75", "#CCE8FF", "#009AE7"},
        TitleCase{"shot31", "Textures/background/texture2", "#FFE2A54C", "#FFFCE565", "#FFD8A7", "#FBAC00"},
        TitleCase{"shot151", "Textures/background/texture6", "#FF878772", "#FFFFF69D", "#FF8181", "#FF6F6F"}));

TEST(TitleTheme, ATextThatNamesNoStageChangesNothing) {
  // Only "shot" followed by 1 to 180 counts as a stage. The list tries both numbers just outside
  // that range, a leading zero, a capital letter and a path in front of a valid name.
  for (const char* last : {"", "LEVEL", "LEVEL1", "shot0", "shot181", "shot01", "Shot31", "../shot31"}) {
    TestWorld w;
    store(w, std::string(last));
    appearance_test::load(w, "title", titleScene());
    w.frames(1);
    auto* title = w->findPath("Canvas")->getComponent<game::hyoushicolor>();
    // The text is kept as read, without being replaced by the default; only the look is left
    // alone.
    EXPECT_EQ(title->lastplayscene, last);
    EXPECT_TRUE(title->backgroundsprite.empty()) << last;
    EXPECT_TRUE(imageAt(w, "Canvas/haikei1").sprite.empty()) << last;
    for (const char* f : {"haikei1", "haikei2", "playbutton", "soundbutton", "starbutton", "skinbutton"})
      EXPECT_EQ(imageAt(w, std::string("Canvas/") + f).color, hex(kScene)) << last << " " << f;
  }
}

TEST(TitleTheme, WithoutItsBackgroundImageTheTitleStaysUnthemedButThePictureIsLoaded) {
  TestWorld w;
  store(w, "shot31");
  // Drops only the reference to haikei1. The picture is loaded before the image is needed, so the
  // field is filled, but no colour follows, not even on images that are set.
  appearance_test::load(w, "title", titleScene("haikei1"));
  w.frames(1);
  EXPECT_EQ(w->findPath("Canvas")->getComponent<game::hyoushicolor>()->backgroundsprite.path,
            "Textures/background/texture2");
  for (const char* f : {"haikei1", "haikei2", "playbutton", "soundbutton", "starbutton", "skinbutton"})
    EXPECT_EQ(imageAt(w, std::string("Canvas/") + f).color, hex(kScene)) << f;
}

// ---- a page scene

/// `colorchange` on "Canvas" with backgrounds, a header and three images per
/// slot; `unset` leaves that field empty.
json pageScene(const std::string& unset = "") {
  Scene s;
  int canvas = s.add("Canvas");
  json refs = json::object();
  refs["background1obj"] = Scene::ref(s.image("background1", canvas, kScene));
  refs["background2obj"] = Scene::ref(s.image("background2", canvas, kScene));
  refs["header"] = Scene::ref(s.image("header", canvas, kScene));
  // Makes 45 images, "normalbutton1" to "cleardbutton15", each named exactly as the field that
  // refers to it. The tests rely on this to find an image by its field name.
  for (const char* look : {"normalbutton", "nextbutton", "cleardbutton"})
    for (int k = 1; k <= 15; ++k) {
      const std::string f = look + std::to_string(k);
      refs[f] = Scene::ref(s.image(f, canvas, kScene));
    }
  // Removes the reference, not the image, which stays in the scene to be checked.
  if (!unset.empty()) refs.erase(unset);
  s.behaviour(canvas, "colorchange", refs);
  return s.doc();
}

// The expected look of a page. `normal`, `next` and `cleared` each hold for all 15 slots of their
// kind.
struct PageCase {
  std::optional<std::string> last;
  std::string picture, background1, background2, header, normal, next, cleared;
};

class PageTheme : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageTheme, TheStageStartedLastChoosesTheLook) {
  const PageCase& c = GetParam();
  TestWorld w;
  store(w, c.last);
  // Page 1 lists stages 1 … 15: the page's own stages play no part.
  appearance_test::load(w, "LEVEL1", pageScene());
  w.frames(1);
  auto* page = w->findPath("Canvas")->getComponent<game::colorchange>();
  EXPECT_EQ(page->backgroundsprite.path, c.picture);
  // The scene sets only background1obj and background2obj; the component must find the Image on
  // each of those objects and keep it in background1 and background2.
  EXPECT_EQ(page->background1.get(), &imageAt(w, "Canvas/background1"));
  EXPECT_EQ(page->background2.get(), &imageAt(w, "Canvas/background2"));
  EXPECT_EQ(imageAt(w, "Canvas/background1").sprite.path, c.picture);
  // The picture belongs on the first background alone; the second gets just a tint.
  EXPECT_TRUE(imageAt(w, "Canvas/background2").sprite.empty());
  EXPECT_EQ(imageAt(w, "Canvas/background1").color, hex(c.background1));
  EXPECT_EQ(imageAt(w, "Canvas/background2").color, hex(c.background2));
  EXPECT_EQ(imageAt(w, "Canvas/header").color, hex(c.header));
  for (int k = 1; k <= 15; ++k) {
    const std::string n = std::to_string(k);
    EXPECT_EQ(imageAt(w, "Canvas/normalbutton" + n).color, hex(c.normal)) << k;
    EXPECT_EQ(imageAt(w, "Canvas/nextbutton" + n).color, hex(c.next)) << k;
    EXPECT_EQ(imageAt(w, "Canvas/cleardbutton" + n).color, hex(c.cleared)) << k;
  }
}

// Stage 90 is the last of theme 3, since (90 - 1) / 30 + 1 = 3. Where themes give several button
// kinds one colour, as at stage 151, a mix-up between kinds would go unseen; the fresh install and
// stage 31 have three distinct colours and would reveal it.
INSTANTIATE_TEST_SUITE_P(
    Stages, PageTheme,
    ::testing::Values(PageCase{std::nullopt, "Textures/background/texture1", "#A1F3FF8D", "#C5FDFFB3", "#0995CE",
                               "#0079DD", "#8FB9FF", "#609CFF"},
                      PageCase{"shot31", "Textures/background/texture2", "#FFE2A54C", "#FFFCE565", "#FBB760",
                               "#A57100", "#FF9E60", "#FFA442"},
                      PageCase{"shot90", "Textures/background/texture3", "#A5FFB860", "#E5FFE765", "#00A52A",
                               "#009A1B", "#00B21F", "#00B21F"},
                      PageCase{"shot151", "Textures/background/texture6", "#FF878772", "#FFFFF69D", "#E91800",
                               "#FF4D38", "#FF4D38", "#FF4D38"}));

// Fixes the order of the work: backgrounds first, then the header, then the slots. A missing
// header ends it there, so no slot is painted although all slot images are set.
TEST(PageTheme, WithoutAHeaderOnlyTheBackgroundsAreThemed) {
  TestWorld w;
  store(w, "shot31");
  appearance_test::load(w, "LEVEL1", pageScene("header"));
  w.frames(1);
  EXPECT_EQ(imageAt(w, "Canvas/background1").color, hex("#FFE2A54C"));
  EXPECT_EQ(imageAt(w, "Canvas/background2").color, hex("#FFFCE565"));
  for (const char* look : {"normalbutton", "nextbutton", "cleardbutton"})
    for (int k = 1; k <= 15; ++k)
      EXPECT_EQ(imageAt(w, std::string("Canvas/") + look + std::to_string(k)).color, hex(kScene)) << look << k;
}

// Shows that slots are painted kind by kind, not slot by slot. Stage 100 has theme 4; with
// nextbutton8 missing, all 15 normal images are done, next images 1 to 7 are done, and no cleared
// image is reached. Going slot by slot would have left normal images 9 to 15 unpainted.
TEST(PageTheme, AMissingSlotImageStopsTheRestOfTheSlots) {
  TestWorld w;
  store(w, "shot100");
  appearance_test::load(w, "LEVEL3", pageScene("nextbutton8"));
  w.frames(1);
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(imageAt(w, "Canvas/normalbutton" + std::to_string(k)).color, hex("#9700C1")) << k;
    EXPECT_EQ(imageAt(w, "Canvas/nextbutton" + std::to_string(k)).color, hex(k < 8 ? "#9700C1" : kScene)) << k;
    EXPECT_EQ(imageAt(w, "Canvas/cleardbutton" + std::to_string(k)).color, hex(kScene)) << k;
  }
}

TEST(PageTheme, ATextThatNamesNoStageChangesNothing) {
  TestWorld w;
  store(w, "LEVEL1");
  appearance_test::load(w, "LEVEL1", pageScene());
  w.frames(1);
  EXPECT_TRUE(w->findPath("Canvas")->getComponent<game::colorchange>()->backgroundsprite.empty());
  EXPECT_TRUE(imageAt(w, "Canvas/background1").sprite.empty());
  EXPECT_EQ(imageAt(w, "Canvas/header").color, hex(kScene));
}

// ---- the page-select background

struct GroupCase {
  // The stored text, as in the cases above; std::nullopt stands for a fresh install.
  std::optional<std::string> last;
  int group;  ///< 0: nothing changes
};

class BackgroundGroup : public ::testing::TestWithParam<GroupCase> {};

// The component sits on the same object as the image it changes. Besides the picture shown, the
// test checks that just the chosen group's sprite was loaded and that the colour stayed.
TEST_P(BackgroundGroup, FifteenStagesAPictureThenThePictureOfTheFirstGroup) {
  const GroupCase& c = GetParam();
  TestWorld w;
  store(w, c.last);
  Scene s;
  int background = s.image("Background", 0, kScene);
  s.behaviour(background, "backgroundchange");
  appearance_test::load(w, "LEVEL", s.doc());
  w.frames(1);
  auto* b = w->findPath("Background")->getComponent<game::backgroundchange>();
  // Group 0 expects an empty path, because the image has no picture of its own in the scene.
  const std::string picture = c.group ? game::backgroundPicture(c.group) : "";
  EXPECT_EQ(imageAt(w, "Background").sprite.path, picture);
  EXPECT_EQ(imageAt(w, "Background").color, hex(kScene)) << "no colour is set";
  // Groups count from 1 and the array from 0, so group 2 is kept in sprite[1].
  for (int g = 1; g <= 5; ++g)
    EXPECT_EQ(b->sprite[static_cast<size_t>(g - 1)].path, g == c.group ? picture : "") << "sprite" << g;
}

// Up to stage 75 the group is (n - 1) / 15 + 1: 15 gives 1, 16 gives 2, 46 gives 4 and 75 gives 5.
// From 76 to 180 it is group 1 again, with no further cycling. A text that names no stage gives 0.
INSTANTIATE_TEST_SUITE_P(Stages, BackgroundGroup,
                         ::testing::Values(GroupCase{std::nullopt, 1}, GroupCase{"shot15", 1}, GroupCase{"shot16", 2},
                                           GroupCase{"shot45", 3}, GroupCase{"shot46", 4}, GroupCase{"shot75", 5},
                                           GroupCase{"shot76", 1}, GroupCase{"shot180", 1}, GroupCase{"LEVEL1", 0},
                                           GroupCase{"shot181", 0}));

// Stage 20 falls in group 2, as (20 - 1) / 15 + 1 = 2. Its picture is loaded into the field before
// the image is looked for, and the missing image must end the step without an exception in the
// log.
TEST(BackgroundGroup, WithoutAnImageThePictureIsLoadedAndNothingShown) {
  TestWorld w;
  store(w, "shot20");
  Scene s;
  s.behaviour(s.add("Background"), "backgroundchange");
  appearance_test::load(w, "LEVEL", s.doc());
  w.frames(1);
  EXPECT_EQ(w->findPath("Background")->getComponent<game::backgroundchange>()->sprite[1].path,
            "Textures/background/texture2");
  EXPECT_FALSE(w->log().contains("exception"));
}

}  // namespace
