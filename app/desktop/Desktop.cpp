#include "app/desktop/Desktop.h"

#include <SDL.h>

#include <ostream>

#include "app/runner/Session.h"

namespace topple {

namespace {

struct SdlVideo {
  bool ok;
  SdlVideo() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}
  ~SdlVideo() {
    if (ok) SDL_Quit();
  }
};

}  // namespace

int runDesktop(const Options& o, std::ostream& err) {
  int winW = 720, winH = 1280;
  parseSize(o.window, winW, winH);
  SdlVideo sdl;
  if (!sdl.ok) {
    err << "topple: cannot start the video system: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Topple", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW, winH,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    err << "topple: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  std::unique_ptr<Session> session;
  try {
    Options opts = o;
    opts.screen = o.window;
    session = makeSession(opts, false);
    bootAndLoad(*session->engine, o.scene);
  } catch (const std::exception& e) {
    err << "topple: " << e.what() << "\n";
    SDL_DestroyWindow(window);
    return e.what() == std::string("unknown scene '" + o.scene + "'") ? 2 : 1;
  }
  engine::Engine& eng = *session->engine;
  bool running = true;
  uint64_t frames = 0;
  while (running) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    eng.platform().setScreenSize(w, h);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      switch (ev.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.button == SDL_BUTTON_LEFT)
            eng.input().press(static_cast<float>(ev.button.x), static_cast<float>(h - ev.button.y));
          break;
        case SDL_MOUSEBUTTONUP:
          if (ev.button.button == SDL_BUTTON_LEFT)
            eng.input().release(static_cast<float>(ev.button.x), static_cast<float>(h - ev.button.y));
          break;
        case SDL_MOUSEMOTION:
          eng.input().move(static_cast<float>(ev.motion.x), static_cast<float>(h - ev.motion.y));
          break;
        default: break;
      }
    }
    eng.input().setTouches(SDL_GetNumTouchDevices() > 0 ? SDL_GetNumTouchFingers(SDL_GetTouchDevice(0)) : 0);
    eng.frame();
    ++frames;
    if (o.framesGiven && frames >= static_cast<uint64_t>(o.frames) && !o.screenshot.empty()) running = false;
    int fps = eng.platform().targetFrameRate() > 0 ? eng.platform().targetFrameRate() : 60;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    double wait = 1.0 / fps - spent;
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  eng.prefs().commit();
  session.reset();
  SDL_DestroyWindow(window);
  return 0;
}

}  // namespace topple
