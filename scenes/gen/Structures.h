// Structures of blocks, written as short texts in the stage table:
//
//   shape [+ shape ...] [/ shape [+ shape ...] ...]
//
// Shapes joined by "+" stand side by side along x; "/" starts a new line of
// shapes behind the previous one (further from the camera, +z). Each line is
// centred on x = 0 and the whole structure on z = 0, standing on y = 0.
//
//   tower H       H cubes (1×1) stacked
//   line N        N cubes side by side
//   pyramid R     R rows of cubes, R at the bottom, one fewer in each row above
//   wall W H      H rows of 2×1 bricks in running bond: W bricks, then W−1
//                 between two half bricks (1×1), and so on
//   row N B       N standing pillars of proportion 1×B (B = 1..10)
//   planks N L    N planks of proportion L×1 (L = 2..10) stacked flat
//   gate B        two 1×B pillars under a 10×1 beam
//   bridge K      K spans: K+1 pillars (1×4) carrying K beams (3×1)
//   tiers K       a bridge of K spans with bridges of K−1, K−2, ... 1 spans on top
//
// Every block is a box whose proportion (x scale : y scale) is one of 1×1 to
// 1×10 and 2×1 to 10×1, with scales that are multiples of 0.5 so the block
// texture chosen from them is exact; depths (z) are chosen so each block
// stands on its own.
#pragma once
#include <string>
#include <vector>

#include "Components.h"

namespace scenegen {

struct Block {
  V3 position;  ///< centre, world
  V3 scale;     ///< edge lengths (the box mesh and collider are unit boxes)
  int ratioX = 1, ratioY = 1;  ///< the proportion, reduced (1×4 → 1, 4)
  int shape = 0;  ///< which shape of the text it belongs to: 1, 2, ... in reading order
};

struct Structure {
  std::vector<Block> blocks;
  double width = 0;   ///< x extent of the widest line
  double depth = 0;   ///< z extent of all lines
  double height = 0;  ///< y of the highest block top
  int shapes = 0;     ///< how many shapes the text names
};

/// Parses and lays out a structure text; throws std::invalid_argument naming the fault.
Structure buildStructure(const std::string& text);

}  // namespace scenegen
