// Input scripts for headless and scripted runs: one event per line,
// "<ms> <verb> <args>", '#' starts a comment. An event is delivered before
// the first frame whose elapsed time is at least its ms.
//
// Verbs: down X Y, up X Y, move X Y (pixels, y up), touches N, click PATH
// (a UI click on the button at an object path), tap PATH (a press and release
// where the main camera sees the object at PATH), video complete|early (end
// the rewarded video on screen, watched or closed early), interstitial close.
//
// Numbers are checked when the script is read, and a line with a number out
// of its verb's range is refused: times are 0 to 999999999 ms, coordinates
// -1000000 to 1000000 pixels, a touch count a whole number 0 to 100.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Input;
}

namespace topple {

struct ScriptEvent {
  uint32_t ms = 0;
  std::string verb;
  std::vector<float> numbers;  ///< numeric arguments
  std::string text;            ///< the rest of the line, for path or word arguments
  int line = 0;
};

/// A pointer event of a script (`down`, `up`, `move`), in pixels, y up.
struct ScriptPointer {
  enum Kind { Down, Up, Move } kind = Down;
  float x = 0, y = 0;
};

/// Takes a script's pointer events in place of the engine's input: the
/// desktop hands them to whatever has the pointer (a full-screen ad, say).
using PointerSink = std::function<void(const ScriptPointer&)>;

/// Hands a scripted pointer event to the engine's input.
void deliverPointer(const ScriptPointer& p, engine::Input& input);

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  /// Reads a script file; throws ScriptError "FILE:LINE: what is wrong".
  static InputScript load(const std::string& file);
  /// Parses script text; `name` stands for the file in errors.
  static InputScript parse(const std::string& text, const std::string& name);

  /// Applies every not yet delivered event with ms <= nowMs, in file order;
  /// pointer events go to `pointer` when it is set.
  void deliverDue(engine::Engine& engine, uint32_t nowMs, const PointerSink& pointer = {});
  const std::vector<ScriptEvent>& events() const { return events_; }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

/// Loads the script of `file` into `out` (nothing when `file` is empty).
/// A bad script writes "topple: FILE:LINE: ..." to `err` and returns false.
bool loadScriptOption(const std::string& file, std::optional<InputScript>& out, std::ostream& err);

}  // namespace topple
