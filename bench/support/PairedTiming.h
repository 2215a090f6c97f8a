// What the benchmarks that compare two pieces of work share: the median of a
// series of times, and one engine frame timed against one bare physics step
// in alternating order.
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

namespace bench_support {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/// The times, in seconds, of the engine frames and bare steps run so far.
struct PairedTimes {
  std::vector<double> engine, bare;

  /// Runs `engineFrame` and `bareStep` once each and records their times; the
  /// engine goes first when `frame` is even. The same work run twice in a row
  /// is faster the second time (the branch predictors have just seen it), so
  /// the order alternates each frame. Returns the seconds both took.
  template <class EngineFrame, class BareStep>
  double run(int frame, EngineFrame&& engineFrame, BareStep&& bareStep) {
    using Clock = std::chrono::steady_clock;
    const bool engineFirst = frame % 2 == 0;
    auto t0 = Clock::now();
    if (engineFirst) engineFrame(); else bareStep();
    auto t1 = Clock::now();
    if (engineFirst) bareStep(); else engineFrame();
    auto t2 = Clock::now();
    const double first = std::chrono::duration<double>(t1 - t0).count();
    const double second = std::chrono::duration<double>(t2 - t1).count();
    engine.push_back(engineFirst ? first : second);
    bare.push_back(engineFirst ? second : first);
    return first + second;
  }
};

}  // namespace bench_support
