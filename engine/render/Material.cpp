/*
 * Holds a material's colours and textures by property name and converts the material from and to
 * JSON. read starts from a default-constructed material and overrides only what the JSON gives,
 * reporting bad values through the cursor they came from. dump writes colours as four-number
 * arrays.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldValue.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace engine {

// These entries are what a material keeps for any colour its JSON leaves out.
Material::Material() {
  colors_["_Color"] = Color{1, 1, 1, 1};
  colors_["_EmissionColor"] = Color{0, 0, 0, 1};
  colors_["_Tint"] = Color{0.5f, 0.5f, 0.5f, 0.5f};
}

Color Material::getColor(const std::string& name) const {
  auto it = colors_.find(name);
  // An unknown name gives transparent black and adds no entry to the map.
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

void Material::setColor(const std::string& name, Color c) { colors_[name] = c; }

AssetRef Material::getTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? AssetRef{} : it->second;
}

void Material::setTexture(const std::string& name, AssetRef texture) {
  // Setting an empty reference removes the entry, so getTexture gives an empty reference whether
  // the texture was cleared or never set.
  if (texture.empty())
    textures_.erase(name);
  else
    textures_[name] = std::move(texture);
}

Material Material::read(const JsonCursor& c) {
  c.expectObject();
  c.allowOnly({"color", "emission", "tint", "texture", "shader"});
  Material m;
  if (c.has("color")) m.setColor(c.child("color").asColor());
  if (c.has("emission")) m.setEmission(c.child("emission").asColor());
  if (c.has("tint")) m.setTint(c.child("tint").asColor());
  // dump writes null for a material without a texture, so null is treated here like a missing key
  // instead of being read as a string.
  if (c.has("texture") && !c.child("texture").json().is_null()) {
    std::string path = c.child("texture").asString();
    if (!validResourcePath(path)) c.child("texture").fail("not a resource path: '" + path + "'");
    m.setMainTexture(AssetRef{path});
  }
  if (c.has("shader")) {
    const std::string shader = c.child("shader").asString();
    // "lit" is accepted but sets nothing, leaving the shader the material was constructed with;
    // any other name fails.
    if (shader == "textured")
      m.setShader(Shader::Textured);
    else if (shader != "lit")
      c.child("shader").fail("expected \"lit\" or \"textured\"");
  }
  return m;
}

nlohmann::json Material::dump() const {
  auto colorJson = [](Color c) {
    return nlohmann::json::array({floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)});
  };
  AssetRef tex = mainTexture();
  nlohmann::json out = {{"color", colorJson(color())},
                        {"emission", colorJson(emission())},
                        {"texture", tex.empty() ? nlohmann::json(nullptr) : nlohmann::json(tex.path)}};
  // The shader is written only when it is the textured one, so a missing key in the output stands
  // for any other value.
  if (shader_ == Shader::Textured) out["shader"] = "textured";
  return out;
}

}  // namespace engine
