// The built-in meshes uploaded to GL: position, normal and texture
// coordinates per vertex, indexed triangles facing outward.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"

namespace engine::gl {

struct GlMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

/// Holds no GL objects until init(), so it can be made before the GL context.
class GlMeshes {
 public:
  GlMeshes() = default;
  /// Uploads the meshes; needs the current GL context.
  void init();
  ~GlMeshes();
  GlMeshes(const GlMeshes&) = delete;
  GlMeshes& operator=(const GlMeshes&) = delete;
  const GlMesh& get(MeshKind kind) const;
  /// Draws `kind` with the program and uniforms already set.
  void draw(MeshKind kind) const;

 private:
  GlMesh box_, sphere_, quad_, skinBall_;
};

}  // namespace engine::gl
