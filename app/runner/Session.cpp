#include "app/runner/Session.h"

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsSystem.h"
#include "engine/runtime/EngineSetup.h"
#include "engine/sdk/AnalyticsLog.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "topple/BuildSettings.h"

#ifndef TOPPLE_DEFAULT_CONTENT
#define TOPPLE_DEFAULT_CONTENT "content/scenes"
#endif

namespace topple {

Session::~Session() {
  // The store's last commit happens as the engine goes: its lines must reach
  // a log that is still there to show them.
  if (engine) engine::prefsSystem(*engine).setLog(storeLog);
  engine.reset();
  if (!tempDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDir, ec);
  }
}

std::unique_ptr<Session> makeSession(const Options& o, bool headless) {
  auto session = std::make_unique<Session>();
  engine::EngineSettings s;
  s.catalogue = engine::SceneCatalogue::load(o.content.empty() ? TOPPLE_DEFAULT_CONTENT : o.content);
  s.echoLog = o.verbose;
  engine::PlatformSettings& p = s.platform;
  engine::parsePlatform(o.platform, p.platform);
  engine::parseReachability(o.reachable, p.reachability);
  parseSize(o.screen, p.screenWidth, p.screenHeight);
  p.seed = o.seed;
  p.deviceModel = o.deviceModel;
  if (!o.language.empty()) {
    p.language = o.language;
  } else if (!headless) {
    const char* loc = std::getenv("LC_ALL");
    if (!loc || !*loc) loc = std::getenv("LC_MESSAGES");
    if (!loc || !*loc) loc = std::getenv("LANG");
    p.language = engine::languageFromLocale(loc ? loc : "");
  }
  p.allowedUrls = {settings::androidStoreLink, settings::androidStorePage, settings::iphoneStorePage,
                   settings::iphoneReviewPage, settings::otherAppAndroidPage};

  // Headless runs save nothing unless asked to: a run in a fresh folder.
  std::string dir = o.dataDir;
  if (dir.empty() && !headless) dir = defaultDataDir();
  if (dir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "topple-run-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    session->tempDir = tmpl;
    p.persistentDataPath = tmpl;
    p.dataPath = tmpl + "/app";
    std::filesystem::create_directories(p.dataPath);
  } else {
    std::error_code ec;
    std::filesystem::create_directories(dir + "/app", ec);
    if (ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ||
        ec == std::errc::operation_not_permitted)
      throw engine::PrefsUnwritable("cannot write the save folder " + dir + ": it is read-only");
    if (ec) throw std::runtime_error("cannot use the data folder " + dir + ": " + ec.message());
    session->saveLock = std::make_unique<engine::FolderLock>(dir, "save.lock");
    session->dataDir = dir;
    p.persistentDataPath = dir;
    p.dataPath = dir + "/app";
  }
  auto clock = headless ? std::unique_ptr<engine::Clock>(std::make_unique<engine::SimulatedClock>(o.fps))
                        : std::unique_ptr<engine::Clock>(std::make_unique<engine::SteadyClock>());
  s.clock = std::move(clock);
  // The store writes to the session's log until the engine takes it over;
  // those lines go to stderr, and into the engine's log too.
  session->storeLog.setEcho(true);
  s.prefs = session->dataDir.empty()
                ? engine::makeMemoryPrefs()
                : engine::openSqlitePrefs(session->dataDir + "/prefs.sqlite3", session->storeLog);
  session->engine = engine::makeEngine(std::move(s));
  for (const auto& l : session->storeLog.lines()) session->engine->log().write(l.level, l.text);
  engine::Engine& eng = *session->engine;
  // Session services: the ad network stand-in, analytics appended to the save
  // folder, and a silent mixer (the desktop gives it its sound device).
  engine::sdk::LocalAdSettings ads;
  ads.fill = o.ads != "fail";
  ads.loadMs = static_cast<uint32_t>(o.adLoadMs < 0 ? 0 : o.adLoadMs);
  eng.addSystem<engine::sdk::LocalAdNetwork>(eng, ads);
  eng.addSystem<engine::sdk::AnalyticsLog>(eng, engine::sdk::analyticsFile(eng.platform()));
  // Clips are the generated sound files, headless too, so a sound counts as
  // playing for the same time in both (the desktop gives the mixer a device).
  eng.addSystem<engine::AudioSystem>(eng).clips().setFileLookup(
      [](const std::string& path) { return engine::resourceFile(path, engine::ResourceKind::Sound); });
  return session;
}

void bootAndLoad(engine::Engine& engine, const std::string& scene) {
  const std::string& first = engine.catalogue().first();
  if (!scene.empty() && !engine.catalogue().contains(scene)) throw engine::UnknownScene(scene);
  engine.loadSceneNow(first);
  engine.frame();
  if (!scene.empty() && scene != first) engine.loadSceneNow(scene);
}

}  // namespace topple
