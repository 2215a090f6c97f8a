/*
 * Decides when a stage is cleared or lost. Trigger entries mark cubes as fallen and raise crear,
 * which the frame step compares with the row's cube count; once tamazero has set tama to 0, the
 * frame step also tests the standing cubes for rest. In the second edition tamazero must run
 * first, because the rest test measures against its positions and time. clearhyouzi and
 * gameoverhyouzi latch the two outcomes. The second half registers one class per table row, each
 * backed by a StageClass record that its controllers refer to.
 */
#include "game/play/StageController.h"

#include <cmath>
#include <deque>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "game/play/PlayServices.h"
#include "game/play/scorecamera.h"

namespace game {

namespace {
constexpr double kClearScreenDelay = 0.7;  // seconds from the clear to the clear screen
}  // namespace

// Sizes cubes from the row before any field is reached: the registered accessors index this vector
// by cube and return pointers into it, so its size must match the row's count and stay fixed.
StageController::StageController(StageClass& cls) : cls_(cls) {
  tama = cls.row.tama;
  check = cls.row.check;
  cubes.resize(static_cast<size_t>(cls.row.cubes));
}

// ------------------------------------------------------------------ engine steps

void StageController::onStart() {
  engine::Engine& e = engine();
  // Counted once per stage start, so the first play reads 0 and stores 1. interstitialshow works
  // from this copy.
  playcount = e.prefs().getInt("Playcount", 0) + 1;
  e.prefs().setInt("Playcount", playcount);
  Adma = e.findWithTag("ADmanagertag");
  if (e.platform().onDevice()) {
    // Without the persistent "video" object (a stage started on its own) the
    // stage is still played; only the continue is unavailable.
    Videoobj = e.find("video");
    VO = Videoobj ? Videoobj->getComponent<video>() : nullptr;
  }
}

void StageController::onTriggerEnter(engine::Component& other) {
  engine::GameObject& entering = other.gameObject();
  const std::string& tag = entering.tag();
  // Destruction takes effect after the step, so every comparison reads the tag.
  for (size_t k = 0; k < cubes.size(); ++k) {
    // The fallen flag makes a cube count once, even if its tag enters again. With the tag "fall2",
    // k = 1 matches, cubes[1] is marked and crear goes up by one.
    if (cubes[k].fallen == 0 && tag == cls_.tags[k]) {
      engine().destroy(&entering);
      cubes[k].fallen = 1;
      crear += 1;
    }
  }
  // A ball is removed too, but does not change crear.
  if (tag == "ball") engine().destroy(&entering);
}

void StageController::onFrame() {
  // Runs before the tests: a granted continue sets tama back to 1, so this same frame already
  // skips the rest test instead of ending the game again.
  rearmAfterContinue();
  if (crear == member().cubes && clearhyouzi == 0) {
    interstitialshow();
    engine::GameObject& confetti = engine::need(Confetti.get());
    engine().instantiate(confetti);
    invoke("Delaygameclear", kClearScreenDelay);
    // Written to the shared class record, so it outlives this instance.
    if (member().no1clear) cls_.no1clear = 1;
    clearhyouzi = 1;
  }
  // The tests wait for tamazero. After a clear they find nothing to judge, since each fallen cube
  // is skipped.
  if (tama != 0) return;
  if (member().edition == Edition::First)
    zeroVelocityTest();
  else
    restTest();
}

void StageController::rearmAfterContinue() {
  engine::Engine& e = engine();
  if (!e.platform().onDevice()) return;
  video* vo = VO.get();
  if (!vo) return;  // no rewarded-video manager: no continue to notice
  // The request is a flag on the video manager, polled each frame; any value but 1 means there is
  // nothing to do.
  if (vo->continueon != 1) return;
  gameoverhyouzi = 0;
  // Any value but 0 pauses the game-over tests until tamazero is called again.
  tama = 1;
  engine::GameObject& launcherObject = engine::need(e.find("scorecamera"));
  scorecamera& launcher = engine::need(launcherObject.getComponent<scorecamera>());
  launcher.timefirst = 0;
  launcher.load = 0;
  // Lowered last: if the launcher lookup ends the step early, the request stays at 1 and is taken
  // up again in the next frame.
  vo->continueon = 0;
}

// ------------------------------------------------------------------ game-over tests

void StageController::zeroVelocityTest() {
  // One standing cube at rest is enough to end the game. The latch check inside the loop keeps a
  // second resting cube in the same frame from ending it twice.
  for (Cube& cube : cubes) {
    if (cube.fallen != 0) continue;
    engine::GameObject& object = engine::need(cube.fall.get());
    engine::Vec3 v = engine::need(object.getComponent<engine::RigidBody>()).velocity();
    // Only an exact zero counts: a velocity of (0, 0.001, 0) has length 0.001 and is still moving.
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0.0f && gameoverhyouzi == 0) gameOverBranch();
  }
}

void StageController::restTest() {
  checktime = static_cast<int>(engine().clock().elapsedMs());
  // Taken once before the loop, so all cubes are judged at the same moment. With tamazerotime
  // 10000 and check 450, a checktime of 10449 gives 449 and is too early; 10450 is due.
  const uint32_t since = engine::msBetween(tamazerotime, checktime);
  const bool delayOver = check <= static_cast<float>(since);
  // Counted from 1, with 0 for none: a row value of 3 picks the cube at k = 2.
  const size_t fixedIndex = static_cast<size_t>(member().fixedDelayCube);
  const bool fixedOver = since >= member().fixedDelayMs;
  const double threshold = member().restThreshold;
  for (size_t k = 0; k < cubes.size(); ++k) {
    Cube& cube = cubes[k];
    if (cube.fallen != 0) continue;
    // The chosen cube follows its own delay alone and ignores check, whether that makes it earlier
    // or later than the others.
    const bool due = (fixedIndex != 0 && k + 1 == fixedIndex) ? fixedOver : delayOver;
    if (!due) continue;
    engine::Vec3 p = engine::need(cube.fall.get()).transform().position();
    cube.threex = p.x;
    cube.threey = p.y;
    cube.threez = p.z;
    cube.difx = std::fabs(cube.threex - cube.x);
    cube.dify = std::fabs(cube.threey - cube.y);
    cube.difz = std::fabs(cube.threez - cube.z);
    // One axis within the threshold is enough. From a snapshot of (1, 2, 3) to a reading of (1.5,
    // 2, 3.4) the differences are 0.5, 0 and 0.4, and the 0 on y passes a threshold of 0.01.
    for (float d : {cube.difx, cube.dify, cube.difz})
      if (static_cast<double>(d) <= threshold && gameoverhyouzi == 0) gameOverBranch();
  }
}

void StageController::gameOverBranch() {
  interstitialshow();
  engine::need(gameover.get()).setActive(true);
  // Both tests check this latch before calling, so the branch runs once until rearmAfterContinue
  // lowers it.
  gameoverhyouzi = 1;
}

// ------------------------------------------------------------------ named methods

void StageController::tamazero() {
  tama = 0;
  // The first edition judges by velocity and needs neither a time nor positions.
  if (member().edition == Edition::First) return;
  // Starts the delay that restTest measures; calling tamazero again restarts it and replaces the
  // snapshot.
  tamazerotime = static_cast<int>(engine().clock().elapsedMs());
  for (Cube& cube : cubes) {
    // A fallen cube's object has been destroyed, so asking for its position would fail; restTest
    // skips the same cubes.
    if (cube.fallen != 0) continue;
    engine::Vec3 p = engine::need(cube.fall.get()).transform().position();
    cube.x = p.x;
    cube.y = p.y;
    cube.z = p.z;
  }
}

void StageController::Delaygameclear() { engine::need(gameclear.get()).setActive(true); }

void StageController::interstitialshow() {
  // Also keeps out a count of 0, for which both remainders below would be 0.
  if (playcount < 2) return;
  // With 1 stored, plays 4, 8 and 12 qualify; with 0 or nothing stored, plays 5, 10 and 15 do; any
  // other value shows none. The count stays the same within a stage start, so a game over and a
  // later clear can both ask.
  const int cleared15 = engine().prefs().getInt("clearokay15", 0);
  if (cleared15 == 1) {
    if (playcount % 4 != 0) return;
  } else if (cleared15 == 0) {
    if (playcount % 5 != 0) return;
  } else {
    return;
  }
  // A missing or failing ads manager shows nothing and logs nothing; the
  // clear or the game over that asked goes on.
  requestInterstitial(engine(), Adma.get());
}

// ------------------------------------------------------------------ registration

namespace {

// A deque because emplace_back leaves references to its elements valid: controllers and registered
// callbacks keep pointing at these records while more are added. Being a function-local static, it
// is built on first use, whatever the order of static initialisation.
std::deque<StageClass>& classStore() {
  static std::deque<StageClass> store;
  return store;
}
std::vector<const StageClass*>& classList() {
  static std::vector<const StageClass*> list;
  return list;
}

using Builder = engine::ClassBuilder<StageController>;
using ObjectHandle = engine::Handle<engine::GameObject>;

template <class V, class F>
void perCube(Builder& b, int n, const std::string& prefix, const std::string& suffix, F member) {
  // Names count from 1 while the index counts from 0: prefix "obj" and suffix "fall" with n = 2
  // give obj1fall for cubes[0] and obj2fall for cubes[1].
  for (int k = 0; k < n; ++k)
    b.fieldAt<V>(prefix + std::to_string(k + 1) + suffix, [k, member](StageController& c) -> V* {
      // Resolved against the controller passed in, so one registration serves all instances of the
      // class.
      return &(c.cubes[static_cast<size_t>(k)].*member);
    });
}

void cubeRefs(Builder& b, int n) {
  perCube<ObjectHandle>(b, n, "fall", "", &StageController::Cube::fall);
  perCube<int>(b, n, "obj", "fall", &StageController::Cube::fallen);
}

using CubeFloat = float StageController::Cube::*;

/// Three float fields per cube, named <prefix>K<infix>x, ...y, ...z, cube by cube.
void xyzPerCube(Builder& b, int n, const std::string& prefix, const std::string& infix, CubeFloat x, CubeFloat y,
                CubeFloat z) {
  for (int k = 0; k < n; ++k) {
    const std::string base = prefix + std::to_string(k + 1) + infix;
    // Captures k by value, because the accessor it returns is used after this loop pass has ended.
    auto at = [k](CubeFloat m) {
      return [k, m](StageController& c) -> float* { return &(c.cubes[static_cast<size_t>(k)].*m); };
    };
    b.fieldAt<float>(base + "x", at(x));
    b.fieldAt<float>(base + "y", at(y));
    b.fieldAt<float>(base + "z", at(z));
  }
}

void snapshotFields(Builder& b, int n) {
  using C = StageController::Cube;
  xyzPerCube(b, n, "obj", "", &C::x, &C::y, &C::z);
}

void readingFields(Builder& b, int n) {
  using C = StageController::Cube;
  xyzPerCube(b, n, "obj", "three", &C::threex, &C::threey, &C::threez);
  // Follows the readings of all cubes; the two groups are not interleaved cube by cube.
  xyzPerCube(b, n, "dif", "", &C::difx, &C::dify, &C::difz);
}

void adFields(Builder& b, bool withClearokay2) {
  b.field("Android_Banner", &StageController::Android_Banner)
      .field("Android_Interstitial", &StageController::Android_Interstitial)
      .field("ios_Banner", &StageController::ios_Banner)
      .field("ios_Interstitial", &StageController::ios_Interstitial)
      .field("is_close_interstitial", &StageController::is_close_interstitial);
  if (withClearokay2) b.field("clearokay2", &StageController::clearokay2);
}

/// The fields every member starts its count with: the fallen count, the two
/// screens and their flags, the cubes, the ball template.
void headFields(Builder& b, int n) {
  b.field("crear", &StageController::crear)
      .field("clearhyouzi", &StageController::clearhyouzi)
      .field("gameoverhyouzi", &StageController::gameoverhyouzi)
      .field("gameclear", &StageController::gameclear)
      .field("gameover", &StageController::gameover);
  cubeRefs(b, n);
  b.field("tama", &StageController::tama);
}

void countFields(Builder& b, int n) {
  headFields(b, n);
  b.field("audioClip1", &StageController::audioClip1)
      .field("audioClip2", &StageController::audioClip2)
      .field("audioSource", &StageController::audioSource);
}

void times(Builder& b) {
  b.field("tamazerotime", &StageController::tamazerotime).field("checktime", &StageController::checktime);
}

void no1clearField(Builder& b, StageClass& cls) {
  // Ignores the instance and returns the class record's int, so a write through one controller is
  // seen by the others.
  b.fieldAt<int>("no1clear", [&cls](StageController&) -> int* { return &cls.no1clear; });
}

void registerFields(Builder& b, StageClass& cls) {
  const StageMember& m = cls.row;
  const int n = m.cubes;
  // The sequence of calls in each case sets the order in which fields are registered, so moving a
  // call changes the class's layout even though the same fields remain.
  switch (m.order) {
    case FieldOrder::FirstEdition:
      headFields(b, n);
      b.field("playcount", &StageController::playcount)
          .field("Adma", &StageController::Adma);
      b.field("VO", &StageController::VO);
      b.field("Confetti", &StageController::Confetti);
      return;
    case FieldOrder::Compact:
      // headFields gives 2N + 6 fields, the snapshot 3N, the times 2, the readings 6N and the rest
      // 5: 11N + 13, or 288 for 25 cubes.
      headFields(b, n);
      snapshotFields(b, n);
      times(b);
      readingFields(b, n);
      b.field("check", &StageController::check)
          .field("playcount", &StageController::playcount)
          .field("Adma", &StageController::Adma);
      b.field("VO", &StageController::VO);
      b.field("Confetti", &StageController::Confetti);
      return;
    case FieldOrder::Standard:
    case FieldOrder::StandardNo1clearMoved:
      adFields(b, m.clearokay2);
      countFields(b, n);
      snapshotFields(b, n);
      times(b);
      readingFields(b, n);
      b.field("check", &StageController::check)
          .field("playcount", &StageController::playcount)
          .field("Adma", &StageController::Adma)
          .field("Videoobj", &StageController::Videoobj);
      b.field("VO", &StageController::VO);
      if (m.no1clear && m.order == FieldOrder::StandardNo1clearMoved) no1clearField(b, cls);
      b.field("Confetti", &StageController::Confetti);
      // Pairs with the check above Confetti: the order value lets just one of them register the
      // field.
      if (m.no1clear && m.order == FieldOrder::Standard) no1clearField(b, cls);
      return;
    case FieldOrder::Small:
    case FieldOrder::SmallCheckFirst:
      if (m.order == FieldOrder::SmallCheckFirst) b.field("check", &StageController::check);
      adFields(b, m.clearokay2);
      countFields(b, n);
      // Here the times come before the snapshot, the reverse of the standard order.
      times(b);
      snapshotFields(b, n);
      readingFields(b, n);
      if (m.order == FieldOrder::Small) b.field("check", &StageController::check);
      b.field("playcount", &StageController::playcount)
          .field("Adma", &StageController::Adma)
          .field("Videoobj", &StageController::Videoobj);
      b.field("VO", &StageController::VO);
      b.field("Confetti", &StageController::Confetti);
      return;
  }
}

}  // namespace

void registerStageMembers(engine::Registry& r, const std::vector<StageMember>& rows) {
  for (const StageMember& row : rows) {
    StageClass& cls = classStore().emplace_back();
    // Copied into the record, so the caller's rows need not outlive this call.
    cls.row = row;
    // Built in cube order, because onTriggerEnter pairs tags[k] with cubes[k].
    for (int k = 1; k <= row.cubes; ++k) cls.tags.push_back("fall" + std::to_string(k));
    classList().push_back(&cls);
    StageClass* clsPtr = &cls;
    Builder b = r.add<StageController>(row.name, [clsPtr] { return std::make_unique<StageController>(*clsPtr); });
    // Captures the pointer by value, since the callback may run after cls has gone out of scope;
    // the record itself stays in the store.
    b.deferFields([clsPtr](Builder& fields) { registerFields(fields, *clsPtr); });
    b.method("tamazero", &StageController::tamazero)
        .method("Delaygameclear", &StageController::Delaygameclear)
        .method("interstitialshow", &StageController::interstitialshow);
    // Gives the registry a way to put the class-level value back to 0, which no controller does
    // itself.
    if (row.no1clear) b.statics([clsPtr] { clsPtr->no1clear = 0; });
  }
}

const std::vector<const StageClass*>& stageClasses() { return classList(); }

const StageClass* findStageClass(const std::string& name) {
  // Matches the exact name; if a name was registered twice, the earlier record is returned.
  for (const StageClass* c : classList())
    if (c->row.name == name) return c;
  return nullptr;
}

}  // namespace game
