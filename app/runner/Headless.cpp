#include "app/runner/Headless.h"

#include <fstream>
#include <ostream>

#include "app/runner/InputScript.h"
#include "app/runner/Session.h"
#include "engine/core/WorldDump.h"

namespace topple {

int runHeadless(const Options& o, std::ostream& out, std::ostream& err) {
  std::optional<InputScript> script;
  if (!loadScriptOption(o.input, script, err)) return 2;
  std::unique_ptr<Session> session;
  try {
    session = makeSession(o, true);
    bootAndLoad(*session->engine, o.scene);
  } catch (const engine::UnknownScene& e) {
    err << "topple: " << e.what() << "\n";
    return 2;
  } catch (const engine::SceneError& e) {
    err << "topple: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "topple: " << e.what() << "\n";
    return 1;
  }
  engine::Engine& eng = *session->engine;
  for (int i = 0; i < o.frames; ++i) {
    if (script) script->deliverDue(eng, eng.clock().elapsedMs());
    eng.frame();
  }
  eng.prefs().commit();
  if (!o.dump.empty()) {
    std::string text = engine::dumpWorld(eng).dump(1) + "\n";
    if (o.dump == "-") {
      out << text;
    } else {
      std::ofstream f(o.dump, std::ios::binary | std::ios::trunc);
      f << text;
      if (!f) {
        err << "topple: cannot write the dump to " << o.dump << "\n";
        return 1;
      }
    }
  }
  return 0;
}

}  // namespace topple
