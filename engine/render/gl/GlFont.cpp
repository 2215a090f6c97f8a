// The one place where the stb_truetype implementation is compiled.
#include "engine/render/gl/GlFont.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"  // GCC only
#endif
#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::gl {

namespace {
constexpr int kFirst = 32;
constexpr int kCount = 256 - 32;  // Latin-1 from the space on
}  // namespace

// One baked size. The metrics are in pixels at that size, measured up from the baseline, so
// descent is normally negative; chars is indexed by slot(), not by code point.
struct GlFont::Face {
  GLuint tex = 0;
  int atlas = 0;
  float ascent = 0, descent = 0, lineGap = 0;
  stbtt_packedchar chars[kCount];
};

GlFont::GlFont() = default;

// Deletes GL textures, so the GL context must still be current when a font with baked faces is
// destroyed.
GlFont::~GlFont() {
  for (auto& [_, f] : faces_)
    if (f && f->tex) glDeleteTextures(1, &f->tex);
}

bool GlFont::load(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
    return false;
  // Stored only after the font has parsed, so a failed load leaves data_ as it was. The bytes must
  // stay, since face() parses them again for each new size.
  data_ = std::move(bytes);
  return true;
}

const GlFont::Face* GlFont::face(float pixelSize) {
  if (data_.empty()) return nullptr;
  // The rounded size is the cache key: 15.6 and 16.3 share the face for 16, and 300 gets the one
  // for 256. GlPainter::text() scales the difference away.
  int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
  auto it = faces_.find(px);
  if (it != faces_.end()) return it->second.get();
  auto f = std::make_unique<Face>();
  // An atlas big enough for Latin-1 at this size.
  int atlas = 256;
  while (atlas < 4096 && static_cast<long>(atlas) * atlas < static_cast<long>(px + 2) * (px + 2) * kCount) atlas *= 2;
  // The side doubles until its area holds kCount cells of px + 2 pixels square, up to 4096. At 16
  // pixels, 18 * 18 * 224 = 72576 exceeds 256 * 256 = 65536, so the side becomes 512.
  std::vector<unsigned char> pixels(static_cast<size_t>(atlas) * atlas, 0);
  stbtt_pack_context pc{};
  stbtt_PackBegin(&pc, pixels.data(), atlas, atlas, 0, 1, nullptr);
  stbtt_PackSetOversampling(&pc, px < 40 ? 2 : 1, 1);
  stbtt_PackFontRange(&pc, data_.data(), 0, static_cast<float>(px), kFirst, kCount, f->chars);
  stbtt_PackEnd(&pc);
  stbtt_fontinfo info;
  stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(px));
  f->ascent = asc * scale;
  f->descent = desc * scale;
  f->lineGap = gap * scale;
  f->atlas = atlas;
  // Coverage goes in all four channels as white with alpha, so the UI shader
  // treats glyphs like any sprite.
  std::vector<unsigned char> rgba(pixels.size() * 4);
  for (size_t i = 0; i < pixels.size(); ++i) {
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = pixels[i];
  }
  glGenTextures(1, &f->tex);
  glBindTexture(GL_TEXTURE_2D, f->tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas, atlas, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Face* raw = f.get();
  faces_[px] = std::move(f);
  return raw;
}

GLuint GlFont::texture(const Face& f) const { return f.tex; }
float GlFont::ascent(const Face& f) const { return f.ascent; }
// Descent is negative, so subtracting it adds to the height: ascent 12, descent -3 and gap 1 give
// 16.
float GlFont::lineHeight(const Face& f) const { return f.ascent - f.descent + f.lineGap; }

namespace {
// Index into Face::chars. Code points outside 32 to 255 take the slot of '?', 63 - 32 = 31, so the
// lookup stays inside the array.
int slot(uint32_t cp) {
  if (cp < static_cast<uint32_t>(kFirst) || cp >= 256) cp = '?';
  return static_cast<int>(cp) - kFirst;
}
}  // namespace

float GlFont::advance(const Face& f, uint32_t cp) const { return f.chars[slot(cp)].xadvance; }

GlyphQuad GlFont::glyph(const Face& f, uint32_t cp, float& x, float baseline) const {
  stbtt_aligned_quad q;
  float y = 0;
  // Moves x on by the glyph's advance. With baseline 100, a quad from -12 to 3 in stb's terms ends
  // up from 97 to 112; t0 and t1 swap with the edges so the glyph stays upright.
  stbtt_GetPackedQuad(f.chars, f.atlas, f.atlas, slot(cp), &x, &y, &q, 0);
  // stb measures y downward from the baseline; the UI measures it upward.
  return {q.x0, baseline - q.y1, q.x1, baseline - q.y0, q.s0, q.t1, q.s1, q.t0};
}

// The lead byte's high bits give the number n of bytes that follow, and each of those adds six
// bits. C3 A9 has n = 1 and gives (3 << 6) | 0x29 = 0xE9.
std::vector<uint32_t> decodeUtf8(const std::string& text) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    int n = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 6) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c >> 4) == 14) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c >> 3) == 30) {
      n = 3;
      cp = c & 0x07;
    } else {
      out.push_back('?');
      ++i;
      continue;
    }
    bool ok = i + static_cast<size_t>(n) < text.size();
    for (int k = 1; ok && k <= n; ++k) {
      auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // A cut-off or broken sequence costs one '?' and skips only its lead byte, so a valid
    // character right after it is still decoded.
    if (!ok) {
      out.push_back('?');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

}  // namespace engine::gl
