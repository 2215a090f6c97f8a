#include "ui_probes_support.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"

namespace uiprobes {

std::vector<std::string>& events() {
  static std::vector<std::string> e;
  return e;
}

void UiClickProbe::hit() { events().push_back("click:" + label + "@" + std::to_string(engine().frameCount())); }

void UiClickProbe::onFrame() {
  if (label != "watch") return;
  const engine::Input& in = engine().input();
  std::string f = "@" + std::to_string(engine().frameCount());
  events().push_back("frame" + f);
  // A press that began on a button is still seen (as a tap) but marked: it
  // must not start anything of the scene's own, like a drag of the view.
  const std::string kind = in.pressBeganOnUi() ? "tap-" : "scene-";
  if (in.buttonDown()) events().push_back(kind + "down" + f);
  if (in.buttonUp()) events().push_back(kind + "up" + f);
  if (in.button()) events().push_back(kind + "held" + f);
  if (in.touchCount() > 0) events().push_back(kind + "touch" + f);
}

void UiTestScroll::onCreate() {
  ScrollRect::onCreate();
  ++created;
}

void UiTestScroll::onBeginDrag(const engine::PointerEvent& e) {
  ScrollRect::onBeginDrag(e);
  begins.push_back(e);
}

void UiTestScroll::onEndDrag(const engine::PointerEvent& e) {
  ScrollRect::onEndDrag(e);
  ends.push_back(e);
}

static engine::Registrar reg([](engine::Registry& r) {
  r.add<UiClickProbe>("UiClickProbe").field("label", &UiClickProbe::label).method("hit", &UiClickProbe::hit);
  auto s = r.add<UiTestScroll>("UiTestScroll");
  engine::addScrollRectFields(s);
});

}  // namespace uiprobes
