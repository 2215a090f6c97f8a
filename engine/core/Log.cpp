/*
 * Appends lines stamped with the current frame to an in-memory list, optionally echoing them to
 * stderr, and searches that list by substring.
 */
#include "engine/core/Log.h"

#include <charconv>
#include <cstdio>

namespace engine {

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::write(LogLevel level, std::string text) {
  // Echoing comes first because the push below moves the text away.
  if (echo_) std::fprintf(stderr, "[%s] %s\n", toString(level), text.c_str());
  lines_.push_back({frame_, level, std::move(text)});
}

std::string floatText(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminator, so the string is built from the end pointer it returns.
  return std::string(buf, r.ptr);
}

bool Log::contains(const std::string& needle) const { return count(needle) > 0; }

size_t Log::count(const std::string& needle) const {
  size_t n = 0;
  for (const auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
