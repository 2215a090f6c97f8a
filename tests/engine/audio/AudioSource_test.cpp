// Audio sources on the silent mixer: playing time follows the clip's length
// on the engine clock, one-shots sound over the clip, volumes reach the
// backend with mute and the listener volume, and bad clip paths are silence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/WorldDump.h"
#include "tests_support/TestWorld.h"

using engine::AudioSource;
using engine::AudioSystem;
using engine::ToneSpec;
using testing_support::TestWorld;

namespace {

/// Remembers what the audio system asked of it.
class RecordingBackend : public engine::AudioBackend {
 public:
  // One entry per start call, in call order. Entries are never erased, so an entry's position can
  // serve as its channel number.
  struct Channel {
    std::string path;
    bool loop = false;
    float volume = 0;
    bool stopped = false;
  };
  // The vector belongs to the test, which can still read it after the backend itself has been
  // handed over to the audio system.
  std::vector<Channel>* channels;
  explicit RecordingBackend(std::vector<Channel>* c) : channels(c) {}
  // Returns the index of the new entry, which stop and setVolume use directly to find it again.
  int start(const engine::ClipData& clip, bool loop, float volume) override {
    channels->push_back({clip.path, loop, volume, false});
    return static_cast<int>(channels->size() - 1);
  }
  void stop(int ch) override { (*channels)[static_cast<size_t>(ch)].stopped = true; }
  void setVolume(int ch, float v) override { (*channels)[static_cast<size_t>(ch)].volume = v; }
};

// A scene with a single speaker whose clip is a generated tone, so no sound file is needed. The
// scene gives only the clip's path; the tones are registered afterwards, before any test calls
// play.
struct World {
  World() {
    w.loadJson("s", {{"objects",
                      {{{"id", 1},
                        {"name", "speaker"},
                        {"components", {{{"type", "AudioSource"}, {"clip", "Test/beep"}, {"volume", 0.5}}}}}}}});
    sys = &engine::audioSystem(w.engine());
    sys->clips().setTone("Test/beep", ToneSpec{440, 0.5f});  // 30 frames at 60 fps
    sys->clips().setTone("Test/blip", ToneSpec{880, 0.1f});  // 6 frames
    src = w->find("speaker")->getComponent<AudioSource>();
  }
  TestWorld w;
  AudioSystem* sys = nullptr;
  AudioSource* src = nullptr;
};

TEST(AudioSource, SceneFilesDescribeSourcesAndRejectUnknownMembers) {
  World a;
  ASSERT_NE(a.src, nullptr);
  EXPECT_EQ(a.src->clip.path, "Test/beep");
  EXPECT_FLOAT_EQ(a.src->volume, 0.5f);
  EXPECT_FALSE(a.src->loop);
  EXPECT_THROW(a.w.loadJson("bad", {{"objects", {{{"id", 1}, {"name", "x"},
                                                 {"components", {{{"type", "AudioSource"}, {"pitch", 2}}}}}}}}),
               engine::SceneError);
}

TEST(AudioSource, PlayLastsTheClipLengthOnTheEngineClock) {
  World a;
  a.src->play();
  // The 100 is a frame limit well above the expected 0.5 s * 60 = 30, so a clip that ended late
  // would show up as a different count.
  int frames = a.w.runUntil([&] { return !a.src->isPlaying(); }, 100);
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(a.sys->soundingVoices(), 0u);
}

TEST(AudioSource, LoopPlaysUntilStoppedAndPlayRestartsTheClip) {
  World a;
  a.src->loop = true;
  a.src->play();
  // More than three lengths of the 30-frame clip, so only looping can keep it playing.
  a.w.frames(100);
  EXPECT_TRUE(a.src->isPlaying());
  a.src->stop();
  EXPECT_FALSE(a.src->isPlaying());
  a.src->loop = false;
  a.src->play();
  // Stops 10 frames short of the end; if the second play merely carried on, the count below would
  // be 10.
  a.w.frames(20);
  a.src->play();  // from the start again: 30 more frames
  EXPECT_EQ(a.w.runUntil([&] { return !a.src->isPlaying(); }, 100), 30);
}

TEST(AudioSource, OneShotSoundsOverTheClipWithoutReplacingIt) {
  World a;
  a.src->playOneShot({"Test/blip"});
  EXPECT_EQ(a.src->clip.path, "Test/beep");
  // Nothing but the one-shot has been started yet, so isPlaying counts one-shots too.
  EXPECT_TRUE(a.src->isPlaying());
  a.src->play();
  EXPECT_EQ(a.sys->soundingVoices(), 2u);
  a.w.frames(6);
  EXPECT_EQ(a.sys->soundingVoices(), 1u);  // the one-shot ended, the clip goes on
  a.src->stop();
  EXPECT_EQ(a.sys->soundingVoices(), 0u);
}

TEST(AudioSource, VolumeMuteAndListenerReachTheBackendEveryFrame) {
  World a;
  std::vector<RecordingBackend::Channel> channels;
  // Installed before play, so that the start call reaches the recorder.
  a.sys->setBackend(std::make_unique<RecordingBackend>(&channels));
  a.src->loop = true;
  a.src->play();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_TRUE(channels[0].loop);
  EXPECT_FLOAT_EQ(channels[0].volume, 0.5f);
  // A changed volume is passed on during a frame step, hence the one frame run after each change
  // before checking.
  a.sys->setListenerVolume(0);
  a.w.frames(1);
  EXPECT_FLOAT_EQ(channels[0].volume, 0.0f);
  // Back to full first, so that the next zero can come only from mute.
  a.sys->setListenerVolume(1);
  a.src->mute = true;
  a.w.frames(1);
  EXPECT_FLOAT_EQ(channels[0].volume, 0.0f);
  a.src->mute = false;
  a.src->volume = 0.25f;
  a.w.frames(1);
  EXPECT_FLOAT_EQ(channels[0].volume, 0.25f);
  a.w->find("speaker")->setActive(false);  // a deactivated source stops
  EXPECT_TRUE(channels[0].stopped);
}

TEST(AudioSource, ClipsThatResolveToNothingAreSilentAndLoggedOnce) {
  World a;
  for (const char* path : {"Sounds/no_such_clip", "../../etc/passwd", "/abs/path", "a//b"}) {
    a.src->clip = {path};
    a.src->play();
    // The second play is what tests the single log entry: both attempts fail, yet the path is
    // logged once.
    a.src->play();
    EXPECT_FALSE(a.src->isPlaying()) << path;
    EXPECT_EQ(a.w->log().count(std::string("'") + path + "'"), 1u) << path;
  }
}

TEST(AudioSource, ClipFilesComeThroughTheLookupAndGiveTheirLength) {
  World a;
  // A 0.25 s mono 16-bit WAV at 8000 Hz.
  std::string dir = a.w.tempDir() + "/assets";
  std::filesystem::create_directories(dir + "/Sounds");
  {
    // The enclosing block closes the stream, so the whole file is on disk before its length is
    // read.
    std::ofstream f(dir + "/Sounds/file.wav", std::ios::binary);
    // Writes the low n bytes of v, lowest first, as WAV headers need: put(8000, 4) gives 40 1F 00
    // 00.
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) f.put(static_cast<char>(v >> (8 * i)));
    };
    // 2000 samples of 2 bytes each; 2000 / 8000 Hz is the expected 0.25 s.
    uint32_t data = 2000 * 2;
    f << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 more header bytes plus 4000 of data.
    put(36 + data, 4);
    f << "WAVEfmt ";
    // In order: chunk size, PCM format, one channel, sample rate, bytes per second, bytes per
    // sample frame, bits per sample.
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(16000, 4), put(2, 2), put(16, 2);
    f << "data";
    put(data, 4);
    for (uint32_t i = 0; i < data; ++i) f.put(0);
  }
  EXPECT_DOUBLE_EQ(engine::ClipLibrary::wavLength(dir + "/Sounds/file.wav"), 0.25);
  a.sys->clips().setFileLookup(engine::ClipLibrary::folderLookup(dir));
  // The clip path has no extension; the folder lookup finds file.wav for it.
  a.src->clip = {"Sounds/file"};
  a.src->play();
  EXPECT_EQ(a.w.runUntil([&] { return !a.src->isPlaying(); }, 100), 15);
}

TEST(AudioSource, TheDumpShowsSourcesThatHoldAClip) {
  World a;
  a.src->play();
  nlohmann::json d = engine::dumpWorld(a.w.engine());
  EXPECT_EQ(d["objects"][0]["audio"],
            nlohmann::json::parse(R"([{"clip": "Test/beep", "loop": false, "playing": true}])"));
}

TEST(AudioSource, TheDumpListsEveryPlayAndOneShotStartedWithFrameAndPath) {
  World a;
  a.w.frames(2);
  a.src->play();
  a.src->playOneShot({"Test/blip"});
  a.src->playOneShot({});  // no clip: nothing starts
  a.w.frames(3);
  a.src->play();  // a restart is a new start
  // Renamed between two starts in the same frame, to show that each entry keeps the path its
  // object had when the sound started.
  a.w->find("speaker")->setName("moved");
  a.src->playOneShot({"Sounds/no_such_clip"});  // silent, but asked for
  nlohmann::json d = engine::dumpWorld(a.w.engine());
  // Five calls give four entries, in call order: the one-shot without a clip leaves none, while
  // the unresolvable one is listed.
  EXPECT_EQ(d["sounds"], nlohmann::json::parse(R"([
    {"frame": 2, "path": "speaker", "clip": "Test/beep", "one_shot": false},
    {"frame": 2, "path": "speaker", "clip": "Test/blip", "one_shot": true},
    {"frame": 5, "path": "speaker", "clip": "Test/beep", "one_shot": false},
    {"frame": 5, "path": "moved", "clip": "Sounds/no_such_clip", "one_shot": true}])"));
}

}  // namespace
