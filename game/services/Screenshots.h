// Developer tools that write pictures of the game to files:
//   renderpng  on its button: hides its own object and writes `target` into a
//              1024 × 1024 RGBA picture, "<persistent data>/tmp.png" (only the
//              rectangle of the target's size, clamped to the picture, is filled);
//   scsho2     every frame while active: `RenderTextureRef` as an RGB picture
//              of its own size, "<application data>/../SavedScreen.png";
//   scsyo      on its button: a screen capture to the application data path
//              followed by "screenshot.png" with no separator;
//   scho       a screen capture "Screenshot.png" at its start and at every
//              press of its button from the second on (`a` counts the presses).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/RenderTexture.h"

namespace game {

class renderpng : public engine::Behaviour {
 public:
  static constexpr int kSide = 1024;
  engine::Handle<engine::RenderTexture> target;

  void Trigger();

 private:
  void CaptureToPNG();
};

class scsho2 : public engine::Behaviour {
 public:
  engine::Handle<engine::RenderTexture> RenderTextureRef;
  void onFrame() override;

 private:
  void savePng();
};

class scsyo : public engine::Behaviour {
 public:
  void onClicK();
};

class scho : public engine::Behaviour {
 public:
  int a = 0;  ///< presses of the capture button
  void onStart() override;
  void onClick();
};

}  // namespace game
