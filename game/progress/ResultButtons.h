// Buttons of the result screens and the pause menu: Next loads the following
// stage, Retry reloads the same one and takes one off the play count so the
// reload is not counted as a new play.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

/// Next, on the clear screen: "shotN" loads "shotN+1"; "shot180" and any other name load nothing.
class ScenetoshotNext : public engine::Behaviour {
 public:
  std::string SceneName;
  void onStart() override;
  void toNext();
};

/// Retry, on the game-over screen and the pause menu: reloads "shot1" … "shot180".
class ScenetoshotRetry : public engine::Behaviour {
 public:
  std::string SceneName;
  void onStart() override;
  void toRetry();
};

/// Retry companion: stores "Playcount" − 1 (no lower bound).
class retryplaycount : public engine::Behaviour {
 public:
  void retlycount();
  int lastStored() const { return playcount; }

 private:
  int playcount = 0;
};

class toNEXT_RETRY : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> NEXT;
  engine::Handle<engine::GameObject> RETRY;
  void next();
  void retry();
};

}  // namespace game
