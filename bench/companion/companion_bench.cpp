// Whole-process time of one small download over loopback: the companion
// (request from [Stuff], file stored, status written, log line) beside
// `curl -s -o` fetching the same file. Goal: within 1.2 times curl.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_fixture.h"

namespace fs = std::filesystem;

namespace {

using zephlow::bench::BenchFixture;
using zephlow::bench::WriteText;

BenchFixture* g_fixture = nullptr;

// Runs `argv` in `cwd` and waits; the exit status.
int RunIn(const fs::path& cwd, const std::vector<std::string>& argv) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    std::vector<char*> words;
    for (const std::string& word : argv) words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    ::execvp(words[0], words.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A small page served, and the [Stuff] request for it.
bool StartServer(BenchFixture& fixture) {
  const fs::path root = fixture.Dir() / "root";
  fs::create_directories(root / "US" / "IL");
  std::string page = "<html><body>\n";
  while (page.size() < 4000) page += "Chicago conditions, a small page of text.\n";
  WriteText(root / "US" / "IL" / "Chicago.html", page + "</body></html>\n");
  if (!fixture.StartServer(ZEPHLOW_FIXTURE_SERVER, root, false)) return false;
  WriteText(fixture.Ini(),
            "[Setting]\r\nDownload=N\r\n[Stuff]\r\ndom1=" + fixture.Base() +
                "\r\nurl1=/US/IL/\r\ninfile=Chicago.html\r\noutfile=Chicago.dat\r\n");
  return true;
}

// One pair a round, the order swapped every round, so a load change on the
// machine falls on both alike. The reported time is the companion's.
std::vector<double> g_ratios;
double g_companion_seconds = 0;
double g_curl_seconds = 0;

void BM_CompanionBesideCurl(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const fs::path work = g_fixture->Work();
  const std::vector<std::string> companion = {ZEPHLOW_COMPANION_PATH};
  const std::vector<std::string> curl = {
      "curl", "-s", "-o", "Chicago.dat", g_fixture->Base() + "/US/IL/Chicago.html"};
  bool companion_first = true;
  for (auto _ : state) {
    double seconds[2] = {0, 0};  // companion, curl
    for (int turn = 0; turn < 2; ++turn) {
      const bool run_companion = (turn == 0) == companion_first;
      const auto start = Clock::now();
      const int status = RunIn(work, run_companion ? companion : curl);
      seconds[run_companion ? 0 : 1] =
          std::chrono::duration<double>(Clock::now() - start).count();
      if (status != 0) {
        state.SkipWithError(run_companion ? "the companion failed" : "curl failed");
        return;
      }
    }
    companion_first = !companion_first;
    state.SetIterationTime(seconds[0]);
    g_companion_seconds += seconds[0];
    g_curl_seconds += seconds[1];
    g_ratios.push_back(seconds[0] / seconds[1]);
  }
  state.counters["curl_ms"] = benchmark::Counter(
      g_curl_seconds * 1000, benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_CompanionBesideCurl)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BenchFixture fixture("zephlow-companion-bench-");
  g_fixture = &fixture;
  if (!StartServer(fixture)) {
    std::fprintf(stderr, "the fixture server did not start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  if (!g_ratios.empty() && g_curl_seconds > 0) {
    std::sort(g_ratios.begin(), g_ratios.end());
    const double n = static_cast<double>(g_ratios.size());
    std::printf("companion %.2f ms, curl -s -o %.2f ms (mean of %zu pairs)\n",
                g_companion_seconds * 1000 / n, g_curl_seconds * 1000 / n,
                g_ratios.size());
    std::printf("companion / curl: %.2f of the means, %.2f median of pairs "
                "(goal: at most 1.20)\n",
                g_companion_seconds / g_curl_seconds,
                g_ratios[g_ratios.size() / 2]);
  }
  fixture.Stop();
  benchmark::Shutdown();
  return 0;
}
