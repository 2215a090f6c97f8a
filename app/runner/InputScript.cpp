/*
 * Reads a text script of timed input and plays it into a running engine. Parsing checks each line
 * against a table of verbs and their arguments, and throws on the first bad one, so a script with
 * a syntax error never starts to play. The events are then sorted by time, and a cursor walks
 * through them as the run's clock advances. The same table supplies the action for each event, so
 * a new verb needs only an entry there.
 */
#include "app/runner/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Button.h"

namespace topple {

namespace {

/// The values a verb's numeric arguments may take.
struct NumberRange {
  double min = -1e6;
  double max = 1e6;
  bool whole = false;  ///< whole numbers only (counts)
};

struct VerbSpec {
  int numbers = 0;                 ///< how many numeric arguments
  bool text = false;               ///< takes the rest of the line as one argument
  std::vector<std::string> words;  ///< when set, the text must be one of these
  std::function<void(engine::Engine&, const ScriptEvent&, const PointerSink&)> apply;
  NumberRange range = {};          ///< of every numeric argument (default: screen coordinates)
};

/// down, up and move: to the sink when there is one, else to the engine's input.
auto pointerVerb(ScriptPointer::Kind kind) {
  // The two indexes rely on the verb's entry asking for exactly two numbers, which the parser
  // enforces.
  return [kind](engine::Engine& e, const ScriptEvent& ev, const PointerSink& sink) {
    ScriptPointer p{kind, ev.numbers[0], ev.numbers[1]};
    // With a sink the engine's input is not touched here; the sink decides where the change goes,
    // so an overlay can take it first.
    if (sink) return sink(p);
    deliverPointer(p, e.input());
  };
}

const std::map<std::string, VerbSpec>& verbTable() {
  // Built once, on first use, and then shared by parsing and playback.
  static const std::map<std::string, VerbSpec> table = [] {
    std::map<std::string, VerbSpec> t;
    t["down"] = {2, false, {}, pointerVerb(ScriptPointer::Down)};
    t["up"] = {2, false, {}, pointerVerb(ScriptPointer::Up)};
    t["move"] = {2, false, {}, pointerVerb(ScriptPointer::Move)};
    t["touches"] = {1, false, {},
                    [](engine::Engine& e, const ScriptEvent& ev, const PointerSink&) {
                      e.input().setTouches(static_cast<int>(ev.numbers[0]));
                    },
                    {0, 100, true}};
    // A click where no button can take it is logged, as a tap on no object is.
    t["click"] = {0, true, {}, [](engine::Engine& e, const ScriptEvent& ev, const PointerSink&) {
                    engine::GameObject* target = e.findPath(ev.text, false);
                    const std::string where = "input script line " + std::to_string(ev.line) + ": click " + ev.text;
                    if (!target) return e.log().error(where + ": no active object there");
                    if (!target->getComponent<engine::Button>()) return e.log().error(where + ": no button there");
                    e.input().click(ev.text);
                  }};
    // A press and a release in one frame where the main camera sees the object at PATH.
    t["tap"] = {0, true, {}, [](engine::Engine& e, const ScriptEvent& ev, const PointerSink&) {
                  engine::GameObject* target = e.find(ev.text);
                  engine::Camera* camera = engine::mainCamera(e);
                  const std::string where = "input script line " + std::to_string(ev.line) + ": tap " + ev.text;
                  if (!target) return e.log().error(where + ": no active object there");
                  if (!camera) return e.log().error(where + ": no main camera");
                  engine::Vec3 p = camera->worldToScreenPoint(target->transform().position());
                  // Written as a negated comparison so that a depth that is not a number is
                  // refused as well as zero or a negative one.
                  if (!(p.z > 0)) return e.log().error(where + ": the object is behind the main camera");
                  // Goes straight to the engine's input, not through the sink, unlike down, up and
                  // move.
                  e.input().press(p.x, p.y);
                  e.input().release(p.x, p.y);
                }};
    // The player's side of a full-screen ad: end the video on screen (watched
    // to the end, or closed early), close the interstitial on screen.
    t["video"] = {0, true, {"complete", "early"}, [](engine::Engine& e, const ScriptEvent& ev, const PointerSink&) {
                    // The word list admits only "complete" and "early", so anything that is not
                    // "complete" here means closed early.
                    engine::sdk::adNetwork(e).finishVideo(ev.text == "complete");
                  }};
    t["interstitial"] = {0, true, {"close"}, [](engine::Engine& e, const ScriptEvent&, const PointerSink&) {
                           engine::sdk::adNetwork(e).closeInterstitial();
                         }};
    return t;
  }();
  return table;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Small enough for the 32-bit time an event holds.
constexpr uint64_t kMaxMs = 999999999;

bool parseNumber(const std::string& word, double& out) {
  // strtod would read an empty word as 0 and leave nothing behind it, so it has to be refused
  // first.
  if (word.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  // The whole word must be used up: "12px" stops at the "p" and fails. Infinity passes here and is
  // caught by the caller's range check.
  if (*end != 0 || std::isnan(v)) return false;
  out = v;
  return true;
}

std::string number(double v) { return std::to_string(static_cast<long long>(v)); }  // a range bound

}  // namespace

InputScript InputScript::load(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw ScriptError(file + ": cannot open the input script");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), file);
}

InputScript InputScript::parse(const std::string& text, const std::string& name) {
  InputScript script;
  std::istringstream lines(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(lines, raw)) {
    ++lineNo;
    // Always throws, so the checks below need no return after calling it. The message quotes the
    // raw line, including its comment.
    auto fail = [&](const std::string& what) {
      throw ScriptError(name + ":" + std::to_string(lineNo) + ": " + what + " in '" + trim(raw) + "'");
    };
    // A "#" starts a comment anywhere in the line, so an object path in a script cannot contain
    // one. Without a "#", the whole line is kept.
    std::string line = trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string msWord, verb;
    words >> msWord >> verb;
    ScriptEvent ev;
    ev.line = lineNo;
    if (msWord.empty() || !std::all_of(msWord.begin(), msWord.end(), [](char c) { return c >= '0' && c <= '9'; }))
      fail("expected a time in milliseconds first");
    // The length is tested first because stoull throws its own exception on a number too big for
    // 64 bits; 18 digits always fit.
    if (msWord.size() > 18 || std::stoull(msWord) > kMaxMs)
      fail("time " + msWord + " is out of range (0 to " + std::to_string(kMaxMs) + " ms)");
    ev.ms = static_cast<uint32_t>(std::stoull(msWord));
    auto it = verbTable().find(verb);
    if (verb.empty()) fail("expected a verb after the time");
    if (it == verbTable().end()) fail("unknown verb '" + verb + "'");
    const VerbSpec& spec = it->second;
    ev.verb = verb;
    for (int i = 0; i < spec.numbers; ++i) {
      std::string w;
      double v;
      if (!(words >> w)) fail("'" + verb + "' takes " + std::to_string(spec.numbers) + " numbers");
      if (!parseNumber(w, v)) fail("'" + w + "' is not a number");
      const NumberRange& r = spec.range;
      // Counts must equal their own floor: for "touches", 2 passes, while 2.5 and 101 are refused.
      if (!(v >= r.min && v <= r.max) || (r.whole && v != std::floor(v)))
        fail("'" + w + "' is out of range: '" + verb + "' takes " + (r.whole ? "whole numbers" : "numbers") +
             " from " + number(r.min) + " to " + number(r.max));
      ev.numbers.push_back(static_cast<float>(v));
    }
    // What remains after the numbers is taken as one piece, so a path may have spaces inside it; a
    // verb without a text argument must leave nothing.
    std::string rest;
    std::getline(words, rest);
    rest = trim(rest);
    if (spec.text) {
      if (rest.empty()) fail("'" + verb + "' needs an argument");
      if (!spec.words.empty() && std::find(spec.words.begin(), spec.words.end(), rest) == spec.words.end())
        fail("'" + verb + "' does not take '" + rest + "'");
      ev.text = rest;
    } else if (!rest.empty()) {
      fail("unexpected '" + rest + "'");
    }
    script.events_.push_back(std::move(ev));
  }
  // Lines may be written in any order of time. The sort is stable, so a "down" and an "up" both at
  // 500 ms stay in the order of the file.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.ms < b.ms; });
  return script;
}

bool loadScriptOption(const std::string& file, std::optional<InputScript>& out, std::ostream& err) {
  // No script asked for is a success that leaves `out` as it was, so callers must test the
  // optional before use.
  if (file.empty()) return true;
  try {
    out = InputScript::load(file);
  } catch (const ScriptError& e) {
    err << "topple: " << e.what() << "\n";
    return false;
  }
  return true;
}

void deliverPointer(const ScriptPointer& p, engine::Input& input) {
  switch (p.kind) {
    case ScriptPointer::Down: return input.press(p.x, p.y);
    case ScriptPointer::Up: return input.release(p.x, p.y);
    case ScriptPointer::Move: return input.move(p.x, p.y);
  }
}

void InputScript::deliverDue(engine::Engine& engine, uint32_t nowMs, const PointerSink& pointer) {
  // Plays everything due since the last call, so a slow frame skips nothing. With events at 0, 16
  // and 40 ms, a call at 20 plays the first two and a later call at 45 plays the third.
  while (next_ < events_.size() && events_[next_].ms <= nowMs) {
    // The cursor moves on before the action runs, so each event is applied at most once.
    const ScriptEvent& ev = events_[next_++];
    verbTable().at(ev.verb).apply(engine, ev, pointer);
  }
}

}  // namespace topple
