/*
 * Builds the JSON object for one component at a time, tagged by its "type" key, which callers
 * attach to a scene object through SceneWriter. The functions keep no state and can be called in
 * any order; a material is built first only because it is nested inside a mesh renderer. Several
 * optional settings are written only when they differ from the default, so an absent key leaves
 * the choice to whatever reads the scene.
 */
#include "Components.h"

namespace scenegen::comp {

json rigidBody(double mass, bool continuous) {
  json c = {{"type", "RigidBody"}, {"mass", mass}};
  if (continuous) c["continuous"] = true;
  return c;
}

json boxCollider(bool trigger) {
  json c = {{"type", "BoxCollider"}, {"size", {1, 1, 1}}};
  if (trigger) c["trigger"] = true;
  return c;
}

json sphereCollider(double radius) { return {{"type", "SphereCollider"}, {"radius", radius}}; }

json meshRenderer(const std::string& mesh, json material) {
  return {{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", std::move(material)}};
}

json material(const std::string& color, const std::string& emission, const std::string& texture) {
  json m = {{"color", color}};
  if (!emission.empty()) m["emission"] = emission;
  if (!texture.empty()) m["texture"] = texture;
  return m;
}

json camera(double fov) { return {{"type", "Camera"}, {"fov", fov}, {"near", 0.3}, {"far", 1000}}; }

json orthographicCamera(double size) {
  return {{"type", "Camera"}, {"orthographic", true}, {"size", size}, {"near", 0.3}, {"far", 1000}};
}

json renderTexture(int width, int height) { return {{"type", "RenderTexture"}, {"width", width}, {"height", height}}; }

json light(const std::string& color, double intensity) {
  return {{"type", "Light"}, {"color", color}, {"intensity", intensity}};
}

json renderSettings(const std::string& skyTint, const std::string& ambient) {
  // The double braces make "sky" an object with one key; single braces would produce a two-element
  // array instead.
  return {{"type", "RenderSettings"}, {"sky", {{"tint", skyTint}}}, {"ambient", ambient}};
}

json confetti() {
  return {{"type", "Confetti"},
          {"count", 160},
          {"speed", 8},
          {"spread", 35},
          {"lifetime", 3.5},
          {"colors", {"#FF5858", "#FFD35E", "#00C111", "#0076FF", "#B200E5", "#EA34CF"}}};
}

json audioSource(const std::string& clip, bool loop) {
  json c = {{"type", "AudioSource"}};
  if (!clip.empty()) c["clip"] = clip;
  if (loop) c["loop"] = true;
  return c;
}

// Sizes in layout units are measured against this 720 by 1280 area: three slots of 160 at a pitch
// of 220 span 600 of the 720.
json canvas(int sortOrder) { return {{"type", "Canvas"}, {"sortOrder", sortOrder}, {"referenceSize", {720, 1280}}}; }

json rect(V2 anchor, V2 size, V2 pivot) {
  return {{"type", "RectTransform"}, {"anchorMin", anchor}, {"anchorMax", anchor}, {"pivot", pivot}, {"size", size}};
}

json stretch(V2 anchorMin, V2 anchorMax) {
  // The size is added to the anchored area, so zero fills it exactly. Callers overwrite it to
  // inset or outset: {-16, -16} on a 160 slot gives 144, 8 less on each side.
  return {{"type", "RectTransform"}, {"anchorMin", anchorMin}, {"anchorMax", anchorMax}, {"size", {0, 0}}};
}

json text(const std::string& text, int fontSize, const std::string& color, const std::string& alignment) {
  return {{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"color", color}, {"alignment", alignment}};
}

json image(const std::string& color, const std::string& sprite, bool raycastTarget, double border) {
  json c = {{"type", "Image"}, {"color", color}};
  if (!sprite.empty()) c["sprite"] = sprite;
  if (border > 0) c["border"] = border;
  // Written only when false, which lets clicks reach a button underneath, as the cleared mark
  // needs.
  if (!raycastTarget) c["raycastTarget"] = false;
  return c;
}

}  // namespace scenegen::comp
