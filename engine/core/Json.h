// Reading scene JSON with errors that name the file and the JSON path of the
// bad value, e.g. "scenes/shot1.json: objects[4].behaviours[0].fields.score: expected int".
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

/// Parses the text of a content file (a scene, the catalogue, a material).
/// Stricter than plain JSON: a member named twice in one object and a number
/// beyond the range of a double are refused. Every error is a SceneError
/// naming `file`, and the JSON path where the document says something wrong.
nlohmann::json parseContentJson(const std::string& text, const std::string& file);
/// Reads `file` and parses it as above; `what` names the file's role in the
/// error when it cannot be opened ("scene file", "scene catalogue").
nlohmann::json readContentJson(const std::string& file, const std::string& what);

///
/// A cursor made by child() or at() refers to the cursor it was made from and
/// to the document's own member name, and builds its path only when asked
/// (an error, a reference to resolve later): so it must not outlive that
/// cursor, and cursors are neither copied nor moved.
class JsonCursor {
 public:
  /// A root: `path` is what the paths of its values start with ("" for the document).
  JsonCursor(const nlohmann::json& j, std::string file, std::string path)
      : j_(j), file_(&ownFile_), ownFile_(std::move(file)), rootPath_(std::move(path)) {}
  JsonCursor(const JsonCursor&) = delete;
  JsonCursor& operator=(const JsonCursor&) = delete;

  const nlohmann::json& json() const { return j_; }
  std::string path() const;
  /// The root cursor this one was made from (itself for a root).
  const JsonCursor& root() const { return parent_ ? parent_->root() : *this; }
  const std::string& file() const { return *file_; }
  bool has(const std::string& key) const { return j_.is_object() && j_.contains(key); }

  JsonCursor child(const std::string& key) const;
  JsonCursor at(size_t index) const;
  [[noreturn]] void fail(const std::string& message) const;

  // Values of this cursor.
  int asInt() const;
  float asFloat() const;
  bool asBool() const;
  std::string asString() const;
  Vec3 asVec3() const;
  Color asColor() const;  // [r, g, b(, a)] or "#RRGGBB(AA)"
  void expectObject() const;
  size_t arraySize() const;  // fails unless an array

  // Optional members, with a default when absent.
  int optInt(const std::string& key, int def) const;
  float optFloat(const std::string& key, float def) const;
  bool optBool(const std::string& key, bool def) const;
  std::string optString(const std::string& key, const std::string& def) const;
  Vec3 optVec3(const std::string& key, Vec3 def) const;
  Color optColor(const std::string& key, Color def) const;
  /// Fails when the object has a member not in `allowed`.
  void allowOnly(std::initializer_list<std::string_view> allowed) const;

 private:
  JsonCursor(const nlohmann::json& j, const JsonCursor& parent, const std::string* key, size_t index)
      : j_(j), parent_(&parent), key_(key), index_(index), file_(parent.file_) {}
  /// The member `key` of this object as a cursor given to `use`, or false when absent.
  template <class F>
  bool withMember(const std::string& key, F&& use) const {
    if (!j_.is_object()) return false;
    auto it = j_.find(key);
    if (it == j_.end()) return false;
    use(JsonCursor(*it, *this, &it.key(), 0));
    return true;
  }

  const nlohmann::json& j_;
  const JsonCursor* parent_ = nullptr;  // null for a root
  const std::string* key_ = nullptr;    // the member name, or null for an array element
  size_t index_ = 0;
  const std::string* file_;
  std::string ownFile_, rootPath_;  // a root's
};

/// Object references met while reading a scene, resolved once every object exists.
/// A reference in the file is {"ref": id} (an object id of the same file) or null.
class RefResolver {
 public:
  using Accepts = std::function<Entity*(class GameObject&)>;
  /// Reads a reference at `c` into `out`; `pick` chooses the entity on the target object
  /// (the object itself, or one of its components) and returns nullptr when none fits.
  void read(const JsonCursor& c, HandleBase& out, Accepts pick, std::string what);
  /// A reference to resolve; `at` is its value in the document of `root`,
  /// both read while they last (the whole scene read).
  struct Pending {
    int id;
    HandleBase* out;
    Accepts pick;
    const JsonCursor* root;
    const nlohmann::json* at;
    std::string what;
    /// "file: path" of the reference, found in the document when an error needs it.
    std::string where() const;
  };
  std::vector<Pending>& pending() { return pending_; }

 private:
  std::vector<Pending> pending_;
};

}  // namespace engine
