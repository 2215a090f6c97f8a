/*
 * Colours the clear, game-over and pause screens of a stage from fixed tables. Each class works
 * the same way: its start step passes the active scene's name to applyTheme(), which leads to
 * color() with the theme number, and color() has paintImages() walk that screen's rows. A row
 * pairs an image member with a six-entry colour table, so the screens differ in their data and not
 * in their code. The clear and game-over rows draw on the same tables, and the pause menu has its
 * own.
 */
#include "game/appearance/ScreenColors.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/appearance/Themes.h"

namespace game {

namespace {

// The colours the clear and game-over screens share, themes 1 … 6.
constexpr std::array<engine::Color, kThemes> kHeader{rgb(0x0995CE), rgb(0xFFB820), rgb(0x13A500),
                                                     rgb(0x8800D4), rgb(0xEC66F0), rgb(0xFF5E5E)};
constexpr std::array<engine::Color, kThemes> kTitlePanel{rgb(0x2FB1FF), rgb(0xFFB311), rgb(0x15C13A),
                                                         rgb(0xA200E9), rgb(0xF87EF4), rgb(0xFF7272)};
// Used for the first image of each frame on the clear and game-over screens, so a change here
// shows on six images across the two.
constexpr std::array<engine::Color, kThemes> kFrame{rgb(0x29B8FF), rgb(0xFFA826), rgb(0x00BC38),
                                                    rgb(0xA711FF), rgb(0xFF6FFB), rgb(0xFF5353)};
// The second image of every frame: translucent white in every theme.
constexpr engine::Color kGlass = rgb(0xFFFFFF, 96);
// The colour is the same for every theme, but a row takes a table with one entry per theme, so it
// is repeated six times.
constexpr std::array<engine::Color, kThemes> kFrameGlass{kGlass, kGlass, kGlass, kGlass, kGlass, kGlass};

// The pause menu's own colours.
constexpr std::array<engine::Color, kThemes> kPauseFrame{rgb(0x089DE7), rgb(0xE7A008), rgb(0x2FC300),
                                                         rgb(0x8F08A5), rgb(0xE58DD7), rgb(0xFF7676)};
constexpr std::array<engine::Color, kThemes> kPauseButton{rgb(0x00AAFF), rgb(0xFF9900), rgb(0x00A939),
                                                          rgb(0x8400A9), rgb(0xFD93E4), rgb(0xF96A6A)};

// Rows in the order the colours are set.
const std::array<ImageRow<gameclearcolor>, 8> kClearRows{{
    {&gameclearcolor::header, kHeader},
    {&gameclearcolor::CLEARhaikei, kTitlePanel},
    {&gameclearcolor::Nextwakuimage1, kFrame},
    {&gameclearcolor::Nextwakuimage2, kFrameGlass},
    {&gameclearcolor::Pointwakuimage1, kFrame},
    {&gameclearcolor::Pointwakuimage2, kFrameGlass},
    {&gameclearcolor::Stagewakuimage1, kFrame},
    {&gameclearcolor::Stagewakuimage2, kFrameGlass},
}};

// Order matters when an image is not set. Without Continuewakuimage2, for example, the header, the
// panel and Continuewakuimage1 already have their theme colours, while the retry and stage frames
// keep the ones they had.
const std::array<ImageRow<gameovercolor>, 8> kGameOverRows{{
    {&gameovercolor::header, kHeader},
    {&gameovercolor::FAILEDhaikei1, kTitlePanel},
    {&gameovercolor::Continuewakuimage1, kFrame},
    {&gameovercolor::Continuewakuimage2, kFrameGlass},
    {&gameovercolor::Retrywakuimage1, kFrame},
    {&gameovercolor::Retrywakuimage2, kFrameGlass},
    {&gameovercolor::Stagewakuimage1, kFrame},
    {&gameovercolor::Stagewakuimage2, kFrameGlass},
}};

// The pause frame has one image and no glass row. All four buttons share one table, so in theme 1
// each of them gets 0x00AAFF.
const std::array<ImageRow<pausecolorchange>, 5> kPauseRows{{
    {&pausecolorchange::wakuimage1, kPauseFrame},
    {&pausecolorchange::Resumebutton, kPauseButton},
    {&pausecolorchange::Retrybutton, kPauseButton},
    {&pausecolorchange::Stagebutton, kPauseButton},
    {&pausecolorchange::Skinbutton, kPauseButton},
}};

}  // namespace

// The theme follows the scene being played, not the stored preference that the title and page
// screens read. The private member is handed over to keep the scene name.
void gameclearcolor::onStart() { applyTheme(*this, engine().activeSceneName(), &lastplayscene_); }
// Nothing here depends on the theme number except the table lookup, so another image to be
// coloured needs only a member and a row in kClearRows.
void gameclearcolor::color(int k) { paintImages(*this, kClearRows, k); }

void gameovercolor::onStart() { applyTheme(*this, engine().activeSceneName(), &lastplayscene_); }
void gameovercolor::color(int k) { paintImages(*this, kGameOverRows, k); }

// The pause menu asks for its theme in the same way as the two result screens, so all three agree
// within one stage.
void pausecolorchange::onStart() { applyTheme(*this, engine().activeSceneName(), &lastplayscene_); }
void pausecolorchange::color(int k) { paintImages(*this, kPauseRows, k); }

namespace {

engine::Registrar reg([](engine::Registry& r) {
  // The strings are the names the fields are registered under. Their order here is separate from
  // the painting order: the stage frame is registered before the point frame but painted after it.
  auto clear = r.add<gameclearcolor>("gameclearcolor");
  clear.field("CLEAR", &gameclearcolor::CLEAR)
      .field("header", &gameclearcolor::header)
      .field("CLEARhaikei", &gameclearcolor::CLEARhaikei)
      .field("Nextwakuimage1", &gameclearcolor::Nextwakuimage1)
      .field("Nextwakuimage2", &gameclearcolor::Nextwakuimage2)
      .field("Stagewakuimage1", &gameclearcolor::Stagewakuimage1)
      .field("Stagewakuimage2", &gameclearcolor::Stagewakuimage2)
      .field("Pointwakuimage1", &gameclearcolor::Pointwakuimage1)
      .field("Pointwakuimage2", &gameclearcolor::Pointwakuimage2)
      .field("dy", &gameclearcolor::dy)
      .field("move", &gameclearcolor::move)
      .field("movedistance", &gameclearcolor::movedistance)
      .field("disy", &gameclearcolor::disy);
  addColorMethods(clear);

  auto over = r.add<gameovercolor>("gameovercolor");
  // Here too the order differs from the table, where the retry frame is painted before the stage
  // frame. Only kGameOverRows decides which images are reached before an unset one ends the walk.
  over.field("FAILED", &gameovercolor::FAILED)
      .field("header", &gameovercolor::header)
      .field("FAILEDhaikei1", &gameovercolor::FAILEDhaikei1)
      .field("Continuewakuimage1", &gameovercolor::Continuewakuimage1)
      .field("Continuewakuimage2", &gameovercolor::Continuewakuimage2)
      .field("Stagewakuimage1", &gameovercolor::Stagewakuimage1)
      .field("Stagewakuimage2", &gameovercolor::Stagewakuimage2)
      .field("Retrywakuimage1", &gameovercolor::Retrywakuimage1)
      .field("Retrywakuimage2", &gameovercolor::Retrywakuimage2)
      .field("dy", &gameovercolor::dy)
      .field("move", &gameovercolor::move)
      .field("movedistance", &gameovercolor::movedistance)
      .field("disy", &gameovercolor::disy);
  addColorMethods(over);

  auto pause = r.add<pausecolorchange>("pausecolorchange");
  // All five registered images have a row in kPauseRows, so each of them must be set for the whole
  // menu to be coloured.
  pause.field("wakuimage1", &pausecolorchange::wakuimage1)
      .field("Resumebutton", &pausecolorchange::Resumebutton)
      .field("Retrybutton", &pausecolorchange::Retrybutton)
      .field("Stagebutton", &pausecolorchange::Stagebutton)
      .field("Skinbutton", &pausecolorchange::Skinbutton);
  addColorMethods(pause);
});

}  // namespace
}  // namespace game
