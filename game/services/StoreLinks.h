// Store links: `androidreview` on the persistent object "AndroidReview",
// whose child "ReviewCanvas" is the review dialog that a clear of stage 15
// opens (`Review` opens the Android store link and closes it, `ReviewNo`
// only closes it); the rating button `hyouka` (this app's store page) and
// the update button `update` (a second app's store page, on Android). Every
// address is a build setting.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class androidreview : public engine::Behaviour {
 public:
  /// Keeps "AndroidReview" (and its dialog) alive across every later scene load.
  void onStart() override;
  /// Opens the Android store link, on every platform, then closes the dialog.
  void Review();
  /// Closes the dialog "AndroidReview/ReviewCanvas".
  void ReviewNo();
};

class hyouka : public engine::Behaviour {
 public:
  /// Android: this app's Android store page; iPhone: its iPhone store page; elsewhere nothing.
  void hoshi();
};

class update : public engine::Behaviour {
 public:
  /// Android: the second app's Android store page; elsewhere nothing.
  void koushin();
};

}  // namespace game
