// Places the active children of its object in a grid of equal cells, from the
// top-left corner, left to right then top to bottom (or top to bottom then
// left to right with startAxis "vertical"). The children's own anchors and
// positions are not used while they are in the grid; their scale still is.
//
//   constraint "flexible": as many columns as fit the width (at least one);
//              "columns" / "rows": exactly `count` columns / rows.
//
// Scene file: {"type": "GridLayout", "cellSize": [100, 100], "spacing": [0, 0],
//              "padding": [left, right, top, bottom], "startAxis": "horizontal",
//              "constraint": "flexible", "count": 1}
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

struct GridLayoutSettings {
  enum class Constraint { Flexible, Columns, Rows };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
  bool vertical = false;  ///< startAxis "vertical"
  Constraint constraint = Constraint::Flexible;
  int count = 1;
  bool operator==(const GridLayoutSettings&) const = default;
};

class GridLayout : public Component, public GridLayoutSettings {
 public:
  GridLayout() = default;
  explicit GridLayout(const GridLayoutSettings& s) : GridLayoutSettings(s) {}
  /// What a scene file sets, and a copy takes.
  const GridLayoutSettings& settings() const { return *this; }

  /// The cell of the `index`-th active child, in the parent rectangle `parent` (layout units).
  UiRect cell(int index, int childCount, const UiRect& parent) const;

  std::string typeName() const override { return "GridLayout"; }
  std::unique_ptr<Component> clone() const override;
};

}  // namespace engine
