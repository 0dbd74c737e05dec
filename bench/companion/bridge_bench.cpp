// The bridge's own cost per conditions answer, with every source on
// loopback (the recorded answers of tests/fixtures/bridge): the CPU time
// of the ZFETCH1.scr process (user and system, from wait4), its wall time,
// and the number of source calls, beside the start every answer pays
// (companion_start: the companion's libraries and curl_global_init). The
// variants run interleaved, one of each a round in a turning order; the
// figures are medians. Goals: under 20 ms of CPU time an answer, and two
// source calls or fewer for a place already known.
//
// Usage: companion_bridge_bench [ROUNDS]   (default 100)
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

constexpr double kCpuGoalMs = 20;
constexpr double kKnownPlaceCallsGoal = 2;

struct Variant {
  const char* name;
  const char* path;  // the place's request; null: the start alone
  const char* remote;
  bool first_time;  // asked with the places forgotten
};

constexpr Variant kVariants[] = {
    {"start (libraries, curl_global_init)", nullptr, nullptr, false},
    {"known US city (Chicago)", "/US/IL/", "Chicago.html", false},
    {"the same, first time", "/US/IL/", "Chicago.html", true},
    {"METAR (Banff)", "/global/stations/", "71122.html", false},
    {"Open-Meteo (Aviemore)", "/global/stations/", "03063.html", false},
};
constexpr int kVariantCount = sizeof kVariants / sizeof kVariants[0];

struct Figures {
  std::vector<double> cpu_ms, wall_ms, calls;
};

std::size_t LogLines(const BenchFixture& fixture) {
  std::ifstream in(fixture.RequestLog());
  std::size_t lines = 0;
  std::string line;
  while (std::getline(in, line)) ++lines;
  return lines;
}

void WriteRequest(const BenchFixture& fixture, const Variant& variant) {
  const std::string base = fixture.Base();
  WriteText(fixture.Ini(),
            "[Setting]\r\nDownload=N\r\n[Stuff]\r\n"
            "dom1=conditions.bridge.invalid\r\nurl1=" +
                std::string(variant.path) + "\r\ninfile=" + variant.remote +
                "\r\noutfile=Answer.dat\r\n[Sources]\r\nNwsApi=" + base +
                "/nws\r\nOpenMeteoApi=" + base +
                "/open-meteo\r\nAviationWeatherApi=" + base +
                "/aviationweather\r\n[Companion]\r\n"
                "BridgeClock=2026-01-14T23:10:00Z\r\n");
}

// One run of `variant`; false when it did not answer Y. A first-time
// answer gets a cache folder of its own, emptied, so the others keep
// theirs.
bool RunVariant(const BenchFixture& fixture, const Variant& variant,
                Figures* figures) {
  ProcessRun run;
  const std::size_t before = LogLines(fixture);
  if (variant.path == nullptr) {
    run = RunProcess(fixture.Work(), {ZEPHLOW_COMPANION_START});
  } else {
    WriteRequest(fixture, variant);
    std::vector<std::pair<std::string, std::string>> env;
    if (variant.first_time) {
      const fs::path cache = fixture.Dir() / "first-time-cache";
      std::error_code ignored;
      fs::remove_all(cache, ignored);
      fs::create_directories(cache);
      env.emplace_back("XDG_CACHE_HOME", cache.string());
    }
    run = RunProcess(fixture.Work(), {ZEPHLOW_COMPANION_PATH}, env);
  }
  if (run.status != 0) return false;
  figures->cpu_ms.push_back(run.cpu_ms);
  figures->wall_ms.push_back(run.wall_ms);
  // The server writes its log line before it answers.
  figures->calls.push_back(static_cast<double>(LogLines(fixture) - before));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = zephlow::bench::RoundsFromArguments(argc, argv, 100);
  BenchFixture fixture("zephlow-bridge-bench-");
  if (!fixture.StartServer(ZEPHLOW_FIXTURE_SERVER, ZEPHLOW_BRIDGE_ANSWERS,
                           true)) {
    std::fprintf(stderr, "bridge_bench: the fixture server did not start\n");
    return 1;
  }
  Figures figures[kVariantCount];
  // A first round, not counted, learns the places and warms the caches.
  for (int round = -1; round < rounds; ++round) {
    for (const int k : zephlow::bench::RoundOrder(kVariantCount, round + 1)) {
      Figures scratch;
      if (!RunVariant(fixture, kVariants[k],
                      round < 0 ? &scratch : &figures[k])) {
        std::fprintf(stderr,
                     "bridge_bench: %s: the companion did not answer Y\n",
                     kVariants[k].name);
        return 1;
      }
    }
  }
  fixture.Stop();

  const double start_cpu = SpreadOf(figures[0].cpu_ms).median;
  std::printf(
      "The companion's conditions answers, %d interleaved rounds, medians "
      "(quartiles)\n",
      rounds);
  std::printf("  %-36s %20s %10s %8s %6s\n", "", "CPU ms", "over start",
              "wall ms", "calls");
  bool met = true;
  for (int k = 0; k < kVariantCount; ++k) {
    const auto cpu = SpreadOf(figures[k].cpu_ms);
    const auto wall = SpreadOf(figures[k].wall_ms);
    const double calls = SpreadOf(figures[k].calls).median;
    std::printf("  %-36s %6.2f (%5.2f-%5.2f) %10.2f %8.2f %6.0f\n",
                kVariants[k].name, cpu.median, cpu.low, cpu.high,
                cpu.median - start_cpu, wall.median, calls);
    if (kVariants[k].path == nullptr) continue;
    met = met && cpu.median < kCpuGoalMs;
    if (!kVariants[k].first_time) met = met && calls <= kKnownPlaceCallsGoal;
  }
  std::printf(
      "  goals: CPU under %.0f ms an answer, at most %.0f source calls for a "
      "known place: %s\n",
      kCpuGoalMs, kKnownPlaceCallsGoal, met ? "ok" : "MISSED");
  return 0;
}
