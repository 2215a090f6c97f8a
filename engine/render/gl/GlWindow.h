// An SDL window with an OpenGL 3.3 core context, for the desktop front-end
// and the render benchmark. SDL_VIDEODRIVER=offscreen gives a window without
// a display (Mesa's software rasterizer draws it).
#pragma once
#include <string>

#include "engine/platform/Platform.h"

struct SDL_Window;

namespace engine::gl {

struct WindowSettings {
  std::string title = "Topple";
  int width = kDefaultScreenWidth;
  int height = kDefaultScreenHeight;
  bool resizable = true;
  bool vsync = false;
};

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  /// Starts SDL video, opens the window and makes its context current; false
  /// with `error` set when any of that fails.
  bool open(const WindowSettings& settings, std::string& error);
  SDL_Window* window() const { return window_; }
  /// The window's size in screen points (what the pointer reports).
  void size(int& w, int& h) const;
  /// The size of what GL draws, in pixels (larger on high-density screens).
  void drawableSize(int& w, int& h) const;
  void swap();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
};

}  // namespace engine::gl
