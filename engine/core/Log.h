// The debug log: every line the game or the engine writes, with the frame it
// was written in. The runner dumps the lines; tests assert on them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  uint64_t frame = 0;
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }
  void write(LogLevel level, std::string text);

  const std::vector<LogLine>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  /// True when some line contains `needle`.
  bool contains(const std::string& needle) const;
  /// Number of lines containing `needle`.
  size_t count(const std::string& needle) const;

  /// The frame stamped on lines written from now on.
  void setFrame(uint64_t frame) { frame_ = frame; }
  uint64_t frame() const { return frame_; }
  /// When set, every line is also printed to stderr as it is written.
  void setEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<LogLine> lines_;
  uint64_t frame_ = 0;
  bool echo_ = false;
};

const char* toString(LogLevel level);

/// How an engine module writes to the log: every line reads "<tag>: <text>",
/// so the log (and the world dump) says which module spoke. Each module uses
/// its own tag: "physics", "prefs", "render", "audio", "platform",
/// "analytics", "registry". The core's own lines (a missing reference, a
/// message without a receiver, an unknown scene) are the run's and carry none.
/// Fail soft: a module logs and skips what it cannot do.
class ModuleLog {
 public:
  ModuleLog(Log& log, const char* tag) : log_(&log), tag_(tag) {}
  void info(const std::string& text) const { write(LogLevel::Info, text); }
  void warning(const std::string& text) const { write(LogLevel::Warning, text); }
  void error(const std::string& text) const { write(LogLevel::Error, text); }
  void write(LogLevel level, const std::string& text) const { log_->write(level, tag_ + (": " + text)); }
  /// Writes to `log` from now on.
  void setLog(Log& log) { log_ = &log; }
  Log& log() const { return *log_; }

 private:
  Log* log_;
  std::string tag_;
};

/// A float as log text: the shortest decimal that reads back as the same
/// float ("2.8125", "-5", "0.1").
std::string floatText(float v);

}  // namespace engine
