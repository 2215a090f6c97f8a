/*
 * Gives the menu screens their look from the stage scene stored in the preferences. Each start
 * step reads that name through lastPlayScene(). The title and page classes hand it to
 * applyTheme(), which leads to color() with a theme number from 1 to 6, while backgroundchange
 * maps the stage number to a picture group by its own table. The colour tables are indexed by
 * theme minus one, and pictures are loaded by number through backgroundPicture().
 */
#include "game/appearance/MenuThemes.h"

#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "game/appearance/Themes.h"
#include "game/progress/SceneNames.h"

namespace game {

namespace {

using Colours = std::array<engine::Color, kThemes>;

// The title, themes 1 … 6. Its theme-1 background tints differ from the pages'.
constexpr Colours kTitleBackground1{rgb(0x69ECE7, 76),  rgb(0xFFE2A5, 76),  rgb(0xA5FFB8, 96),
                                    rgb(0xD9A5FF, 96),  rgb(0xFFA5FD, 96),  rgb(0xFF8787, 114)};
// Differs from the pages' second tint in theme 1 only: the same colour, with 117 here and 179
// there as the second argument.
constexpr Colours kTitleBackground2{rgb(0xC5FDFF, 117), rgb(0xFFFCE5, 101), rgb(0xE5FFE7, 101),
                                    rgb(0xFFD6FA, 157), rgb(0xFFEEFD, 157), rgb(0xFFFFF6, 157)};
constexpr Colours kTitlePlay{rgb(0xCCE8FF), rgb(0xFFD8A7), rgb(0x62F04F),
                             rgb(0xBF4FF0), rgb(0xD200C4), rgb(0xFF8181)};
constexpr Colours kTitleButton{rgb(0x009AE7), rgb(0xFBAC00), rgb(0x00CC1B),
                               rgb(0x930EDA), rgb(0xEE56C4), rgb(0xFF6F6F)};

// haikei1 has no row because it needs a picture as well as a tint, so color() sets it by hand
// before walking these rows. The sound, star and skin buttons share one table, so a change to it
// recolours all three.
const std::array<ImageRow<hyoushicolor>, 5> kTitleRows{{
    {&hyoushicolor::haikei2, kTitleBackground2},
    {&hyoushicolor::playbutton, kTitlePlay},
    {&hyoushicolor::soundbutton, kTitleButton},
    {&hyoushicolor::starbutton, kTitleButton},
    {&hyoushicolor::skinbutton, kTitleButton},
}};

// The page scenes, themes 1 … 6.
constexpr Colours kPageBackground1{rgb(0xA1F3FF, 141), rgb(0xFFE2A5, 76),  rgb(0xA5FFB8, 96),
                                   rgb(0xD9A5FF, 96),  rgb(0xFFA5FD, 96),  rgb(0xFF8787, 114)};
constexpr Colours kPageBackground2{rgb(0xC5FDFF, 179), rgb(0xFFFCE5, 101), rgb(0xE5FFE7, 101),
                                   rgb(0xFFD6FA, 157), rgb(0xFFEEFD, 157), rgb(0xFFFFF6, 157)};
constexpr Colours kPageHeader{rgb(0x0995CE), rgb(0xFBB760), rgb(0x00A52A),
                              rgb(0x9700C1), rgb(0xDB00A8), rgb(0xE91800)};
constexpr Colours kPageNormal{rgb(0x0079DD), rgb(0xA57100), rgb(0x009A1B),
                              rgb(0x9700C1), rgb(0xF07CCB), rgb(0xFF4D38)};
// From theme 4 on, the normal, next and cleared tables hold the same colours, so there the tint
// does not tell the three kinds of slot apart. In theme 3 next and cleared are also equal.
constexpr Colours kPageNext{rgb(0x8FB9FF), rgb(0xFF9E60), rgb(0x00B21F),
                            rgb(0x9700C1), rgb(0xF07CCB), rgb(0xFF4D38)};
constexpr Colours kPageCleared{rgb(0x609CFF), rgb(0xFFA442), rgb(0x00B21F),
                               rgb(0x9700C1), rgb(0xF07CCB), rgb(0xFF4D38)};

/// Stages first … last show picture group `group`.
struct PictureGroupRow {
  // Both ends belong to the range.
  int first, last, group;
};
// The ranges follow one another without gaps or overlap, so the order of the rows does not matter.
// A group must stay within 1 to 5, since it also indexes the five sprites of backgroundchange.
constexpr std::array<PictureGroupRow, 6> kPictureGroups{{
    {1, 15, 1}, {16, 30, 2}, {31, 45, 3}, {46, 60, 4}, {61, 75, 5}, {76, 180, 1},
}};

// Theme 1 is entry 0 and theme 6 entry 5. A theme of 0 wraps to a huge index, which the tables'
// own at() rejects with an exception instead of reading outside the array.
size_t at(int theme) { return static_cast<size_t>(theme - 1); }

std::string lastPlayScene(engine::Engine& e) { return e.prefs().getString(kLastPlaySceneKey, kFirstStageScene); }

}  // namespace

std::string backgroundPicture(int n) { return "Textures/background/texture" + std::to_string(n); }

void hyoushicolor::onStart() { applyTheme(*this, lastPlayScene(engine()), &lastplayscene); }

// The picture is loaded and kept first, then haikei1 gets it with its tint, then the table rows
// follow. If haikei1 is not set, backgroundsprite is already filled but nothing has been painted.
void hyoushicolor::color(int k) {
  backgroundsprite = loadPicture(engine(), backgroundPicture(k));
  haikei1->sprite = backgroundsprite;
  haikei1->color = kTitleBackground1.at(at(k));
  paintImages(*this, kTitleRows, k);
}

// Unlike the title, this class passes no place to keep the stored text.
void colorchange::onStart() { applyTheme(*this, lastPlayScene(engine())); }

void colorchange::color(int k) {
  backgroundsprite = loadPicture(engine(), backgroundPicture(k));
  // Looked up anew on each call, so an image assigned to background1 beforehand is overwritten.
  // The same goes for background2 below.
  background1 = background1obj->getComponent<engine::Image>();
  background1->sprite = backgroundsprite;
  background1->color = kPageBackground1.at(at(k));
  background2 = background2obj->getComponent<engine::Image>();
  background2->color = kPageBackground2.at(at(k));
  header->color = kPageHeader.at(at(k));
  // Every slot of the three arrays has to be set. An empty one ends the step there, leaving the
  // later slots and the arrays after it with their old colours, while whatever was painted before
  // keeps its new ones.
  for (auto& image : normalbutton) image->color = kPageNormal.at(at(k));
  for (auto& image : nextbutton) image->color = kPageNext.at(at(k));
  for (auto& image : cleardbutton) image->color = kPageCleared.at(at(k));
}

// Stage 30 gives group 2, stage 31 group 3 and stage 76 group 1. A number outside the table, such
// as 0 or 181, gives 0.
int backgroundchange::pictureGroup(int stage) {
  for (const PictureGroupRow& row : kPictureGroups)
    if (stage >= row.first && stage <= row.last) return row.group;
  return 0;
}

void backgroundchange::onStart() {
  const int group = pictureGroup(stageNumberOf(lastPlayScene(engine())));
  if (group == 0) return;  // names no stage
  // A reference, so the load below fills the registered sprite field itself. Stage 47 is in group
  // 4: it uses sprite[3], registered as sprite4, and picture texture4. Picture 6 is not reached
  // this way.
  engine::AssetRef& picture = sprite[static_cast<size_t>(group - 1)];
  picture = loadPicture(engine(), backgroundPicture(group));
  image_ = gameObject().getComponent<engine::Image>();
  image_->sprite = picture;
}

namespace {

engine::Registrar reg([](engine::Registry& r) {
  auto title = r.add<hyoushicolor>("hyoushicolor");
  title.field("haikei1", &hyoushicolor::haikei1)
      .field("haikei2", &hyoushicolor::haikei2)
      .field("playbutton", &hyoushicolor::playbutton)
      .field("soundbutton", &hyoushicolor::soundbutton)
      .field("starbutton", &hyoushicolor::starbutton)
      .field("skinbutton", &hyoushicolor::skinbutton)
      .field("backgroundsprite", &hyoushicolor::backgroundsprite)
      .field("lastplayscene", &hyoushicolor::lastplayscene);
  addColorMethods(title);

  auto page = r.add<colorchange>("colorchange");
  page.field("backgroundsprite", &colorchange::backgroundsprite)
      .field("background1obj", &colorchange::background1obj)
      .field("background1", &colorchange::background1)
      .field("background2obj", &colorchange::background2obj)
      .field("background2", &colorchange::background2)
      .field("header", &colorchange::header);
  using Slots = std::array<engine::Handle<engine::Image>, kStagesPerPage>;
  // Registers 15 numbered fields for each of the three arrays. Names count from 1 and slots from
  // 0, so normalbutton1 is normalbutton[0] and cleardbutton15 is cleardbutton[14]. Each accessor
  // captures the array member and the index by value, so it does not depend on the loop variables.
  for (auto [prefix, member] : {std::pair{"normalbutton", &colorchange::normalbutton},
                                std::pair{"nextbutton", &colorchange::nextbutton},
                                std::pair{"cleardbutton", &colorchange::cleardbutton}}) {
    Slots colorchange::*slots = member;
    for (size_t s = 0; s < kStagesPerPage; ++s)
      page.fieldAt<engine::Handle<engine::Image>>(std::string(prefix) + std::to_string(s + 1),
                                                  [slots, s](colorchange& c) { return &(c.*slots)[s]; });
  }
  addColorMethods(page);

  auto picture = r.add<backgroundchange>("backgroundchange");
  for (size_t g = 0; g < 5; ++g)
    picture.fieldAt<engine::AssetRef>("sprite" + std::to_string(g + 1),
                                      [g](backgroundchange& b) { return &b.sprite[g]; });
});

}  // namespace
}  // namespace game
