// Scene flow between the title, the page-select scene "LEVEL", the page
// scenes "LEVEL1" … "LEVEL12" and the stage scenes "shot1" … "shot180":
// the loaders bound to their buttons, the page-scene markers that remember
// the last page under "LEVELpage", and the Back handler that returns to it.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

/// Title scene's play button: loads "LEVEL".
class syoki_to_level : public engine::Behaviour {
 public:
  void onClick();
};

/// Page tiles of "LEVEL": toLEVEL1 … toLEVEL12 load the page scenes.
class scene_toStage : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> none;                 ///< the coming-soon object
  std::array<engine::Handle<engine::GameObject>, 20> pageObjects;  ///< the fields LEVEL1 … LEVEL20, unused
  /// Loads the page scene of `page` (1 … 12).
  void toLEVEL(int page);
  void toComing();
};

class scene_tolevel : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> toLEVEL;
  void onClick();
};

/// Stage buttons of the page scenes: toshot1 … toshot180 load the stage scenes.
class scene_toshot : public engine::Behaviour {
 public:
  void toshot(int stage);
};

/// Page-scene marker of page k (LEVEL1page … LEVEL12page): stores "LEVELk"
/// under "LEVELpage" when it starts.
class LEVELkpage : public engine::Behaviour {
 public:
  explicit LEVELkpage(int page = 1) : page_(page) {}
  engine::Handle<engine::GameObject> toLEVEL;  ///< LEVEL1page only, unused
  int wherepage = 1;                           ///< LEVEL1page only, unused
  int pageNumber() const { return page_; }
  void onStart() override;

 private:
  int page_;
};

/// Back to the last page scene.
class LEVELpage : public engine::Behaviour {
 public:
  /// The last page scene's name as read by the latest start step; no value before one ran.
  static std::optional<std::string> page;
  void onStart() override;
  void stage();
};

}  // namespace game
