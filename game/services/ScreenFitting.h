// Screen fitting. `size1` keeps its object alive, remembers the screen size
// it starts with and, after every later scene load, writes that size to the
// log and fits a select screen ("LEVEL" in its name) to the six notched-phone
// sizes: "Canvas/Panel" scaled to 0.85 on x and y (0 on z) and the heading
// "Canvas/Panel/header" moved to (0, 125, 0). `size` and `ipad` rescale their
// own object when the device model contains "iPad".
#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

/// One notched-phone size; `iphonex` marks the two that also log "iphonex".
struct NotchedSize {
  int width;
  int height;
  bool iphonex;
};

/// The notched-phone size of exactly this pair, or nullptr.
const NotchedSize* notchedSize(int width, int height);

class size1 : public engine::Behaviour {
 public:
  int Width = 0;   ///< the screen width at the start step; never read again from the screen
  int Height = 0;  ///< the screen height at the start step

  void onStart() override;
  /// After each later scene load: the log lines, then the fit of a select screen.
  void SceneLoaded(const std::string& nextScene);
};

class size : public engine::Behaviour {
 public:
  /// On an iPad: local scale (1.5, 1.5, 1.5).
  void onStart() override;
};

class ipad : public engine::Behaviour {
 public:
  /// On an iPad: local scale (1, 1, 1).
  void onStart() override;
};

/// Whether the platform's device model text contains "iPad" (case-sensitive).
bool onIpad(engine::Engine& engine);

}  // namespace game
