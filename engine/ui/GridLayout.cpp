/*
 * Computes the rectangle of one grid cell in three steps: settle the column and row counts, turn
 * the index into a column and a row, then measure from the parent's top-left corner, with y
 * growing upwards.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiRect GridLayout::cell(int index, int childCount, const UiRect& parent) const {
  float stepX = cellSize.x + spacing.x, stepY = cellSize.y + spacing.y;
  int n = std::max(childCount, 1);
  int cols = 1, rows = 1;
  if (constraint == Constraint::Columns) {
    cols = std::max(count, 1);
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::Rows) {
    rows = std::max(count, 1);
    cols = (n + rows - 1) / rows;
  } else if (!vertical) {
    // The last column needs no gap after it, so one spacing is added back: width 320, cells of 100
    // and spacing 10 give 330 / 110 = 3 columns. The 1e-4 below keeps rounding from making that 2.
    float room = parent.width() - padLeft - padRight + spacing.x;
    cols = stepX > 0 ? std::max(1, static_cast<int>(std::floor(room / stepX + 1e-4f))) : 1;
    rows = (n + cols - 1) / cols;
  } else {
    float room = parent.height() - padTop - padBottom + spacing.y;
    rows = stepY > 0 ? std::max(1, static_cast<int>(std::floor(room / stepY + 1e-4f))) : 1;
    cols = (n + rows - 1) / rows;
  }
  int col = vertical ? index / rows : index % cols;
  int row = vertical ? index % rows : index / cols;
  float x0 = parent.x0 + padLeft + col * stepX;
  float y1 = parent.y1 - padTop - row * stepY;
  return {x0, y1 - cellSize.y, x0 + cellSize.x, y1};
}

}  // namespace engine
