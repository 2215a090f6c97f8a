// The session services in a headless run: the --ads and --ad-load-ms flags,
// the `video` and `interstitial` script verbs, and the "ads" and
// "analytics" sections of the world dump.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/runner/Headless.h"
#include "app/runner/InputScript.h"
#include "services_scenes.h"
#include "topple/BuildSettings.h"

using namespace services_test;

namespace {

/// A content folder with one scene: the service objects, a continue button
/// and a button that asks the ads manager for an interstitial.
struct Content {
  Content() {
    Scene s;
    addServices(s);
    int cont = s.add("continue");
    s.behaviour(cont, "continuescript");
    s.button(cont, "continuescript.continueads");
    // Target 1 is the ad manager: addServices adds it first to the empty scene, and ids count from
    // 1. An object added before that call would turn this button onto something else.
    s.button(s.add("inter"), "ADmanager.interstitialshow", 1);
    std::ofstream(dir.path() + "/title.json") << s.doc().dump();
    std::ofstream(dir.path() + "/catalogue.json")
        << json{{"first", "title"}, {"scenes", {{{"name", "title"}, {"file", "title.json"}}}}}.dump();
  }
  /// Runs headless with `script` and these extra flags; returns the dump.
  json run(const std::string& script, std::vector<std::string> flags, int* code = nullptr) {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the run opens it.
    std::ofstream(dir.path() + "/input.txt") << script;
    // At the 60 frames a second the tests count with, 240 frames reach 4000 ms, past the last
    // script line at 2500 ms.
    std::vector<std::string> args = {"topple", "--headless", "--content", dir.path(), "--frames", "240",
                                     "--input", dir.path() + "/input.txt", "--dump", "-"};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so `args` must be complete before this loop
    // and unchanged until the options are parsed.
    for (auto& a : args) argv.push_back(a.data());
    topple::Options o;
    std::ostringstream out, err;
    int rc = topple::parseOptions(static_cast<int>(argv.size()), argv.data(), o, out, err);
    // A negative result from parseOptions means "go on and run"; zero or more is already the exit
    // code.
    if (rc < 0) rc = topple::runHeadless(o, out, err);
    if (code) *code = rc;
    // The dump goes to `out` and must be the only text there, or the parse throws. A failed run
    // gives a null json, so check `code` in that case.
    return rc == 0 ? json::parse(out.str()) : json();
  }
  testing_support::TempDir dir;
};

// Keeps the order and positions of the "ads" section, so an index found in the result also fits
// `dump["ads"]`. The dump must come from a successful run.
std::vector<std::string> adCalls(const json& dump) {
  std::vector<std::string> out;
  for (const json& c : dump["ads"]) out.push_back(c["call"].get<std::string>());
  return out;
}

size_t countOf(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<size_t>(std::count(v.begin(), v.end(), s));
}

TEST(RunnerServices, WatchedVideoFromTheScriptRaisesRewardAndClose) {
  Content c;
  // The load takes 200 ms, so a video is ready well before the click at 1000 ms.
  json d = c.run("1000 click continue\n1500 video complete\n", {"--ad-load-ms", "200"});
  auto calls = adCalls(d);
  auto show = std::find(calls.begin(), calls.end(), "video_show");
  ASSERT_NE(show, calls.end());
  // Starting at the show leaves out the calls made while loading; the reward must come before the
  // close, and a new load follows.
  EXPECT_EQ(std::vector<std::string>(show, show + 4),
            (std::vector<std::string>{"video_show", "video_reward", "video_closed", "video_load"}));
  EXPECT_EQ(d["ads"][1]["unit"], topple::settings::adAppId);
  json expected = json::parse(R"({"name": "select_content", "params": [["content_type", "VideoAd"], ["item_id", "continue"]]})");
  ASSERT_EQ(d["analytics"].size(), 1u);
  EXPECT_EQ(d["analytics"][0]["name"], expected["name"]);
  EXPECT_EQ(d["analytics"][0]["params"], expected["params"]);
  // The click at 1000 ms falls on frame 1000 * 60 / 1000 = 60.
  EXPECT_EQ(d["analytics"][0]["frame"], 60);
}

TEST(RunnerServices, EarlyCloseAndInterstitialCloseFromTheScript) {
  Content c;
  // The video ends at 1500 ms, before the interstitial is asked for at 2000 ms, so the two never
  // share the screen.
  json d = c.run("1000 click continue\n1500 video early\n2000 click inter\n2500 interstitial close\n", {});
  auto calls = adCalls(d);
  EXPECT_EQ(countOf(calls, "video_reward"), 0u);
  EXPECT_EQ(countOf(calls, "video_closed"), 1u);
  EXPECT_EQ(countOf(calls, "interstitial_show"), 1u);
  EXPECT_EQ(countOf(calls, "interstitial_closed"), 1u);
}

TEST(RunnerServices, FailingAdsNeverFillAndTheVideoReportsItsFailure) {
  Content c;
  json d = c.run("1000 click continue\n1500 video complete\n", {"--ads", "fail", "--ad-load-ms", "100"});
  auto calls = adCalls(d);
  EXPECT_EQ(countOf(calls, "video_failed"), 1u);
  EXPECT_EQ(countOf(calls, "video_loaded"), 0u);
  EXPECT_EQ(countOf(calls, "video_reward"), 0u);  // nothing was on screen to finish
  // The failure arrives when the load time is over: 100 ms at 60 frames a second is frame 6.
  EXPECT_EQ(d["ads"][std::find(calls.begin(), calls.end(), "video_failed") - calls.begin()]["frame"], 6);
}

TEST(RunnerServices, BadFlagAndVerbValuesAreRefused) {
  Content c;
  int code = 0;
  c.run("", {"--ads", "sometimes"}, &code);
  EXPECT_EQ(code, 2);
  c.run("", {"--ad-load-ms", "-5"}, &code);
  EXPECT_EQ(code, 2);
  // The parser is called directly, so a wrong word after the verb is seen to throw by itself,
  // without a run.
  EXPECT_THROW(topple::InputScript::parse("0 video later\n", "s"), topple::ScriptError);
  EXPECT_THROW(topple::InputScript::parse("0 interstitial open\n", "s"), topple::ScriptError);
  EXPECT_NO_THROW(topple::InputScript::parse("0 video complete\n1 video early\n2 interstitial close\n", "s"));
}

}  // namespace
