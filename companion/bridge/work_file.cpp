#include "companion/bridge/work_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zephlow::companion::bridge {
namespace {

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

bool StoreWorkFile(const std::string& local_name, std::string_view bytes,
                   std::string* problem) {
  std::string temp = ".ZFETCH1-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    *problem =
        std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; the answer is an ordinary user file.
  ::fchmod(fd, 0666 & ~CurrentUmask());
  std::size_t done = 0;
  while (done < bytes.size()) {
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
