// What the engine and the game have registered, as the scene loader will see
// it. The generator writes only classes, fields, methods and component types
// that exist, so every scene it writes loads; what it had to leave out is
// collected here and written to the report beside the scenes.
#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace scenegen {

namespace registered {
bool hasClass(const std::string& cls);
bool hasField(const std::string& cls, const std::string& field);
bool hasMethod(const std::string& cls, const std::string& method);
bool hasComponent(const std::string& type);
}  // namespace registered

/// What the generator left out of the scenes, counted by occurrence.
class Omissions {
 public:
  static Omissions& global();

  /// A class or component type that is not registered yet: expected while
  /// the game is being written.
  void pending(const std::string& what);
  /// A field or method that a registered class does not have: a mismatch
  /// between a scene and its class.
  void mismatch(const std::string& what);

  /// {"pending": {what: count}, "mismatches": {what: count}}.
  nlohmann::json report() const;
  bool hasMismatches() const { return !mismatches_.empty(); }

 private:
  std::map<std::string, int> pending_;
  std::map<std::string, int> mismatches_;
};

}  // namespace scenegen
