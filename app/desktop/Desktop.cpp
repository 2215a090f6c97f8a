#include "app/desktop/Desktop.h"

#include <SDL.h>

#include <optional>
#include <ostream>

#include "app/desktop/AdOverlay.h"
#include "app/desktop/PointerFeed.h"
#include "app/runner/ExitCodes.h"
#include "app/runner/InputScript.h"
#include "app/runner/Session.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"

namespace topple {

namespace {

/// Writes what was drawn as a PNG file; false with a message on failure.
bool writeScreenshot(engine::gl::GlRenderer& renderer, engine::Engine& eng, const std::string& file,
                     std::ostream& err) {
  engine::Bitmap pixels;
  if (!renderer.readScreen(pixels)) {
    err << "topple: cannot read the screen back\n";
    return false;
  }
  std::vector<uint8_t> png = engine::encodePng(pixels);
  if (png.empty() || !eng.platform().writeFile(file, png)) {
    err << "topple: cannot write the screenshot to " << file << "\n";
    return false;
  }
  return true;
}

}  // namespace

int runDesktop(const Options& o, std::ostream& err) {
  // An input script drives the window too (scripted screenshots); its times
  // are the run's elapsed milliseconds.
  std::optional<InputScript> script;
  if (!loadScriptOption(o.input, script, err)) return kExitBadArgument;
  int winW = engine::kDefaultScreenWidth, winH = engine::kDefaultScreenHeight;
  parseSize(o.window, winW, winH);
  engine::gl::GlWindow window;
  std::string error;
  engine::gl::WindowSettings ws;
  ws.width = winW;
  ws.height = winH;
  if (!window.open(ws, error)) {
    err << "topple: " << error << "\n";
    return kExitFailed;
  }
  engine::gl::GlRenderer renderer;
  if (!renderer.init(error)) {
    err << "topple: cannot set up OpenGL: " << error << "\n";
    return kExitFailed;
  }
  std::unique_ptr<Session> session;
  try {
    Options opts = o;
    opts.screen = o.window;
    session = makeSession(opts, false);
    engine::Engine& eng = *session->engine;
    // Sound through the device when there is one (the clips are set up by the session).
    engine::AudioSystem& audio = engine::audioSystem(eng);
    audio.setBackend(engine::openSdlAudio(eng.log()));  // none: one log line, and silence
    engine::renderSystem(eng).attachRenderer(&renderer);
    bootAndLoad(eng, o.scene);
  } catch (const std::exception&) {
    return reportStartFailure(err);
  }
  engine::Engine& eng = *session->engine;
  // Store pages open in the desktop's browser; ended openers are reaped each frame.
  engine::UrlOpener urlOpener(eng.log());
  eng.platform().setUrlOpener([&urlOpener](const std::string& url) { return urlOpener.open(url); });
  PointerFeed pointer;
  AdOverlay overlay;
  bool running = true;
  int code = kExitOk;
  uint64_t frames = 0;
  while (running) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    window.size(w, h);
    eng.platform().setScreenSize(w, h);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) {
        running = false;
        continue;
      }
      PointerChange c = pointer.translate(ev, w, h);
      if (c.kind == PointerChange::None) continue;
      // A full-screen ad takes the pointer; the game sees nothing of it.
      if (overlay.showing(eng))
        overlay.handle(eng, c, w, h);
      else
        PointerFeed::deliver(c, eng.input());
    }
    eng.input().setTouches(overlay.showing(eng) ? 0 : pointer.touchCount());
    if (script) script->deliverDue(eng, eng.clock().elapsedMs());
    eng.frame();
    urlOpener.reap();
    ++frames;
    int fbW = 0, fbH = 0;
    window.drawableSize(fbW, fbH);
    renderer.setFramebufferSize(fbW, fbH);
    renderer.render(eng);
    overlay.draw(eng, renderer, w, h);
    if ((o.framesGiven || !o.screenshot.empty()) && frames >= static_cast<uint64_t>(o.frames)) {
      if (!o.screenshot.empty() && !writeScreenshot(renderer, eng, o.screenshot, err)) code = kExitFailed;
      running = false;
    }
    window.swap();
    int fps = eng.platform().targetFrameRate() > 0 ? eng.platform().targetFrameRate() : 60;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    double wait = 1.0 / fps - spent;
    if (running && wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  // Changes that cannot be saved are named in a line when the store closes.
  if (saveAtExit(eng) != kExitOk) code = kExitSaveUnwritable;
  engine::renderSystem(eng).attachRenderer(nullptr);
  eng.platform().setUrlOpener(nullptr);
  session.reset();
  return code;
}

}  // namespace topple
