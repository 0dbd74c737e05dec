// Whole-process runs for the companion's benchmarks (plain C++, POSIX):
// one run of a program with its wall and CPU time, and the figures of many
// runs. The benchmarks interleave what they compare, every variant once a
// round in an order that turns each round, so a change of load on the
// machine falls on all of them alike, and report medians.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace zephlow::bench {

struct ProcessRun {
  int status = -1;  // the exit status; -1 when it did not exit
  double wall_ms = 0;
  double cpu_ms = 0;  // user and system, from wait4
};

// Runs `argv` (a path, or a name looked up on PATH) in `cwd` with the
// environment variables `env` set over this process's own, and waits.
inline ProcessRun RunProcess(
    const std::filesystem::path& cwd, const std::vector<std::string>& argv,
    const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : env) {
      ::setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> words;
    for (const std::string& word : argv) {
      words.push_back(const_cast<char*>(word.c_str()));
    }
    words.push_back(nullptr);
    ::execvp(words[0], words.data());
    ::_exit(127);
  }
  ProcessRun run;
  int status = 0;
  rusage usage{};
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return run;
  run.wall_ms = std::chrono::duration<double, std::milli>(
                    std::chrono::steady_clock::now() - start)
                    .count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto ms = [](const timeval& t) {
    return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
  };
  run.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
  return run;
}

// The order of `count` variants in round `round`: each goes first in turn.
inline std::vector<int> RoundOrder(int count, int round) {
  std::vector<int> order;
  for (int k = 0; k < count; ++k) order.push_back((round + k) % count);
  return order;
}

// The median, and the first and third quartiles, of some figures.
struct Spread {
  double median = 0;
  double low = 0;
  double high = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
  Spread spread;
  if (values.empty()) return spread;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  spread.median =
      n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  spread.low = values[n / 4];
  spread.high = values[(3 * n) / 4];
  return spread;
}

// The number of rounds: the first command-line argument when it is a
// positive number, else `fallback`.
inline int RoundsFromArguments(int argc, char** argv, int fallback) {
  if (argc > 1) {
    const int rounds = std::atoi(argv[1]);
    if (rounds > 0) return rounds;
  }
  return fallback;
}

}  // namespace zephlow::bench
