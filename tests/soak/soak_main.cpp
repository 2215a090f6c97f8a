// topple_soak: random play of every stage, for the sanitizer build.
//
//   topple_soak [--seed N] [--frames 2000] [--stages 1-180] [--jobs 6] [--out DIR] [--keep]
//
// Each stage runs headless in a process of its own, as `topple --headless
// --scene shotN` does, with random taps, drags, button clicks and ad endings
// from the seed (one stage in four with an ad network whose loads fail). A run
// that crashes, trips a sanitizer or exits non-zero is a finding: its input
// script and its error output are kept in DIR with the `topple` command that
// replays it. The exit code is 1 when there is a finding.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "engine/core/SceneCatalogue.h"
#include "tests_support/RandomPlay.h"

namespace {

// Everything one stage needs, both to play it and to print its replay command. playSeed drives the
// random player and picks the ad outcome, while options.seed goes to the game; a replay reads the
// recorded script, so its command leaves playSeed out.
struct Run {
  std::string stage;
  topple::Options options;
  uint64_t playSeed = 0;
};

/// "1-10,37" → {1..10, 37}; empty on a malformed list.
std::set<int> parseNumbers(const std::string& text) {
  std::set<int> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    size_t dash = part.find('-');
    try {
      size_t used = 0;
      int a = std::stoi(part.substr(0, dash), &used);
      // stoi stops at the first character that is not part of a number, so the count it used is
      // compared with the full length. "5x" uses 1 of 2 characters and is rejected.
      if (used != (dash == std::string::npos ? part.size() : dash)) return {};
      int b = a;
      if (dash != std::string::npos) {
        b = std::stoi(part.substr(dash + 1), &used);
        if (used != part.size() - dash - 1) return {};
      }
      // A reversed range such as 9-3 adds nothing, and on its own it leaves the set empty, which
      // the caller reports as malformed.
      for (int i = a; i <= b; ++i) out.insert(i);
    } catch (const std::exception&) {
      // stoi throws on text without a number and on values beyond int, so "1,,2" and "-5" end
      // here.
      return {};
    }
  }
  return out;
}

std::string replayCommand(const Run& r, const std::string& script) {
  std::string cmd = std::string(TOPPLE_BINARY) + " --headless --scene " + r.stage + " --frames " +
                    std::to_string(r.options.frames) + " --seed " + std::to_string(r.options.seed) + " --ads " +
                    r.options.ads;
  if (!r.options.content.empty()) cmd += " --content " + r.options.content;
  return cmd + " --input " + script;
}

/// The child's side: one stage, error output to `log`.
[[noreturn]] void runChild(const Run& r, const std::string& script, const std::string& log) {
  // Redirected before play starts, so what the game writes to stderr, std::cerr included, lands in
  // the stage's log. Exit code 3 marks a log that could not be opened.
  if (!std::freopen(log.c_str(), "w", stderr)) std::exit(3);
  std::ofstream out(script);
  // The replay command heads the script, so a kept file says how to run it.
  out << "# " << replayCommand(r, script) << "\n";
  soak::RandomPlayer player(r.playSeed, 720, 1280);
  int code = soak::playHeadless(r.options, player, out, std::cerr);
  // std::exit does not destroy local objects, so the script is closed by hand to get its buffered
  // lines to disk.
  out.close();
  std::fflush(nullptr);
  std::exit(code);  // not _exit: the leak check runs at exit
}

std::string describe(int status) {
  // waitpid is called without options and therefore reports only children that have ended, so a
  // status that is not a signal is an exit.
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

/// The first sanitizer or error line of a log, for the summary.
std::string firstFinding(const std::string& log) {
  std::ifstream in(log);
  std::string line, first;
  while (std::getline(in, line)) {
    // A sanitizer line wins over whatever came before it. Without one, the first non-empty line is
    // used, and a blank or unreadable log gives an empty string.
    if (line.find("SUMMARY:") != std::string::npos || line.find("runtime error") != std::string::npos) return line;
    if (first.empty() && !line.empty()) first = line;
  }
  return first;
}

}  // namespace

// Returns 0 when every stage ended cleanly, 1 when there are findings, and 2 when the run could
// not be set up or a process call failed. Help and option errors leave through CLI11_PARSE with
// that library's own codes.
int main(int argc, char** argv) {
  uint32_t seed = 1;
  int frames = 2000;
  int jobs = 1;
  bool keep = false;
  std::string stages, outDir = "soak-findings", content = TOPPLE_SCENES_DIR;
  CLI::App app{"Random play of every stage: taps, drags, button clicks and ad endings from a seed."};
  app.add_option("--seed", seed, "Seed of the play and of the game's random numbers (default 1)");
  app.add_option("--frames", frames, "Frames per stage (default 2000)")->check(CLI::PositiveNumber);
  app.add_option("--stages", stages, "Stage numbers, e.g. 1-10,37 (default: every stage)");
  app.add_option("--jobs", jobs, "Stages run at the same time (default 1)")->check(CLI::Range(1, 64));
  app.add_option("--out", outDir, "Folder for the scripts and logs of findings (default soak-findings)");
  app.add_flag("--keep", keep, "Keep the script and log of every stage, not only of findings");
  app.add_option("--content", content, "Folder of the scene catalogue (default: the built content)");
  CLI11_PARSE(app, argc, argv);

  engine::SceneCatalogue catalogue;
  try {
    catalogue = engine::SceneCatalogue::load(content);
  } catch (const std::exception& e) {
    std::cerr << "topple_soak: " << e.what() << "\n";
    return 2;
  }
  std::map<int, std::string> all;
  for (const std::string& name : catalogue.names())
    if (name.size() > 4 && name.compare(0, 4, "shot") == 0 && name.find_first_not_of("0123456789", 4) == std::string::npos)
      all[std::stoi(name.substr(4))] = name;
  // A set, so stages run in numeric order and overlaps such as 1-10,5 run a stage once.
  std::set<int> wanted;
  if (stages.empty()) {
    for (auto& [n, name] : all) wanted.insert(n);
  } else {
    wanted = parseNumbers(stages);
    if (wanted.empty()) {
      std::cerr << "topple_soak: --stages: expected numbers and ranges such as 1-10,37, got '" << stages << "'\n";
      return 2;
    }
  }
  std::vector<Run> runs;
  for (int n : wanted) {
    // Every number is checked before the first process starts, so a wrong list fails at once and
    // not halfway through.
    if (!all.count(n)) {
      std::cerr << "topple_soak: no stage " << n << " in " << content << "\n";
      return 2;
    }
    Run r;
    r.stage = all[n];
    r.playSeed = soak::stageSeed(seed, r.stage);
    r.options.headless = true;
    r.options.scene = r.stage;
    r.options.frames = frames;
    r.options.seed = seed;
    if (content != TOPPLE_SCENES_DIR) r.options.content = content;  // else the runner's own default
    // A play seed divisible by 4 gets the failing network: 8 gives "fail" and 9 gives "ok". It
    // follows from the seed and stage, so a repeated run makes the same choice.
    r.options.ads = r.playSeed % 4 == 0 ? "fail" : "ok";
    runs.push_back(r);
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "topple_soak: cannot make " << outDir << ": " << ec.message() << "\n";
    return 2;
  }
  // The paths go into the replay commands, and absolute ones work from any folder.
  outDir = std::filesystem::absolute(outDir).string();

  const auto start = std::chrono::steady_clock::now();
  // Maps each live child to its index in runs. That vector no longer grows, so references into it
  // stay valid.
  std::map<pid_t, size_t> running;
  std::vector<std::string> findings;
  size_t nextRun = 0, done = 0;
  auto finish = [&](pid_t pid, int status) {
    const Run& r = runs[running.at(pid)];
    running.erase(pid);
    ++done;
    const std::string script = outDir + "/" + r.stage + ".txt", log = outDir + "/" + r.stage + ".log";
    // Only a normal exit with code 0 counts as ok; a signal or any other code is a finding, and
    // its files stay.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      if (!keep) {
        std::filesystem::remove(script, ec);
        std::filesystem::remove(log, ec);
      }
      std::cout << "[" << done << "/" << runs.size() << "] " << r.stage << " ok" << std::endl;
      return;
    }
    std::string what = r.stage + ": " + describe(status) + ": " + firstFinding(log) + "\n    log " + log +
                       "\n    replay: " + replayCommand(r, script);
    std::cout << "[" << done << "/" << runs.size() << "] " << what << std::endl;
    findings.push_back(what);
  };
  // Fills the free slots, then blocks until one child ends. jobs is at least 1, so there is a
  // child to wait for whenever waitpid is reached.
  while (nextRun < runs.size() || !running.empty()) {
    while (nextRun < runs.size() && static_cast<int>(running.size()) < jobs) {
      const Run& r = runs[nextRun];
      // Text still buffered at the fork would be copied into the child and printed a second time
      // when it exits.
      std::cout << std::flush;
      pid_t pid = fork();
      if (pid < 0) {
        std::perror("topple_soak: fork");
        return 2;
      }
      // The child never comes back from runChild, so the bookkeeping below runs in the parent
      // alone.
      if (pid == 0) runChild(r, outDir + "/" + r.stage + ".txt", outDir + "/" + r.stage + ".log");
      running[pid] = nextRun++;
    }
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      std::perror("topple_soak: waitpid");
      return 2;
    }
    // finish looks the pid up with at(), which throws for an unknown one, so other children are
    // ignored here.
    if (running.count(pid)) finish(pid, status);
  }
  if (findings.empty() && !keep) std::filesystem::remove(outDir, ec);  // only when empty
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << "\n" << runs.size() << " stages, " << frames << " frames each (" << runs.size() * frames
            << " frames), seed " << seed << ", " << findings.size() << " finding(s), " << seconds << " s\n";
  for (const std::string& f : findings) std::cout << "  " << f << "\n";
  return findings.empty() ? 0 : 1;
}
