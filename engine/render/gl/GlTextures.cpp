/*
 * Turns resource paths into GL textures, reading and decoding a PNG the first time its path is
 * asked for and answering from a map after that. init() has to run under a current context before
 * get(), because the white texture it makes stands in for paths that give no picture.
 */
#include "engine/render/gl/GlTextures.h"

#include "engine/core/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"

namespace engine::gl {

void GlTextures::init() {
  if (white_.id) return;
  Bitmap w(1, 1, 4);
  w.fill({1, 1, 1, 1});
  upload(white_, w, false);
}

// Needs the GL context still current. Map entries with id 0 are failed loads and own no GL object.
GlTextures::~GlTextures() {
  if (white_.id) glDeleteTextures(1, &white_.id);
  for (auto& [_, t] : byPath_)
    if (t.id && t.id != white_.id) glDeleteTextures(1, &t.id);
}

void GlTextures::upload(GlTexture& t, const Bitmap& b, bool mipmaps) {
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Rows are read as tightly packed: 5 RGB pixels take 15 bytes, which the default alignment of 4
  // would step over as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum format = b.channels() == 3 ? GL_RGB : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, b.width(), b.height(), 0, format, GL_UNSIGNED_BYTE, b.bytes().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  t.width = b.width();
  t.height = b.height();
}

const GlTexture& GlTextures::get(Engine& engine, const std::string& path) {
  if (path.empty()) return white_;
  auto it = byPath_.find(path);
  if (it != byPath_.end()) return it->second.id ? it->second : white_;
  GlTexture t;
  Bitmap b;
  std::string file = resourceFile(path, ResourceKind::Texture);
  if (!file.empty() && readPngFile(file, b))
    upload(t, b, false);
  else
    renderSystem(engine).noteMissing("texture", path);
  // A failed load is stored too, with id 0, so the file is not looked for or reported again.
  auto& slot = byPath_[path] = t;
  return slot.id ? slot : white_;
}

}  // namespace engine::gl
