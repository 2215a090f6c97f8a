// Colliders: the shapes of an object in the physics world.
//
// Scene file:
//   {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0, 0], "trigger": false}
//   {"type": "SphereCollider", "radius": 0.5, "center": [0, 0, 0], "trigger": false}
//
// Sizes, radius and centre are in the object's local units: a box is scaled by
// the object's world (lossy) scale per axis, a sphere by the largest of its
// three components. A trigger collider does not collide; a body entering it
// calls onTriggerEnter on the behaviours of both objects.
//
// The colliders of an object belong to the RigidBody on the same object, if
// any; otherwise they are static.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RigidBody;

struct ColliderSettings {
  /// Centre of the shape in the object's local space (unscaled).
  Vec3 center;
  bool trigger = false;
};

struct BoxColliderSettings : ColliderSettings {
  Vec3 size = Vec3::one();  ///< edge lengths, each > 0
};

struct SphereColliderSettings : ColliderSettings {
  float radius = 0.5f;  ///< > 0
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return base_.trigger; }
  void setTrigger(bool trigger);
  /// Centre of the shape in the object's local space (unscaled).
  Vec3 center() const { return base_.center; }
  void setCenter(Vec3 c);
  /// The RigidBody this collider moves with, or nullptr for a static collider.
  RigidBody* attachedRigidBody() const;

  void onAttach() override;
  void onDetach() override;
  void onActiveChanged(bool active) override;

 protected:
  explicit Collider(const ColliderSettings& s) : base_(s) {}
  /// Shape parameters changed: rebuild before the next step.
  void changed();

  ColliderSettings base_;

 private:
  bool attached_ = false;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const BoxColliderSettings& s = {}) : Collider(s), size_(s.size) {}
  /// What a scene file sets, and a copy takes.
  BoxColliderSettings settings() const { return {base_, size_}; }

  /// Edge lengths, each > 0.
  Vec3 size() const { return size_; }
  /// Ignored (with a log line) unless every edge is finite and > 0.
  void setSize(Vec3 s);

  std::string typeName() const override { return "BoxCollider"; }
  std::unique_ptr<Component> clone() const override;

 private:
  Vec3 size_ = Vec3::one();
};

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(const SphereColliderSettings& s = {}) : Collider(s), radius_(s.radius) {}
  /// What a scene file sets, and a copy takes.
  SphereColliderSettings settings() const { return {base_, radius_}; }

  float radius() const { return radius_; }
  /// Ignored (with a log line) unless finite and > 0.
  void setRadius(float r);

  std::string typeName() const override { return "SphereCollider"; }
  std::unique_ptr<Component> clone() const override;
  /// The world dump's `collider: {"radius"}`, in local units.
  void dump(nlohmann::json& entry) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
