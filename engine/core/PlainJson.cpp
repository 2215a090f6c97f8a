#include "engine/core/PlainJson.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class PlainReader {
 public:
  explicit PlainReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  /// The document: one value, with white space around it. Containers are
  /// kept on a stack of their own, so no depth of nesting runs out of the
  /// call stack.
  bool document(json& out) {
    std::vector<json*> open;  // the containers being filled, innermost last
    json* slot = &out;        // where the next value goes
    skipSpace();
    for (;;) {
      if (p_ == end_) return false;
      const char c = *p_;
      bool closed = true;  // the value in `slot` is complete
      if (c == '{' || c == '[') {
        ++p_;
        *slot = c == '{' ? json::object() : json::array();
        skipSpace();
        if (p_ < end_ && *p_ == (c == '{' ? '}' : ']')) {
          ++p_;
        } else {
          open.push_back(slot);
          if (!nextSlot(*slot, slot)) return false;
          closed = false;
        }
      } else if (!scalar(*slot)) {
        return false;
      }
      // After a complete value: close what ends here, then go on to the next
      // member or element, or end.
      while (closed) {
        skipSpace();
        if (open.empty()) return p_ == end_;
        if (p_ == end_) return false;
        json& top = *open.back();
        if (*p_ == ',') {
          ++p_;
          skipSpace();
          if (!nextSlot(top, slot)) return false;
          closed = false;
        } else if (*p_ == (top.is_object() ? '}' : ']')) {
          ++p_;
          open.pop_back();
        } else {
          return false;
        }
      }
    }
  }

 private:
  void skipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  /// The place of the next value in `container`: a new element, or the slot
  /// of the member whose name and colon come next.
  bool nextSlot(json& container, json*& slot) {
    if (container.is_array()) {
      container.push_back(nullptr);
      slot = &container.back();
      return true;
    }
    std::string key;
    if (p_ == end_ || *p_ != '"' || !string(key)) return false;
    skipSpace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    skipSpace();
    auto [it, made] = container.get_ref<json::object_t&>().try_emplace(std::move(key));
    if (!made) return false;  // a member named twice: the full parser says where
    slot = &it->second;
    return true;
  }

  bool scalar(json& v) {
    const char c = *p_;
    if (c == '"') {
      std::string s;
      if (!string(s)) return false;
      v = std::move(s);
      return true;
    }
    if (c == '-' || isDigit(c)) return number(v);
    if (word("true")) v = true;
    else if (word("false")) v = false;
    else if (word("null")) v = nullptr;
    else return false;
    return true;
  }

  bool word(std::string_view w) {
    if (static_cast<size_t>(end_ - p_) < w.size() || std::memcmp(p_, w.data(), w.size()) != 0) return false;
    p_ += w.size();
    return true;
  }

  /// A string from its opening quote: plain runs copied whole, the short
  /// escapes decoded; a \u escape, a control character or a byte beyond
  /// ASCII sends the text to the full parser.
  bool string(std::string& s) {
    ++p_;
    for (;;) {
      const char* run = p_;
      while (p_ < end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
             static_cast<unsigned char>(*p_) < 0x80)
        ++p_;
      s.append(run, p_);
      if (p_ == end_) return false;
      if (*p_ == '"') {
        ++p_;
        return true;
      }
      if (*p_ != '\\' || ++p_ == end_) return false;
      switch (*p_++) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        default: return false;
      }
    }
  }

  /// A number as nlohmann's parser reads it: without a fraction or exponent,
  /// unsigned (or, with a minus, integer) while it fits 64 bits, else a double.
  bool number(json& v) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    if (*p_ == '0') {
      ++p_;
    } else if (isDigit(*p_)) {
      while (p_ < end_ && isDigit(*p_)) ++p_;
    } else {
      return false;
    }
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      if (p_ == end_ || !isDigit(*p_)) return false;
      while (p_ < end_ && isDigit(*p_)) ++p_;
      whole = false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !isDigit(*p_)) return false;
      while (p_ < end_ && isDigit(*p_)) ++p_;
      whole = false;
    }
    if (whole && !negative) {
      json::number_unsigned_t u = 0;
      if (std::from_chars(start, p_, u).ec == std::errc{}) {
        v = u;
        return true;
      }
    } else if (whole) {
      json::number_integer_t i = 0;
      if (std::from_chars(start, p_, i).ec == std::errc{}) {
        v = i;
        return true;
      }
    }
    // Both round to the nearest double; a number beyond one (or so small it
    // reads as a range error) goes to the full parser.
    json::number_float_t d = 0;
    if (std::from_chars(start, p_, d).ec != std::errc{}) return false;
    v = d;
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

bool parsePlainJson(std::string_view text, nlohmann::json& out) { return PlainReader(text).document(out); }

}  // namespace engine
