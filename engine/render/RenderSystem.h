// The render system of a run: resource loading with its one-line-per-path
// log of what is missing, the run's material assets, screen-capture requests
// and the renderer that draws (none in headless runs).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer;

class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine) : engine_(engine) {}

  /// `texture` when a texture exists at that resource path; otherwise nothing,
  /// after one log line for the path (the first time it is asked for).
  std::optional<AssetRef> loadTexture(const AssetRef& texture);
  /// The material asset at `path` ("Materials/ball"), one shared object for
  /// the run; nullptr after one log line when it is missing or unreadable.
  std::shared_ptr<Material> loadMaterial(const AssetRef& path);
  /// Logs "missing <what> '<path>'..." once per path and kind for the run.
  void noteMissing(const std::string& what, const std::string& path);

  /// Asks for the screen to be written as PNG to `file` once this frame has
  /// been drawn. A relative name lands in the persistent data folder.
  void requestCapture(const std::string& file);
  /// The files asked for since the last call, as full paths.
  std::vector<std::string> takeCaptures();
  /// Writes `pixels` as PNG to each of `files` (through the platform, which logs failures).
  void writeCaptures(const std::vector<std::string>& files, const class Bitmap& pixels);

  /// The renderer that draws this run, or nullptr (headless). Not owned.
  Renderer* renderer() const { return renderer_; }
  void attachRenderer(Renderer* r) { renderer_ = r; }

  /// Headless: captures asked for this frame are written at once, as a black
  /// image of the screen's size, since nothing draws.
  void onEndOfFrame() override;

 private:
  Engine& engine_;
  Renderer* renderer_ = nullptr;
  std::map<std::string, bool> textureKnown_;
  std::map<std::string, std::shared_ptr<Material>> materials_;
  std::set<std::string> noted_;
  std::vector<std::string> captures_;
};

/// The render system of `engine`, added on first use.
RenderSystem& renderSystem(Engine& engine);

/// Shorthands for game code.
std::optional<AssetRef> loadTexture(Engine& engine, const AssetRef& texture);
std::shared_ptr<Material> loadMaterial(Engine& engine, const AssetRef& path);
/// The platform's screen capture: the next drawn frame goes to `file` as PNG.
void captureScreenshot(Engine& engine, const std::string& file);

}  // namespace engine
