// The skins that skin points buy, and the preferences that keep them.
//
// The balance is the integer preference "skinpoint" (0 when absent). Each skin
// has one integer preference for its state: 0 not owned, 1 owned, 2 selected.
// Ball skin 0 and background skin 1 are free: selected when their keys are
// absent, never sold. At most one skin of each family is selected; the shop
// writes only 1 and 2, and any other stored value (foreign data) makes the
// skin show nothing and ignore its taps.
//
//   family      skins    keys                      price
//   ball        0        "ball0use"                free
//               1 … 7    "ball1use" … "ball7use"   400
//               8 … 12   "ball8use" … "ball12use"  450
//               13 … 16  "ball13use" … "ball16use" 500
//   background  1        "back1use"                free
//               2 … 8    "back2use" … "back8use"   200
#pragma once
#include <array>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/prefs/Prefs.h"

namespace game {

inline constexpr const char* kSkinPointKey = "skinpoint";

/// The stored states of a skin.
inline constexpr int kSkinNotOwned = 0;
inline constexpr int kSkinOwned = 1;
inline constexpr int kSkinSelected = 2;

/// One skin: its number in its family, its key, the state an absent key
/// stands for and its price in skin points (0: free, never sold).
struct SkinRow {
  int number;
  const char* key;
  int absent;
  int price;
};

inline constexpr int kBallSkins = 17;        ///< ball skins 0 … 16
inline constexpr int kBackgroundSkins = 8;   ///< background skins 1 … 8
inline constexpr int kFirstBigBallSkin = 13; ///< ball skins 13 … 16 are the big sport balls

/// Ball skins 0 … 16, in order.
std::span<const SkinRow> ballSkins();
/// Background skins 1 … 8, in order.
std::span<const SkinRow> backgroundSkins();

/// The stored balance.
int skinBalance(const engine::Prefs& prefs);

/// Reads every skin's state of `rows` into `states`, in table order.
template <size_t N>
void readSkinStates(const engine::Prefs& prefs, std::span<const SkinRow> rows, std::array<int, N>& states) {
  for (size_t i = 0; i < N && i < rows.size(); ++i) states[i] = prefs.getInt(rows[i].key, rows[i].absent);
}

/// The index of the first state that is "selected", or -1 for none.
template <size_t N>
int firstSelected(const std::array<int, N>& states) {
  for (size_t i = 0; i < N; ++i)
    if (states[i] == kSkinSelected) return static_cast<int>(i);
  return -1;
}

/// The sky tint of background skin 1 … 8 (alpha 1).
engine::Color backgroundTint(int skin);
/// The one fixed tint of `skyboxchange`, background skin 3's.
engine::Color fixedSkyTint();

/// "ball<N><suffix>": the names of numbered fields and handlers.
std::string ballName(int number, const char* suffix);

}  // namespace game
