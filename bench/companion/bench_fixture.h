// What the companion's benchmarks share: a throw-away folder with the
// companion's work, config and cache folders, the fixture server on a free
// loopback port, and this process's environment pointed at them (the
// companion runs inherit it). Plain C++ and POSIX.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace zephlow::bench {

namespace fs = std::filesystem;

inline void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class BenchFixture {
 public:
  // The folder <temp>/<prefix><pid>, with work, config/zephlow and cache.
  explicit BenchFixture(const std::string& prefix)
      : dir_(fs::temp_directory_path() /
             (prefix + std::to_string(::getpid()))) {
    for (const char* sub : {"work", "config/zephlow", "cache"}) {
      fs::create_directories(dir_ / sub);
    }
  }
  BenchFixture(const BenchFixture&) = delete;
  BenchFixture& operator=(const BenchFixture&) = delete;
  ~BenchFixture() { Stop(); }

  const fs::path& Dir() const { return dir_; }
  fs::path Work() const { return dir_ / "work"; }
  fs::path Ini() const { return dir_ / "config" / "zephlow" / "Zephlow.ini"; }
  // The server's request log, when it was started with one.
  fs::path RequestLog() const { return dir_ / "requests.log"; }
  std::string Base() const {
    return "http://127.0.0.1:" + std::to_string(port_);
  }

  // Starts `script` (fixture_server.py) serving `root`, logging each
  // request to RequestLog() when `log`, and waits up to 10 s for its
  // port. Then points XDG_CONFIG_HOME and XDG_CACHE_HOME at the folder and
  // drops the proxy settings, so the companion goes straight to loopback.
  bool StartServer(const char* script, const fs::path& root, bool log) {
    const fs::path port_file = dir_ / "port";
    server_ = ::fork();
    if (server_ == 0) {
      const std::string root_arg = root.string();
      const std::string port_arg = port_file.string();
      const std::string log_arg = RequestLog().string();
      if (log) {
        ::execlp("python3", "python3", script, "--root", root_arg.c_str(),
                 "--port", "0", "--port-file", port_arg.c_str(), "--log",
                 log_arg.c_str(), "--max-seconds", "300",
                 static_cast<char*>(nullptr));
      } else {
        ::execlp("python3", "python3", script, "--root", root_arg.c_str(),
                 "--port", "0", "--port-file", port_arg.c_str(),
                 "--max-seconds", "300", static_cast<char*>(nullptr));
      }
      ::_exit(127);
    }
    for (int i = 0; i < 500 && port_ == 0; ++i) {
      std::ifstream in(port_file);
      in >> port_;
      if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (port_ == 0) return false;
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY",
                             "HTTPS_PROXY", "ALL_PROXY", "all_proxy"}) {
      ::unsetenv(name);
    }
    return true;
  }

  // Stops the server and removes the folder.
  void Stop() {
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
      server_ = -1;
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

 private:
  fs::path dir_;
  pid_t server_ = -1;
  int port_ = 0;
};

}  // namespace zephlow::bench
