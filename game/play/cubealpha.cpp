/*
 * Blanks the cube's material once at start; there is no per-frame step, so this class does not
 * overwrite a colour written later by other code.
 */
#include "game/play/cubealpha.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void cubealpha::onStart() {
  engine::MeshRenderer& renderer = engine::need(gameObject().getComponent<engine::MeshRenderer>());
  // Only the colour changes; the renderer and the object stay switched on.
  renderer.material().setColor(engine::Color{0, 0, 0, 0});
}

namespace {
engine::Registrar reg([](engine::Registry& r) {
  r.add<cubealpha>("cubealpha")
      .field("myCube", &cubealpha::myCube)
      .field("alpha", &cubealpha::alpha)
      .field("updateok", &cubealpha::updateok)
      .method("Updateok", &cubealpha::Updateok);
});
}  // namespace

}  // namespace game
