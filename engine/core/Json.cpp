#include "engine/core/Json.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace engine {

JsonCursor JsonCursor::child(const std::string& key) const {
  if (!j_.is_object() || !j_.contains(key)) fail("missing '" + key + "'");
  return JsonCursor(j_.at(key), file_, path_.empty() ? key : path_ + "." + key);
}

JsonCursor JsonCursor::at(size_t index) const {
  if (!j_.is_array() || index >= j_.size()) fail("missing element " + std::to_string(index));
  return JsonCursor(j_.at(index), file_, path_ + "[" + std::to_string(index) + "]");
}

void JsonCursor::fail(const std::string& message) const {
  throw SceneError(file_ + ": " + (path_.empty() ? std::string("(root)") : path_) + ": " + message);
}

int JsonCursor::asInt() const {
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

void JsonCursor::allowOnly(std::initializer_list<const char*> allowed) const {
  expectObject();
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed)
      if (it.key() == a) ok = true;
    if (!ok) fail("unknown member '" + it.key() + "'");
  }
}

void RefResolver::read(const JsonCursor& c, HandleBase& out, Accepts pick, std::string what) {
  out.reset();
  if (c.json().is_null()) return;
  if (!c.json().is_object() || !c.json().contains("ref")) c.fail("expected reference {\"ref\": id} or null");
  c.allowOnly({"ref"});
  int id = c.child("ref").asInt();
  pending_.push_back({id, &out, std::move(pick), c.file() + ": " + c.path(), std::move(what)});
}

}  // namespace engine
