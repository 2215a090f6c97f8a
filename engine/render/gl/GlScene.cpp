#include "engine/render/gl/GlScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlMath.h"

namespace engine::gl {

namespace {

// Lighting is worked out per vertex: the meshes' faces are flat or finely
// divided, so it looks the same, and the software rasterizer shades far
// fewer vertices than pixels.
//
// Over the ambient light, the stronger of two lights: the main directional
// light and a fill light from the viewer. The fill lights every face the
// camera sees, the more the more squarely it faces the camera, so a
// structure's far side keeps its colours and its faces stay apart when the
// camera is turned away from the main light; taking the stronger rather
// than the sum keeps the faces the main light reaches from washing out.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFill;
uniform vec3 uEye;
uniform float uUnlit;
out vec3 vLight;
out vec2 vUv;
void main() {
  vec3 n = normalize(uNormalMat * aNormal);
  vec4 world = uModel * vec4(aPos, 1.0);
  float diffuse = max(dot(n, -uLightDir), 0.0);
  float facing = max(dot(n, normalize(uEye - world.xyz)), 0.0);
  vLight = mix(uAmbient + max(uLightColor * diffuse, uFill * facing), vec3(1.0), uUnlit);
  vUv = aUv;
  gl_Position = uViewProj * world;
}
)";

// The fill light's share of the main light's colour.
constexpr float kFillShare = 0.65f;

const char* kLitFragment = R"(#version 330 core
in vec3 vLight;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 t = texture(uTex, vUv);
  fragColor = vec4(uColor.rgb * t.rgb * vLight + uEmission, uColor.a * t.a);
}
)";

// The sky: one triangle over the whole view, behind everything.
const char* kSkyVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 vUv;
uniform vec4 uTint;
uniform float uHasTex;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec3 c;
  if (uHasTex > 0.5) {
    c = texture(uTex, vUv).rgb * uTint.rgb * 2.0;
  } else {
    c = mix(mix(uTint.rgb, vec3(1.0), 0.5), uTint.rgb, clamp(vUv.y, 0.0, 1.0));
  }
  fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

void setVec3(GlProgram& p, const char* name, float x, float y, float z) { glUniform3f(p.uniform(name), x, y, z); }

}  // namespace

bool GlScene::init(std::string& error) {
  meshes_.init();
  if (!lit_.build(kLitVertex, kLitFragment, error)) return false;
  if (!sky_.build(kSkyVertex, kSkyFragment, error)) return false;
  glGenVertexArrays(1, &skyVao_);
  return true;
}

void GlScene::drawSky(Engine& engine, GlTextures& textures) {
  Material* sky = skyMaterial(engine);
  if (!sky) return;
  // Drawn after the solid meshes at the far plane: only where nothing is in front.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  sky_.use();
  Color t = sky->tint();
  glUniform4f(sky_.uniform("uTint"), t.r, t.g, t.b, t.a);
  AssetRef tex = sky->mainTexture();
  const GlTexture& gt = textures.get(engine, tex.path);
  glUniform1f(sky_.uniform("uHasTex"), (!tex.empty() && gt.id != textures.white().id) ? 1.0f : 0.0f);
  glUniform1i(sky_.uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gt.id);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

void GlScene::draw(Engine& engine, const Camera* camera, int width, int height, GlTextures& textures) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // The sky covers the whole view, so only without one is there colour to clear.
  bool sky = skyMaterial(engine) != nullptr;
  glClearColor(0.19f, 0.3f, 0.47f, 1);
  glClear(sky ? GL_DEPTH_BUFFER_BIT : (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
  if (!camera) {
    if (sky) drawSky(engine, textures);
    return;
  }

  const Transform& ct = camera->transform();
  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  Mat4 projection = camera->orthographic
                        ? Mat4::orthographic(camera->orthographicSize, aspect, camera->nearClip, camera->farClip)
                        : Mat4::perspective(camera->fieldOfView, aspect, camera->nearClip, camera->farClip);
  Mat4 viewProj = projection * Mat4::view(ct.position(), ct.rotation());
  Vec3 lightDir;
  Color lightColor;
  mainLight(engine, lightDir, lightColor);
  RenderSettings* rs = renderSettings(engine);
  Color ambient = rs ? rs->ambient : Color{0.45f, 0.45f, 0.48f, 1};

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDisable(GL_BLEND);
  lit_.use();
  glUniformMatrix4fv(lit_.uniform("uViewProj"), 1, GL_FALSE, viewProj.m);
  setVec3(lit_, "uLightDir", lightDir.x, lightDir.y, lightDir.z);
  setVec3(lit_, "uLightColor", lightColor.r, lightColor.g, lightColor.b);
  setVec3(lit_, "uAmbient", ambient.r, ambient.g, ambient.b);
  setVec3(lit_, "uFill", lightColor.r * kFillShare, lightColor.g * kFillShare, lightColor.b * kFillShare);
  {
    // An orthographic view looks along its axis: its fill comes from far back along it.
    Vec3 eye = camera->orthographic ? ct.position() - ct.forward() * 1.0e4f : ct.position();
    setVec3(lit_, "uEye", eye.x, eye.y, eye.z);
  }
  glUniform1i(lit_.uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);

  struct Item {
    const MeshRenderer* r;
    Mat4 model;
    float depth;
  };
  std::vector<Item> solid, see_through;
  Vec3 eye = ct.position(), ahead = ct.forward();
  std::vector<const Confetti*> confetti;
  auto drawItem = [&](const MeshRenderer& r, const Mat4& model) {
    const Material& m = r.sharedMaterial();
    float nm[9];
    normalMatrix(model, nm);
    glUniformMatrix4fv(lit_.uniform("uModel"), 1, GL_FALSE, model.m);
    glUniformMatrix3fv(lit_.uniform("uNormalMat"), 1, GL_FALSE, nm);
    // A textured material shows its picture alone: white, opaque, no glow.
    const bool textured = m.shader() == Shader::Textured;
    Color c = textured ? Color{1, 1, 1, 1} : m.color(), e = textured ? Color{0, 0, 0, 1} : m.emission();
    glUniform4f(lit_.uniform("uColor"), c.r, c.g, c.b, c.a);
    setVec3(lit_, "uEmission", e.r, e.g, e.b);
    glUniform1f(lit_.uniform("uUnlit"), 0);
    glBindTexture(GL_TEXTURE_2D, textures.get(engine, m.mainTexture().path).id);
    meshes_.draw(r.mesh);
  };
  for (GameObject* o : engine.ordered()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& comp : o->components()) {
      if (auto* r = dynamic_cast<const MeshRenderer*>(comp.get())) {
        if (!r->enabled) continue;
        const Transform& t = o->transform();
        Vec3 p = t.position();
        Item item{r, Mat4::trs(p, t.rotation(), t.lossyScale()), dot(p - eye, ahead)};
        const Material& m = r->sharedMaterial();
        const bool clear = m.shader() != Shader::Textured && m.color().a < 1;
        (clear ? see_through : solid).push_back(item);
      } else if (auto* c = dynamic_cast<const Confetti*>(comp.get())) {
        confetti.push_back(c);
      }
    }
  }
  // Near to far, so the depth test spares the shading of what is hidden; the
  // see-through ones far to near, so each blends over what lies behind it.
  std::stable_sort(solid.begin(), solid.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
  for (const Item& i : solid) drawItem(*i.r, i.model);
  if (sky) {
    drawSky(engine, textures);
    lit_.use();
    glEnable(GL_CULL_FACE);
  }
  std::stable_sort(see_through.begin(), see_through.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  if (!see_through.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& i : see_through) drawItem(*i.r, i.model);
    glDepthMask(GL_TRUE);
  }
  if (!confetti.empty()) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1f(lit_.uniform("uUnlit"), 1);
    setVec3(lit_, "uEmission", 0, 0, 0);
    glBindTexture(GL_TEXTURE_2D, textures.white().id);
    float nm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    glUniformMatrix3fv(lit_.uniform("uNormalMat"), 1, GL_FALSE, nm);
    for (const Confetti* c : confetti) {
      c->flakes(flakes_);
      for (const ConfettiFlake& f : flakes_) {
        Mat4 model = Mat4::trs(f.position, f.rotation, {f.size, f.size * 0.6f, 1});
        glUniformMatrix4fv(lit_.uniform("uModel"), 1, GL_FALSE, model.m);
        glUniform4f(lit_.uniform("uColor"), f.color.r, f.color.g, f.color.b, f.color.a);
        meshes_.draw(MeshKind::Quad);
      }
    }
  }
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
}

}  // namespace engine::gl
