// GL textures of resource paths, uploaded on first use and kept for the
// run. A path with no texture file logs one line (through the render system)
// and gives the 1 × 1 white texture, so the surface shows its colour alone.
#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/gl/GlApi.h"

namespace engine {
class Bitmap;
class Engine;
}  // namespace engine

namespace engine::gl {

struct GlTexture {
  GLuint id = 0;
  int width = 1, height = 1;
};

/// Holds no GL objects until init(), so it can be made before the GL context.
class GlTextures {
 public:
  GlTextures() = default;
  /// Makes the white texture; needs the current GL context.
  void init();
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  /// The texture of `path`; the white one for an empty or missing path.
  const GlTexture& get(Engine& engine, const std::string& path);
  const GlTexture& white() const { return white_; }
  /// Uploads `bitmap` into `texture` (made when its id is 0), with linear filtering.
  static void upload(GlTexture& texture, const Bitmap& bitmap, bool mipmaps);

 private:
  GlTexture white_;
  std::unordered_map<std::string, GlTexture> byPath_;
};

}  // namespace engine::gl
