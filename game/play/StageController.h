// The stage controller: the referee on a stage's fall zone.
//
// One implementation serves every controller class of both editions
// (`stacktoppleNfall` and `stacktopplefallN_2`, N = 1 to 50, named by
// game/stages/StageClassName.h). Each class is a row of a member table
// (StageMember, the tables in game/stages/) and is registered under its own name;
// the per-cube fields (`fallK`, `objKfall`, `objKx`, ...) are registered by
// their exact names and stored in one Cube record per cube.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Registry.h"
#include "game/services/video.h"
#include "game/stages/StageClassName.h"

namespace game {

/// The declaration orders of the controller fields, as the member tables name them.
enum class FieldOrder {
  FirstEdition,           ///< the first edition's fields
  Standard,               ///< second edition, 5 to 24 cubes
  StandardNo1clearMoved,  ///< as Standard, `no1clear` between `VO` and `Confetti`
  Small,                  ///< second edition, 1 to 3 cubes (with `clearokay2`)
  SmallCheckFirst,        ///< as Small, `check` first
  Compact,                ///< second edition, 25 to 50 cubes: 11N + 13 fields
};

/// One row of a controller member table.
struct StageMember {
  std::string name;
  int cubes = 0;
  Edition edition = Edition::Second;
  int tama = 4;                 ///< field default of `tama`
  double restThreshold = 0.01;  ///< second edition: per-axis rest threshold
  float check = 450.0f;         ///< second edition: field default of the rest delay `check`
  int fixedDelayCube = 0;       ///< a cube tested after a fixed delay instead of `check` (0: none)
  uint32_t fixedDelayMs = 0;    ///< that fixed delay, compared as integers
  bool no1clear = false;        ///< declares the class-level `no1clear`, set to 1 at the clear
  bool clearokay2 = false;      ///< declares the unused int `clearokay2`
  FieldOrder order = FieldOrder::Compact;
};

/// A registered member and its class-level state.
struct StageClass {
  StageMember row;
  std::vector<std::string> tags;  ///< "fall1" ... "fallN"
  int no1clear = 0;               ///< the class-level field, shared by the class's instances
};

class StageController : public engine::Behaviour {
 public:
  /// Everything that exists once per cube.
  struct Cube {
    engine::Handle<engine::GameObject> fall;
    int fallen = 0;  ///< `objKfall`
    float x = 0, y = 0, z = 0;                ///< `objKx`, `objKy`, `objKz`: ball-out snapshot
    float threex = 0, threey = 0, threez = 0;  ///< `objKthreex` ...: latest reading
    float difx = 0, dify = 0, difz = 0;        ///< `difKx` ...: distance from the snapshot
  };

  explicit StageController(StageClass& cls);

  // Public fields.
  std::string Android_Banner, Android_Interstitial, ios_Banner, ios_Interstitial;
  int clearokay2 = 0;
  int crear = 0;
  int clearhyouzi = 0;
  int gameoverhyouzi = 0;
  engine::Handle<engine::GameObject> gameclear;
  engine::Handle<engine::GameObject> gameover;
  int tama = 4;
  engine::AudioClip audioClip1, audioClip2;  // played by nothing
  engine::Handle<engine::AudioSource> audioSource;
  int tamazerotime = 0;
  int checktime = 0;
  engine::Handle<engine::GameObject> Videoobj;
  engine::Handle<engine::GameObject> Confetti;
  // Private fields (registered so that dumps show them).
  bool is_close_interstitial = false;
  float check = 450.0f;
  int playcount = 0;
  engine::Handle<engine::GameObject> Adma;
  engine::Handle<video> VO;

  std::vector<Cube> cubes;  ///< cube K at index K - 1

  const StageMember& member() const { return cls_.row; }
  int& no1clear() { return cls_.no1clear; }

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Component& other) override;

  void tamazero();
  void Delaygameclear();
  void interstitialshow();

 private:
  void rearmAfterContinue();
  void zeroVelocityTest();
  void restTest();
  void gameOverBranch();

  StageClass& cls_;
};

/// Registers one controller class per row.
void registerStageMembers(engine::Registry& r, const std::vector<StageMember>& rows);
/// Every registered controller class, in registration order.
const std::vector<const StageClass*>& stageClasses();
/// The registered controller class of that name, or nullptr.
const StageClass* findStageClass(const std::string& name);

}  // namespace game
