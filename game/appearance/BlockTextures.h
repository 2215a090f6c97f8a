// The block-texture rule: which texture a cube wears for its proportions.
//
// The x and y scales are each taken times 10 in single precision and floored
// (0.7 gives 7, not 6), reduced by their common divisor, and the reduced
// ratio picks the first row that fits:
//
//   1:1 … 1:9    "Textures/block_1-1" … "Textures/block_1-9"   texture11, texture12 … texture19
//   1:10 and up  "Textures/block_1-10"                         texture110
//   2:1 … 9:1    "Textures/block_2-1" … "Textures/block_9-1"   texture21 … texture91
//   10:1 and up  "Textures/block_10-1"                         texture101
//
// Any other ratio (3:2, a zero, one negative side) has no row. Both sides
// negative give a negative divisor and so the positive ratio: the same row
// as the mirrored scale. The z scale never matters.
#pragma once
#include <array>
#include <cstdint>

namespace game {

/// One row of the rule.
struct BlockRow {
  int aspectX, aspectY;  ///< the ratio; the 10 of the last row of each kind means "10 or more"
  const char* path;      ///< the texture's resource path
  const char* field;     ///< the field of `cubematerial` that keeps it
};

/// The 19 rows, in the order they are tried: 1:1 … 1:10, then 2:1 … 10:1.
const std::array<BlockRow, 19>& blockRows();

/// floor(c × 10) with the product rounded to single precision first. A
/// product whose floor lies outside (−2³¹, 2³¹) — or that is not a number —
/// gives 0, so that it chooses no row rather than converting out of range.
int32_t scaledTimesTen(float c);

/// The divisor G of X and Y: larger first, then remainders (truncated, with
/// the sign of the dividend) until the second is 0. 0 when both are 0. Both
/// must be above −2³¹, as scaledTimesTen() gives them.
int32_t sizeDivisor(int32_t x, int32_t y);

/// Index into blockRows() of the row that fits the reduced ratio, or −1.
int blockRowFor(int32_t aspectX, int32_t aspectY);

}  // namespace game
