#include "companion/run_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/config_paths.h"
#include "platform/locked_file_edit.h"

namespace zephlow::companion {
namespace {

// A run holds the log's lock for a rename and a write; one held longer
// belongs to a stopped run, and the line is appended without a rotation.
constexpr std::chrono::milliseconds kLogLockWait{1000};

int OpenLog(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

bool LockWithin(int fd, std::chrono::milliseconds bound) {
  const auto until = std::chrono::steady_clock::now() + bound;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) ||
        std::chrono::steady_clock::now() >= until) {
      return false;
    }
    const timespec pause{0, 2 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
  }
  return true;
}

// `fd` is the file at `path` (not one moved aside since it was opened).
bool StillTheLog(int fd, const std::string& path) {
  struct stat open_file {};
  struct stat named {};
  return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

std::int64_t FileSize(int fd) {
  struct stat info {};
  return ::fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

}  // namespace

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
  if (::localtime_r(&now, &local) != nullptr) {
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  }
  const std::string record = std::string(stamp) + " " + std::string(line) + "\n";

  // The log is moved aside only by the holder of its lock, and only while
  // the file it holds is still the log: of two runs that find it full, the
  // second then finds the new log, so companion.log.1 is never replaced by
  // a log just started.
  int fd = OpenLog(path);
  for (int attempt = 0; fd >= 0 && attempt < 4; ++attempt) {
    if (!LockWithin(fd, kLogLockWait)) break;  // stuck: append unrotated
    if (!StillTheLog(fd, path)) {
      ::close(fd);  // moved aside meanwhile: the new one
      fd = OpenLog(path);
      continue;
    }
    if (FileSize(fd) + static_cast<std::int64_t>(record.size()) >
            kMaxLogBytes &&
        ::rename(path.c_str(), (path + ".1").c_str()) == 0) {
      ::close(fd);
      fd = OpenLog(path);
    }
    break;
  }
  if (fd < 0) return;
  // One write on an O_APPEND file: lines of two runs never interleave.
  const ssize_t written = ::write(fd, record.data(), record.size());
  (void)written;
  ::close(fd);  // and the lock with it
}

}  // namespace zephlow::companion
