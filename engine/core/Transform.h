// Position, rotation and scale of a GameObject, local to its parent.
// y is up; an object looks along its local +z.
#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  inline Transform* parent() const;  // defined in GameObject.h

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
  }
  void setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    ++version_;
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
  }
  /// Counts the writes to this transform's own position, rotation and scale
  /// (not its parents'): unchanged, and without a parent, its world pose and
  /// scale are as they were. It wraps; compare it for equality only.
  uint32_t version() const { return version_; }

  Vec3 position() const;
  Quat rotation() const;
  /// The product of the scales up the hierarchy (rotation between them is ignored).
  Vec3 lossyScale() const;
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  void setPositionAndRotation(Vec3 p, Quat q) { setPosition(p); setRotation(q); }

  /// Euler angles in degrees (roll z, then pitch x, then yaw y), read in [0, 360).
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  /// Rotates by Euler angles in degrees, about the local axes (self) or world axes.
  void rotate(Vec3 degrees, bool worldSpace = false);
  /// Rotates about a world axis through a world point.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  /// Moves by a vector in local axes (self) or world axes.
  void translate(Vec3 delta, bool worldSpace = false);

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

 private:
  GameObject& owner_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::one();
  uint32_t version_ = 0;
};

}  // namespace engine
