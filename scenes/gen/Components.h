// The built-in components in their scene-file forms (see the engine headers
// that read them: physics/RigidBody.h, physics/Collider.h, render/Camera.h,
// render/MeshRenderer.h, render/RenderSettings.h, render/RenderTexture.h, render/Light.h,
// render/Confetti.h, ui/Canvas.h, ui/RectTransform.h, ui/Image.h, ui/Text.h,
// audio/AudioSource.h).
#pragma once
#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace scenegen {

using nlohmann::json;
using V2 = std::array<double, 2>;
using V3 = std::array<double, 3>;

namespace comp {

/// A dynamic body of `mass` kg; `continuous` sweeps it so it cannot pass through thin boxes.
json rigidBody(double mass, bool continuous = false);
/// A box collider of local size 1 (the object's scale gives its edges).
json boxCollider(bool trigger = false);
json sphereCollider(double radius);
/// "box", "sphere" or "quad" with an inline material.
json meshRenderer(const std::string& mesh, json material);
json material(const std::string& color, const std::string& emission = "", const std::string& texture = "");
json camera(double fov);
/// A parallel-projection camera seeing `size` units above and below its axis.
json orthographicCamera(double size);
/// A picture of width × height that the camera on the same object draws into.
json renderTexture(int width, int height);
json light(const std::string& color, double intensity);
json renderSettings(const std::string& skyTint, const std::string& ambient);
json confetti();
json audioSource(const std::string& clip = "", bool loop = false);

// UI
json canvas(int sortOrder);
/// A fixed-size element: anchor point and pivot in fractions of the parent, size in layout units.
json rect(V2 anchor, V2 size, V2 pivot = {0.5, 0.5});
/// An element stretched over the parent's rectangle between two anchor points.
json stretch(V2 anchorMin = {0, 0}, V2 anchorMax = {1, 1});
json text(const std::string& text, int fontSize, const std::string& color = "#000000",
          const std::string& alignment = "center");
/// An image of `sprite` (none: a plain rectangle) tinted `color`; `border` > 0 draws it sliced.
json image(const std::string& color, const std::string& sprite = "", bool raycastTarget = true, double border = 0);

}  // namespace comp

}  // namespace scenegen
