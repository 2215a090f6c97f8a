/*
 * Turns a failed start into one line of text and an exit code, and the final save into another
 * code.
 */
#include "app/runner/ExitCodes.h"

#include <ostream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/Prefs.h"

namespace topple {

int reportStartFailure(std::ostream& err) {
  try {
    // Rethrows the exception in flight so its type picks the clause; with none in flight the
    // program would terminate. The first matching clause wins, so std::exception must stay last.
    throw;
  } catch (const engine::UnknownScene& e) {
    err << "topple: " << e.what() << "\n";
    return kExitBadArgument;
  } catch (const engine::SceneError& e) {
    err << "topple: " << e.what() << "\n";
    return kExitFailed;
  } catch (const engine::SaveInUse& e) {
    err << "topple: " << e.what() << "\n";
    return kExitSaveInUse;
  } catch (const engine::PrefsUnwritable& e) {
    err << "topple: " << e.what() << "; make it writable, or choose another save folder with --data-dir\n";
    return kExitSaveUnwritable;
  } catch (const std::exception& e) {
    err << "topple: " << e.what() << "\n";
    return kExitFailed;
  }
}

int saveAtExit(engine::Engine& engine) { return engine.prefs().flush() ? kExitOk : kExitSaveUnwritable; }

}  // namespace topple
