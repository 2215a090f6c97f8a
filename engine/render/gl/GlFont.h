// Text glyphs from a TrueType font (stb_truetype), baked into one atlas
// texture per pixel size on first use. Covers Latin-1; other characters draw
// as '?'.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {

/// One glyph placed on screen: its rectangle (y up) and atlas coordinates.
struct GlyphQuad {
  float x0, y0, x1, y1;
  float s0, t0, s1, t1;
};

class GlFont {
 public:
  static constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  GlFont();
  ~GlFont();
  GlFont(const GlFont&) = delete;
  GlFont& operator=(const GlFont&) = delete;

  /// Reads the font file; false when it cannot be read.
  bool load(const std::string& file);
  bool loaded() const { return !data_.empty(); }

  struct Face;
  /// The glyphs at `pixelSize` (rounded, 4 to 256), baked on first use; nullptr without a font.
  const Face* face(float pixelSize);
  GLuint texture(const Face& f) const;
  float ascent(const Face& f) const;
  float lineHeight(const Face& f) const;
  float advance(const Face& f, uint32_t codepoint) const;
  /// The quad of `codepoint` with its pen at (x, baseline) and moves the pen on.
  GlyphQuad glyph(const Face& f, uint32_t codepoint, float& x, float baseline) const;

 private:
  std::vector<unsigned char> data_;
  std::map<int, std::unique_ptr<Face>> faces_;
};

/// Decodes UTF-8 into code points; malformed bytes become '?'.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine::gl
