#include "Ui.h"

namespace scenegen::ui {

namespace {
json at(V2 pos) { return {{"position", {pos[0], pos[1], 0}}}; }
}  // namespace

int canvas(SceneWriter& w, const std::string& name, int sortOrder, bool active, int parent) {
  json extra = json::object();
  if (!active) extra["active"] = false;
  int id = w.add(name, parent, extra);
  w.component(id, comp::canvas(sortOrder));
  return id;
}

int panel(SceneWriter& w, int parent, const std::string& name, const std::string& color) {
  int id = w.add(name, parent);
  w.component(id, comp::stretch());
  w.component(id, comp::image(color));
  return id;
}

int group(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size) {
  int id = w.add(name, parent, at(pos));
  w.component(id, comp::rect(anchor, size));
  return id;
}

int box(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& color) {
  int id = w.add(name, parent, at(pos));
  w.component(id, comp::rect(anchor, size));
  w.component(id, comp::image(color, "UI/panel", true, 28));
  return id;
}

int text(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& text,
         int fontSize, const std::string& color) {
  int id = w.add(name, parent, at(pos));
  w.component(id, comp::rect(anchor, size));
  w.component(id, comp::text(text, fontSize, color));
  return id;
}

int button(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size, const std::string& label,
           const std::string& color, const std::vector<Binding>& bindings) {
  int id = w.add(name, parent, at(pos));
  w.component(id, comp::rect(anchor, size));
  w.component(id, comp::image(color, "UI/button", true, 40));
  w.button(id, bindings);
  if (!label.empty()) {
    int t = w.add("Text", id);
    w.component(t, comp::stretch());
    w.component(t, comp::text(label, size[1] >= 120 ? 44 : 36, "#FFFFFF"));
  }
  return id;
}

int iconButton(SceneWriter& w, int parent, const std::string& name, V2 anchor, V2 pos, V2 size,
               const std::string& sprite, const std::string& color, const std::vector<Binding>& bindings) {
  int id = button(w, parent, name, anchor, pos, size, "", color, bindings);
  int icon = w.add("icon", id);
  w.component(icon, comp::stretch({0.18, 0.18}, {0.82, 0.82}));
  w.component(icon, comp::image("#FFFFFF", sprite, false));
  return id;
}

}  // namespace scenegen::ui
