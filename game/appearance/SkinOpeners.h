// Opening and closing the skin shop, the balance outside it, and the orbit
// camera around it.
//
// Four openers, one implementation (SkinOpener) registered under each name:
//
//   opener       start step, besides finding "SkinParent" and its child "SkinCanvas"
//   skincanvason nothing
//   skinclear    adds 50 skin points, saves them and shows the new balance (the
//                clear screen starts once per stage visit: every clear earns 50)
//   skinfailed   shows the balance
//   skintouch    nothing; its close also refreshes the read-out outside the
//                shop: in a stage (a name with "shot") the text tagged
//                "skinpointtext", unless the pause menu is open; in a select
//                screen (a name with "LEVEL") the text named "skinpointtext"
//
// `skinopen` shows the shop and the stored balance in its read-out
// "SkinPointOnSkinCanvas" (from then on the opener's `skintext`); `skinclose`
// hides it. The 50 points of a clear are saved even in a scene without the
// shop, and `skintouch` always hides the shop, whatever read-out is missing.
//
// `skincanvasshot` switches the orbit camera on "CameraAxis" on at once
// (`OnObcamera`, which also drops a switch-off still pending) or off 0.1 s
// later (`OffObcamera`). `skin` shows the balance in its text at its start.
#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

enum class OpenerKind { Plain, Clear, Failed, Touch };

struct OpenerRow {
  const char* name;
  OpenerKind kind;
};

/// skincanvason, skinclear, skinfailed, skintouch.
const std::array<OpenerRow, 4>& skinOpeners();

class SkinOpener : public engine::Behaviour {
 public:
  static constexpr int kClearPoints = 50;

  explicit SkinOpener(OpenerKind kind) : kind_(kind) {}

  engine::Handle<engine::GameObject> skincanvas;  ///< the shop "SkinCanvas", found at the start
  engine::Handle<engine::GameObject> SkinParent;  ///< its root "SkinParent"
  int skinpoint = 0;                              ///< the balance last read or written
  engine::Handle<engine::Text> skintext;          ///< where the balance shows; the shop's after the first opening
  engine::Handle<engine::GameObject> SkinPointOnSkinCanvas;  ///< the shop's read-out, found at each opening

  OpenerKind kind() const { return kind_; }

  void onStart() override;
  void skinopen();
  void skinclose();

 private:
  /// The read-out outside the shop that `skintouch` refreshes, or nullptr.
  engine::Text* outsideReadout();

  OpenerKind kind_;
};

class skincanvasshot : public engine::Behaviour {
 public:
  static constexpr double kOffDelay = 0.1;  ///< seconds from OffObcamera to the switch-off

  engine::Handle<engine::GameObject> cameraaxis;

  void OnObcamera();
  void OffObcamera();
  void DelayMethod();
};

class skin : public engine::Behaviour {
 public:
  int skinpoint = 0;
  engine::Handle<engine::Text> skintext;

  void onStart() override;
};

}  // namespace game
