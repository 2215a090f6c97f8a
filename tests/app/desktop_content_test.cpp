// Bad content never crashes the desktop build, and its failures are told
// plainly (exit codes, one log line per missing resource).
#include <signal.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "desktop_run_support.h"
#include "tests_support/TestWorld.h"

namespace {

using desktop_test::at;

size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
  return n;
}

// The fixture names a texture, a material asset and a sprite that do not
// exist, on several objects: each is logged once and drawn without it.
TEST(DesktopContent, MissingTexturesMaterialsAndSpritesLogOnceAndDrawPlain) {
  testing_support::TempDir dir;
  std::string png = dir.path() + "/frame.png";
  auto r = desktop_test::runTopple({"--content", desktop_test::fixture("missing"), "--data-dir", dir.path() + "/data",
                                    "--screenshot", png, "--frames", "10", "--verbose"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(occurrences(r.err, "missing texture 'Textures/not_there'"), 1u) << r.err;
  EXPECT_EQ(occurrences(r.err, "missing material 'Materials/not_there'"), 1u) << r.err;
  EXPECT_EQ(occurrences(r.err, "missing texture 'UI/not_there'"), 1u) << r.err;
  engine::Bitmap b = desktop_test::readPng(png);
  ASSERT_EQ(b.width(), 720);
  // The untextured cube shows its own red; the image without its sprite its white.
  engine::Color cube = at(b, 360, 640);
  EXPECT_GT(cube.r, 0.6f);
  EXPECT_LT(cube.g, 0.3f);
  engine::Color image = at(b, 60, 60);
  EXPECT_GT(image.r, 0.95f);
  EXPECT_GT(image.g, 0.95f);
  EXPECT_GT(image.b, 0.95f);
}

TEST(DesktopContent, AnUnknownSceneOrUnwritableScreenshotIsAPlainError) {
  testing_support::TempDir dir;
  auto unknown = desktop_test::runTopple({"--content", desktop_test::fixture("stage"), "--data-dir", dir.path() + "/data",
                                          "--scene", "shot999", "--frames", "2"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_NE(unknown.err.find("shot999"), std::string::npos) << unknown.err;
  auto unwritable = desktop_test::runTopple({"--content", desktop_test::fixture("stage"), "--data-dir",
                                             dir.path() + "/data", "--screenshot", dir.path() + "/no/such/dir/x.png",
                                             "--frames", "2"});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("cannot write the screenshot"), std::string::npos) << unwritable.err;
}

TEST(DesktopContent, ABrokenSceneFileIsReportedWithoutOpeningTheGame) {
  testing_support::TempDir dir;
  auto r = desktop_test::runTopple({"--content", desktop_test::fixture("broken"), "--data-dir", dir.path() + "/data",
                                    "--frames", "2"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("mesh"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// Closing the window (SDL turns a terminate signal into the same quit event)
// ends the run normally, with the save data committed.
TEST(DesktopContent, ClosingTheWindowQuitsCleanly) {
  testing_support::TempDir dir;
  std::string data = dir.path() + "/data";
  desktop_test::Running run = desktop_test::startTopple({"--content", desktop_test::fixture("stage"), "--data-dir", data});
  ASSERT_GT(run.pid, 0);
  // The save store exists once the window is open and the game is starting.
  for (int i = 0; i < 400 && !std::filesystem::exists(data + "/prefs.sqlite3"); ++i) usleep(25000);
  ASSERT_TRUE(std::filesystem::exists(data + "/prefs.sqlite3"));
  kill(run.pid, SIGTERM);
  auto r = desktop_test::waitTopple(run);
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

// A run asked for a screenshot that is stopped first did not do what it was
// asked: it says what was not written and exits 1, whichever way it stopped.
TEST(DesktopContent, AScreenshotRunStoppedEarlySaysTheFileWasNotWritten) {
  for (int sig : {SIGINT, SIGTERM}) {
    testing_support::TempDir dir;
    std::string data = dir.path() + "/data", png = dir.path() + "/frame.png";
    desktop_test::Running run = desktop_test::startTopple(
        {"--content", desktop_test::fixture("stage"), "--data-dir", data, "--screenshot", png, "--frames", "100000"});
    ASSERT_GT(run.pid, 0);
    for (int i = 0; i < 400 && !std::filesystem::exists(data + "/prefs.sqlite3"); ++i) usleep(25000);
    ASSERT_TRUE(std::filesystem::exists(data + "/prefs.sqlite3"));
    kill(run.pid, sig);
    auto r = desktop_test::waitTopple(run);
    EXPECT_EQ(r.exitCode, 1) << "signal " << sig << ": " << r.err;
    EXPECT_NE(r.err.find("the screenshot " + png + " was not written"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

// Without a display SDL would fall back to drawing nowhere and run on: the
// game says in one line what is missing and how to run without one.
TEST(DesktopContent, WithoutADisplayOneLineNamesWhatIsMissingAndExits5) {
  testing_support::TempDir dir;
  auto r = desktop_test::runTopple({"--content", desktop_test::fixture("stage"), "--data-dir", dir.path() + "/data"},
                                   desktop_test::Display::None);
  EXPECT_EQ(r.exitCode, 5) << r.err;
  EXPECT_EQ(occurrences(r.err, "\n"), 1u) << r.err;
  EXPECT_NE(r.err.find("topple: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/data/prefs.sqlite3")) << "no game was started";
}

// A sound device that cannot be opened leaves the sound library's own lines
// out; the game says once that it runs silent (--verbose: the log's line).
TEST(DesktopContent, NoSoundDeviceIsOneLineOfOurOwn) {
  testing_support::TempDir dir;
  desktop_test::Setup setup;
  setup.env = {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "topple_no_such_device"}};
  auto r = desktop_test::runTopple({"--content", desktop_test::fixture("stage"), "--data-dir", dir.path() + "/data",
                                    "--screenshot", dir.path() + "/frame.png", "--frames", "2"},
                                   setup);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "topple: no sound device: the game runs silent\n");
}

}  // namespace
