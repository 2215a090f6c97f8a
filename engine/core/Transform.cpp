/*
 * Works out world-space values on demand by walking the parent links, as only local position,
 * rotation and scale are stored. World setters convert their argument into the parent's space,
 * store the result as the local value and raise version_ on this transform alone. A write to a
 * parent therefore moves its children without changing their versions.
 */
#include "engine/core/Transform.h"

#include <array>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

/// A transform and its ancestors, root first, gathered without recursion
/// (hierarchies may be deep); short chains need no allocation.
class Chain {
 public:
  explicit Chain(const Transform* t) {
    for (; t; t = t->parent()) {
      if (n_ < near_.size())
        near_[n_] = t;
      else
        far_.push_back(t);
      ++n_;
    }
  }
  size_t size() const { return n_; }
  /// 0 is the root.
  const Transform& operator[](size_t fromRoot) const {
    // With 20 transforms, fromRoot 0 gives i = 19, read from far_[3]; fromRoot 19 gives i = 0, the
    // leaf in near_[0].
    size_t i = n_ - 1 - fromRoot;  // gathered leaf first
    return *(i < near_.size() ? near_[i] : far_[i - near_.size()]);
  }

 private:
  std::array<const Transform*, 16> near_{};
  std::vector<const Transform*> far_;
  size_t n_ = 0;
};

}  // namespace

Vec3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition_;
  // Starts at the parent, since an object's own rotation and scale don't move its origin.
  return p->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
  if (!parent()) return localRotation_;
  Chain chain(this);
  Quat r = chain[0].localRotation_;
  // Normalised at each step so rounding error doesn't build up down a deep chain.
  for (size_t i = 1; i < chain.size(); ++i) r = (r * chain[i].localRotation_).normalized();
  return r;
}

Vec3 Transform::lossyScale() const {
  if (!parent()) return localScale_;
  Chain chain(this);
  Vec3 s = chain[0].localScale_;
  for (size_t i = 1; i < chain.size(); ++i) s = scale(s, chain[i].localScale_);
  return s;
}

void Transform::setPosition(Vec3 world) {
  Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
  ++version_;
}

void Transform::setRotation(Quat world) {
  Transform* p = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  localRotation_ = p ? (p->rotation().inverse() * world.normalized()).normalized() : world.normalized();
  ++version_;
}

void Transform::rotate(Vec3 degrees, bool worldSpace) {
  Quat r = Quat::euler(degrees);
  if (worldSpace)
    setRotation(r * rotation());
  else
    setLocalRotation(localRotation_ * r);
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat r = Quat::axisAngle(axis, degrees);
  Vec3 pos = position();
  setPosition(point + r * (pos - point));
  setRotation(r * rotation());
}

void Transform::translate(Vec3 delta, bool worldSpace) {
  // No scale is applied to delta, so its length is in world units.
  setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

Vec3 Transform::transformPoint(Vec3 local) const {
  // Through this transform, then each parent's, up to the root.
  Vec3 p = local;
  // Scale, then rotate, then offset: unrotated, with scale 2 and position x = 1, x = 3 becomes 7.
  for (const Transform* t = this; t; t = t->parent())
    p = t->localPosition_ + t->localRotation_ * scale(t->localScale_, p);
  return p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // Undone from the root down to this transform.
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  Chain chain(this);
  Vec3 p = world;
  for (size_t i = 0; i < chain.size(); ++i) {
    const Transform& t = chain[i];
    Vec3 v = t.localRotation_.inverse() * (p - t.localPosition_);
    p = {safeDiv(v.x, t.localScale_.x), safeDiv(v.y, t.localScale_.y), safeDiv(v.z, t.localScale_.z)};
  }
  return p;
}

}  // namespace engine
