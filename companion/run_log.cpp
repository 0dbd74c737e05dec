/*
 * Appends one record per call to a log in the cache directory and moves the log aside when it
 * would grow too large. AppendRunLog does not clean its line, so callers pass it through LogSafe
 * first; a line break would otherwise split the record.
 */
#include "companion/run_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/config_paths.h"
#include "platform/locked_file_edit.h"

namespace zephlow::companion {

std::string RunLogPath() {
  return platform::CacheDir() + "/companion.log";
}

std::string LogSafe(std::string_view text, std::size_t max_length) {
  std::string out;
  for (const char ch : text) {
    // Counts output bytes, not input bytes: a line feed becomes "\x0A" and uses four. The test
    // stands between characters, so an escape is not cut in half.
    if (out.size() >= max_length) {
      out += "...";
      break;
    }
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out;
}

void AppendRunLog(std::string_view line) {
  const std::string path = RunLogPath();
  if (!platform::MakeDirectories(platform::CacheDir())) return;

  char stamp[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  // If the local time cannot be had, the stamp stays empty and the record is still written.
  if (::localtime_r(&now, &local) != nullptr) {
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  }
  std::string record = std::string(stamp) + " " + std::string(line) + "\n";

  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 &&
      info.st_size + static_cast<std::int64_t>(record.size()) > kMaxLogBytes) {
    ::rename(path.c_str(), (path + ".1").c_str());
  }
  // One write on an O_APPEND file: lines of two runs never interleave.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                        0644);
  if (fd < 0) return;
  const ssize_t written = ::write(fd, record.data(), record.size());
  (void)written;
  ::close(fd);
}

}  // namespace zephlow::companion
