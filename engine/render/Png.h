// PNG encoding and decoding of bitmaps (stb_image_write / stb_image).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

/// The PNG file bytes of `image` (its top row first); empty for an empty image.
std::vector<uint8_t> encodePng(const Bitmap& image);
/// Decodes PNG bytes into an RGBA bitmap (bottom row first). False, with
/// `out` untouched, when the bytes are not a readable image.
bool decodePng(const std::vector<uint8_t>& bytes, Bitmap& out);
/// Reads and decodes a PNG file; false when it is missing or unreadable.
bool readPngFile(const std::string& file, Bitmap& out);
/// Width and height of an image file without decoding it; false when it is not one.
bool pngSize(const std::string& file, int& width, int& height);

}  // namespace engine
