/*
 * Turns short presses into thrown balls and keeps the count that decides when the stage is told
 * that none are left. The start step records the opening count; the frame step then runs in a
 * fixed order: a pending continue, the press and release, and last the wait at zero. The continue
 * comes first so that the refilled count already holds for a tap in the same frame. `timefirst`
 * and `load` are latches that carry the wait across frames.
 */
#include "game/play/scorecamera.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "game/play/PlayServices.h"

namespace game {

void scorecamera::onStart() {
  engine::Engine& e = engine();
  speed = kThrowSpeed;
  e.prefs().setString("lastplayscene", e.activeSceneName());
  audioSource = gameObject().getComponent<engine::AudioSource>();
  if (e.platform().onDevice()) {
    // A stage started without the persistent "video" object still plays;
    // only the restored ball count of a continue is unavailable.
    Videoobj = e.find("video");
    VO = Videoobj ? Videoobj->getComponent<video>() : nullptr;
  }
  // Saves the count the object starts with, which a continue puts back; a value set in
  // `initialscore` beforehand is overwritten.
  initialscore = score;
  showScore();
  timefirst = 0;
}

void scorecamera::onFrame() {
  engine::Engine& e = engine();
  engine::Input& in = e.input();
  if (e.platform().onDevice()) {
    // A continue is a one-shot request: clearing `continuescore` at the end keeps the count from
    // being refilled in every frame.
    if (video* vo = VO.get(); vo && vo->continuescore == 1) {
      score = initialscore;
      showScore();
      engine::need(e.find("gameover")).setActive(false);
      vo->continuescore = 0;
    }
  }
  if (in.buttonDown()) touchdowntime = static_cast<int>(e.clock().elapsedMs());
  if (in.buttonUp()) {
    touchuptime = static_cast<int>(e.clock().elapsedMs());
    // A press from 1000 to 1150 ms lasts 150 and can throw; one released at 1151 does nothing.
    if (engine::msBetween(touchdowntime, touchuptime) <= kTapWindowMs) {
      // With no ball left a tap only redraws the count, so taps never take it below 0.
      if (score >= 1) {
        throwBall();
        score -= 1;
      }
      showScore();
    }
  }
  if (score != 0) return;
  // Stamps only the first frame at zero; renewing the stamp in every frame would keep the wait
  // from ever growing.
  if (timefirst == 0) {
    starttime = static_cast<int>(e.clock().elapsedMs());
    timefirst = 1;
  }
  now = static_cast<int>(e.clock().elapsedMs());
  const uint32_t waited = engine::msBetween(starttime, now);
  duration = static_cast<int>(waited);
  // With a stamp of 5000 the message goes out in the first frame at or after 7000, and `load`
  // stops it from repeating.
  if (waited >= kZeroBallDelayMs && load == 0) {
    sendMessage(engine::need(collider.get()), "tamazero", true);
    load = 1;
  }
}

void scorecamera::showScore() { scoreText->text = std::to_string(score); }

void scorecamera::throwBall() {
  engine::Engine& e = engine();
  audioSource->playOneShot(audioClip1);
  engine::Vec3 from = engine::need(e.find("MainCamera")).transform().position();
  engine::GameObject* thrown = e.instantiate(engine::need(ball.get()), from, engine::Quat::identity());
  engine::Camera& camera = engine::need(engine::mainCamera(e));
  // Unit length makes the throw speed exactly `speed`, however long the ray's direction is.
  engine::Vec3 direction = camera.screenPointToRay(e.input().pointer()).direction.normalized();
  engine::need(thrown->getComponent<engine::RigidBody>()).setVelocity(direction * speed);
}

void scoretext::onStart() {
  targetText_ = gameObject().getComponent<engine::Text>();
  targetText_->color = engine::Color(0, 0, 0, 1);
}

void shotoff::onStart() {
  scorecameraObject = engine().find("scorecamera");
  engine::need(scorecameraObject.get()).setActive(false);
}

namespace {
engine::Registrar reg([](engine::Registry& r) {
  r.add<scorecamera>("scorecamera")
      .field("camera", &scorecamera::camera)
      .field("scoreText", &scorecamera::scoreText)
      .field("initialscore", &scorecamera::initialscore)
      .field("score", &scorecamera::score)
      .field("collider", &scorecamera::collider)
      .field("starttime", &scorecamera::starttime)
      .field("now", &scorecamera::now)
      .field("duration", &scorecamera::duration)
      .field("timefirst", &scorecamera::timefirst)
      .field("audioClip1", &scorecamera::audioClip1)
      .field("audioClip2", &scorecamera::audioClip2)
      .field("audioClip3", &scorecamera::audioClip3)
      .field("audioSource", &scorecamera::audioSource)
      .field("load", &scorecamera::load)
      .field("touchdowntime", &scorecamera::touchdowntime)
      .field("touchuptime", &scorecamera::touchuptime)
      .field("Videoobj", &scorecamera::Videoobj)
      .field("Text1", &scorecamera::Text1)
      .field("ball", &scorecamera::ball);
  r.add<scoretext>("scoretext");
  r.add<shotoff>("shotoff").field("scorecamera", &shotoff::scorecameraObject);
});
}  // namespace

}  // namespace game
