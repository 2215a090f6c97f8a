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
  bool vsync = false;  ///< ask the driver to wait for the screen's refresh at each swap
  /// Only a window someone can see will do: without SDL_VIDEODRIVER set, the
  /// drivers that draw nowhere (offscreen, dummy) are not tried.
  bool needDisplay = false;
  /// Make the window smaller, keeping its shape, until it fits the display's
  /// usable area (not done for the offscreen driver, which has no screen).
  bool fitDisplay = false;
};

/// The largest size of the shape of `w` × `h`, no larger than it, that fits
/// in `areaW` × `areaH`; at least 1 × 1.
void fitInside(int w, int h, int areaW, int areaH, int& outW, int& outH);

class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  /// Starts SDL video, opens the window and makes its context current; false
  /// with `error` set when any of that fails.
  bool open(const WindowSettings& settings, std::string& error);
  /// After a failed open: true when it failed for want of a display or a
  /// video driver (not for OpenGL).
  bool noDisplay() const { return noDisplay_; }
  /// True when the driver waits for the screen's refresh at each swap.
  bool vsync() const { return vsync_; }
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
  bool noDisplay_ = false;
  bool vsync_ = false;
};

}  // namespace engine::gl
