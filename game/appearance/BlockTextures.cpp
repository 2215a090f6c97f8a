#include "game/appearance/BlockTextures.h"

#include <cmath>
#include <utility>

namespace game {

const std::array<BlockRow, 19>& blockRows() {
  static const std::array<BlockRow, 19> rows{{
      {1, 1, "Textures/block_1-1", "texture11"},   {1, 2, "Textures/block_1-2", "texture12"},
      {1, 3, "Textures/block_1-3", "texture13"},   {1, 4, "Textures/block_1-4", "texture14"},
      {1, 5, "Textures/block_1-5", "texture15"},   {1, 6, "Textures/block_1-6", "texture16"},
      {1, 7, "Textures/block_1-7", "texture17"},   {1, 8, "Textures/block_1-8", "texture18"},
      {1, 9, "Textures/block_1-9", "texture19"},   {1, 10, "Textures/block_1-10", "texture110"},
      {2, 1, "Textures/block_2-1", "texture21"},   {3, 1, "Textures/block_3-1", "texture31"},
      {4, 1, "Textures/block_4-1", "texture41"},   {5, 1, "Textures/block_5-1", "texture51"},
      {6, 1, "Textures/block_6-1", "texture61"},   {7, 1, "Textures/block_7-1", "texture71"},
      {8, 1, "Textures/block_8-1", "texture81"},   {9, 1, "Textures/block_9-1", "texture91"},
      {10, 1, "Textures/block_10-1", "texture101"},
  }};
  return rows;
}

int32_t scaledTimesTen(float c) {
  const float product = c * 10.0f;  // rounded to the nearest float, as the rule asks
  const float f = std::floor(product);
  // -2^31 itself is left out too: its remainder by -1 and its quotient by -1
  // do not exist as ints.
  if (!(f > -2147483648.0f && f < 2147483648.0f)) return 0;
  return static_cast<int32_t>(f);
}

int32_t sizeDivisor(int32_t x, int32_t y) {
  int32_t a = x, b = y;
  if (a < b) std::swap(a, b);
  while (b != 0) {
    const int32_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

int blockRowFor(int32_t aspectX, int32_t aspectY) {
  const auto& rows = blockRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const BlockRow& row = rows[i];
    // The last row of each kind takes every longer side too.
    const bool fitsX = aspectX == row.aspectX || (row.aspectX == 10 && aspectX >= 10);
    const bool fitsY = aspectY == row.aspectY || (row.aspectY == 10 && aspectY >= 10);
    if (fitsX && fitsY) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace game
