// A UI button: a click (press and release inside it) runs its bound handlers
// in the frame's UI phase. A handler is a named method of a behaviour class on
// a target object, written "Class.method". The UI phase (UiSystem.h) finds
// the clicks; its hit area is its object's rectangle. While held down, the
// image on its object is drawn darker.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;

struct ButtonBinding {
  Handle<GameObject> target;
  std::string className;
  std::string method;
};

struct ButtonSettings {
  bool interactable = true;
  std::vector<ButtonBinding> onClick;
};

class Button : public Component, public ButtonSettings {
 public:
  Button() = default;
  explicit Button(const ButtonSettings& s) : ButtonSettings(s) {}
  /// What a scene file sets, and a copy takes.
  const ButtonSettings& settings() const { return *this; }

  std::string typeName() const override { return "Button"; }
  std::unique_ptr<Component> clone() const override;
  void remapReferences(const CloneMap& map) override;
  void onAttach() override;
  void dump(nlohmann::json& entry) const override;
};

}  // namespace engine
