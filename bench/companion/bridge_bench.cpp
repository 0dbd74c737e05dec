// The bridge's own cost per conditions answer, with every source on
// loopback (the recorded answers of tests/fixtures/bridge): the CPU time
// of the ZFETCH1.scr process (user and system, from wait4), its wall time,
// and the number of source calls. Goals: under 20 ms of CPU time, and two
// source calls or fewer for a place already known.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_fixture.h"

namespace fs = std::filesystem;

namespace {

using zephlow::bench::BenchFixture;
using zephlow::bench::WriteText;

BenchFixture* g_fixture = nullptr;

std::size_t LogLines() {
  std::ifstream in(g_fixture->RequestLog());
  std::size_t lines = 0;
  std::string line;
  while (std::getline(in, line)) ++lines;
  return lines;
}

struct Run {
  int status = -1;
  double cpu_ms = 0;
  double wall_ms = 0;
  std::size_t calls = 0;
};

// Runs the companion in the work folder with `argument` (or none).
Run RunCompanion(const char* argument) {
  const std::size_t before = LogLines();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(g_fixture->Work().c_str()) != 0) ::_exit(126);
    ::execl(ZEPHLOW_COMPANION_PATH, ZEPHLOW_COMPANION_PATH, argument,
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Run run;
  run.wall_ms = std::chrono::duration<double, std::milli>(
                    std::chrono::steady_clock::now() - start)
                    .count();
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto ms = [](const timeval& t) {
    return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
  };
  run.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
  // The server writes its log line before it answers.
  run.calls = LogLines() - before;
  return run;
}

// One answer: the request written, the companion run in the work folder.
Run Answer(const std::string& path, const std::string& remote) {
  const std::string base = g_fixture->Base();
  WriteText(
      g_fixture->Ini(),
      "[Setting]\r\nDownload=N\r\n[Stuff]\r\ndom1=conditions.bridge.invalid"
      "\r\nurl1=" +
          path + "\r\ninfile=" + remote +
          "\r\noutfile=Answer.dat\r\n[Sources]\r\nNwsApi=" + base +
          "/nws\r\nOpenMeteoApi=" + base +
          "/open-meteo\r\nAviationWeatherApi=" + base +
          "/aviationweather\r\n[Companion]\r\n"
          "BridgeClock=2026-01-14T23:10:00Z\r\n");
  return RunCompanion(nullptr);
}

void ForgetPlaces() {
  std::error_code ignored;
  fs::remove_all(g_fixture->Dir() / "cache" / "zephlow" / "bridge", ignored);
}

// state.range(0): 0 a known US city, 1 a US city asked for the first time,
// 2 a foreign station's METAR, 3 a foreign place from Open-Meteo.
void BM_ConditionsAnswer(benchmark::State& state) {
  static const char* const kPlaces[][2] = {{"/US/IL/", "Chicago.html"},
                                           {"/US/IL/", "Chicago.html"},
                                           {"/global/stations/", "71122.html"},
                                           {"/global/stations/", "03063.html"}};
  const auto& place = kPlaces[state.range(0)];
  const bool first_time = state.range(0) == 1;
  if (!first_time) Answer(place[0], place[1]);  // learns the place
  double cpu = 0, calls = 0;
  for (auto _ : state) {
    if (first_time) ForgetPlaces();
    const Run run = Answer(place[0], place[1]);
    if (run.status != 0) {
      state.SkipWithError("the companion did not answer Y");
      return;
    }
    state.SetIterationTime(run.wall_ms / 1000.0);
    cpu += run.cpu_ms;
    calls += static_cast<double>(run.calls);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / n;
  state.counters["source_calls"] = calls / n;
}

// For scale: the same program started only to print its version (loading
// libcurl and its libraries is most of a run).
void BM_StartOnly(benchmark::State& state) {
  double cpu = 0;
  for (auto _ : state) {
    const Run run = RunCompanion("--version");
    state.SetIterationTime(run.wall_ms / 1000.0);
    cpu += run.cpu_ms;
  }
  state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}

BENCHMARK(BM_StartOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

BENCHMARK(BM_ConditionsAnswer)
    ->ArgName("place")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BenchFixture fixture("zephlow-bridge-bench-");
  g_fixture = &fixture;
  if (!fixture.StartServer(ZEPHLOW_FIXTURE_SERVER, ZEPHLOW_BRIDGE_ANSWERS,
                           true)) {
    std::fprintf(stderr, "bridge_bench: the fixture server did not start\n");
    return 1;
  }
  std::printf(
      "StartOnly: ZFETCH1.scr --version, for scale; place 0: a known "
      "US city (Chicago), 1: the same asked for the first time, 2: a "
      "METAR (Banff), 3: Open-Meteo (Aviemore)\n"
      "cpu_ms: the companion's own CPU time per answer (goal < 20); "
      "source_calls: calls per answer (goal <= 2 for a known place)\n");
  benchmark::RunSpecifiedBenchmarks();
  fixture.Stop();
  benchmark::Shutdown();
  return 0;
}
