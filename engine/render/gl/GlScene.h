// Draws the 3D part of a frame for one camera: the sky, the meshes with their
// materials under the scene's light, and the confetti.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Confetti.h"
#include "engine/render/gl/GlMeshes.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {
class Camera;
class Engine;
}  // namespace engine

namespace engine::gl {

class GlScene {
 public:
  bool init(std::string& error);
  /// Draws what `camera` sees (nullptr: only the sky) into the bound framebuffer
  /// of `width` × `height` pixels, clearing it first.
  void draw(Engine& engine, const Camera* camera, int width, int height, GlTextures& textures);

 private:
  void drawSky(Engine& engine, GlTextures& textures);

  GlProgram lit_, sky_;
  GlMeshes meshes_;
  GLuint skyVao_ = 0;
  std::vector<ConfettiFlake> flakes_;
};

}  // namespace engine::gl
