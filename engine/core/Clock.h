// Time as the game sees it: 32-bit elapsed milliseconds (differences taken as
// unsigned, so they never overflow), the frame delta in seconds and the frame
// time in seconds used by delayed calls and routines.
#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

/// The milliseconds from the reading `earlier` to the reading `later` of
/// elapsedMs(): their unsigned 32-bit difference, right across a wrap. Game
/// fields keep readings as int; they convert as they are (two's complement).
inline uint32_t msBetween(uint32_t earlier, uint32_t later) { return later - earlier; }
inline uint32_t msBetween(int earlier, int later) {
  return msBetween(static_cast<uint32_t>(earlier), static_cast<uint32_t>(later));
}

class Clock {
 public:
  virtual ~Clock() = default;
  /// Milliseconds since the run started (wraps at 2^32; subtract as uint32_t).
  virtual uint32_t elapsedMs() const = 0;
  /// Seconds the current frame stands for.
  virtual float deltaTime() const = 0;
  /// Seconds since the run started, at the start of the current frame.
  virtual double time() const = 0;
  /// Moves on to the next frame.
  virtual void advanceFrame() = 0;
};

/// Advances exactly 1/fps per frame; the same run gives the same times.
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(double fps = 60.0, uint32_t startMs = 0) : fps_(fps), startMs_(startMs) {}
  uint32_t elapsedMs() const override {
    return startMs_ + static_cast<uint32_t>(static_cast<uint64_t>(frame_ * 1000.0 / fps_));
  }
  float deltaTime() const override { return static_cast<float>(1.0 / fps_); }
  double time() const override { return frame_ / fps_; }
  void advanceFrame() override { frame_ += 1; }
  double fps() const { return fps_; }

 private:
  double fps_;
  uint32_t startMs_;
  double frame_ = 0;  // whole frames, kept as double so time() is exact in frames / fps
};

/// The steady clock, for the desktop; the delta is clamped to 0.1 s after a stall.
class SteadyClock : public Clock {
 public:
  SteadyClock() : start_(std::chrono::steady_clock::now()), frameStart_(start_) {}
  uint32_t elapsedMs() const override {
    auto d = std::chrono::steady_clock::now() - start_;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  }
  float deltaTime() const override { return delta_; }
  double time() const override { return std::chrono::duration<double>(frameStart_ - start_).count(); }
  void advanceFrame() override {
    auto now = std::chrono::steady_clock::now();
    double d = std::chrono::duration<double>(now - frameStart_).count();
    delta_ = static_cast<float>(d > 0.1 ? 0.1 : d);
    frameStart_ = now;
  }

 private:
  std::chrono::steady_clock::time_point start_, frameStart_;
  float delta_ = 1.0f / 60.0f;
};

}  // namespace engine
