// The camera's mapping between screen pixels (y up from the bottom) and the world.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "physics_support.h"
#include "tests_support/TestWorld.h"

using namespace physics_test;
using engine::Vec3;
using testing_support::TestWorld;

namespace {

// Checks the camera's conversions between pixels, rays and world points, for a perspective and an
// orthographic view, and which camera counts as the main one. The two fixtures load a one-camera
// scene and look the camera up by its tag; the tests then compare results with hand-worked
// geometry or send a point there and back. A pixel's z carries the depth ahead of the camera in
// world units. Tolerances are absolute, so they are chosen to suit the size of the values
// compared.
void expectNear(Vec3 a, Vec3 b, float tol, const char* what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CameraMapping : public ::testing::Test {
 protected:
  // The MainCamera tag is needed for the lookup below. A failed ASSERT in SetUp keeps the test
  // body from running, so tests can use cam without checking it.
  void SetUp() override {
    // A turned, tilted camera on a 720 x 1280 portrait screen.
    w.loadJson("cam", {{"objects", {object(1, "Main Camera", {1, 6, -9}, json::array({{{"type", "Camera"}, {"fov", 60}}}),
                                           {{"tag", "MainCamera"}, {"rotation", {25, 30, 0}}})}}});
    cam = engine::mainCamera(w.engine());
    ASSERT_NE(cam, nullptr);
  }
  // The world owns the camera; cam just points into it and is good for as long as w lives.
  TestWorld w;
  engine::Camera* cam = nullptr;
  // Must agree with the screen the world is created with. Being floats, they make width / 2 and
  // the aspect ratio floating-point divisions.
  const float width = 720, height = 1280;
};

TEST_F(CameraMapping, RayThroughScreenCentreIsTheForwardAxis) {
  engine::Ray ray = cam->screenPointToRay({width / 2, height / 2, 0});
  Vec3 forward = cam->transform().forward();
  expectNear(ray.direction, forward, 1e-6f, "direction");
  // Rays start on the near plane, not at the camera's position; through the centre pixel that is
  // nearClip straight ahead.
  expectNear(ray.origin, cam->transform().position() + forward * cam->nearClip, 1e-5f, "origin on the near plane");
}

TEST_F(CameraMapping, TopAndRightEdgesAreHalfTheFieldOfViewAway) {
  Vec3 forward = cam->transform().forward();
  Vec3 top = cam->screenPointToRay({width / 2, height, 0}).direction;
  // The 60 degree field of view is vertical, which leaves 30 on each side of the axis. The arc
  // cosine of the dot product is the angle only because both vectors have unit length.
  EXPECT_NEAR(std::acos(engine::dot(top, forward)) * 180 / 3.14159265f, 30.0f, 1e-3f);
  // The angle alone would be the same for the bottom edge, so the sign along the camera's up axis
  // settles the direction.
  EXPECT_GT(engine::dot(top, cam->transform().up()), 0) << "pixel y grows upward";
  // The horizontal half-angle follows from the aspect: tan(h) = tan(30°) * 720 / 1280.
  Vec3 right = cam->screenPointToRay({width, height / 2, 0}).direction;
  // On this portrait screen the result is 0.577 * 0.5625 = 0.325, or about 18 degrees.
  float expected = std::atan(std::tan(30.0f * 3.14159265f / 180) * width / height) * 180 / 3.14159265f;
  EXPECT_NEAR(std::acos(engine::dot(right, forward)) * 180 / 3.14159265f, expected, 1e-3f);
  EXPECT_GT(engine::dot(right, cam->transform().right()), 0);
}

TEST_F(CameraMapping, WorldToScreenInvertsScreenToWorld) {
  // Covers the centre, two opposite corners and an off-centre pixel, at depths from 0.3 to 40.
  for (Vec3 pixel : {Vec3{360, 640, 5}, Vec3{0, 0, 0.3f}, Vec3{720, 1280, 40}, Vec3{100, 1100, 12.5f}}) {
    Vec3 world = cam->screenToWorldPoint(pixel);
    // The tolerance grows with depth but never drops below 0.002: at depth 40 it is 0.08, at depth
    // 0.3 it stays 0.002.
    expectNear(cam->worldToScreenPoint(world), pixel, 2e-3f * std::max(1.0f, pixel.z), "round trip");
    // The point is seen along the ray through its pixel.
    Vec3 seen = (world - cam->transform().position()).normalized();
    // In a perspective view the line from the camera's position to the point has the same
    // direction as the pixel's ray, although the ray starts further along it.
    expectNear(seen, cam->screenPointToRay(pixel).direction, 1e-5f, "on the ray");
  }
  EXPECT_LT(cam->worldToScreenPoint(cam->transform().position() - cam->transform().forward()).z, 0)
      << "a point behind the camera has a negative depth";
}

// An orthographic camera of size 5 at (0, 0, -10) on 720 x 1280: the view is
// 10 units high and 5.625 wide at every depth.
class OrthographicMapping : public ::testing::Test {
 protected:
  void SetUp() override {
    w.loadJson("cam", {{"objects", {object(1, "Main Camera", {0, 0, -10},
                                           json::array({{{"type", "Camera"}, {"orthographic", true}, {"size", 5}}}),
                                           {{"tag", "MainCamera"}})}}});
    cam = engine::mainCamera(w.engine());
    ASSERT_NE(cam, nullptr);
  }
  TestWorld w;
  engine::Camera* cam = nullptr;
};

// Size is half the view's height, so the half-width is 5 * 720 / 1280 = 2.8125.
TEST_F(OrthographicMapping, ScreenCornersLieSizeAndAspectFromTheAxisAtAnyDepth) {
  expectNear(cam->screenToWorldPoint({0, 0, 0}), {-2.8125f, -5, -10}, 1e-6f, "bottom-left at depth 0");
  expectNear(cam->screenToWorldPoint({720, 1280, 0}), {2.8125f, 5, -10}, 1e-6f, "top-right at depth 0");
  // Depth is counted from the camera's plane at z = -10, so 30 ahead is z = 20, with x and y the
  // same as at depth 0.
  expectNear(cam->screenToWorldPoint({720, 1280, 30}), {2.8125f, 5, 20}, 1e-5f, "top-right at depth 30");
  expectNear(cam->worldToScreenPoint({2.8125f, -5, 40}), {720, 0, 50}, 1e-3f, "bottom-right, 50 ahead");
  expectNear(cam->worldToScreenPoint({0, 0, -10}), {360, 640, 0}, 1e-3f, "a point in the camera's plane has a pixel");
}

// Unlike in the perspective view, the direction is the same for each pixel and it is the origin
// that moves.
TEST_F(OrthographicMapping, RaysRunParallelToTheViewAxis) {
  for (Vec3 pixel : {Vec3{360, 640, 0}, Vec3{0, 0, 0}, Vec3{700, 100, 0}}) {
    engine::Ray ray = cam->screenPointToRay(pixel);
    expectNear(ray.direction, {0, 0, 1}, 1e-6f, "direction");
    Vec3 expected = cam->screenToWorldPoint({pixel.x, pixel.y, cam->nearClip});
    expectNear(ray.origin, expected, 1e-5f, "origin on the near plane, under the pixel");
    // The direction has unit length along the view axis, so going 25 along the ray adds 25 to the
    // depth and leaves the pixel unchanged.
    expectNear(cam->worldToScreenPoint(ray.pointAt(25)), {pixel.x, pixel.y, cam->nearClip + 25}, 1e-3f, "round trip");
  }
}

TEST(OrthographicCamera, SceneFileRefusesASizeThatIsNotPositive) {
  // Zero is the boundary case: a view twice the size high would have no height at all.
  for (double size : {0.0, -2.0}) {
    TestWorld w;
    EXPECT_THROW(w.loadJson("cam", {{"objects", {object(1, "c", {}, json::array({{{"type", "Camera"}, {"orthographic", true},
                                                                                 {"size", size}}}))}}}),
                 engine::SceneError)
        << size;
  }
}

TEST(MainCamera, IsTheFirstActiveCameraTaggedMainCamera) {
  TestWorld w;
  json cam = json::array({{{"type", "Camera"}}});
  // The two objects ahead of "main" each miss one condition, the tag or being active, while
  // "second" meets both but comes later.
  w.loadJson("cams", {{"objects", {object(1, "untagged", {}, cam), object(2, "off", {}, cam, {{"tag", "MainCamera"}, {"active", false}}),
                                   object(3, "main", {}, cam, {{"tag", "MainCamera"}}),
                                   object(4, "second", {}, cam, {{"tag", "MainCamera"}})}}});
  ASSERT_NE(engine::mainCamera(w.engine()), nullptr);
  EXPECT_EQ(&engine::mainCamera(w.engine())->gameObject(), w->findPath("main"));
  // Asking again after the change must give the next match, so the answer has to follow the
  // objects' current state.
  w->findPath("main")->setActive(false);
  EXPECT_EQ(&engine::mainCamera(w.engine())->gameObject(), w->findPath("second"));
}

}  // namespace
