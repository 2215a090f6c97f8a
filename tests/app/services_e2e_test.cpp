// The session services in a headless run of the generated game on a notched
// Android phone in German: the rating button's store page, the screen
// fitting's log lines and fit at the select screens, the frame rate and the
// clear-point read-out, all in the world dump.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/runner/Headless.h"
#include "app/runner/Options.h"
#include "tests_support/TestWorld.h"
#include "topple/BuildSettings.h"

using nlohmann::json;

namespace {

json objectAt(const json& dump, const std::string& path) {
  for (const json& o : dump["objects"])
    if (o["path"] == path) return o;
  return nullptr;
}

TEST(ServicesRun, NotchedAndroidPhoneInGermanFromTheTitleToAPage) {
  testing_support::TempDir dir;
  const std::string script = dir.path() + "/input.txt";
  std::ofstream(script) << "100 click Canvas/hyouka\n"
                           "300 click Canvas/Play\n"
                           "600 click Canvas/Panel/Pages/Content/Cell1/Page1\n";
  std::vector<std::string> args = {"topple", "--headless", "--platform", "android", "--language", "German",
                                   "--screen", "1125x2436", "--data-dir", dir.path() + "/data", "--input", script,
                                   "--frames", "60", "--dump", "-"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  topple::Options o;
  std::ostringstream out, err;
  ASSERT_EQ(topple::parseOptions(static_cast<int>(argv.size()), argv.data(), o, out, err), -1) << err.str();
  ASSERT_EQ(topple::runHeadless(o, out, err), 0) << err.str();
  json d = json::parse(out.str());

  EXPECT_EQ(d["scene"], "LEVEL1");
  ASSERT_EQ(d["urls"].size(), 1u);
  EXPECT_EQ(d["urls"][0]["url"], topple::settings::androidStorePage);
  EXPECT_EQ(d["urls"][0]["opened"], true);
  EXPECT_EQ(d["target_frame_rate"], 60);

  std::vector<std::string> fitting;
  for (const json& l : d["log"]) {
    const std::string t = l["text"];
    if (t == "1125" || t == "2436" || t == "iphonex") fitting.push_back(t);
  }
  EXPECT_EQ(fitting, (std::vector<std::string>{"1125", "2436",              // the title, at the start
                                               "1125", "2436", "iphonex",   // "LEVEL"
                                               "1125", "2436", "iphonex"}));  // "LEVEL1"
  json panel = objectAt(d, "Canvas/Panel");
  ASSERT_TRUE(panel.is_object());
  EXPECT_EQ(panel["scale"], json({0.85, 0.85, 0}));
  json header = objectAt(d, "Canvas/Panel/header");
  ASSERT_TRUE(header.is_object());
  EXPECT_EQ(header["rect"]["anchored"], json({0, 125}));

  json readout = objectAt(d, "aaaaaa/cleartext");
  ASSERT_TRUE(readout.is_object());
  EXPECT_EQ(readout["text"], "1");
}

}  // namespace
