/*
 * Answers questions about regular files and removes or replaces them through POSIX calls. Failures
 * come back as -1 or false, not as exceptions. Replacing a file builds the new content under a
 * temporary name first, so the target changes only at the final rename.
 */
#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/locked_file_edit.h"

namespace zephlow::platform {

std::int64_t FileLength(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return -1;
  if (!S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) == 0) return true;
  return errno == ENOENT;
}

bool WriteFileAtomically(const std::string& path, const std::string& data) {
  const std::size_t slash = path.rfind('/');
  // For "/a" the folder part is empty, so no folder is created.
  const std::string dir =
      slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  if (slash != std::string::npos && !dir.empty() && !MakeDirectories(dir)) {
    return false;
  }
  // The temporary file shares the target's folder because rename cannot cross file systems.
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  // mkstemp makes the file private; a settings file is the user's own and
  // other tools may read it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  std::size_t written = 0;
  bool ok = true;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // A write may take fewer bytes than asked; the loop resumes after them.
    written += static_cast<std::size_t>(n);
  }
  // A failed close can report a late write error, so it blocks the rename.
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace zephlow::platform
