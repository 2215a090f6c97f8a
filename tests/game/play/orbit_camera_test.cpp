// The orbit camera: drag start and release, the pitch band across the seam,
// and what switching it off does to a drag.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "game/play/ObservationCamera.h"
#include "tests_support/TestWorld.h"

using engine::Vec3;

namespace {

struct Rig {
  testing_support::TestWorld w;
  engine::GameObject* axis = nullptr;
  game::ObservationCamera* cam = nullptr;

  explicit Rig(float speed = 30.0f, Vec3 startEuler = {}) {
    w.loadJson("rig", {{"objects",
                        {{{"id", 1},
                          {"name", "CameraAxis"},
                          {"rotation", {startEuler.x, startEuler.y, startEuler.z}},
                          {"behaviours",
                           {{{"class", "ObservationCamera"}, {"fields", {{"swipeTurnSpeed", speed}}}}}}}}}});
    axis = w->findPath("CameraAxis");
    cam = axis->getComponent<game::ObservationCamera>();
    w.frames(1);  // start steps
  }
  Vec3 euler() const { return axis->transform().eulerAngles(); }
  void press(float x, float y) {
    w->input().press(x, y);
    w.frames(1);
  }
  void moveTo(float x, float y) {
    w->input().move(x, y);
    w.frames(1);
  }
};

// An angle read back from the rig, compared on the circle.
void expectAngle(float actual, float expected, float tol = 1e-3f) {
  float d = std::fmod(std::fabs(actual - expected), 360.0f);
  EXPECT_LT(std::min(d, 360.0f - d), tol) << "angle " << actual << ", expected " << expected;
}

struct PitchCase {
  const char* what;
  float startPitch;
  float dy;  // pointer movement up the screen, pixels (speed 100: one degree per pixel)
  float readBack;
};

class PitchBand : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchBand, StepIsTakenOrDroppedWholeWhileYawTurns) {
  const PitchCase& c = GetParam();
  Rig rig(100.0f, {c.startPitch, 0, 0});
  rig.press(100, 500);
  rig.moveTo(110, 500 + c.dy);
  Vec3 e = rig.euler();
  expectAngle(e.x, c.readBack);
  expectAngle(e.y, 10.0f);  // 10 px to the right: yaw turns whether or not the pitch step is taken
  expectAngle(e.z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Band, PitchBand,
    ::testing::Values(PitchCase{"lowest margin", 0, 10, 350},         // 0 - 10 = -10, accepted
                      PitchCase{"upper bound", 0, -20, 20},            // 20, accepted
                      PitchCase{"lower bound", 0, -310, 310},          // 310, accepted
                      PitchCase{"highest margin", 0, -370, 10},        // 370, accepted, reads as 10
                      PitchCase{"above the band", 0, -20.01f, 0},      // 20.01, dropped
                      PitchCase{"below the upper range", 0, -309.99f, 0},  // 309.99, dropped
                      PitchCase{"seam crossed by 16", 355, -16, 355},  // 371, dropped
                      PitchCase{"seam crossed by 14", 355, -14, 9},    // 369, accepted, reads as 9
                      PitchCase{"small step down over the seam", 2, 5, 357}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(OrbitCamera, DefaultSpeedTurnsPointThreeDegreesPerPixelAndUpLowersPitch) {
  Rig rig;  // speed 30, pitch 0
  rig.press(100, 100);
  rig.moveTo(110, 90);  // 10 px right, 10 px down
  expectAngle(rig.euler().y, 3.0f);
  expectAngle(rig.euler().x, 3.0f);
  rig.moveTo(110, 100);  // back up 10 px
  expectAngle(rig.euler().x, 0.0f);
}

TEST(OrbitCamera, FirstDragFrameOnlyClearsRollAndReleaseFrameDoesNotTurn) {
  Rig rig(30.0f, {10, 20, 30});
  rig.press(100, 100);  // drag starts: no movement yet, roll goes to 0
  expectAngle(rig.euler().x, 10);
  expectAngle(rig.euler().y, 20);
  expectAngle(rig.euler().z, 0);
  // A release frame ends the drag without turning, even with the pointer moved.
  rig.w->input().release(200, 300);
  rig.w.frames(1);
  expectAngle(rig.euler().y, 20);
  EXPECT_FALSE(rig.cam->dragging());
  rig.moveTo(300, 300);  // no drag: no turn
  expectAngle(rig.euler().y, 20);
}

TEST(OrbitCamera, PressAndReleaseInOneFrameStartsNoTurn) {
  Rig rig;
  rig.w->input().press(100, 100);
  rig.w->input().release(100, 100);
  rig.w.frames(1);
  EXPECT_FALSE(rig.cam->dragging());
  rig.moveTo(150, 100);
  expectAngle(rig.euler().y, 0);
}

TEST(OrbitCamera, OneTouchStartsADragTwoTouchesDoNot) {
  Rig rig;
  rig.w->input().setTouches(2);
  rig.w->input().move(100, 100);
  rig.w.frames(1);
  EXPECT_FALSE(rig.cam->dragging());
  rig.w->input().setTouches(1);
  rig.moveTo(100, 100);
  EXPECT_TRUE(rig.cam->dragging());
  rig.moveTo(110, 100);
  expectAngle(rig.euler().y, 3.0f);
}

TEST(OrbitCamera, SwitchedOffItIgnoresThePointerAndPauseonEndsTheDrag) {
  Rig rig;
  rig.press(100, 100);
  rig.cam->setEnabled(false);
  rig.cam->pauseon();
  rig.moveTo(200, 100);
  expectAngle(rig.euler().y, 0);
  // Back on with no press: the drag was ended, so nothing turns.
  rig.cam->setEnabled(true);
  rig.moveTo(250, 100);
  expectAngle(rig.euler().y, 0);
  EXPECT_FALSE(rig.cam->dragging());
}

TEST(OrbitCamera, BackOnWithTheDragFlagStillSetTurnsByTheWholeMovement) {
  Rig rig;
  rig.press(100, 100);
  rig.cam->setEnabled(false);  // switched off without pauseon (as the rewarded-video manager's switch-on finds it)
  rig.moveTo(200, 100);
  rig.cam->setEnabled(true);
  rig.moveTo(200, 100);
  expectAngle(rig.euler().y, 30.0f);  // 100 px since the last frame before the switch-off
}

}  // namespace
