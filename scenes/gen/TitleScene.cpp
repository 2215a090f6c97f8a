// The title scene: where every run starts, and the home of the session
// services, which mark themselves to survive every later scene load (the
// ads manager, the rewarded-video manager, the sound manager, the frame-rate
// holder, the screen fitting, the review dialog "AndroidReview", the tap and
// title sounds and the clear-point read-out). Nothing loads this scene again,
// so each of them exists once per run.
#include "Components.h"
#include "Scenes.h"
#include "SceneWriter.h"
#include "Ui.h"

namespace scenegen {

namespace {

// Banner unit identifiers are scene values of the ads manager (the
// application, interstitial and rewarded-video identifiers are build settings).
constexpr const char* kBannerTitle = "ca-app-pub-0000000000000000/1000000003";
constexpr const char* kBannerLevel = "ca-app-pub-0000000000000000/1000000004";
constexpr const char* kBannerOver = "ca-app-pub-0000000000000000/1000000005";

void services(SceneWriter& w) {
  int ads = w.add("ADmanager", 0, {{"tag", "ADmanagertag"}});
  w.behaviour(ads, "ADmanager",
              {{"Android_Banner", kBannerTitle}, {"Android_Bannerlevel", kBannerLevel}, {"Android_Bannerover", kBannerOver}});

  w.behaviour(w.add("video"), "video", {{"continuescore", 0}, {"continueon", 0}});

  // Music 0 title and select screens, 1 stages; effects 0 tap, 1 reward, 2 clear, 3 game over.
  int sound = w.add("SoundManager", 0, {{"tag", "SoundManager"}});
  w.behaviour(sound, "SoundManager",
              {{"BGM", {"Sounds/bgm_title", "Sounds/bgm_stage"}},
               {"SE", {"Sounds/se_tap", "Sounds/se_reward", "Sounds/se_clear", "Sounds/se_gameover"}},
               {"Voice", json::array()}});

  w.behaviour(w.add("framerate"), "framerate");
  w.behaviour(w.add("size1"), "size1");
  w.behaviour(w.add("analytics"), "analytics");

  int touched = w.add("touched");
  w.component(touched, comp::audioSource());
  w.behaviour(touched, "touched",
              {{"audioClip1", "Sounds/se_tap"}, {"audioSource", w.componentRef(touched, "AudioSource")}});

  int titleSound = w.add("syokigamen_SOUND");
  w.component(titleSound, comp::audioSource());
  w.behaviour(titleSound, "syokigamen_SOUND",
              {{"audioClip1", "Sounds/se_tap"}, {"audioSource", w.componentRef(titleSound, "AudioSource")}});

  // The clear-point read-out keeps its text as a child, so the text survives with it.
  int readout = ui::canvas(w, "aaaaaa", 40);
  int points = ui::text(w, readout, "cleartext", ui::kTopLeft, {70, -30}, {120, 40}, "1", 24, "#000000");
  w.behaviour(readout, "aaaaaa", {{"cleartext", w.componentRef(points, "Text")}});

  // The review dialog that a clear of stage 15 opens; hidden until then.
  int review = w.add("AndroidReview");
  w.behaviour(review, "androidreview");
  int dialog = ui::canvas(w, "ReviewCanvas", 30, false, review);
  int panel = ui::panel(w, dialog, "Panel", "#00000099");
  ui::text(w, panel, "message", ui::kCentre, {0, 150}, {600, 200}, "Rate to support this app", 44);
  ui::button(w, panel, "Review", ui::kCentre, {130, -100}, {240, 120}, "Rate", "#00A81E",
             {{review, "androidreview.Review"}});
  ui::button(w, panel, "ReviewNo", ui::kCentre, {-130, -100}, {240, 120}, "No,thanks", "#6E6E6E",
             {{review, "androidreview.ReviewNo"}});
}

}  // namespace

json titleScene() {
  SceneWriter w;
  services(w);

  int camera = w.add("Main Camera", 0, {{"tag", "MainCamera"}, {"position", {0, 1, -10}}});
  w.component(camera, comp::camera(60));
  int sky = w.add("Sky");
  w.component(sky, comp::renderSettings("#8DDEFFFF", "#707070"));
  int music = w.add("BGM");
  w.behaviour(music, "BGM_syokigamen");

  int canvas = ui::canvas(w, "Canvas", 0);
  ui::text(w, canvas, "title", ui::kCentre, {0, 300}, {640, 200}, "TOPPLE", 120, "#0B3D91");

  // Play: its handler comes with the stage select (syoki_to_level), bound here.
  std::vector<Binding> tapSound;
  if (w.hasBehaviour(music, "BGM_syokigamen")) tapSound.push_back({music, "BGM_syokigamen.onclick"});
  int play = ui::button(w, canvas, "Play", ui::kCentre, {0, -100}, {420, 150}, "PLAY", "#0076FF", tapSound);
  if (w.behaviour(play, "syoki_to_level")) w.bind(play, {{0, "syoki_to_level.onClick"}});
  // The one-time grant of skin points for the stages already cleared.
  w.behaviour(w.add("gotpoint"), "gotpoint");

  // The sound switch: "line" marks the sound as off.
  int sound = ui::iconButton(w, canvas, "sound", ui::kBottom, {0, 160}, {140, 140}, "UI/sound_on", "#0076FF", tapSound);
  int line = w.add("line", sound, {{"active", false}});
  w.component(line, comp::rect(ui::kCentre, {150, 14}));
  w.component(line, comp::image("#E33737", "", false));
  if (w.behaviour(sound, "otosyoki", {{"line", SceneWriter::ref(line)}})) w.bind(sound, {{0, "otosyoki.SoundChange"}});

  return w.document();
}

}  // namespace scenegen
