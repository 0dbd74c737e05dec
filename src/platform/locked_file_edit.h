// Read-edit-replace of a small shared file: an exclusive lock on
// "<path>.lock" is held from the read to the rename, so two writers in
// different processes never lose each other's update, and the new bytes
// reach `path` by a rename, so a reader (who takes no lock) sees the old
// file or the new one, never a torn one.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace zephlow::platform {

// How long a writer waits for a lock another process holds. A write holds
// it for well under a millisecond; one held longer belongs to a hung or
// stopped process, and the write fails rather than wait for it.
inline constexpr std::chrono::milliseconds kDefaultLockWaitBound{2000};

// How a writer waits for the lock, for the whole process (one thread).
struct LockWaitPolicy {
  std::chrono::milliseconds bound = kDefaultLockWaitBound;
  // Passes the time between two tries. Empty: a plain sleep, which a
  // signal cuts short. The Qt program keeps its windows drawn here.
  std::function<void(std::chrono::milliseconds)> pause;
  // Asked between tries; true ends the wait at once as a failure (the
  // companion's stop signal).
  std::function<bool()> give_up;
};

// Replaces the process's policy; returns the one it replaces.
LockWaitPolicy SetLockWaitPolicy(LockWaitPolicy policy);

// Holds an exclusive flock on `lock_path` (created when missing) for its
// lifetime, waited for as the policy says; held() is false when it was not
// had in time.
class FileLock {
 public:
  explicit FileLock(const std::string& lock_path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  bool Acquire();
  int fd_;
};

// Reads `path` (missing: empty text), hands the bytes to `edit` and puts
// its result in place. Creates the folder when missing. False on any
// failure, leaving the file as it was; also when the lock is not had
// within the policy's bound.
bool EditFileLocked(const std::string& path,
                    const std::function<std::string(const std::string&)>& edit);

// The whole file, or the empty text when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Creates `dir` and its parents as needed.
bool MakeDirectories(const std::string& dir);

}  // namespace zephlow::platform
