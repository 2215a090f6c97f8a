/*
 * Holds the fixed data behind the skins and the small lookups over it. Position carries meaning:
 * states are read into arrays row by row, and callers turn an array index back into a skin number.
 * Rows must therefore stay in ascending order without gaps.
 */
#include "game/appearance/SkinTable.h"

#include "game/appearance/Themes.h"

namespace game {

namespace {

// A ball's row index equals its number, which lets callers use the index directly for materials
// and pictures.
constexpr std::array<SkinRow, kBallSkins> kBalls{{
    {0, "ball0use", kSkinSelected, 0},
    {1, "ball1use", kSkinNotOwned, 400},
    {2, "ball2use", kSkinNotOwned, 400},
    {3, "ball3use", kSkinNotOwned, 400},
    {4, "ball4use", kSkinNotOwned, 400},
    {5, "ball5use", kSkinNotOwned, 400},
    {6, "ball6use", kSkinNotOwned, 400},
    {7, "ball7use", kSkinNotOwned, 400},
    {8, "ball8use", kSkinNotOwned, 450},
    {9, "ball9use", kSkinNotOwned, 450},
    {10, "ball10use", kSkinNotOwned, 450},
    {11, "ball11use", kSkinNotOwned, 450},
    {12, "ball12use", kSkinNotOwned, 450},
    {13, "ball13use", kSkinNotOwned, 500},
    {14, "ball14use", kSkinNotOwned, 500},
    {15, "ball15use", kSkinNotOwned, 500},
    {16, "ball16use", kSkinNotOwned, 500},
}};

constexpr std::array<SkinRow, kBackgroundSkins> kBackgrounds{{
    {1, "back1use", kSkinSelected, 0},
    {2, "back2use", kSkinNotOwned, 200},
    {3, "back3use", kSkinNotOwned, 200},
    {4, "back4use", kSkinNotOwned, 200},
    {5, "back5use", kSkinNotOwned, 200},
    {6, "back6use", kSkinNotOwned, 200},
    {7, "back7use", kSkinNotOwned, 200},
    {8, "back8use", kSkinNotOwned, 200},
}};

// Runs parallel to `kBackgrounds`: entry 0 belongs to skin 1, entry 7 to skin 8.
constexpr std::array<engine::Color, kBackgroundSkins> kTints{
    rgb(0x00FFFF), rgb(0x31FF88), rgb(0xDAFF31), rgb(0xFFCB89),
    rgb(0xFFA1A1), rgb(0xF2A1FF), rgb(0x9293FF), rgb(0xFFFFFF),
};

}  // namespace

std::span<const SkinRow> ballSkins() { return kBalls; }
std::span<const SkinRow> backgroundSkins() { return kBackgrounds; }

int skinBalance(const engine::Prefs& prefs) { return prefs.getInt(kSkinPointKey, 0); }

// Skin 8 reads entry 7. Skin 9 makes `at` throw, and so does 0, whose -1 wraps to a huge index.
engine::Color backgroundTint(int skin) { return kTints.at(static_cast<size_t>(skin - 1)); }
engine::Color fixedSkyTint() { return backgroundTint(3); }

// Number 13 with "touch" gives "ball13touch"; the shop's background tab builds its names here as
// well.
std::string ballName(int number, const char* suffix) { return "ball" + std::to_string(number) + suffix; }

}  // namespace game
