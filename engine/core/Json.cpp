#include "engine/core/Json.h"

#include <cmath>
#include <fstream>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/PlainJson.h"

namespace engine {

namespace {

/// Builds the document from the parser's events, keeping the JSON path of
/// the value being read so a refusal can say where it is.
class ContentDocument {
 public:
  using json = nlohmann::json;

  bool null() { return place(json(nullptr)); }
  bool boolean(bool v) { return place(json(v)); }
  bool number_integer(json::number_integer_t v) { return place(json(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return place(json(v)); }
  bool number_float(json::number_float_t v, const json::string_t&) { return place(json(v)); }
  bool string(json::string_t& v) { return place(json(std::move(v))); }
  bool binary(json::binary_t& v) { return place(json::binary(std::move(v))); }

  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(json::string_t& k) {
    // The member's slot is made here, and its value put there when read.
    Level& top = open_.back();
    auto [it, made] = top.node->get_ref<json::object_t&>().try_emplace(std::move(k));
    top.key = &it->first;
    top.slot = &it->second;
    if (!made) {
      error_ = where() + ": duplicate member '" + it->first + "'";
      return false;
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string& token, const json::exception& e) {
    // 406: the lexer read a number that does not fit a double.
    if (e.id == 406)
      error_ = where() + ": number out of range ('" + token + "')";
    else
      syntax_ = e.what();
    return false;
  }

  json& root() { return root_; }
  /// Set when the document was refused for what it says (with its path).
  const std::string& error() const { return error_; }
  /// Set when the text is not JSON at all (the parser's message).
  const std::string& syntax() const { return syntax_; }

 private:
  struct Level {
    json* node;
    const std::string* key = nullptr;  // the member being read, in an object
    json* slot = nullptr;              // and its place
  };

  bool open(json container) {
    json* j = put(std::move(container));
    open_.push_back({j});
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }
  bool place(json v) {
    put(std::move(v));
    return true;
  }
  json* put(json v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& parent = *open_.back().node;
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    json& slot = *open_.back().slot;
    slot = std::move(v);
    return &slot;
  }
  /// The path of the value being read now, in JsonCursor's notation.
  std::string where() const {
    std::string path;
    for (size_t i = 0; i < open_.size(); ++i) {
      const Level& l = open_[i];
      if (l.node->is_object()) {
        if (!path.empty()) path += '.';
        if (l.key) path += *l.key;
      } else {
        // An open child is the array's last element; at the top, the next one.
        size_t n = l.node->size();
        path += "[" + std::to_string(i + 1 < open_.size() ? n - 1 : n) + "]";
      }
    }
    return path.empty() ? std::string("(root)") : path;
  }

  json root_;
  std::vector<Level> open_;
  std::string error_;
  std::string syntax_;
};

}  // namespace

nlohmann::json parseContentJson(const std::string& text, const std::string& file) {
  // The content build's own files take the quick way; anything else, every
  // refusal included, is read by nlohmann's parser through the document above.
  nlohmann::json quick;
  if (parsePlainJson(text, quick)) return quick;
  ContentDocument doc;
  if (!nlohmann::json::sax_parse(text, &doc)) {
    if (!doc.error().empty()) throw SceneError(file + ": " + doc.error());
    throw SceneError(file + ": not valid JSON" + (doc.syntax().empty() ? "" : " (" + doc.syntax() + ")"));
  }
  return std::move(doc.root());
}

nlohmann::json readContentJson(const std::string& file, const std::string& what) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw SceneError(file + ": cannot open the " + what);
  // Read in one piece at its size (a scene is a few hundred kilobytes). A
  // folder opens too, and says it is as long as a file can be.
  constexpr std::streamoff kMaxBytes = std::streamoff(1) << 30;
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxBytes)
    throw SceneError(file + ": cannot read the " + what + ": not a file of up to 1 GiB");
  std::string text;
  if (size > 0) {
    text.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(text.data(), size);
  }
  if (!in) throw SceneError(file + ": cannot read the " + what);
  return parseContentJson(text, file);
}

JsonCursor JsonCursor::child(const std::string& key) const {
  auto it = j_.is_object() ? j_.find(key) : j_.end();
  if (!j_.is_object() || it == j_.end()) fail("missing '" + key + "'");
  return JsonCursor(*it, *this, &it.key(), 0);
}

JsonCursor JsonCursor::at(size_t index) const {
  if (!j_.is_array() || index >= j_.size()) fail("missing element " + std::to_string(index));
  return JsonCursor(j_[index], *this, nullptr, index);
}

std::string JsonCursor::path() const {
  if (!parent_) return rootPath_;
  std::string p = parent_->path();
  if (key_) return p.empty() ? *key_ : p + "." + *key_;
  return p + "[" + std::to_string(index_) + "]";
}

void JsonCursor::fail(const std::string& message) const {
  std::string p = path();
  throw SceneError(*file_ + ": " + (p.empty() ? std::string("(root)") : p) + ": " + message);
}

int JsonCursor::optInt(const std::string& key, int def) const {
  withMember(key, [&](const JsonCursor& c) { def = c.asInt(); });
  return def;
}
float JsonCursor::optFloat(const std::string& key, float def) const {
  withMember(key, [&](const JsonCursor& c) { def = c.asFloat(); });
  return def;
}
bool JsonCursor::optBool(const std::string& key, bool def) const {
  withMember(key, [&](const JsonCursor& c) { def = c.asBool(); });
  return def;
}
std::string JsonCursor::optString(const std::string& key, const std::string& def) const {
  std::string out = def;
  withMember(key, [&](const JsonCursor& c) { out = c.asString(); });
  return out;
}
Vec3 JsonCursor::optVec3(const std::string& key, Vec3 def) const {
  withMember(key, [&](const JsonCursor& c) { def = c.asVec3(); });
  return def;
}
Color JsonCursor::optColor(const std::string& key, Color def) const {
  withMember(key, [&](const JsonCursor& c) { def = c.asColor(); });
  return def;
}

// The unsigned test must come first, because the library also counts unsigned values as integers.
// 2147483648 fails the range check here, and 3.0 is refused as well, since it is stored as a
// float.
int JsonCursor::asInt() const {
  if (j_.is_number_unsigned()) {
    // Read unsigned: past 2^63 a signed read would wrap to a negative number.
    if (j_.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) fail("int out of range");
    return static_cast<int>(j_.get<uint64_t>());
  }
  if (j_.is_number_integer()) {
    auto v = j_.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) fail("int out of range");
    return static_cast<int>(v);
  }
  fail("expected int");
}

float JsonCursor::asFloat() const {
  if (!j_.is_number()) fail("expected number");
  double v = j_.get<double>();
  // The range is checked in double, before narrowing: 1e39 is a valid double but exceeds the
  // largest float. Integers are accepted too, since is_number covers them.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) fail("expected a finite number");
  return static_cast<float>(v);
}

bool JsonCursor::asBool() const {
  if (!j_.is_boolean()) fail("expected bool");
  return j_.get<bool>();
}

std::string JsonCursor::asString() const {
  if (!j_.is_string()) fail("expected string");
  return j_.get<std::string>();
}

Vec3 JsonCursor::asVec3() const {
  if (!j_.is_array() || j_.size() != 3) fail("expected vector [x, y, z]");
  return {at(0).asFloat(), at(1).asFloat(), at(2).asFloat()};
}

// Hex text goes through Color::parseHex. An array supplies its components as they stand, without a
// check against [0, 1], and three of them imply alpha 1: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
Color JsonCursor::asColor() const {
  if (j_.is_string()) {
    Color c;
    if (!Color::parseHex(j_.get<std::string>().c_str(), c)) fail("expected colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
  }
  if (!j_.is_array() || (j_.size() != 3 && j_.size() != 4)) fail("expected colour [r, g, b, a]");
  Color c{at(0).asFloat(), at(1).asFloat(), at(2).asFloat(), j_.size() == 4 ? at(3).asFloat() : 1.0f};
  return c;
}

void JsonCursor::expectObject() const {
  if (!j_.is_object()) fail("expected object");
}

size_t JsonCursor::arraySize() const {
  if (!j_.is_array()) fail("expected array");
  return j_.size();
}

void JsonCursor::allowOnly(std::initializer_list<std::string_view> allowed) const {
  expectObject();
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    const std::string_view key = it.key();
    bool ok = false;
    for (std::string_view a : allowed)
      if (key == a) ok = true;
    if (!ok) fail("unknown member '" + it.key() + "'");
  }
}

void RefResolver::read(const JsonCursor& c, HandleBase& out, Accepts pick, std::string what) {
  out.reset();
  if (c.json().is_null()) return;
  if (!c.json().is_object() || !c.json().contains("ref")) c.fail("expected reference {\"ref\": id} or null");
  c.allowOnly({"ref"});
  int id = c.child("ref").asInt();
  pending_.push_back({id, &out, std::move(pick), &c.root(), &c.json(), std::move(what)});
}

std::string RefResolver::Pending::where() const {
  // Depth first through the document, without recursion (a document may nest
  // deeper than the stack allows), each entry with the length of its path.
  struct Entry {
    const nlohmann::json* node;
    std::string path;
  };
  std::vector<Entry> todo{{&root->json(), root->path()}};
  while (!todo.empty()) {
    Entry e = std::move(todo.back());
    todo.pop_back();
    if (e.node == at) return root->file() + ": " + (e.path.empty() ? std::string("(root)") : e.path);
    if (e.node->is_object()) {
      for (auto it = e.node->begin(); it != e.node->end(); ++it)
        todo.push_back({&*it, e.path.empty() ? it.key() : e.path + "." + it.key()});
    } else if (e.node->is_array()) {
      for (size_t i = 0; i < e.node->size(); ++i)
        todo.push_back({&(*e.node)[i], e.path + "[" + std::to_string(i) + "]"});
    }
  }
  return root->file();
}

}  // namespace engine
