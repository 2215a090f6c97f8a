// The one-time review prompts `review`, `review45` and `review90`: one
// implementation, each member with its own preference key. The first time a
// prompt starts on Android it hides the clear screen and shows the review
// dialog in its place; on every platform it then stores 1 under its key, so
// it never acts again on that installation.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"

namespace game {

class ReviewPrompt : public engine::Behaviour {
 public:
  struct Member {
    const char* name;
    const char* key;
  };
  explicit ReviewPrompt(const Member& m) : member_(&m) {}

  engine::Handle<engine::Canvas> gameclear;     ///< the clear screen the prompt hides
  engine::Handle<engine::Canvas> reviewcanvas;  ///< the review dialog it shows
  int reviewp = 0;  ///< the key's value as read at the start; 1 once the prompt has run

  /// On Android, both screens are checked before either is touched: with one
  /// of them unset nothing changes and the key stays 0, so the clear screen
  /// is never hidden without a dialog in its place.
  void onStart() override;
  const Member& member() const { return *member_; }

 private:
  const Member* member_;
};

}  // namespace game
