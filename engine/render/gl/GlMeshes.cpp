#include "engine/render/gl/GlMeshes.h"

#include <cmath>
#include <vector>

namespace engine::gl {

namespace {

struct Vertex {
  float px, py, pz, nx, ny, nz, u, v;
};

GlMesh upload(const std::vector<Vertex>& verts, const std::vector<unsigned>& idx) {
  GlMesh m;
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(unsigned)), idx.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  m.indexCount = static_cast<GLsizei>(idx.size());
  return m;
}

// Adds one face: `n` its outward normal, `v` the direction of the texture's
// up on it. The world is left-handed (x right, y up, z away from the viewer),
// so the texture's right as seen from outside is n × v, and the triangles
// come out counter-clockwise on screen when the face is seen from outside.
void face(std::vector<Vertex>& vs, std::vector<unsigned>& is, Vec3 n, Vec3 v) {
  Vec3 u = cross(n, v);
  unsigned base = static_cast<unsigned>(vs.size());
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (auto& t : uv) {
    Vec3 p = n * 0.5f + u * (t[0] - 0.5f) + v * (t[1] - 0.5f);
    vs.push_back({p.x, p.y, p.z, n.x, n.y, n.z, t[0], t[1]});
  }
  is.insert(is.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A UV sphere: u runs once round the equator, v from the bottom pole (0) to the top (1).
GlMesh sphere(float radius, int rings, int segs) {
  std::vector<Vertex> vs;
  std::vector<unsigned> is;
  for (int r = 0; r <= rings; ++r) {
    float phi = 3.14159265f * r / rings;  // from the top
    for (int s = 0; s <= segs; ++s) {
      float th = 2 * 3.14159265f * s / segs;
      Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      vs.push_back({n.x * radius, n.y * radius, n.z * radius, n.x, n.y, n.z, static_cast<float>(s) / segs,
                    1.0f - static_cast<float>(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segs; ++s) {
      unsigned a = static_cast<unsigned>(r * (segs + 1) + s), b = a + static_cast<unsigned>(segs) + 1;
      is.insert(is.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  return upload(vs, is);
}

void freeMesh(GlMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  m = {};
}

}  // namespace

void GlMeshes::init() {
  if (box_.vao) return;
  {
    std::vector<Vertex> vs;
    std::vector<unsigned> is;
    face(vs, is, {0, 0, -1}, {0, 1, 0});  // front, towards a camera looking along +z
    face(vs, is, {0, 0, 1}, {0, 1, 0});
    face(vs, is, {1, 0, 0}, {0, 1, 0});
    face(vs, is, {-1, 0, 0}, {0, 1, 0});
    face(vs, is, {0, 1, 0}, {0, 0, 1});
    face(vs, is, {0, -1, 0}, {0, 0, -1});
    box_ = upload(vs, is);
  }
  sphere_ = sphere(0.5f, 16, 24);
  // Finer, so a picture wrapped round it keeps its lines round.
  skinBall_ = sphere(0.11f, 32, 48);
  {
    std::vector<Vertex> vs;
    std::vector<unsigned> is;
    face(vs, is, {0, 0, -1}, {0, 1, 0});
    for (Vertex& v : vs) v.pz = 0;
    quad_ = upload(vs, is);
  }
}

GlMeshes::~GlMeshes() {
  freeMesh(box_);
  freeMesh(sphere_);
  freeMesh(quad_);
  freeMesh(skinBall_);
}

const GlMesh& GlMeshes::get(MeshKind kind) const {
  switch (kind) {
    case MeshKind::Box: return box_;
    case MeshKind::Sphere: return sphere_;
    case MeshKind::Quad: return quad_;
    case MeshKind::SkinBall: return skinBall_;
  }
  return box_;
}

void GlMeshes::draw(MeshKind kind) const {
  const GlMesh& m = get(kind);
  glBindVertexArray(m.vao);
  glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::gl
