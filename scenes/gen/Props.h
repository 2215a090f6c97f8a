// Stage props, written as short texts in the stage table's props column:
//
//   prop [, prop ...]
//
//   <velocity mover> <place>   a heavy block without gravity that a velocity
//                              mover drives (cubemovehidari, cubemovemigi,
//                              cubemoveshita, cubemuvetateue, cubemoveuey,
//                              cubemovezyouge); not counted
//   cubemoveseihoukei          such a block circling the square |x|, |z| <= 5
//   <step mover> <place>       a platform tagged "movecube" that a
//                              position-step mover drives (cubemovenot,
//                              cubemovenot2, cubemovenottate, cubemoveupdown,
//                              cubemovey, cubemovey2), carrying one counted
//                              cube with `movedoncube`
//   <spinner> <place>          a bar turned by rorate, rotatemawaru or rotatemawaru1
//   supports S [S ...]         shapes S (1, 2, ... in the structure's reading
//                              order) stand on invisible supports (`cubealpha`)
//
// <place> is "front" (between the table and the camera), "left" or "right"
// (beside the table) or, for spinners, "above" (over the structure). Movers
// along x stand in front, movers along z beside; movers along y and spinners
// anywhere they are allowed. Every path keeps 0.5 or more from the table, the
// structure and the other props, and stays well inside the camera's orbit.
//
// Every cube of every stage also carries the hit sound, and the stages of
// themes 1 and 3 have a water sheet with rising particles below the table.
#pragma once
#include <string>
#include <vector>

#include "SceneWriter.h"
#include "StageTable.h"
#include "Structures.h"

namespace scenegen {

enum class Placement { None, Front, Left, Right, Above };

struct Prop {
  std::string cls;  ///< the behaviour class, or "supports"
  Placement place = Placement::None;
  std::vector<int> shapes;  ///< supports: the shapes that stand on them
};

/// A stage's props, and its structure as they leave it.
struct StageProps {
  std::vector<Prop> props;
  Structure structure;          ///< shapes on supports raised onto them
  std::vector<Block> supports;  ///< the invisible supports
  int riders = 0;               ///< counted cubes the props carry
};

/// Parses the row's props and lays out its structure; throws std::invalid_argument naming the fault.
StageProps stageProps(const StageRow& row);

/// The stage the props stand in: the table (its top at y = 0) and the camera's orbit.
struct StageFrame {
  double tableHalfWidth = 0, tableHalfDepth = 0, tableThickness = 1;
  V3 orbitCentre{0, 0, 0};
  double orbitRadius = 0;
  int theme = 1;
};

/// A counted cube that a platform carries; the stage writes it like its other cubes.
struct Rider {
  int platform = 0;  ///< the platform object, the rider's parent
  Block block;       ///< position local to the platform
};

/// Writes the props and the theme's markers; returns the riders, in prop
/// order. Throws std::invalid_argument when a path does not keep clear.
std::vector<Rider> writeProps(SceneWriter& w, const StageProps& props, const StageFrame& frame);

/// The hit sound on a cube: its own audio source and `sound_cube` with "Sounds/se_hit".
void addHitSound(SceneWriter& w, int cube);

/// The prop classes the row's scene carries, for stages.json.
std::vector<std::string> propClasses(const StageRow& row);

}  // namespace scenegen
