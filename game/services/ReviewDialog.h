// The review dialog `reviewcanva`: its start step writes the message and the
// two button labels in the system language (nine languages, English
// otherwise); `tostore` (rate) and `notreview` (decline) close the dialog and
// bring the clear screen back, `tostore` also opening this app's store page.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

/// One row of the dialog's texts; the last row (language nullptr) is for any other language.
struct ReviewTexts {
  const char* language;
  const char* message;
  const char* rate;
  const char* decline;
};

/// The texts for a system language name (exact, case-sensitive; English for any other).
const ReviewTexts& reviewTextsFor(const std::string& language);

class reviewcanva : public engine::Behaviour {
 public:
  engine::Handle<engine::Canvas> gameclear;     ///< shown again when the dialog closes
  engine::Handle<engine::Canvas> reviewcanvas;  ///< the dialog, hidden when it closes
  engine::Handle<engine::Text> myText;          ///< the message: the first active text on or below this object
  engine::Handle<engine::Text> reviewText;      ///< the rate button's label
  engine::Handle<engine::Text> notreviewText;   ///< the decline button's label

  void onStart() override;
  /// Android and iPhone: closes the dialog and opens the store page (Android)
  /// or the review page (iPhone). Elsewhere nothing happens.
  void tostore();
  /// Closes the dialog, on every platform.
  void notreview();
};

}  // namespace game
