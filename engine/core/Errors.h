// Exceptions of the engine.
#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Thrown when a missing object, component or reference is used. The
/// dispatcher catches it around every callback and ends that step there.
class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

/// A scene file that cannot be loaded: the message names the file and the
/// JSON path of the bad value.
class SceneError : public std::runtime_error {
 public:
  explicit SceneError(const std::string& what) : std::runtime_error(what) {}
};

/// A scene name that is not in the catalogue.
class UnknownScene : public std::runtime_error {
 public:
  explicit UnknownScene(const std::string& name)
      : std::runtime_error("unknown scene '" + name + "'"), name_(name) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace engine
