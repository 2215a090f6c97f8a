// How scene files describe the rendering components (Camera, MeshRenderer,
// RenderSettings, Light, Confetti, RenderTexture); the forms are documented
// in each component's header.
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Confetti.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

/// A material member: an inline material, or a material asset's resource path.
template <class SetAsset>
std::shared_ptr<Material> readMaterialMember(const JsonCursor& c, SetAsset setAsset) {
  if (c.json().is_string()) {
    std::string path = c.asString();
    if (!validResourcePath(path)) c.fail("not a resource path: '" + path + "'");
    setAsset(AssetRef{path});
    return nullptr;
  }
  return std::make_shared<Material>(Material::read(c));
}

}  // namespace

const Registrar renderComponents([](Registry& r) {
  r.addComponentType("Camera", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "fov", "near", "far"});
    auto cam = std::make_unique<Camera>();
    cam->fieldOfView = c.optFloat("fov", cam->fieldOfView);
    if (!(cam->fieldOfView > 0 && cam->fieldOfView < 180)) c.child("fov").fail("must be between 0 and 180 degrees");
    cam->nearClip = c.optFloat("near", cam->nearClip);
    if (!(cam->nearClip > 0)) c.child("near").fail("must be greater than 0");
    cam->farClip = c.optFloat("far", cam->farClip);
    if (!(cam->farClip > cam->nearClip)) c.child("far").fail("must be greater than near");
    return cam;
  });

  r.addComponentType("MeshRenderer", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "mesh", "material", "enabled"});
    auto m = std::make_unique<MeshRenderer>();
    std::string mesh = c.optString("mesh", "box");
    if (!parseMesh(mesh, m->mesh)) c.child("mesh").fail("expected \"box\", \"sphere\" or \"quad\"");
    m->enabled = c.optBool("enabled", true);
    if (c.has("material")) {
      MeshRenderer* raw = m.get();
      if (auto mat = readMaterialMember(c.child("material"), [raw](AssetRef p) { raw->setMaterialAsset(p); }))
        m->setMaterial(mat);
    }
    return m;
  });
  r.addComponentType("RenderSettings", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "sky", "ambient"});
    auto s = std::make_unique<RenderSettings>();
    if (c.has("sky") && !c.child("sky").json().is_null()) {
      RenderSettings* raw = s.get();
      s->sky = readMaterialMember(c.child("sky"), [raw](AssetRef p) { raw->setSkyAsset(p); });
    }
    s->ambient = c.optColor("ambient", s->ambient);
    return s;
  });
  r.addComponentType("Light", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "color", "intensity"});
    auto l = std::make_unique<Light>();
    l->color = c.optColor("color", l->color);
    l->intensity = c.optFloat("intensity", l->intensity);
    if (l->intensity < 0) c.child("intensity").fail("expected a number >= 0");
    return l;
  });
  r.addComponentType("Confetti", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "count", "speed", "spread", "lifetime", "size", "gravity", "seed", "colors"});
    auto f = std::make_unique<Confetti>();
    f->count = c.optInt("count", f->count);
    if (f->count < 0 || f->count > 5000) c.child("count").fail("expected 0 to 5000");
    f->speed = c.optFloat("speed", f->speed);
    f->spread = c.optFloat("spread", f->spread);
    f->lifetime = c.optFloat("lifetime", f->lifetime);
    f->size = c.optFloat("size", f->size);
    f->gravity = c.optFloat("gravity", f->gravity);
    int seed = c.optInt("seed", 1);
    f->seed = static_cast<uint32_t>(seed);
    if (c.has("colors")) {
      JsonCursor list = c.child("colors");
      f->colors.clear();
      for (size_t i = 0; i < list.arraySize(); ++i) f->colors.push_back(list.at(i).asColor());
    }
    return f;
  });
  r.addComponentType("RenderTexture", [](const JsonCursor& c, RefResolver&) -> std::unique_ptr<Component> {
    c.allowOnly({"type", "width", "height"});
    int w = c.child("width").asInt();
    int h = c.child("height").asInt();
    if (w < 1 || w > 4096) c.child("width").fail("expected 1 to 4096");
    if (h < 1 || h > 4096) c.child("height").fail("expected 1 to 4096");
    return std::make_unique<RenderTexture>(w, h);
  });
});

}  // namespace engine
