// What draws the engine's state. The desktop front-end attaches a GL
// renderer (engine/render/gl/) to the engine's render system and calls it
// after every frame; headless runs attach none, so the engine, the game and
// the tests never need a display.
#pragma once

namespace engine {

class Bitmap;
class Engine;

class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Draws the current state of `engine`: cameras, render textures, UI.
  virtual void render(Engine& engine) = 0;
  /// What the last render() put on the screen, RGBA, bottom row first;
  /// false when nothing can be read.
  virtual bool readScreen(Bitmap& out) = 0;
};

/// Draws nothing and reads nothing.
class NullRenderer : public Renderer {
 public:
  void render(Engine&) override {}
  bool readScreen(Bitmap&) override { return false; }
};

}  // namespace engine
