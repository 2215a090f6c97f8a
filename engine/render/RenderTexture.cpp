/*
 * Replaces the pixel buffer with a new RGBA one, clamping each side: 0 becomes 1 and 5000 becomes
 * 4096.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

void RenderTexture::resize(int width, int height) {
  pixels_ = Bitmap(std::clamp(width, 1, 4096), std::clamp(height, 1, 4096), 4);
}

}  // namespace engine
