/*
 * Opens an SDL window with its OpenGL context and owns both until destruction. open() runs in a
 * fixed order: choose the video driver, start SDL, work out the size, create the window, refit it
 * for its frame, then create the context and set the swap interval. A step that fails returns at
 * once, leaving what was already made to the destructor.
 */
#include "engine/render/gl/GlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace engine::gl {

namespace {

// A variable that is set but empty counts as not set.
bool set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

/// True for SDL's drivers that show nothing on a screen.
bool drawsNowhere(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

// For example, 1280 × 720 in an area of 1000 × 700 gives scale 0.78125 and a width of 1000; the
// height then follows as 1000 * 720 / 1280, cut to 562. The size is never enlarged, and an area
// with a zero or negative side leaves it as asked, apart from the minimum of 1.
void fitInside(int w, int h, int areaW, int areaH, int& outW, int& outH) {
  outW = std::max(w, 1);
  outH = std::max(h, 1);
  if (areaW <= 0 || areaH <= 0) return;
  double scale = std::min({1.0, static_cast<double>(areaW) / outW, static_cast<double>(areaH) / outH});
  if (scale >= 1.0) return;
  int fw = std::max(1, static_cast<int>(outW * scale)), fh = std::max(1, static_cast<int>(outH * scale));
  // Keep the shape exactly where rounding allows: the side that was cut
  // decides, the other follows it.
  if (static_cast<double>(areaW) / outW < static_cast<double>(areaH) / outH)
    fh = std::max(1, static_cast<int>(static_cast<long long>(fw) * outH / outW));
  else
    fw = std::max(1, static_cast<int>(static_cast<long long>(fh) * outW / outH));
  outW = fw;
  outH = fh;
}

// Undoes open() in reverse, the context before its window and the video system last. Each part is
// tested because open() may have stopped halfway.
GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::open(const WindowSettings& s, std::string& error) {
  const bool driverChosen = set("SDL_VIDEODRIVER");
  if (s.needDisplay && !driverChosen) {
    // Left to itself SDL falls back to its offscreen driver when there is no
    // display, and the game would run on in a window nobody sees. Wayland is
    // tried only where a compositor is named (else its library complains
    // about the runtime folder).
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
      error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
      noDisplay_ = true;
      return false;
    }
    // SDL tries the listed drivers in order, so with both variables set X11 comes before Wayland.
    std::string drivers = set("DISPLAY") ? "x11" : "";
    if (set("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (driverChosen)
      error = std::string("the video driver SDL_VIDEODRIVER=") + std::getenv("SDL_VIDEODRIVER") + " does not start (" +
              SDL_GetError() + ")";
    else if (s.needDisplay)
      error = std::string("no display answers at ") +
              (set("DISPLAY") ? std::string("DISPLAY=") + std::getenv("DISPLAY")
                              : std::string("WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY")) +
              " (" + SDL_GetError() + ")";
    else
      error = std::string("cannot start the video system: ") + SDL_GetError();
    noDisplay_ = true;
    return false;
  }
  // Set only after a successful start, so the destructor's quit matches an init that took place.
  sdlStarted_ = true;
  int width = s.width, height = s.height;
  SDL_Rect usable{};
  const bool fit = s.fitDisplay && !drawsNowhere(SDL_GetCurrentVideoDriver()) &&
                   SDL_GetDisplayUsableBounds(0, &usable) == 0;
  if (fit) fitInside(s.width, s.height, usable.w, usable.h, width, height);
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    noDisplay_ = true;
    return false;
  }
  // The frame the window manager adds (a title bar) must fit too, when it is known.
  int top = 0, left = 0, bottom = 0, right = 0;
  // The frame's size can be asked for only once the window exists, hence this second fit. It
  // starts again from the requested size, so rounding does not add up. With 800 × 600 asked for, a
  // usable area of 1000 × 600 and a title bar of 30, the first fit changes nothing, but 630
  // exceeds 600, so the window becomes 760 × 570.
  if (fit && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 &&
      (height + top + bottom > usable.h || width + left + right > usable.w)) {
    fitInside(s.width, s.height, usable.w - left - right, usable.h - top - bottom, width, height);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  context_ = SDL_GL_CreateContext(window_);
  // noDisplay_ stays false here, which lets the caller tell an OpenGL failure from a missing
  // display.
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. A
  // refused request leaves vsync_ false and the interval is set to 0 explicitly.
  vsync_ = s.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  return true;
}

void GlWindow::size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void GlWindow::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine::gl
