#include "app/desktop/Desktop.h"

#include <SDL.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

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
  ws.vsync = true;
  ws.needDisplay = true;
  ws.fitDisplay = !o.windowGiven;  // a size asked for is kept
  if (!window.open(ws, error)) {
    if (!window.noDisplay()) {
      err << "topple: " << error << "\n";
      return kExitFailed;
    }
    err << "topple: cannot open a window: " << error
        << "; --headless runs without a window, SDL_VIDEODRIVER=offscreen draws without a display\n";
    return kExitNoWindow;
  }
  window.size(winW, winH);
  engine::gl::GlRenderer renderer;
  if (!renderer.init(error)) {
    err << "topple: cannot set up OpenGL: " << error << "\n";
    return kExitFailed;
  }
  std::unique_ptr<Session> session;
  try {
    Options opts = o;
    opts.screen = std::to_string(winW) + "x" + std::to_string(winH);
    session = makeSession(opts, false);
    engine::Engine& eng = *session->engine;
    // Sound through the device when there is one (the clips are set up by the session).
    engine::AudioSystem& audio = engine::audioSystem(eng);
    std::unique_ptr<engine::AudioBackend> sound = engine::openSdlAudio(eng.log());  // none: a log line
    if (!sound && !o.verbose) err << "topple: no sound device: the game runs silent\n";
    audio.setBackend(std::move(sound));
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
  int w = 0, h = 0;
  const PointerSink scripted = [&](const ScriptPointer& p) { overlay.route(eng, PointerFeed::fromScript(p), w, h); };
  const bool shotAsked = !o.screenshot.empty();
  bool shotDone = false;
  bool running = true;
  int code = kExitOk;
  uint64_t frames = 0;
  // Frames start on a fixed schedule at the target rate: each waits for its
  // time after the swap (which waits for the screen's refresh where the
  // driver does that), and a run that falls behind starts afresh instead of
  // hurrying to catch up.
  using Clock = std::chrono::steady_clock;
  Clock::time_point next = Clock::now();
  while (running) {
    window.size(w, h);
    eng.platform().setScreenSize(w, h);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) {
        running = false;
        continue;
      }
      PointerChange c = pointer.translate(ev, w, h);
      if (c.kind != PointerChange::None) overlay.route(eng, c, w, h);
    }
    if (!running) break;
    eng.input().setTouches(overlay.showing(eng) ? 0 : pointer.touchCount());
    if (script) script->deliverDue(eng, eng.clock().elapsedMs(), scripted);
    eng.frame();
    urlOpener.reap();
    ++frames;
    int fbW = 0, fbH = 0;
    window.drawableSize(fbW, fbH);
    renderer.setFramebufferSize(fbW, fbH);
    renderer.render(eng);
    overlay.draw(eng, renderer, w, h);
    if ((o.framesGiven || shotAsked) && frames >= static_cast<uint64_t>(o.frames)) {
      if (shotAsked) {
        shotDone = writeScreenshot(renderer, eng, o.screenshot, err);
        if (!shotDone) code = kExitFailed;
      }
      running = false;
    }
    const Clock::time_point swapStart = Clock::now();
    window.swap();
    if (!running) break;
    const int fps = eng.platform().targetFrameRate() > 0 ? eng.platform().targetFrameRate() : 60;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const Clock::time_point now = Clock::now();
    // A swap that waited for a refresh no faster than the target rate paces
    // the frames by itself; sleeping as well would now and then miss a refresh.
    SDL_DisplayMode mode{};
    const bool displayPaces = window.vsync() && now - swapStart >= period / 4 &&
                              SDL_GetWindowDisplayMode(window.window(), &mode) == 0 && mode.refresh_rate > 0 &&
                              mode.refresh_rate <= fps + 1;
    next += period;
    if (displayPaces || next + period < now)
      next = now;
    else
      std::this_thread::sleep_until(next);
  }
  if (shotAsked && !shotDone && code == kExitOk) {
    // Stopped (Ctrl-C, the window closed) before the frame that was to be written.
    err << "topple: stopped after " << frames << " of " << o.frames << " frames: the screenshot " << o.screenshot
        << " was not written\n";
    code = kExitFailed;
  }
  // Changes that cannot be saved are named in a line when the store closes.
  if (saveAtExit(eng) != kExitOk) code = kExitSaveUnwritable;
  engine::renderSystem(eng).attachRenderer(nullptr);
  eng.platform().setUrlOpener(nullptr);
  session.reset();
  return code;
}

}  // namespace topple
