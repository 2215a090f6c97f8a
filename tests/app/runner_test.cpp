// The headless runner: its flags, input scripts, errors and the world dump.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include <nlohmann/json.hpp>

#include "app/runner/Headless.h"
#include "app/runner/InputScript.h"
#include "app/runner/Options.h"
#include "app/runner/Session.h"
#include "engine/input/Input.h"
#include "tests_support/TestWorld.h"

using nlohmann::json;

namespace {

// Most checks go through one helper that parses a command line and runs the headless game inside
// the test process, catching exit code, output, errors and dump. Tests that need less call the
// script parser or build a session directly, and one starts the real binary to see its exit
// status. Scripts and saved preferences live in temporary folders, so a test that needs two runs
// to share state passes both the same folder. Tables of bad command lines and bad scripts pin down
// the wording of the error messages.
const std::string kContent = std::string(TOPPLE_FIXTURES_DIR) + "/runner";

// The dump stays null unless the run succeeded and wrote its dump to standard output; a dump sent
// to a file has to be read separately.
struct RunResult {
  int code;
  std::string out, err;
  json dump;
};

// The fixed flags go in front of the caller's, so a test lists only what it is about. Errors come
// back as a code and text, which lets one process try many bad command lines.
RunResult run(std::vector<std::string> args, const std::string& content = kContent) {
  std::vector<char*> argv;
  std::string prog = "topple";
  argv.push_back(prog.data());
  args.insert(args.begin(), {"--headless", "--content", content});
  // The pointers refer to the strings inside args, so the insertion above has to come first:
  // growing the vector afterwards could move the strings and leave argv dangling.
  for (auto& a : args) argv.push_back(a.data());
  topple::Options o;
  std::ostringstream out, err;
  RunResult r;
  r.code = topple::parseOptions(static_cast<int>(argv.size()), argv.data(), o, out, err);
  // A negative result from parsing means the run should go ahead. Zero or more is already the exit
  // code, as with a refused flag, and the game is not started.
  if (r.code < 0) r.code = topple::runHeadless(o, out, err);
  r.out = out.str();
  r.err = err.str();
  if (r.code == 0 && o.dump == "-") r.dump = json::parse(r.out);
  return r;
}

// The file name is fixed, so a second call with the same folder replaces the first script. A run
// has to finish before the next script is written.
std::string writeScript(const testing_support::TempDir& dir, const std::string& text) {
  std::string file = dir.path() + "/input.txt";
  std::ofstream(file) << text;
  return file;
}

json objectAt(const json& dump, const std::string& path) {
  for (auto& o : dump["objects"])
    if (o["path"] == path) return o;
  // Null stands for an object that is not in the dump; the comparison is on the whole path, so a
  // bare name finds root objects only.
  return nullptr;
}

TEST(Runner, BootsTheFirstSceneThenLoadsTheNamedOneAndDumps) {
  RunResult r = run({"--scene", "play", "--frames", "5", "--dump", "-"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.dump["scene"], "play");
  EXPECT_EQ(r.dump["frame"], 6);  // the boot frame, then 5
  // Six frames at 60 a second make 6 * 1000 / 60 = 100 ms.
  EXPECT_EQ(r.dump["elapsed_ms"], 100);
  // The boot scene's persistent object is there and heard one load.
  json keeper = objectAt(r.dump, "Keeper");
  ASSERT_FALSE(keeper.is_null());
  EXPECT_EQ(keeper["behaviours"][0]["fields"]["loads"], 1);
  json button = objectAt(r.dump, "Canvas/Button");
  EXPECT_EQ(button["text"], "press");
  EXPECT_EQ(button["text_color"], json::array({0, 0, 0, 1})) << "a Text's colour, black by default";
  EXPECT_EQ(button["button"]["handlers"], json::array({"RunnerCounter.press"}));
  EXPECT_EQ(button["button"]["interactable"], true);
  EXPECT_EQ(button["active"], true);
  EXPECT_EQ(button["active_self"], true);
}

// Events wait for the first frame whose time has reached theirs. Frame 3 is at 50 ms and frame 4
// at about 66.7 ms, so the press lands in frame 3, while the release at 51 ms and the click at 60
// ms share frame 4.
TEST(Runner, InputScriptClicksAndPointerEventsArriveAtTheirFrames) {
  testing_support::TempDir dir;
  std::string script = writeScript(dir,
                                   "# clicks and a press\n"
                                   "0 click Canvas/Button\n"
                                   "50 down 120 300\n"
                                   "51 up 120 300   # 51 ms: frame 4\n"
                                   "60 click Canvas/Button\n");
  RunResult r = run({"--scene", "play", "--frames", "10", "--input", script, "--dump", "-"});
  ASSERT_EQ(r.code, 0) << r.err;
  json counter = objectAt(r.dump, "Counter")["behaviours"][0]["fields"];
  EXPECT_EQ(counter["presses"], 2);
  // Two presses with the scene's step of 2 give 4, and the preferences hold the same total.
  EXPECT_EQ(counter["score"], 4);
  EXPECT_EQ(counter["downs"], 1);
  EXPECT_EQ(r.dump["prefs"]["score"], 4);
  EXPECT_EQ(r.dump["prefs"]["last"], "press");
  ASSERT_GE(r.dump["log"].size(), 1u);
  // 50 ms is delivered in the first frame whose time is at least 50 ms: frame 3 (boot frame 0 at 0 ms).
  EXPECT_EQ(r.dump["log"][0]["text"], "down at 120");
  EXPECT_EQ(r.dump["log"][0]["frame"], 3);
}

TEST(Runner, AClickWhereNoButtonIsIsLoggedWithItsLine) {
  testing_support::TempDir dir;
  // The first two lines fail in different ways: one path names no object, the other names an
  // object that has no button. Each gets its own message, with the line number from the script.
  std::string script = writeScript(dir,
                                   "0 click Canvas/Nothing\n"
                                   "0 click Counter\n"
                                   "20 click Canvas/Button\n");
  RunResult r = run({"--scene", "play", "--frames", "3", "--input", script, "--dump", "-"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> errors;
  // Other log entries are passed over, so the comparison below covers the complete list of errors
  // and their order.
  for (const json& l : r.dump["log"])
    if (l["level"] == "error") errors.push_back(l["text"]);
  EXPECT_EQ(errors, (std::vector<std::string>{"input script line 1: click Canvas/Nothing: no active object there",
                                              "input script line 2: click Counter: no button there"}));
  EXPECT_EQ(objectAt(r.dump, "Counter")["behaviours"][0]["fields"]["presses"], 1) << "the good click still lands";
}

TEST(InputScript, PointerEventsGoToTheSinkInsteadOfTheInput) {
  testing_support::TestWorld w;
  w.loadJson("s", json{{"objects", json::array()}});
  topple::InputScript script = topple::InputScript::parse("0 down 10 20\n0 move 11 21\n5 up 12 22\n", "in.txt");
  std::vector<std::tuple<int, float, float>> seen;
  topple::PointerSink sink = [&](const topple::ScriptPointer& p) { seen.emplace_back(p.kind, p.x, p.y); };
  // All three events are due by 10 ms, so a single call hands them out in script order.
  script.deliverDue(w.engine(), 10, sink);
  // The frame gives the input a chance to show a press. With a sink in place it must show none, or
  // a pointer event would be acted on twice.
  w.frames(1);
  EXPECT_EQ(seen, (std::vector<std::tuple<int, float, float>>{
                      {topple::ScriptPointer::Down, 10, 20}, {topple::ScriptPointer::Move, 11, 21},
                      {topple::ScriptPointer::Up, 12, 22}}));
  EXPECT_FALSE(w->input().buttonDown());
  EXPECT_FALSE(w->input().buttonUp());
}

// Without --dump, a headless run ends with one line on standard output: the
// scene, the frames run and how its stage stands.
TEST(Runner, WithoutADumpOneLineSaysHowTheStageStands) {
  testing_support::TempDir dir;
  // Two throws, each released 20 ms after its press, bring the structure down; the second is aimed
  // a little to the left and lower.
  const std::string clear = "100 down 360 640\n120 up 360 640\n700 down 300 700\n720 up 300 700\n";
  std::string miss;  // every ball thrown into the sky
  for (int ms : {100, 700, 1300, 1900})
    miss += std::to_string(ms) + " down 20 1260\n" + std::to_string(ms + 20) + " up 20 1260\n";
  struct Case {
    std::string scene, script;
    int frames;
    std::string line;
  };
  // An empty scene name leaves the flag out, so that run ends in the boot scene, which has no
  // stage. It also covers the singular, "1 frame". The 600 frame cases last 10 s, long enough for
  // thrown balls to settle the result.
  for (const Case& c : {Case{"shot1", clear, 600, "scene shot1, 600 frames run: cleared\n"},
                        Case{"shot1", miss, 600, "scene shot1, 600 frames run: lost\n"},
                        Case{"shot1", "", 30, "scene shot1, 30 frames run: still in play\n"},
                        Case{"", "", 1, "scene title, 1 frame run: no stage\n"}}) {
    std::vector<std::string> args = {"--frames", std::to_string(c.frames)};
    if (!c.scene.empty()) args.insert(args.end(), {"--scene", c.scene});
    if (!c.script.empty()) args.insert(args.end(), {"--input", writeScript(dir, c.script)});
    RunResult r = run(args, TOPPLE_SCENES_DIR);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, c.line);
    // The same arguments are used again, script file included, so the flag is the only difference
    // between the two runs.
    args.push_back("--quiet");
    EXPECT_EQ(run(args, TOPPLE_SCENES_DIR).out, "") << "--quiet";
  }
  RunResult toFile = run({"--frames", "1", "--dump", dir.path() + "/dump.json"}, TOPPLE_SCENES_DIR);
  ASSERT_EQ(toFile.code, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "") << "a run with a dump prints no summary";
}

// The raw text is compared, not the parsed JSON, so the order of members and the way numbers are
// written have to repeat as well. The third run changes nothing but the seed.
TEST(Runner, SameSceneInputAndSeedGiveTheSameDumpBytes) {
  testing_support::TempDir dir;
  std::string script = writeScript(dir, "10 down 1 2\n20 up 1 2\n30 click Canvas/Button\n");
  RunResult a = run({"--scene", "play", "--frames", "120", "--input", script, "--seed", "7", "--dump", "-"});
  RunResult b = run({"--scene", "play", "--frames", "120", "--input", script, "--seed", "7", "--dump", "-"});
  RunResult c = run({"--scene", "play", "--frames", "120", "--input", script, "--seed", "8", "--dump", "-"});
  ASSERT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, c.out);  // the seed reaches the random numbers
}

// Code 2 is for a command line that cannot be used: bad flag values, an unknown scene or an
// unusable input script. Code 1 is for a scene that exists but whose file fails to load.
struct ErrorCase {
  std::vector<std::string> args;
  int code;
  std::string message;
};

class RunnerErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RunnerErrors, ExitWithCodeAndClearMessage) {
  RunResult r = run(GetParam().args);
  EXPECT_EQ(r.code, GetParam().code) << r.err;
  // The message only has to occur somewhere in the error output, so a case may give just the part
  // that matters.
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// Several cases sit one step outside a range: 2147483648 is one more than the largest frame count,
// 4294967296 one more than the largest seed and 3600001 one more than the longest ad load time. An
// empty scene name is refused as a missing value, while a single space is looked up and reported
// as unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerErrors,
    ::testing::Values(
        ErrorCase{{"--scene", "shot999"}, 2, "unknown scene 'shot999'"},
        ErrorCase{{"--scene", "badvalue"}, 1, "badvalue.json: objects[4].behaviours[0].fields.score: expected int"},
        ErrorCase{{"--scene", "badclass"}, 1, "unknown behaviour class 'NoSuchBehaviour'"},
        ErrorCase{{"--scene", "badfield"}, 1, "unknown field 'nosuchfield' of class 'RunnerCounter'"},
        ErrorCase{{"--scene", "notjson"}, 1, "notjson.json: not valid JSON"},
        ErrorCase{{"--scene", "play", "--frames", "-3"}, 2, "--frames"},
        ErrorCase{{"--scene", ""}, 2, "--scene: expected a scene name"},
        ErrorCase{{"--scene", " "}, 2, "unknown scene ' '"},
        // Ranges in plain numbers, whatever the type behind them can hold.
        ErrorCase{{"--frames", "-1"}, 2, "--frames: expected a whole number from 0 to 2147483647, got '-1'"},
        ErrorCase{{"--frames", "2147483648"}, 2, "--frames: expected a whole number from 0 to 2147483647"},
        ErrorCase{{"--frames", "1.5"}, 2, "--frames: expected a whole number from 0 to 2147483647, got '1.5'"},
        ErrorCase{{"--fps", "0"}, 2, "--fps: expected a number from 1 to 1000, got '0'"},
        ErrorCase{{"--fps", "nan"}, 2, "--fps: expected a number from 1 to 1000"},
        ErrorCase{{"--seed", "-1"}, 2, "--seed: expected a whole number from 0 to 4294967295, got '-1'"},
        ErrorCase{{"--seed", "4294967296"}, 2, "--seed: expected a whole number from 0 to 4294967295"},
        ErrorCase{{"--ad-load-ms", "3600001"}, 2, "--ad-load-ms: expected a whole number from 0 to 3600000"},
        ErrorCase{{"--scene", "play", "--screen", "big"}, 2, "--screen: expected WxH"},
        ErrorCase{{"--scene", "play", "--platform", "amiga"}, 2, "--platform"},
        ErrorCase{{"--scene", "play", "--input", "/nonexistent/script"}, 2, "cannot open the input script"},
        ErrorCase{{"--scene", "play", "--input", kContent + "/touches-overflow.txt"}, 2,
                  "touches-overflow.txt:2: '1e10' is out of range"},
        ErrorCase{{"--scene", "selfparent"}, 1, "selfparent.json: objects[1].parent: object 2 cannot be its own parent"},
        ErrorCase{{"--scene", "dupmember"}, 1, "dupmember.json: objects[0].active: duplicate member 'active'"}));

struct ScriptCase {
  std::string text;
  std::string message;
};

class BadScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(BadScripts, NameTheLine) {
  try {
    topple::InputScript::parse(GetParam().text, "in.txt");
    // This is reached only if parsing returns normally. An exception of another type is not caught
    // here and fails the test as well.
    FAIL() << "accepted a bad script";
  } catch (const topple::ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, BadScripts,
                         ::testing::Values(ScriptCase{"0 down 1 2\nfoo down 1 2\n", "in.txt:2: expected a time"},
                                           ScriptCase{"\n\n10 jump 1\n", "in.txt:3: unknown verb 'jump'"},
                                           ScriptCase{"10 down 1\n", "in.txt:1: 'down' takes 2 numbers"},
                                           ScriptCase{"10 down 1 x\n", "in.txt:1: 'x' is not a number"},
                                           ScriptCase{"10 touches 1 2\n", "in.txt:1: unexpected '2'"},
                                           ScriptCase{"10 click\n", "in.txt:1: 'click' needs an argument"},
                                           ScriptCase{"-5 down 1 2\n", "in.txt:1: expected a time"},
                                           ScriptCase{"10\n", "in.txt:1: expected a verb"}));

// Every number is checked against its verb's range before anything is cast.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, BadScripts,
    ::testing::Values(
        ScriptCase{"0 touches 1e10\n", "in.txt:1: '1e10' is out of range: 'touches' takes whole numbers from 0 to 100"},
        ScriptCase{"0 touches 2147483648\n", "in.txt:1: '2147483648' is out of range"},
        ScriptCase{"0 touches -1e10\n", "in.txt:1: '-1e10' is out of range"},
        ScriptCase{"0 touches -1\n", "in.txt:1: '-1' is out of range"},
        ScriptCase{"0 touches 101\n", "in.txt:1: '101' is out of range"},
        ScriptCase{"0 touches 1.5\n", "in.txt:1: '1.5' is out of range"},
        ScriptCase{"0 touches inf\n", "in.txt:1: 'inf' is out of range"},
        ScriptCase{"0 down 1e39 0\n", "in.txt:1: '1e39' is out of range: 'down' takes numbers from -1000000 to 1000000"},
        ScriptCase{"0 up 0 -1e300\n", "in.txt:1: '-1e300' is out of range"},
        ScriptCase{"0 move 1000001 0\n", "in.txt:1: '1000001' is out of range"},
        ScriptCase{"0 move 0 1e999\n", "in.txt:1: '1e999' is out of range"},
        ScriptCase{"0 down nan 0\n", "in.txt:1: 'nan' is not a number"},
        ScriptCase{"1000000000 down 1 1\n", "in.txt:1: time 1000000000 is out of range (0 to 999999999 ms)"},
        ScriptCase{"0 down 1 1\n99999999999999999999999 down 1 1\n", "in.txt:2: time 99999999999999999999999 is out of range"}));

TEST(InputScript, NumbersAtTheEdgesOfTheirRangesAreKept) {
  // Each limit is itself allowed: 0 and 100 touches, coordinates of a million either way and a
  // time of 999999999 ms. The values compared below fit a float exactly, so plain equality works.
  topple::InputScript s = topple::InputScript::parse(
      "0 touches 0\n1 touches 100\n2 down -1000000 1000000\n3 move 0.5 -0.25\n999999999 up 0 0\n", "in.txt");
  ASSERT_EQ(s.events().size(), 5u);
  EXPECT_EQ(s.events()[1].numbers, std::vector<float>{100});
  EXPECT_EQ(s.events()[2].numbers, (std::vector<float>{-1000000, 1000000}));
  EXPECT_EQ(s.events()[3].numbers, (std::vector<float>{0.5f, -0.25f}));
  EXPECT_EQ(s.events()[4].ms, 999999999u);
}

TEST(Runner, BinaryReportsUnknownSceneWithExitCode2) {
  std::string cmd = std::string(TOPPLE_BINARY) + " --headless --content " + kContent +
                    " --scene shot999 >/dev/null 2>&1";
  // The result is a wait status, not the exit code itself, so the test first makes sure that the
  // process ended normally and then extracts the code.
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(Runner, HelpListsEveryFlag) {
  RunResult r = run({"--help"});
  EXPECT_EQ(r.code, 0);
  // The help text has to go to standard output, since the error stream is not searched.
  for (const char* flag : {"--headless", "--scene", "--frames", "--fps", "--input", "--data-dir", "--dump",
                           "--platform", "--language", "--screen", "--device-model", "--reachable", "--seed",
                           "--quiet"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(Runner, DeviceModelReachesThePlatformAndDefaultsToDesktop) {
  for (auto [args, model] : {std::pair<std::vector<std::string>, std::string>{{}, "Desktop"},
                             {{"--device-model", "iPad8,1"}, "iPad8,1"}}) {
    // The command line is built by hand because the test needs the live session, which the run
    // helper does not return. The strings have to be complete before their addresses are taken.
    std::vector<std::string> all = {"topple", "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    topple::Options o;
    std::ostringstream out, err;
    // Here -1 is the good outcome: the options were read and no exit was asked for.
    ASSERT_EQ(topple::parseOptions(static_cast<int>(argv.size()), argv.data(), o, out, err), -1) << err.str();
    o.content = kContent;
    // The session is only built, with no frames run by the test, as the model can be read from its
    // platform straight away.
    auto session = topple::makeSession(o, true);
    EXPECT_EQ(session->engine->platform().deviceModel(), model);
  }
}

TEST(Runner, DataDirKeepsPreferencesAcrossRuns) {
  testing_support::TempDir dir;
  std::string script = writeScript(dir, "0 click Canvas/Button\n");
  RunResult a = run({"--scene", "play", "--frames", "2", "--input", script, "--data-dir", dir.path() + "/data"});
  ASSERT_EQ(a.code, 0) << a.err;
  // The second run has no script, so nothing presses the button. The score of 2 can only come from
  // the preferences the first run stored.
  RunResult b = run({"--scene", "play", "--frames", "1", "--data-dir", dir.path() + "/data", "--dump", "-"});
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(b.dump["prefs"]["score"], 2);
}

TEST(Runner, DumpWritesStoredBytesThatAreNotUtf8WithReplacementCharacters) {
  testing_support::TempDir dir;
  const std::string data = dir.path() + "/data";
  // SQLite creates a missing database file but not a missing folder.
  std::filesystem::create_directories(data);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // Kind 1 marks a text value and kind 0 an integer. Casting a blob to text keeps its bytes
  // unchecked, which is how invalid UTF-8 gets into the store, once in a key and twice in a value.
  const char* sql =
      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, sval TEXT);"
      "INSERT INTO prefs VALUES('LEVELpage', 1, NULL, CAST(X'4C4556454CFF' AS TEXT)),"  // "LEVEL" + 0xFF
      "(CAST(X'636CE96172' AS TEXT), 0, 1, NULL),"                                      // a damaged key
      "('cut', 1, NULL, CAST(X'41E282' AS TEXT));";                                     // a cut sequence
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // The connection is closed before the run opens the same file.
  sqlite3_close(db);

  RunResult r = run({"--scene", "play", "--frames", "1", "--data-dir", data, "--dump", "-"});
  ASSERT_EQ(r.code, 0) << r.err;
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The valid letters before the
  // bad byte are kept.
  EXPECT_EQ(r.dump["prefs"]["LEVELpage"], "LEVEL\xEF\xBF\xBD");
  // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
  // of "ar" would be read as part of it. The byte E9 announces a longer sequence, but only that
  // byte is replaced and the letters after it survive.
  EXPECT_EQ(r.dump["prefs"]["cl\xEF\xBF\xBD" "ar"], 1);
  // E2 82 is the start of a three-byte sequence with its end missing; the two bytes together
  // become one replacement character, not two.
  EXPECT_EQ(r.dump["prefs"]["cut"], "A\xEF\xBF\xBD");
}

}  // namespace
