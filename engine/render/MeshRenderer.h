// Draws a built-in mesh with a material at its object's transform.
//
// Scene file:
//   {"type": "MeshRenderer", "mesh": "box" | "sphere" | "quad" | "skinball" (or "Meshes/<name>"),
//    "material": {"color": "#RRGGBB", "emission": "#RRGGBB", "texture": "Textures/stagetable_blue"}
//                | "Materials/<name>",          // a material asset, shared for the run
//    "enabled": true}
// A material asset or texture that does not exist logs one line and the mesh
// is drawn with the default material / without the texture.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshRendererSettings {
  MeshKind mesh = MeshKind::Box;
  bool enabled = true;
  /// The material shown (nullptr: the default material) ...
  std::shared_ptr<Material> material;
  /// ... or the asset to show, resolved when the renderer enters the world.
  AssetRef materialAsset;
};

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  explicit MeshRenderer(const MeshRendererSettings& s);
  /// What a scene file sets, and a copy takes: a copy shows what this one
  /// shows, and its own material() makes its own copy.
  MeshRendererSettings settings() const { return {mesh, enabled, shared_, assetPath_}; }

  MeshKind mesh = MeshKind::Box;
  /// Shows the built-in mesh at resource path `path` ("Meshes/skinball", or
  /// its bare name) from the next frame drawn; false, changing nothing, for
  /// a path that names no built-in mesh.
  bool setMesh(const std::string& path);
  /// Off: not drawn (the object stays as it is).
  bool enabled = true;

  /// The renderer's own material: on first use a copy of the shared one is
  /// made, so changing it changes this renderer only.
  Material& material();
  /// The material drawn, without making a copy.
  const Material& sharedMaterial() const { return *shared_; }
  std::shared_ptr<Material> sharedMaterialPtr() const { return shared_; }
  /// Shows `m` itself from now on (nullptr: the default material); a later
  /// material() copies it first.
  void setMaterial(std::shared_ptr<Material> m);
  /// The material asset path the scene gave, resolved when the object enters the world.
  void setMaterialAsset(AssetRef path) { assetPath_ = std::move(path); }

  std::string typeName() const override { return "MeshRenderer"; }
  std::unique_ptr<Component> clone() const override;
  void onAttach() override;
  void dump(nlohmann::json& entry) const override;

 private:
  std::shared_ptr<Material> shared_;
  bool own_ = false;
  AssetRef assetPath_;
};

}  // namespace engine
