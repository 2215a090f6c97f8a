/*
 * Resolves textures and materials by resource path and writes requested screen captures, with one
 * system per engine that renderSystem() adds when first asked. Lookups are remembered for the run,
 * failures included, so a file that appears later is not noticed. Capture requests queue in
 * captures_ until takeCaptures empties it; onEndOfFrame serves them only while no renderer is
 * attached.
 */
#include "engine/render/RenderSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem& renderSystem(Engine& engine) {
  if (auto* s = engine.system<RenderSystem>()) return *s;
  return engine.addSystem<RenderSystem>(engine);
}

std::optional<AssetRef> loadTexture(Engine& engine, const AssetRef& texture) {
  return renderSystem(engine).loadTexture(texture);
}

std::shared_ptr<Material> loadMaterial(Engine& engine, const AssetRef& path) {
  return renderSystem(engine).loadMaterial(path);
}

void captureScreenshot(Engine& engine, const std::string& file) { renderSystem(engine).requestCapture(file); }

void RenderSystem::noteMissing(const std::string& what, const std::string& path) {
  // insert reports true only for a new key, which limits the log to one line; the newline keeps
  // kind and path apart within the key.
  if (noted_.insert(what + "\n" + path).second)
    ModuleLog(engine_.log(), "render").warning("missing " + what + " '" + path + "': drawn without it");
}

std::optional<AssetRef> RenderSystem::loadTexture(const AssetRef& texture) {
  if (texture.empty()) return std::nullopt;
  auto it = textureKnown_.find(texture.path);
  if (it == textureKnown_.end()) {
    // An empty file name means there is no such texture. The answer is stored either way, so each
    // path is searched for once.
    bool ok = !resourceFile(texture.path, ResourceKind::Texture).empty();
    it = textureKnown_.emplace(texture.path, ok).first;
  }
  if (!it->second) {
    noteMissing("texture", texture.path);
    return std::nullopt;
  }
  return texture;
}

std::shared_ptr<Material> RenderSystem::loadMaterial(const AssetRef& path) {
  if (path.empty()) return nullptr;
  auto it = materials_.find(path.path);
  if (it != materials_.end()) {
    // A null entry is a remembered failure and is returned without trying the file again.
    if (!it->second) noteMissing("material", path.path);
    return it->second;
  }
  std::shared_ptr<Material> m;
  std::string file = resourceFile(path.path, ResourceKind::Material);
  if (!file.empty()) {
    try {
      nlohmann::json doc = readContentJson(file, "material");
      m = std::make_shared<Material>(Material::read(JsonCursor(doc, file, "")));
      m->setName(path.path);
    } catch (const std::exception& e) {
      ModuleLog(engine_.log(), "render").warning(std::string("unreadable material: ") + e.what());
      // Covers an exception thrown after `m` was assigned, so that a failed load is always stored
      // as null.
      m.reset();
    }
  }
  materials_[path.path] = m;
  if (!m) noteMissing("material", path.path);
  return m;
}

void RenderSystem::requestCapture(const std::string& file) {
  if (file.empty()) return;
  std::string full = file;
  // With a base of "/data", "shot.png" becomes "/data/shot.png"; a path starting with '/' is kept,
  // and so is a relative one when the base is empty.
  if (file[0] != '/') {
    const std::string& base = engine_.platform().persistentDataPath();
    full = base.empty() ? file : base + "/" + file;
  }
  captures_.push_back(full);
}

// The exchange leaves an empty queue behind, so no request is handed out twice.
std::vector<std::string> RenderSystem::takeCaptures() { return std::exchange(captures_, {}); }

void RenderSystem::writeCaptures(const std::vector<std::string>& files, const Bitmap& pixels) {
  if (files.empty()) return;
  // Encoded once, and the same bytes go to each file.
  std::vector<uint8_t> png = encodePng(pixels);
  for (const std::string& f : files) engine_.platform().writeFile(f, png);
}

void RenderSystem::onEndOfFrame() {
  if (renderer_ || captures_.empty()) return;
  // At least one pixel on each side, since encodePng returns no bytes for an empty bitmap.
  Bitmap blank(std::max(1, engine_.platform().screenWidth()), std::max(1, engine_.platform().screenHeight()), 3);
  writeCaptures(takeCaptures(), blank);
}

}  // namespace engine
