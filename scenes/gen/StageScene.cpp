// A stage scene "shot<N>" from its row of the stage table: the stage table
// (the static slab the structure stands on), the props (Props.h), the cubes,
// the fall zone with its stage controller, the camera rig, the ball launcher
// with its ball template, and the shared screens.
#include <algorithm>
#include <string>

#include "Components.h"
#include "Props.h"
#include "Scenes.h"
#include "SkinShop.h"
#include "StageScreens.h"
#include "Structures.h"

namespace scenegen {

namespace {

constexpr double kTableMargin = 0.5;  // table edge beyond the structure's footprint, each side
constexpr double kTableThickness = 1;
constexpr double kBallScale = 0.7;    // the ball's diameter
constexpr double kBallMass = 3;
constexpr double kCameraPitch = 12;   // degrees, looking down at the structure
constexpr double kFieldOfView = 60;

// Below the table, far wider than anything thrown can fly: whatever leaves
// the table falls into it.
constexpr double kFallZoneTop = -10;
constexpr double kFallZoneSize = 600;
constexpr double kFallZoneDepth = 30;

// One base look for every stage; the theme behaviours give each stage its
// theme's sky tint, ball colours, table texture, block textures and cube glow.
// The cubes are dark so that the theme's glow, added on top, shows as the
// theme's hue with the block texture's grain and edges over it.
constexpr const char* kSkyTint = "#BFBFBFFF";  // the sky is the scene's own, so a tint dies with the scene
constexpr const char* kAmbient = "#595959";
constexpr const char* kCubeColour = "#2E2E2E";
constexpr const char* kBallColour = "#FFFFFF";

json vec(double x, double y, double z) { return {x, y, z}; }

}  // namespace

json stageScene(const StageRow& row) {
  const StageProps props = stageProps(row);
  const Structure& st = props.structure;
  SceneWriter w;
  StageObjects o;

  int light = w.add("Directional Light", 0, {{"rotation", vec(50, -30, 0)}});
  w.component(light, comp::light("#FFFFFF", 1.0));
  int sky = w.add("Sky");
  w.component(sky, comp::renderSettings(kSkyTint, kAmbient));
  w.behaviour(sky, "skyboxscript");
  // After the theme: the selected background skin tints a copy of the sky.
  w.behaviour(sky, "backchange");
  w.behaviour(w.add("BGM"), "BGM");  // the stage music
  o.tapSound = w.add("touchsound");
  if (!w.behaviour(o.tapSound, "touchsound")) o.tapSound = 0;

  // The stage table: its top at y = 0.
  const double tableW = st.width + 2 * kTableMargin, tableD = st.depth + 2 * kTableMargin;
  int table = w.add("stagetable", 0,
                    {{"position", vec(0, -kTableThickness / 2, 0)}, {"scale", vec(tableW, kTableThickness, tableD)}});
  w.component(table, comp::boxCollider());
  w.component(table, comp::meshRenderer("box", comp::material("#FFFFFF")));
  w.behaviour(table, "stagetablematerial");

  // The camera rig turns about the middle of the structure; the camera hangs
  // behind it far enough back to see the whole width on a portrait screen.
  const double reach = std::max({7.0, 1.7 * st.width + 3, 1.4 * st.height + 3, 1.2 * st.depth + 5});
  const double rigHeight = 0.45 * st.height;

  const StageFrame frame{tableW / 2, tableD / 2, kTableThickness, {0, rigHeight, 0}, reach, themeOf(row.stage)};
  const std::vector<Rider> riders = writeProps(w, props, frame);

  // The cubes, numbered in structure order, then the platforms' riders; each
  // weighs its volume and knocks when hit.
  std::vector<int> cubes;
  auto writeCube = [&](const Block& b, int parent) {
    const std::string n = std::to_string(cubes.size() + 1);
    int id = w.add("cube" + n, parent,
                   {{"tag", "fall" + n},
                    {"position", vec(b.position[0], b.position[1], b.position[2])},
                    {"scale", vec(b.scale[0], b.scale[1], b.scale[2])}});
    w.component(id, comp::rigidBody(b.scale[0] * b.scale[1] * b.scale[2]));
    w.component(id, comp::boxCollider());
    w.component(id, comp::meshRenderer("box", comp::material(kCubeColour)));
    w.behaviour(id, "cubematerial");
    addHitSound(w, id);
    cubes.push_back(id);
    return id;
  };
  for (const Block& b : st.blocks) writeCube(b, 0);
  for (const Rider& r : riders) w.behaviour(writeCube(r.block, r.platform), "movedoncube");

  o.fallZone = w.add("fallzone", 0,
                     {{"position", vec(0, kFallZoneTop - kFallZoneDepth / 2, 0)},
                      {"scale", vec(kFallZoneSize, kFallZoneDepth, kFallZoneSize)}});
  w.component(o.fallZone, comp::boxCollider(true));

  o.cameraAxis = w.add("CameraAxis", 0, {{"position", vec(0, rigHeight, 0)}, {"rotation", vec(kCameraPitch, 0, 0)}});
  w.behaviour(o.cameraAxis, "ObservationCamera");
  o.mainCamera = w.add("MainCamera", o.cameraAxis, {{"tag", "MainCamera"}, {"position", vec(0, 0, -reach)}});
  w.component(o.mainCamera, comp::camera(kFieldOfView));

  // The thrown ball, copied at "MainCamera" for every throw.
  o.ballTemplate = w.add("ball", 0, {{"tag", "ball"}, {"template", true}, {"scale", vec(kBallScale, kBallScale, kBallScale)}});
  w.component(o.ballTemplate, comp::sphereCollider(0.5));
  w.component(o.ballTemplate, comp::rigidBody(kBallMass, true));
  w.component(o.ballTemplate, comp::meshRenderer("sphere", comp::material(kBallColour)));
  // The selected ball skin first, then the theme: the free ball takes the
  // theme's colours, a bought skin keeps its picture (its material is textured).
  w.behaviour(o.ballTemplate, "materialchange",
              {{"_material", skins::ballMaterials()}, {"basketballmesh", "Meshes/skinball"}});
  w.behaviour(o.ballTemplate, "tamamaterial");

  writeConfetti(w, o, st.height);
  writeHud(w, o, row);

  o.scorecamera = w.add("scorecamera");
  w.component(o.scorecamera, comp::audioSource());
  w.behaviour(o.scorecamera, "scorecamera",
              {{"score", row.balls},
               {"scoreText", w.componentRef(o.ballText, "Text")},
               {"collider", SceneWriter::ref(o.fallZone)},
               {"audioClip1", "Sounds/se_throw"},
               {"audioSource", w.componentRef(o.scorecamera, "AudioSource")},
               {"camera", w.componentRef(o.mainCamera, "Camera")},
               {"ball", SceneWriter::ref(o.ballTemplate)}});

  writeClearScreen(w, o, row);
  writeGameOverScreen(w, o, row);
  writePauseMenu(w, o);

  // The referee, now that the screens and the confetti exist.
  json fields = {{"gameclear", SceneWriter::ref(o.gameclear)},
                 {"gameover", SceneWriter::ref(o.gameover)},
                 {"Confetti", SceneWriter::ref(o.confetti)}};
  for (size_t k = 0; k < cubes.size(); ++k) fields["fall" + std::to_string(k + 1)] = SceneWriter::ref(cubes[k]);
  w.behaviour(o.fallZone, controllerClass(row), fields);

  addStageExtras(w, row, o);
  addStageServices(w, row, o);
  addStageSkins(w, o);
  return w.document();
}

}  // namespace scenegen
