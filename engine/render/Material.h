// A material: named colour and texture properties that the shaders read.
//
//   "_Color"          base colour, multiplied with the main texture (default white)
//   "_EmissionColor"  light the surface gives off by itself, added after lighting (default black)
//   "_Tint"           the sky's tint (default grey 0.5, alpha 0.5)
//   "_MainTex"        the main texture, a resource path ("Textures/stagetable_blue"); none by default
//
// Any other property name may be set and read back; the shaders ignore it.
// Materials are shared through std::shared_ptr: a material asset loaded by
// resource path is one object for the whole run, so changing it changes
// everything that shows it (as the sky's tint does). A renderer's material()
// is its own copy, made on first use.
//
// Scene files and material asset files describe a material as
//   {"color": "#RRGGBB(AA)", "emission": "#RRGGBB", "tint": "#RRGGBBAA", "texture": "Textures/block_1-1",
//    "shader": "lit" | "textured"}
// with every member optional (colours may also be [r, g, b(, a)] in 0..1).
//
// The shader says how a mesh is drawn:
//   "lit"       (default) "_Color" times "_MainTex", lit, plus "_EmissionColor"
//   "textured"  "_MainTex" alone, lit: "_Color" and "_EmissionColor" are kept
//               and read back but not drawn, so recolouring such a material
//               (a theme painting every ball) leaves its picture as it is.
#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {

class JsonCursor;

/// How a mesh with the material is drawn (see above).
enum class Shader { Lit, Textured };

class Material {
 public:
  Material();

  /// The colour property `name`; (0, 0, 0, 0) when it was never set and has no default.
  Color getColor(const std::string& name) const;
  void setColor(const std::string& name, Color c);
  bool hasColor(const std::string& name) const { return colors_.count(name) != 0; }
  /// The texture property `name`: a resource path, empty for none.
  AssetRef getTexture(const std::string& name) const;
  /// Sets or (with an empty path) clears a texture property.
  void setTexture(const std::string& name, AssetRef texture);

  // The properties the shaders use.
  Color color() const { return getColor("_Color"); }
  void setColor(Color c) { setColor("_Color", c); }
  Color emission() const { return getColor("_EmissionColor"); }
  void setEmission(Color c) { setColor("_EmissionColor", c); }
  Color tint() const { return getColor("_Tint"); }
  void setTint(Color c) { setColor("_Tint", c); }
  AssetRef mainTexture() const { return getTexture("_MainTex"); }
  void setMainTexture(AssetRef t) { setTexture("_MainTex", std::move(t)); }

  Shader shader() const { return shader_; }
  void setShader(Shader s) { shader_ = s; }

  /// The asset path it was loaded from, or "" for an inline or copied material.
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  /// A new material with the same properties.
  std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }

  /// Reads the scene-file form at `c` (an object), failing with its JSON path.
  static Material read(const JsonCursor& c);
  /// The dump's form: {"color": [r,g,b,a], "emission": [...], "texture": path or null},
  /// with "shader": "textured" for a textured material.
  nlohmann::json dump() const;

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, AssetRef> textures_;
  std::string name_;
  Shader shader_ = Shader::Lit;
};

}  // namespace engine
