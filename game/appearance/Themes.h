// The six colour themes and what every theme behaviour shares.
//
// The 180 stages fall into six themes of 30 stages each, chosen by the stage
// scene's name alone:
//
//   theme  stages      name
//   1      1 … 30      blue
//   2      31 … 60     orange
//   3      61 … 90     green
//   4      91 … 120    purple
//   5      121 … 150   pink
//   6      151 … 180   red
//
// Every theme behaviour has six public methods `color1` … `color6`; its start
// step takes the theme of a scene name and calls the method of that number
// once. A name that is not exactly a stage scene name gives no theme, and the
// behaviour changes nothing.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

namespace game {

constexpr int kThemes = 6;

/// The theme number of a stage scene name: 1 … 6 for "shot1" … "shot180"
/// (read strictly: no leading zero, no other case, nothing around it), 0 for
/// any other text.
int themeNumberOf(const std::string& name);

/// The picture at `path`, or none when nothing is there.
engine::AssetRef loadPicture(engine::Engine& e, const std::string& path);

/// The start step of a theme behaviour: keeps `name` in `keep` (the classes
/// that have a `lastplayscene` field), takes its theme and, with one, calls
/// `b.color(K)` once.
template <class B>
void applyTheme(B& b, const std::string& name, std::string* keep = nullptr) {
  if (keep) *keep = name;
  if (const int k = themeNumberOf(name)) b.color(k);
}

/// Registers `color1` … `color6`, each calling `b.color(K)`.
template <class B>
engine::ClassBuilder<B>& addColorMethods(engine::ClassBuilder<B>& c) {
  for (int k = 1; k <= kThemes; ++k)
    c.method("color" + std::to_string(k), std::function<void(B&)>([k](B& b) { b.color(k); }));
  return c;
}

/// The colour #RRGGBB with an alpha out of 255.
constexpr engine::Color rgb(uint32_t hex, int alpha = 255) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, static_cast<float>(alpha) / 255.0f};
}

/// One row of a screen's colour table: an image field and its colour in each theme.
template <class B>
struct ImageRow {
  engine::Handle<engine::Image> B::*image;
  std::array<engine::Color, kThemes> colours;  ///< themes 1 … 6
};

/// Sets each row's image to its colour of `theme`, row by row. An image that
/// is not set ends the walk there (the missing-reference rule): the rows
/// before it keep their new colours, the rest their scene colours.
template <class B, size_t N>
void paintImages(B& b, const std::array<ImageRow<B>, N>& rows, int theme) {
  for (const ImageRow<B>& row : rows) (b.*row.image)->color = row.colours.at(static_cast<size_t>(theme - 1));
}

}  // namespace game
