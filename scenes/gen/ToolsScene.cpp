// The developer scene "tools": in the catalogue, but no scene loads it; a run
// reaches it only with `--scene tools`. It holds the picture tools and the
// test shooter over a small table of cubes:
//   "Canvas/renderpng"  writes what the second camera "RenderCamera" draws
//                       (512 × 256) into "<save folder>/tmp.png", and hides itself;
//   "Canvas/scsyo"      captures the screen beside the application data folder;
//   "Canvas/scho"       captures "Screenshot.png" at the start and from the second press on;
//   "Canvas/shot"       fires a copy of the ball "bullet" from "muzzle" at the cubes;
// "ShotCamera" writes its 256 × 256 picture every frame ("SavedScreen.png"),
// and "spinner" behind the table grows and rolls without end.
#include "Components.h"
#include "Scenes.h"
#include "SceneWriter.h"
#include "Ui.h"

namespace scenegen {

json toolsScene() {
  SceneWriter w;
  int camera = w.add("Main Camera", 0, {{"tag", "MainCamera"}, {"position", {0, 3, -8}}, {"rotation", {15, 0, 0}}});
  w.component(camera, comp::camera(60));
  int light = w.add("Directional Light", 0, {{"rotation", {50, -30, 0}}});
  w.component(light, comp::light("#FFFFFF", 1.0));
  w.component(w.add("Sky"), comp::renderSettings("#8DDEFFFF", "#707070"));

  int table = w.add("table", 0, {{"position", {0, -0.5, 2}}, {"scale", {8, 1, 12}}});
  w.component(table, comp::boxCollider());
  w.component(table, comp::meshRenderer("box", comp::material("#B0B0B0")));
  const char* colours[] = {"#FF5858", "#FFD35E", "#00C111"};
  for (int k = 0; k < 3; ++k) {
    int cube = w.add("cube" + std::to_string(k + 1), 0, {{"position", {k - 1.0, 0.5, 4}}});
    w.component(cube, comp::rigidBody(1));
    w.component(cube, comp::boxCollider());
    w.component(cube, comp::meshRenderer("box", comp::material(colours[k])));
  }

  // Behind the table, a flat square that grows, rolls and slides away for as
  // long as the scene runs; it never stops, so it has no place in play.
  int spinner = w.add("spinner", 0, {{"position", {0, 3, 12}}});
  w.component(spinner, comp::meshRenderer("box", comp::material("#8A5CFF")));
  w.behaviour(spinner, "rotatecubexy");

  int muzzle = w.add("muzzle", 0, {{"position", {0, 0.6, -1}}});
  int bullet = w.add("bullet", 0, {{"template", true}, {"scale", {0.5, 0.5, 0.5}}});
  w.component(bullet, comp::sphereCollider(0.5));
  w.component(bullet, comp::rigidBody(1, true));
  w.component(bullet, comp::meshRenderer("sphere", comp::material("#0076FF")));

  // The second camera draws into the render texture that renderpng writes.
  int renderCamera = w.add("RenderCamera", 0, {{"position", {5, 4, -4}}, {"rotation", {25, -40, 0}}});
  w.component(renderCamera, comp::camera(50));
  w.component(renderCamera, comp::renderTexture(512, 256));
  int shotCamera = w.add("ShotCamera", 0, {{"position", {0, 6, 4}}, {"rotation", {90, 0, 0}}});
  w.component(shotCamera, comp::camera(60));
  w.component(shotCamera, comp::renderTexture(256, 256));
  w.behaviour(shotCamera, "scsho2", {{"RenderTextureRef", w.componentRef(shotCamera, "RenderTexture")}});
  int extras = w.add("extras");
  w.behaviour(extras, "shot2");
  w.behaviour(extras, "NewBehaviourScript");

  int canvas = ui::canvas(w, "Canvas", 0);
  ui::text(w, canvas, "heading", ui::kTop, {0, -80}, {640, 80}, "TOOLS", 56, "#0B3D91");
  int render = ui::button(w, canvas, "renderpng", ui::kBottom, {-170, 330}, {300, 110}, "RENDER PNG", "#0076FF", {});
  if (w.behaviour(render, "renderpng", {{"target", w.componentRef(renderCamera, "RenderTexture")}}))
    w.bind(render, {{0, "renderpng.Trigger"}});
  int capture = ui::button(w, canvas, "scsyo", ui::kBottom, {170, 330}, {300, 110}, "SCREENSHOT", "#0076FF", {});
  if (w.behaviour(capture, "scsyo")) w.bind(capture, {{0, "scsyo.onClicK"}});
  int counted = ui::button(w, canvas, "scho", ui::kBottom, {-170, 190}, {300, 110}, "CAPTURE x2", "#0076FF", {});
  if (w.behaviour(counted, "scho", {{"a", 0}})) w.bind(counted, {{0, "scho.onClick"}});
  int fire = ui::button(w, canvas, "shot", ui::kBottom, {170, 190}, {300, 110}, "SHOOT", "#FF8A1E", {});
  if (w.behaviour(fire, "shot", {{"bullet", SceneWriter::ref(bullet)}, {"muzzle", SceneWriter::ref(muzzle)}}))
    w.bind(fire, {{0, "shot.onClick"}});
  return w.document();
}

}  // namespace scenegen
