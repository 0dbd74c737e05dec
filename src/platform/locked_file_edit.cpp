#include "platform/locked_file_edit.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

#include "platform/file_ops.h"

namespace zephlow::platform {
namespace {

constexpr std::chrono::milliseconds kLockRetryInterval{10};

LockWaitPolicy& Policy() {
  static LockWaitPolicy policy;
  return policy;
}

// One nanosleep, not a loop: a signal ends it early, so that a stop
// request is seen at once.
void PlainPause(std::chrono::milliseconds duration) {
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
  timespec pause{};
  pause.tv_sec = static_cast<time_t>(ns / 1000000000);
  pause.tv_nsec = static_cast<long>(ns % 1000000000);
  ::nanosleep(&pause, nullptr);
}

// False when the file is there but cannot be read whole; a missing file
// reads as empty.
bool ReadFileIfPresent(const std::string& path, std::string* data) {
  data->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT;
  char buffer[8192];
  bool ok = true;
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    if (n == 0) break;
    data->append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ok;
}

}  // namespace

FileLock::FileLock(const std::string& lock_path)
    : fd_(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
  if (fd_ >= 0 && !Acquire()) {
    ::close(fd_);
    fd_ = -1;
  }
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

// Tries without blocking and waits between tries, so the wait has its
// bound and can be given up.
bool FileLock::Acquire() {
  // A copy: a pause may run code that sets another policy.
  const LockWaitPolicy policy = Policy();
  const auto deadline = std::chrono::steady_clock::now() + policy.bound;
  while (true) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return false;
    if (policy.give_up && policy.give_up()) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const auto until_next_try = std::min(left, kLockRetryInterval);
    if (policy.pause) {
      policy.pause(until_next_try);
    } else {
      PlainPause(until_next_try);
    }
    if (policy.give_up && policy.give_up()) return false;
  }
}

LockWaitPolicy SetLockWaitPolicy(LockWaitPolicy policy) {
  LockWaitPolicy before = std::move(Policy());
  Policy() = std::move(policy);
  return before;
}

std::string ReadWholeFile(const std::string& path) {
  std::string data;
  if (!ReadFileIfPresent(path, &data)) data.clear();
  return data;
}

bool MakeDirectories(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat info {};
  if (::stat(dir.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 &&
      !MakeDirectories(dir.substr(0, slash))) {
    return false;
  }
  return ::mkdir(dir.c_str(), 0777) == 0 || errno == EEXIST;
}

bool EditFileLocked(
    const std::string& path,
    const std::function<std::string(const std::string&)>& edit) {
  const std::size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 &&
      !MakeDirectories(path.substr(0, slash))) {
    return false;
  }
  const FileLock lock(path + ".lock");
  if (!lock.held()) return false;
  // An unreadable file is left alone rather than replaced by the edit of
  // nothing.
  std::string before;
  if (!ReadFileIfPresent(path, &before)) return false;
  const std::string after = edit(before);
  if (after == before) return true;
  return WriteFileAtomically(path, after);
}

}  // namespace zephlow::platform
