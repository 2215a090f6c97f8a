// Waiting routines: C++20 coroutines that the engine resumes after each wait.
//
//   engine::Routine retry() {
//     for (;;) { co_await engine::waitSeconds(30); ... }
//   }
//   startRoutine(retry());
//
// A routine runs at once up to its first wait. It is resumed in the frame's
// timer phase, in the first frame whose time is at or after the wait's end.
// It ends when its body returns, when its behaviour is destroyed, when the
// behaviour's object is deactivated, or when it uses a missing reference.
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
 public:
  struct promise_type {
    double wait = 0;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }
  /// Runs to the next wait; returns the wait in seconds. Rethrows what the body threw.
  double resume() {
    h_.promise().wait = 0;
    h_.resume();
    if (h_.promise().error) std::rethrow_exception(std::exchange(h_.promise().error, nullptr));
    return h_.promise().wait;
  }

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

/// Awaitable: suspends the routine for `seconds` (0 = until the next frame).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = seconds; }
  void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(double s) { return {s}; }

}  // namespace engine
