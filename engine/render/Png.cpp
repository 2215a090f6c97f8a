// The one place where the stb image implementations are compiled.
#include "engine/render/Png.h"

#include <fstream>
#include <iterator>

// The stb headers are third-party code: their warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
// stb calls this with one piece of the file after another; `context` is the vector that encodePng
// passes in.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* p = static_cast<const uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}
}  // namespace

std::vector<uint8_t> encodePng(const Bitmap& image) {
  std::vector<uint8_t> out;
  if (image.empty()) return out;
  // Bitmaps hold the bottom row first and PNG the top row, so a copy is flipped and the caller's
  // image stays as it is.
  Bitmap upright = image;
  upright.flipRows();
  // Bytes from one row to the next, at one byte per channel: 100 pixels of RGB give 300.
  int stride = upright.width() * upright.channels();
  if (!stbi_write_png_to_func(appendBytes, &out, upright.width(), upright.height(), upright.channels(),
                              upright.bytes().data(), stride))
    out.clear();
  return out;
}

bool decodePng(const std::vector<uint8_t>& bytes, Bitmap& out) {
  if (bytes.empty()) return false;
  int w = 0, h = 0, n = 0;
  // The last argument makes stb deliver four channels whatever the file holds, so the buffer is w
  // * h * 4 bytes; `n` only receives the file's own channel count.
  unsigned char* px = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!px) return false;
  Bitmap b(w, h, 4);
  // The cast comes first so that the whole product is computed as size_t and not as int.
  std::copy(px, px + static_cast<size_t>(w) * h * 4, b.bytes().begin());
  stbi_image_free(px);
  b.flipRows();
  out = std::move(b);
  return true;
}

bool readPngFile(const std::string& file, Bitmap& out) {
  std::ifstream f(file, std::ios::binary);
  if (!f) return false;
  // The extra parentheses around the first iterator keep this line from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return decodePng(bytes, out);
}

bool pngSize(const std::string& file, int& width, int& height) {
  int n = 0;
  return stbi_info(file.c_str(), &width, &height, &n) != 0;
}

}  // namespace engine
