// The title scene: where every run starts, and the home of the session
// services, which mark themselves to survive every later scene load (the
// ads manager, the rewarded-video manager, the sound manager, the frame-rate
// holder, the screen fitting, the review dialog "AndroidReview", the tap and
// title sounds, the holder "dontdestroy", the clear-point read-out and the
// two skin-asset holders "MaterialLoad" and "TextureLoad").
// Nothing loads this scene again, so each of them exists once per run. The
// title screen also shows the loading cube, and Play shows "NOW LOADING".
#include "Components.h"
#include "Scenes.h"
#include "SceneWriter.h"
#include "SkinShop.h"
#include "TitleEffects.h"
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
  w.behaviour(w.add("dontdestroy"), "dontdestroy");
  w.behaviour(w.add("analytics"), "analytics");

  int touched = w.add("touched");
  w.component(touched, comp::audioSource());
  w.behaviour(touched, "touched",
              {{"audioClip1", "Sounds/se_tap"}, {"audioSource", w.componentRef(touched, "AudioSource")}});

  int titleSound = w.add("syokigamen_SOUND");
  w.component(titleSound, comp::audioSource());
  w.behaviour(titleSound, "syokigamen_SOUND",
              {{"audioClip1", "Sounds/se_tap"}, {"audioSource", w.componentRef(titleSound, "AudioSource")}});

  // The clear-point read-out keeps its text, and the label beside it, as
  // children, so they survive with it.
  int readout = ui::canvas(w, "aaaaaa", 40);
  int label = w.add("label", readout, {{"position", {24, -30, 0}}});
  w.component(label, comp::rect(ui::kTopLeft, {110, 40}, {0, 0.5}));
  w.component(label, comp::text("POINTS", 22, "#333333", "left"));
  int points = w.add("cleartext", readout, {{"position", {134, -30, 0}}});
  w.component(points, comp::rect(ui::kTopLeft, {90, 40}, {0, 0.5}));
  w.component(points, comp::text("1", 26, "#000000", "left"));
  w.behaviour(readout, "aaaaaa", {{"cleartext", w.componentRef(points, "Text")}});

  // The review dialog that a clear of stage 15 opens; hidden until then.
  int review = w.add("AndroidReview");
  w.behaviour(review, "androidreview");
  int dialog = ui::canvas(w, "ReviewCanvas", 30, false, review);
  int panel = ui::panel(w, dialog, "Panel", "#00000099");
  // The message comes first: the dialog's texts take it as the first text below the canvas.
  int message = ui::text(w, panel, "message", ui::kCentre, {0, 150}, {600, 200}, "Rate to support this app", 44);
  int rate = ui::button(w, panel, "Review", ui::kCentre, {130, -100}, {240, 120}, "Rate", "#00A81E",
                        {{review, "androidreview.Review"}});
  int decline = ui::button(w, panel, "ReviewNo", ui::kCentre, {-130, -100}, {240, 120}, "No,thanks", "#6E6E6E",
                           {{review, "androidreview.ReviewNo"}});
  // Its texts in the system language; the buttons stay with the holder.
  w.behaviour(dialog, "reviewcanva",
              {{"reviewcanvas", w.componentRef(dialog, "Canvas")},
               {"myText", w.componentRef(message, "Text")},
               {"reviewText", w.componentRef(w.find("Text", rate), "Text")},
               {"notreviewText", w.componentRef(w.find("Text", decline), "Text")}});
}

/// The two skin-asset holders, kept for the run: the ball skins' materials
/// and their textures with the sport balls' mesh.
void skinHolders(SceneWriter& w) {
  w.behaviour(w.add("MaterialLoad"), "MaterialLoad");
  w.behaviour(w.add("TextureLoad"), "TextureLoad",
              {{"_texture", skins::ballTextures()}, {"basketballmesh", "Meshes/skinball"}});
}

/// The loading screen: the inactive, tumbling cube that `loading_canvas` shows
/// near the lower-right corner through the orthographic "Main Camera", and the
/// inactive "NOW LOADING" canvas that Play shows while the next scene loads.
int loadingScreen(SceneWriter& w) {
  int light = w.add("Directional Light", 0, {{"rotation", {50, -30, 0}}});
  w.component(light, comp::light("#FFFFFF", 1.0));
  int cube = w.add("loadingcube", 0, {{"active", false}, {"rotation", {25, 35, 15}}, {"scale", {0.5, 0.5, 0.5}}});
  w.component(cube, comp::meshRenderer("box", comp::material("#0076FF")));
  w.behaviour(cube, "rotatesyoki");  // tumbles from the frame it is shown
  w.behaviour(w.add("Loading"), "loading_canvas", {{"cubeloading", SceneWriter::ref(cube)}});

  int wait = ui::canvas(w, "LoadingCanvas", 50, false);
  int panel = ui::panel(w, wait, "Panel", "#0B3D91");
  ui::text(w, panel, "Text", ui::kCentre, {0, 0}, {640, 120}, "NOW LOADING", 60);
  return wait;
}

}  // namespace

json titleScene() {
  SceneWriter w;
  services(w);

  // Orthographic, so the loading screen's corner points spread over the view.
  int camera = w.add("Main Camera", 0, {{"tag", "MainCamera"}, {"position", {0, 0, -10}}});
  w.component(camera, comp::orthographicCamera(5));
  // A plain light sky: the theme's two background images lie over it.
  int sky = w.add("Sky");
  w.component(sky, comp::renderSettings("#F2F2F2FF", "#707070"));
  int music = w.add("BGM");
  w.behaviour(music, "BGM_syokigamen");
  const int loading = loadingScreen(w);

  int canvas = ui::canvas(w, "Canvas", 0);
  // The two full-screen backgrounds, behind everything else on the canvas:
  // the theme's picture and a tint over it.
  const int haikei1 = ui::backdrop(w, canvas, "haikei1", "#FFFFFF00");
  const int haikei2 = ui::backdrop(w, canvas, "haikei2", "#FFFFFF00");
  // The logo is drawn 1.2 times its size; on an iPad `ipad` puts it back to 1.
  int title = ui::text(w, canvas, "title", ui::kCentre, {0, 300}, {640, 200}, "TOPPLE", 120, "#0B3D91");
  w.at(title)["scale"] = {1.2, 1.2, 1.2};
  w.behaviour(title, "ipad");

  // From the top down: the logo, the title, Play in its glow ring, the how to
  // play card, the rating and update buttons, the sound switch; each keeps
  // clear of the next, on an iPad too, where Play and its ring are drawn 1.5
  // times their size.
  //
  // Play: "NOW LOADING" replaces the title screen before the stage select
  // (syoki_to_level) loads; on an iPad `size` draws it 1.5 times its size.
  std::vector<Binding> tapSound;
  if (w.hasBehaviour(music, "BGM_syokigamen")) tapSound.push_back({music, "BGM_syokigamen.onclick"});
  const V2 playAt{0, 50}, playSize{420, 150};
  // The ring grows with Play, so it still shows around it.
  w.behaviour(title::playGlow(w, canvas, playAt, playSize), "size");
  // The theme gives Play a light colour in some themes and a deep one in
  // others: its label is dark, which reads on all of them.
  int play = ui::button(w, canvas, "Play", ui::kCentre, playAt, playSize, "PLAY", "#CCE8FF", tapSound);
  w.at(w.find("Text", play))["components"].back()["color"] = "#1A1A1A";
  w.behaviour(play, "size");
  if (w.behaviour(play, "nowloading", {{"canvas1", w.componentRef(canvas, "Canvas")},
                                       {"canvas2", w.componentRef(loading, "Canvas")}}))
    w.bind(play, {{0, "nowloading.loading"}});
  if (w.behaviour(play, "syoki_to_level")) w.bind(play, {{0, "syoki_to_level.onClick"}});

  // Update: the second app's store page.
  int update = ui::button(w, canvas, "update", ui::kCentre, {0, -325}, {230, 100}, "MORE", "#FF8A1E", tapSound);
  if (w.behaviour(update, "update")) w.bind(update, {{0, "update.koushin"}});
  // The one-time grant of skin points for the stages already cleared.
  w.behaviour(w.add("gotpoint"), "gotpoint");

  // The bottom row, in the theme's colour: rating (this app's store page),
  // the sound switch ("line" marks the sound as off) and the skin shop.
  const V2 iconSize{140, 140};
  int rate = ui::shadedIconButton(w, canvas, "hyouka", ui::kBottom, {-170, 160}, iconSize, "UI/star", "#009AE7",
                                  tapSound);
  if (w.behaviour(rate, "hyouka")) w.bind(rate, {{0, "hyouka.hoshi"}});
  int sound = ui::shadedIconButton(w, canvas, "sound", ui::kBottom, {0, 160}, iconSize, "UI/sound_on", "#009AE7",
                                   tapSound);
  int line = w.add("line", sound, {{"active", false}});
  w.component(line, comp::rect(ui::kCentre, {150, 14}));
  w.component(line, comp::image("#E33737", "", false));
  if (w.behaviour(sound, "otosyoki", {{"line", SceneWriter::ref(line)}})) w.bind(sound, {{0, "otosyoki.SoundChange"}});
  int skin = ui::shadedIconButton(w, canvas, "skin", ui::kBottom, {170, 160}, iconSize, "UI/shop", "#009AE7", tapSound);

  w.behaviour(canvas, "hyoushicolor",
              {{"haikei1", w.componentRef(haikei1, "Image")},
               {"haikei2", w.componentRef(haikei2, "Image")},
               {"playbutton", w.componentRef(play, "Image")},
               {"soundbutton", w.componentRef(sound, "Image")},
               {"starbutton", w.componentRef(rate, "Image")},
               {"skinbutton", w.componentRef(skin, "Image")}});

  title::howToPlay(w, canvas, {0, -180});
  title::logo(w, canvas);
  title::cashHolder(w);

  // The skin shop, opened by the skin button.
  skins::Shop shop = skins::writeShop(w, tapSound);
  if (w.behaviour(skin, "skincanvason")) {
    w.bind(skin, {{0, "skincanvason.skinopen"}});
    w.bind(shop.close, {{skin, "skincanvason.skinclose"}});
  }
  skinHolders(w);

  return w.document();
}

}  // namespace scenegen
