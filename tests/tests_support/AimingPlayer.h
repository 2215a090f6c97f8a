// The aiming player of the stage tests and the stage sweep: it throws each
// ball at the lowest block still standing on the table or riding a platform,
// aiming above it by the ball's drop on the way and leading it when it moves,
// with a quick tap (press and release in one frame); it turns the camera
// towards a block it cannot see on the screen and never taps off the screen.
#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace game {
class StageController;
class scorecamera;
}  // namespace game

namespace testing_support {

constexpr int kFramesBetweenThrows = 90;  // 1.5 s: knocked blocks have dropped by then

/// A quick tap at screen pixel (x, y), then `wait` frames.
void tap(engine::Engine& e, float x, float y, int wait = kFramesBetweenThrows);

/// The lowest cube still on the table or riding a platform, the one nearest
/// the middle among equals.
engine::GameObject* lowestStanding(const game::StageController& ctl);

/// Throws one ball at the lowest standing cube; with none standing (the last
/// ones are falling) it only waits. True when it threw.
bool throwAtLowest(engine::Engine& e, const game::StageController& ctl, int wait = kFramesBetweenThrows);

/// Throws while balls are left and cubes stand (at most 100 turns), then lets
/// the stage run 2 s more, long enough for its clear or its game over.
void playStage(engine::Engine& e, const game::StageController& ctl, const game::scorecamera& launcher);

}  // namespace testing_support
