/*
 * Writes the bytes to a temporary file and renames it over the local name; a failure after the
 * file is created removes it again and leaves the reason in `problem`.
 */
#include "companion/bridge/work_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "companion/download/downloader.h"

namespace zephlow::companion::bridge {

bool StoreWorkFile(const std::string& local_name, std::string_view bytes,
                   std::string* problem) {
  std::string temp;
  const int fd = CreateTemporaryFile(&temp);
  if (fd < 0) {
    *problem =
        std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the bytes, so `done` marks where the next call goes on.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *problem = std::string("cannot write the file: ") + std::strerror(errno);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a failed write only at close, so the rename waits for it.
  if (::close(fd) != 0) {
    *problem = std::string("cannot write the file: ") + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), local_name.c_str()) != 0) {
    *problem = std::string("cannot store the file: ") + std::strerror(errno);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace zephlow::companion::bridge
