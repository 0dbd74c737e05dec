// How long one settings-file access takes: every status poll and every
// request parses or rewrites the whole file.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/ini_text.h"
#include "platform/private_profile.h"

namespace {

using zephlow::platform::FindIniValue;
using zephlow::platform::ReadIniValue;
using zephlow::platform::SetIniValue;
using zephlow::platform::WriteIniValue;

// The file as it stands after a few weeks of use.
const char kTypicalFile[] =
    "[Setting]\r\n"
    "Wallpaper=Y\r\n"
    "AutoWallpaper=USRT\r\n"
    "Startup_loc=2\r\n"
    "Download=Y\r\n"
    "\r\n"
    "[Stuff]\r\n"
    "dom1=www.wunderground.com\r\n"
    "url1=/US/IL/\r\n"
    "infile=Chicago.html\r\n"
    "outfile=Chicago.dat\r\n"
    "\r\n"
    "; where the data comes from\r\n"
    "[Hosts]\r\n"
    "ConditionsHost=http://127.0.0.1:8080\r\n"
    "ForecastHost=http://127.0.0.1:8080\r\n"
    "CamHost=http://127.0.0.1:8081\r\n";

class TypicalFile {
 public:
  TypicalFile() {
    char pattern[] = "/tmp/zephlow-bench-XXXXXX";
    dir_ = mkdtemp(pattern);
    path_ = dir_ + "/Zephlow.ini";
    std::ofstream(path_, std::ios::binary) << kTypicalFile;
  }
  ~TypicalFile() {
    unlink(path_.c_str());
    unlink((path_ + ".lock").c_str());
    rmdir(dir_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

// The status poll: the first section's last key.
void BM_ReadIniValueStatus(benchmark::State& state) {
  TypicalFile file;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadIniValue("Setting", "download", file.path()));
  }
}
BENCHMARK(BM_ReadIniValueStatus);

// A key near the end of the file.
void BM_ReadIniValueLastSection(benchmark::State& state) {
  TypicalFile file;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadIniValue("Hosts", "CamHost", file.path()));
  }
}
BENCHMARK(BM_ReadIniValueLastSection);

// Marking the download pending: lock, read, edit, temporary file, rename.
void BM_WriteIniValueExistingKey(benchmark::State& state) {
  TypicalFile file;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    WriteIniValue("Setting", "Download", flip ? "N" : "Y", file.path());
  }
}
BENCHMARK(BM_WriteIniValueExistingKey);

// The parse alone, without the file system.
void BM_FindIniValueInMemory(benchmark::State& state) {
  const std::string text = kTypicalFile;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindIniValue(text, "Setting", "download"));
  }
}
BENCHMARK(BM_FindIniValueInMemory);

void BM_SetIniValueInMemory(benchmark::State& state) {
  const std::string text = kTypicalFile;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SetIniValue(text, "Stuff", "outfile", "60601.dat"));
  }
}
BENCHMARK(BM_SetIniValueInMemory);

}  // namespace

BENCHMARK_MAIN();
