// The skin shop of a stage scene. Three buttons open it: "skin" on the clear
// screen (`skinclear` on "gameclear", which also earns the clear's 50
// points), on the game-over screen (`skinfailed` on "gameover") and in the
// pause menu (`skintouch` on the button). Under the shop the orbit camera is
// switched off (`skincanvasshot` on "SkinParent", 0.1 s after the result
// screens' buttons), so drags in the shop never turn it; CLOSE runs every
// opener's close and switches it back on.
#include "SkinShop.h"
#include "StageScreens.h"

namespace scenegen {

void addStageSkins(SceneWriter& w, const StageObjects& o) {
  std::vector<Binding> tap;
  if (o.tapSound) tap.push_back({o.tapSound, "touchsound.touchbutton1"});
  skins::Shop shop = skins::writeShop(w, tap);
  const bool camera = o.cameraAxis && w.behaviour(shop.parent, "skincanvasshot", {{"cameraaxis", SceneWriter::ref(o.cameraAxis)}});

  std::vector<Binding> close;
  auto opener = [&](int holder, int button, const std::string& cls, json fields, bool cameraOff) {
    if (!holder || !button || !w.behaviour(holder, cls, std::move(fields))) return;
    std::vector<Binding> open{{holder, cls + ".skinopen"}};
    if (cameraOff && camera) open.push_back({shop.parent, "skincanvasshot.OffObcamera"});
    w.bind(button, open);
    close.push_back({holder, cls + ".skinclose"});
  };
  opener(o.gameclear, o.skinClear, "skinclear", {{"skintext", w.componentRef(o.skinText, "Text")}}, true);
  opener(o.gameover, o.skinOver, "skinfailed", {{"skintext", w.componentRef(o.skinTextOver, "Text")}}, true);
  opener(o.skinPause, o.skinPause, "skintouch", json::object(), false);
  if (camera) close.push_back({shop.parent, "skincanvasshot.OnObcamera"});
  w.bind(shop.close, close);
}

}  // namespace scenegen
