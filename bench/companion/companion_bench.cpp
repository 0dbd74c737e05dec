// Whole-process time of one small download over loopback: the companion
// (request from [Stuff], file stored, status written, log line) beside
// `curl -s -o` fetching the same file, and beside the start every answer of
// the companion pays (companion_start: its libraries and curl_global_init).
// The three run interleaved, one of each a round in a turning order; the
// figures are medians. Goal: the companion within 1.2 times curl.
//
// Usage: companion_bench [ROUNDS]   (default 300)
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_fixture.h"
#include "process_runs.h"

namespace fs = std::filesystem;

namespace {

using zephlow::bench::BenchFixture;
using zephlow::bench::ProcessRun;
using zephlow::bench::RunProcess;
using zephlow::bench::SpreadOf;
using zephlow::bench::WriteText;

constexpr double kGoal = 1.2;

// A small page served, and the [Stuff] request for it.
bool StartServer(BenchFixture& fixture) {
  const fs::path root = fixture.Dir() / "root";
  fs::create_directories(root / "US" / "IL");
  std::string page = "<html><body>\n";
  while (page.size() < 4000) {
    page += "Chicago conditions, a small page of text.\n";
  }
  WriteText(root / "US" / "IL" / "Chicago.html", page + "</body></html>\n");
  return fixture.StartServer(ZEPHLOW_FIXTURE_SERVER, root, false);
}

void WriteRequest(const BenchFixture& fixture) {
  WriteText(fixture.Ini(),
            "[Setting]\r\nDownload=N\r\n[Stuff]\r\ndom1=" + fixture.Base() +
                "\r\nurl1=/US/IL/\r\ninfile=Chicago.html\r\n"
                "outfile=Chicago.dat\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = zephlow::bench::RoundsFromArguments(argc, argv, 300);
  BenchFixture fixture("zephlow-companion-bench-");
  if (!StartServer(fixture)) {
    std::fprintf(stderr, "companion_bench: the fixture server did not start\n");
    return 1;
  }
  const char* const names[] = {"start (libraries, curl_global_init)",
                               "companion download", "curl -s -o"};
  const std::vector<std::string> commands[] = {
      {ZEPHLOW_COMPANION_START},
      {ZEPHLOW_COMPANION_PATH},
      {"curl", "-s", "-o", "Chicago.dat",
       fixture.Base() + "/US/IL/Chicago.html"}};
  std::vector<double> wall[3], cpu[3], ratios;
  // The first round warms the file cache and is not counted.
  for (int round = -1; round < rounds; ++round) {
    double round_wall[3] = {0, 0, 0};
    for (const int k : zephlow::bench::RoundOrder(3, round + 1)) {
      if (k == 1) WriteRequest(fixture);
      const ProcessRun run = RunProcess(fixture.Work(), commands[k]);
      if (run.status != 0) {
        std::fprintf(stderr, "companion_bench: %s failed\n", names[k]);
        return 1;
      }
      round_wall[k] = run.wall_ms;
      if (round < 0) continue;
      wall[k].push_back(run.wall_ms);
      cpu[k].push_back(run.cpu_ms);
    }
    if (round >= 0) ratios.push_back(round_wall[1] / round_wall[2]);
  }
  fixture.Stop();

  std::printf(
      "One loopback download, %d interleaved rounds, medians "
      "(quartiles)\n",
      rounds);
  std::printf("  %-36s %20s %8s\n", "", "wall ms", "CPU ms");
  for (int k = 0; k < 3; ++k) {
    const auto w = SpreadOf(wall[k]);
    std::printf("  %-36s %6.2f (%5.2f-%5.2f) %8.2f\n", names[k], w.median,
                w.low, w.high, SpreadOf(cpu[k]).median);
  }
  const double ratio = SpreadOf(wall[1]).median / SpreadOf(wall[2]).median;
  std::printf(
      "  companion / curl: %.2f of the medians, %.2f the median of the "
      "rounds' ratios (goal: at most %.2f) %s\n",
      ratio, SpreadOf(ratios).median, kGoal, ratio <= kGoal ? "ok" : "MISSED");
  std::printf("  companion over its start: %.2f ms wall, %.2f ms CPU\n",
              SpreadOf(wall[1]).median - SpreadOf(wall[0]).median,
              SpreadOf(cpu[1]).median - SpreadOf(cpu[0]).median);
  return 0;
}
