// The companion's own cost per days answer (days.bridge.invalid), every
// source on loopback (the recorded answers of tests/fixtures/days-bridge):
// the CPU time of the ZFETCH1.scr process (user and system, from wait4),
// the same less what the program costs only to start (its --version, run
// beside each answer, so that a busy machine weighs on both alike), its
// wall time and the source calls. Goals: under 5 ms of CPU
// time beyond the start, two calls for a US place already known, one for
// Open-Meteo.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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

Run RunCompanion(const char* argument) {
  const std::size_t before = LogLines();
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(g_fixture->Work().c_str()) != 0) ::_exit(126);
    if (argument != nullptr) {  // --version: its line is not wanted here
      const int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) ::dup2(null, STDOUT_FILENO);
    }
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
  run.calls = LogLines() - before;  // the server logs before it answers
  return run;
}

struct Place {
  const char* path;
  const char* clock;
  const char* nws;  // the weather service's base under the server
};

// One days answer: the request file and the settings written, the
// companion run in the work folder.
Run Answer(const Place& place) {
  const std::string base = g_fixture->Base();
  WriteText(g_fixture->Ini(),
            "[Setting]\r\nDownload=N\r\n[Sources]\r\nNwsApi=" + base +
                place.nws + "\r\nOpenMeteoApi=" + base +
                "/open-meteo\r\n[Companion]\r\nBridgeClock=" + place.clock +
                "\r\n");
  WriteText(g_fixture->Work() / "urlg.dat",
            std::string("days.bridge.invalid\r\n") + place.path +
                "\r\ndays.json\r\ndays.json\r\n");
  return RunCompanion(nullptr);
}

void ForgetPlaces() {
  std::error_code ignored;
  fs::remove_all(g_fixture->Dir() / "cache" / "zephlow" / "bridge", ignored);
}

// What the conditions answer leaves for Washington's point.
void KnowWashington() {
  const fs::path points =
      g_fixture->Dir() / "cache" / "zephlow" / "bridge" / "points";
  fs::create_directories(points);
  WriteText(points / "38.8951,-77.0364.json",
            "{\"fetched\": 1672590000, \"covered\": true, \"timeZone\": "
            "\"America/New_York\", \"gridId\": \"LWX\", \"gridX\": 97, "
            "\"gridY\": 71, \"stations\": [\"KDCA\"]}");
}

// state.range(0): 0 a known US city (the forecast and its 155 hours), 1 the
// same asked for the first time, 2 Open-Meteo abroad (London, 158 hours),
// 3 a known US city whose forecast answers 503 (then Open-Meteo).
void BM_DaysAnswer(benchmark::State& state) {
  static const Place kPlaces[] = {
      {"/US/DC/Washington.html/", "2023-01-01T17:13:08Z", "/nws"},
      {"/US/DC/Washington.html/", "2023-01-01T17:13:08Z", "/nws"},
      {"/global/stations/03772.html/", "2023-11-13T10:47:45Z", "/nws"},
      {"/US/DC/Washington.html/", "2023-01-01T17:13:08Z",
       "/_fixture/status/503"}};
  const Place& place = kPlaces[state.range(0)];
  const bool first_time = state.range(0) == 1;
  ForgetPlaces();
  if (!first_time) KnowWashington();
  double cpu = 0, start_cpu = 0, calls = 0;
  for (auto _ : state) {
    if (first_time) ForgetPlaces();
    const Run run = Answer(place);
    if (run.status != 0) {
      state.SkipWithError("the companion did not answer Y");
      return;
    }
    state.SetIterationTime(run.wall_ms / 1000.0);
    cpu += run.cpu_ms;
    calls += static_cast<double>(run.calls);
    start_cpu += RunCompanion("--version").cpu_ms;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_ms"] = cpu / n;
  state.counters["start_ms"] = start_cpu / n;
  state.counters["beyond_start_ms"] = (cpu - start_cpu) / n;
  state.counters["source_calls"] = calls / n;
}

BENCHMARK(BM_DaysAnswer)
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
  BenchFixture fixture("zephlow-days-bench-");
  g_fixture = &fixture;
  if (!fixture.StartServer(ZEPHLOW_FIXTURE_SERVER, ZEPHLOW_DAYS_ANSWERS,
                           true)) {
    std::fprintf(stderr, "days_bench: the fixture server did not start\n");
    return 1;
  }
  std::printf(
      "place 0: a known US city (Washington: forecast and hourly), 1: the "
      "same asked for the first time, 2: Open-Meteo abroad (London), 3: a "
      "known US city whose weather service answers 503, then Open-Meteo\n"
      "cpu_ms: the companion's CPU time per days answer; start_ms: its "
      "--version, run beside each (loading libcurl and its libraries is "
      "most of any run); beyond_start_ms: the difference (goal < 5); "
      "source_calls: calls per answer (goal 2 for a known US place, 1 for "
      "Open-Meteo)\n");
  benchmark::RunSpecifiedBenchmarks();
  fixture.Stop();
  benchmark::Shutdown();
  return 0;
}
