#include "app/runner/Headless.h"

#include <fstream>
#include <ostream>

#include "app/runner/ExitCodes.h"
#include "app/runner/InputScript.h"
#include "app/runner/Session.h"
#include "engine/core/WorldDump.h"
#include "engine/prefs/Prefs.h"
#include "game/play/StageOutcome.h"

namespace topple {

int runHeadless(const Options& o, std::ostream& out, std::ostream& err) {
  std::optional<InputScript> script;
  if (!loadScriptOption(o.input, script, err)) return kExitBadArgument;
  std::unique_ptr<Session> session;
  try {
    session = makeSession(o, true);
    bootAndLoad(*session->engine, o.scene);
  } catch (const std::exception&) {
    return reportStartFailure(err);
  }
  engine::Engine& eng = *session->engine;
  for (int i = 0; i < o.frames; ++i) {
    if (script) script->deliverDue(eng, eng.clock().elapsedMs());
    eng.frame();
  }
  // Changes that cannot be saved are named in a line when the store closes.
  const int code = saveAtExit(eng);
  if (o.dump.empty() && !o.quiet)
    out << "scene " << eng.activeSceneName() << ", " << o.frames << (o.frames == 1 ? " frame" : " frames") << " run: "
        << game::stageOutcomeText(game::stageOutcome(eng)) << "\n";
  if (!o.dump.empty()) {
    // Bytes that are not UTF-8 (a damaged preference key or value, say) are
    // written as U+FFFD replacement characters: the dump stays valid JSON of
    // the same shape, whatever the store holds.
    std::string text = engine::dumpWorld(eng).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (o.dump == "-") {
      out << text;
    } else {
      std::ofstream f(o.dump, std::ios::binary | std::ios::trunc);
      f << text;
      if (!f) {
        err << "topple: cannot write the dump to " << o.dump << "\n";
        return kExitFailed;
      }
    }
  }
  return code;
}

}  // namespace topple
