// Start-up as a whole process: `topple --headless --scene shot1 --frames 0`
// against a process that does nothing (/bin/true), the two run one after the
// other in each iteration. Reports the medians of both and what the game adds,
// and the game's peak resident size. With TOPPLE_BASELINE_BINARY set, that
// build of the game runs in the same loop too (baseline_ms).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/PairedTiming.h"

extern char** environ;

namespace {

/// Runs `argv` to its end with its output discarded; the wall time in milliseconds.
double runMs(std::vector<std::string> argv, long* peakKb = nullptr) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], &files, nullptr, args.data(), environ) != 0) std::abort();
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto t1 = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&files);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  if (peakKb) *peakKb = usage.ru_maxrss;
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

using bench_support::median;

void BM_HeadlessStartUp(benchmark::State& state) {
  char tmpl[] = "/tmp/topple-startup-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  const std::vector<std::string> game = {TOPPLE_BINARY, "--headless", "--scene", "shot1", "--frames", "0",
                                         "--data-dir", dir + "/data"};
  const char* baseline = std::getenv("TOPPLE_BASELINE_BINARY");
  std::vector<std::string> base = game;
  if (baseline) base[0] = baseline;
  std::vector<double> gameMs, nothingMs, baseMs;
  long peakKb = 0;
  for (auto _ : state) {
    gameMs.push_back(runMs(game, &peakKb));
    nothingMs.push_back(runMs({"/bin/true"}));
    if (baseline) baseMs.push_back(runMs(base));
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  state.counters["game_ms"] = median(gameMs);
  state.counters["do_nothing_ms"] = median(nothingMs);
  state.counters["extra_ms"] = median(gameMs) - median(nothingMs);
  if (baseline) state.counters["baseline_ms"] = median(baseMs);
  state.counters["peak_rss_kb"] = static_cast<double>(peakKb);
}
BENCHMARK(BM_HeadlessStartUp)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
