// Whole-process time of one small download over loopback: the companion
// (request from [Stuff], file stored, status written, log line) beside
// `curl -s -o` fetching the same file. Goal: within 1.2 times curl.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Fixture {
  fs::path dir;
  pid_t server = -1;
  int port = 0;
};

Fixture g_fixture;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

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

bool StartServer() {
  g_fixture.dir = fs::temp_directory_path() /
                  ("zephlow-companion-bench-" + std::to_string(::getpid()));
  const fs::path root = g_fixture.dir / "root" / "US" / "IL";
  fs::create_directories(root);
  fs::create_directories(g_fixture.dir / "work");
  fs::create_directories(g_fixture.dir / "config" / "zephlow");
  std::string page = "<html><body>\n";
  while (page.size() < 4000) page += "Chicago conditions, a small page of text.\n";
  WriteText(root / "Chicago.html", page + "</body></html>\n");

  const fs::path port_file = g_fixture.dir / "port";
  g_fixture.server = ::fork();
  if (g_fixture.server == 0) {
    const std::string root_arg = (g_fixture.dir / "root").string();
    const std::string port_arg = port_file.string();
    ::execlp("python3", "python3", ZEPHLOW_FIXTURE_SERVER, "--root",
             root_arg.c_str(), "--port", "0", "--port-file", port_arg.c_str(),
             "--max-seconds", "300", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  for (int i = 0; i < 500 && g_fixture.port == 0; ++i) {
    std::ifstream in(port_file);
    in >> g_fixture.port;
    if (g_fixture.port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (g_fixture.port == 0) return false;

  const std::string base = "http://127.0.0.1:" + std::to_string(g_fixture.port);
  WriteText(g_fixture.dir / "config" / "zephlow" / "Zephlow.ini",
            "[Setting]\r\nDownload=N\r\n[Stuff]\r\ndom1=" + base +
                "\r\nurl1=/US/IL/\r\ninfile=Chicago.html\r\noutfile=Chicago.dat\r\n");
  ::setenv("XDG_CONFIG_HOME", (g_fixture.dir / "config").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (g_fixture.dir / "cache").c_str(), 1);
  for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY",
                           "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
    ::unsetenv(name);
  }
  return true;
}

void StopServer() {
  if (g_fixture.server > 0) {
    ::kill(g_fixture.server, SIGTERM);
    ::waitpid(g_fixture.server, nullptr, 0);
  }
  std::error_code ignored;
  fs::remove_all(g_fixture.dir, ignored);
}

// One pair a round, the order swapped every round, so a load change on the
// machine falls on both alike. The reported time is the companion's.
std::vector<double> g_ratios;
double g_companion_seconds = 0;
double g_curl_seconds = 0;

void BM_CompanionBesideCurl(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const fs::path work = g_fixture.dir / "work";
  const std::vector<std::string> companion = {ZEPHLOW_COMPANION_PATH};
  const std::vector<std::string> curl = {
      "curl", "-s", "-o", "Chicago.dat",
      "http://127.0.0.1:" + std::to_string(g_fixture.port) + "/US/IL/Chicago.html"};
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
  if (!StartServer()) {
    std::fprintf(stderr, "the fixture server did not start\n");
    StopServer();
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
  StopServer();
  benchmark::Shutdown();
  return 0;
}
