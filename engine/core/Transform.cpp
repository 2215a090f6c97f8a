#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition_;
  return p->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

void Transform::setRotation(Quat world) {
  Transform* p = parent();
  localRotation_ = p ? (p->rotation().inverse() * world.normalized()).normalized() : world.normalized();
}

void Transform::rotate(Vec3 degrees, bool worldSpace) {
  Quat r = Quat::euler(degrees);
  if (worldSpace)
    setRotation(r * rotation());
  else
    localRotation_ = (localRotation_ * r).normalized();
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::axisAngle(axis, degrees);
  Vec3 pos = position();
  setPosition(point + r * (pos - point));
  setRotation(r * rotation());
}

void Transform::translate(Vec3 delta, bool worldSpace) {
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec3 p = localPosition_ + localRotation_ * scale(localScale_, local);
  Transform* par = parent();
  return par ? par->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Transform* par = parent();
  Vec3 p = par ? par->inverseTransformPoint(world) : world;
  Vec3 v = localRotation_.inverse() * (p - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

}  // namespace engine
