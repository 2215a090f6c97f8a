/*
 * Maps mesh names to kinds and back, and moves a renderer between a shared material and a private
 * copy. own_ tells which of the two shared_ holds: material() copies once and sets it, and
 * installing another material clears it, so the next material() copies again. An asset path waits
 * in assetPath_ until onAttach, where the engine is there to load it.
 */
#include "engine/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

const char* toString(MeshKind m) {
  switch (m) {
    case MeshKind::Box: return "box";
    case MeshKind::Sphere: return "sphere";
    case MeshKind::Quad: return "quad";
    case MeshKind::SkinBall: return "skinball";
  }
  return "?";
}

bool parseMesh(const std::string& text, MeshKind& out) {
  // 7 is the length of "Meshes/", so "Meshes/box" and "box" both leave "box".
  std::string t = text.rfind("Meshes/", 0) == 0 ? text.substr(7) : text;
  if (t == "box") out = MeshKind::Box;
  else if (t == "sphere") out = MeshKind::Sphere;
  else if (t == "quad") out = MeshKind::Quad;
  else if (t == "skinball") out = MeshKind::SkinBall;
  else return false;
  return true;
}

MeshRenderer::MeshRenderer() : shared_(std::make_shared<Material>()) {}

MeshRenderer::MeshRenderer(const MeshRendererSettings& s)
    : mesh(s.mesh),
      enabled(s.enabled),
      shared_(s.material ? s.material : std::make_shared<Material>()),
      assetPath_(s.materialAsset) {}

bool MeshRenderer::setMesh(const std::string& path) { return parseMesh(path, mesh); }

Material& MeshRenderer::material() {
  if (!own_) {
    shared_ = shared_->copy();
    shared_->setName("");
    own_ = true;
  }
  return *shared_;
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
  shared_ = m ? std::move(m) : std::make_shared<Material>();
  own_ = false;
  // Drops a path still waiting, which onAttach would otherwise load over `m`.
  assetPath_ = {};
}

void MeshRenderer::onAttach() {
  if (assetPath_.empty()) return;
  // A failed load keeps the material already held, so shared_ is never null.
  if (auto m = loadMaterial(engine(), assetPath_)) {
    shared_ = m;
    own_ = false;
  }
  assetPath_ = {};
}

}  // namespace engine
