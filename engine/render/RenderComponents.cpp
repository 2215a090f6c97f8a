// The rendering components' fields, listed once (see SettingsFields.h): how
// scene files describe Camera, MeshRenderer, RenderSettings, Light, Confetti
// and RenderTexture (the forms are documented in each component's header),
// what a copy takes and what the world dump shows.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Confetti.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

/// A material member: an inline material, or a material asset's resource path (into `asset`).
std::shared_ptr<Material> readMaterialMember(const JsonCursor& c, AssetRef& asset) {
  // Only one of the two results is filled: a string goes to `asset` and returns null, leaving the
  // load to the component's onAttach, while an inline material is built right here.
  if (c.json().is_string()) {
    std::string path = c.asString();
    if (!validResourcePath(path)) c.fail("not a resource path: '" + path + "'");
    asset = AssetRef{path};
    return nullptr;
  }
  return std::make_shared<Material>(Material::read(c));
}

// As a local static the table is built on the first call, whenever that comes, and each later call
// returns the same one. The other field tables below work the same way.
const SettingsFields<CameraSettings>& cameraFields() {
  static const SettingsFields<CameraSettings> f =
      SettingsFields<CameraSettings>()
          .field("fov", &CameraSettings::fieldOfView,
                 [](const JsonCursor& value, float fov) {
                   // The range is tested by negation so that NaN, for which every comparison is
                   // false, is refused as well. The limits 0 and 180 themselves are refused too.
                   if (!(fov > 0 && fov < 180)) value.fail("must be between 0 and 180 degrees");
                 })
          .field("orthographic", &CameraSettings::orthographic)
          .field("size", &CameraSettings::orthographicSize,
                 [](const JsonCursor& value, float size) {
                   // Infinity would pass the first comparison, so it needs the second test; NaN
                   // already fails the first.
                   if (!(size > 0 && std::isfinite(size))) value.fail("must be greater than 0");
                 })
          .field("near", &CameraSettings::nearClip,
                 [](const JsonCursor& value, float near) {
                   // An infinite value passes here, but no far distance is greater than it, so the
                   // check on the whole struct refuses it.
                   if (!(near > 0)) value.fail("must be greater than 0");
                 })
          .field("far", &CameraSettings::farClip)
          .check([](const JsonCursor& c, const CameraSettings& s) {
            // This rule ties two members together, so it is a check on the struct and not on one
            // field. Equal distances are refused: near 10 with far 10 fails.
            if (!(s.farClip > s.nearClip)) c.child("far").fail("must be greater than near");
          });
  return f;
}

// The mesh is kept as a kind and not as text, so one read as "Meshes/box" is dumped as "box".
const SettingsFields<MeshRendererSettings>& meshFields() {
  static const SettingsFields<MeshRendererSettings> f =
      SettingsFields<MeshRendererSettings>()
          .field("mesh",
                 [](const JsonCursor& value, MeshRendererSettings& s, RefResolver&) {
                   if (!parseMesh(value.asString(), s.mesh))
                     value.fail("expected \"box\", \"sphere\", \"quad\" or \"skinball\"");
                 })
          .dumped("mesh", [](const MeshRendererSettings& s) { return nlohmann::json(toString(s.mesh)); })
          .field("enabled", &MeshRendererSettings::enabled)
          .dumped()
          .field("material",
                 [](const JsonCursor& value, MeshRendererSettings& s, RefResolver&) {
                   // For an asset path s.material becomes null and s.materialAsset is filled. The
                   // MeshRenderer constructor then puts in a default material, which stays until
                   // onAttach has loaded the asset.
                   s.material = readMaterialMember(value, s.materialAsset);
                 })
          .dumped("material", [](const MeshRendererSettings& s) { return s.material->dump(); });
  return f;
}

const SettingsFields<RenderSettingsValues>& renderSettingsFields() {
  static const SettingsFields<RenderSettingsValues> f =
      SettingsFields<RenderSettingsValues>()
          .field("sky",
                 [](const JsonCursor& value, RenderSettingsValues& s, RefResolver&) {
                   // A null in the file leaves both sky and skyAsset as they were, which by
                   // default means no sky.
                   if (!value.json().is_null()) s.sky = readMaterialMember(value, s.skyAsset);
                 })
          .dumped("sky",
                  [](const RenderSettingsValues& s) {
                    // Also the case while an asset path still waits for onAttach: the sky is
                    // dumped as null until it is loaded.
                    if (!s.sky) return nlohmann::json(nullptr);
                    nlohmann::json j = s.sky->dump();
                    // The general material form has no tint, yet the sky is drawn with it, so it
                    // is added here.
                    j["tint"] = valueJson(s.sky->tint());
                    return j;
                  })
          .field("ambient", &RenderSettingsValues::ambient);
  return f;
}

const SettingsFields<LightSettings>& lightFields() {
  static const SettingsFields<LightSettings> f =
      SettingsFields<LightSettings>()
          .field("color", &LightSettings::color)
          .field("intensity", &LightSettings::intensity, [](const JsonCursor& value, float intensity) {
            // Zero passes, and there is no upper limit.
            if (intensity < 0) value.fail("expected a number >= 0");
          });
  return f;
}

const SettingsFields<ConfettiSettings>& confettiFields() {
  static const SettingsFields<ConfettiSettings> f =
      SettingsFields<ConfettiSettings>()
          .field("count", &ConfettiSettings::count,
                 [](const JsonCursor& value, int count) {
                   // Both ends are allowed: 0 and 5000 pass, -1 and 5001 do not.
                   if (count < 0 || count > 5000) value.fail("expected 0 to 5000");
                 })
          .dumped()
          .field("speed", &ConfettiSettings::speed)
          .field("spread", &ConfettiSettings::spread)
          .field("lifetime", &ConfettiSettings::lifetime)
          .field("size", &ConfettiSettings::size)
          .field("gravity", &ConfettiSettings::gravity)
          .field("seed",
                 [](const JsonCursor& value, ConfettiSettings& s, RefResolver&) {
                   // The conversion wraps modulo 2^32, so a seed of -1 becomes 4294967295.
                   s.seed = static_cast<uint32_t>(value.asInt());
                 })
          .field("colors", [](const JsonCursor& list, ConfettiSettings& s, RefResolver&) {
            // The file's list replaces the colours that `s` started with instead of adding to
            // them; an empty list leaves none.
            s.colors.clear();
            for (size_t i = 0; i < list.arraySize(); ++i) s.colors.push_back(list.at(i).asColor());
          });
  return f;
}

const SettingsFields<RenderTextureSettings>& renderTextureFields() {
  static const SettingsFields<RenderTextureSettings> f =
      SettingsFields<RenderTextureSettings>()
          .field("width", &RenderTextureSettings::width)
          .required()
          .dumped()
          .field("height", &RenderTextureSettings::height)
          .required()
          .dumped()
          .check([](const JsonCursor& c, const RenderTextureSettings& s) {
            // A scene file with a width of 5000 is refused here, whereas RenderTexture::resize
            // clamps the same number to 4096.
            if (s.width < 1 || s.width > 4096) c.child("width").fail("expected 1 to 4096");
            if (s.height < 1 || s.height > 4096) c.child("height").fail("expected 1 to 4096");
          });
  return f;
}

}  // namespace

std::unique_ptr<Component> Camera::clone() const { return std::make_unique<Camera>(settings()); }

// The clone holds the same material object with own_ false, so its material() copies before
// anything is changed through it. An asset path still waiting goes along and is loaded in the
// clone's own onAttach.
std::unique_ptr<Component> MeshRenderer::clone() const { return std::make_unique<MeshRenderer>(settings()); }

// The material's dump dereferences its pointer, which works because settings() hands over shared_.
// Settings read straight from a scene file can hold null there and must not be dumped this way.
void MeshRenderer::dump(nlohmann::json& entry) const { entry["renderer"] = meshFields().dump(settings()); }

// The sky pointer is copied, not the material, so the original and the clone show the same object
// and a new tint appears in both.
std::unique_ptr<Component> RenderSettings::clone() const { return std::make_unique<RenderSettings>(settings()); }

void RenderSettings::dump(nlohmann::json& entry) const {
  // The result needs a name: items() refers to the object it is called on, and a temporary would
  // be gone before the loop body ran. The loop puts the fields directly into `entry`, where the
  // other dumps here use a key of their own.
  const nlohmann::json shown = renderSettingsFields().dump(*this);
  for (auto& [key, value] : shown.items()) entry[key] = value;
}

std::unique_ptr<Component> Confetti::clone() const { return std::make_unique<Confetti>(settings()); }

void Confetti::dump(nlohmann::json& entry) const {
  nlohmann::json confetti = confettiFields().dump(*this);
  // A negative burst_ is shown as null, while 0 counts as a value. The null is wrapped in json so
  // that both branches have a common type.
  confetti["burst"] = burst_ >= 0 ? valueJson(static_cast<float>(burst_)) : nlohmann::json(nullptr);
  entry["confetti"] = confetti;
}

std::unique_ptr<Component> RenderTexture::clone() const { return std::make_unique<RenderTexture>(settings()); }

void RenderTexture::dump(nlohmann::json& entry) const { entry["render_texture"] = renderTextureFields().dump(settings()); }

namespace {
// This object exists for what its constructor does with the lambda. The strings are the "type"
// values in scene files, so renaming one breaks the scenes that use it.
const Registrar renderComponents([](Registry& r) {
  r.addComponentType("Camera", cameraFields().readerOf<Camera>());
  r.addComponentType("MeshRenderer", meshFields().readerOf<MeshRenderer>());
  r.addComponentType("RenderSettings", renderSettingsFields().readerOf<RenderSettings>());
  r.addComponentType("Light", lightFields().readerOf<Light>());
  r.addComponentType("Confetti", confettiFields().readerOf<Confetti>());
  r.addComponentType("RenderTexture", renderTextureFields().readerOf<RenderTexture>());
});
}  // namespace

}  // namespace engine
