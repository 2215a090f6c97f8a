// A camera: where the scene is seen from, and the mapping between screen
// pixels and the world that taps and aiming use.
//
// Scene file: {"type": "Camera", "fov": 60, "near": 0.3, "far": 1000}
//        or    {"type": "Camera", "orthographic": true, "size": 5, "near": 0.3, "far": 1000}
//
// The camera sits at its object's world position and looks along the object's
// local +z with local +y up. A perspective camera sees `fov`, the vertical
// field of view in degrees; an orthographic one sees a box `size` units from
// the view axis to the top edge (half the view's height), whatever the
// distance. The horizontal extent follows from the platform's screen size.
// Pixels are measured from the bottom-left corner of the screen, y growing upward.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Engine;

/// A half-line: origin and unit direction, world space.
struct Ray {
  Vec3 origin;
  Vec3 direction;
  Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

struct CameraSettings {
  /// Vertical field of view, degrees, in (0, 180) ("fov").
  float fieldOfView = 60;
  /// Distances of the clipping planes along the view axis, 0 < near < far ("near", "far").
  float nearClip = 0.3f;
  float farClip = 1000;
  /// Parallel projection instead of perspective ("orthographic").
  bool orthographic = false;
  /// Orthographic: half the view's height in world units, > 0 ("size").
  float orthographicSize = 5;
};

class Camera : public Component, public CameraSettings {
 public:
  Camera() = default;
  explicit Camera(const CameraSettings& s) : CameraSettings(s) {}
  /// What a scene file sets, and a copy takes.
  const CameraSettings& settings() const { return *this; }

  /// Screen width over height, from the platform's screen size.
  float aspect() const;
  /// The ray from the near plane through pixel (x, y) (z is ignored); for an
  /// orthographic camera every ray runs along the view axis.
  Ray screenPointToRay(Vec3 pixel) const;
  /// The world point seen at pixel (x, y), at distance z in front of the camera
  /// (measured along the view axis).
  Vec3 screenToWorldPoint(Vec3 pixel) const;
  /// The pixel (x, y) where `world` is seen, and its distance z along the view
  /// axis (negative behind the camera).
  Vec3 worldToScreenPoint(Vec3 world) const;

  std::string typeName() const override { return "Camera"; }
  std::unique_ptr<Component> clone() const override;

 private:
  /// The point in camera space (x right, y up, z forward) seen at the pixel at depth z.
  Vec3 viewPoint(Vec3 pixel) const;
};

/// The first Camera on an active object tagged "MainCamera", in scene order; nullptr when none.
Camera* mainCamera(Engine& engine);

}  // namespace engine
