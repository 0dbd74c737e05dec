// A second process for the settings-file tests.
//   toggle <file> <count>            rewrites [Setting] Download N, Y, N ...
//   increment <file> <key> <count>   adds 1 to [Counts] <key>, count times
//   args <out-file> <argument>...    writes each argument on its own line
//   hold <file> <ms>                 holds <file>.lock for ms milliseconds,
//                                    saying "held" on stdout once it has it
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "platform/private_profile.h"

namespace {

using zephlow::platform::ReadIniValue;
using zephlow::platform::WriteIniValue;

int Toggle(const std::string& file, int count) {
  for (int i = 0; i < count; ++i) {
    if (!WriteIniValue("Setting", "Download", i % 2 ? "Y" : "N", file)) {
      return 2;
    }
  }
  return 0;
}

int Increment(const std::string& file, const std::string& key, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string now = ReadIniValue("Counts", key, file);
    const int value = now.empty() ? 0 : std::stoi(now);
    if (!WriteIniValue("Counts", key, std::to_string(value + 1), file)) {
      return 2;
    }
  }
  return 0;
}

// Stands for a writer that hangs or is stopped while it holds the lock.
int Hold(const std::string& file, int milliseconds) {
  const int fd = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT, 0666);
  if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 2;
  std::puts("held");
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  ::close(fd);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  const std::string mode = argv[1];
  if (mode == "toggle" && argc == 4) return Toggle(argv[2], std::stoi(argv[3]));
  if (mode == "increment" && argc == 5) {
    return Increment(argv[2], argv[3], std::stoi(argv[4]));
  }
  if (mode == "hold" && argc == 4) return Hold(argv[2], std::stoi(argv[3]));
  if (mode == "args") {
    std::ofstream out(argv[2], std::ios::binary);
    for (int i = 3; i < argc; ++i) out << argv[i] << '\n';
    return out ? 0 : 2;
  }
  return 1;
}
