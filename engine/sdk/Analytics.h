// The analytics SDK as the game uses it: named events with string
// parameters, fire-and-forget. The standard names below are the SDK's own;
// the game supplies only parameter values.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

/// One event parameter: its name and its string value.
struct Parameter {
  std::string name;
  std::string value;
};

class Analytics {
 public:
  // The SDK's standard names.
  static constexpr const char* kEventLogin = "login";
  static constexpr const char* kEventSelectContent = "select_content";
  static constexpr const char* kParameterContentType = "content_type";
  static constexpr const char* kParameterItemId = "item_id";

  virtual ~Analytics() = default;
  /// Logs `name` with no parameters.
  virtual void logEvent(const std::string& name) = 0;
  /// Logs `name` with `parameters`, in the order given.
  virtual void logEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

}  // namespace engine::sdk
