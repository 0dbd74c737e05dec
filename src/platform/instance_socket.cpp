#include "platform/instance_socket.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace zephlow::platform {
namespace {

// A later start may find the lock taken an instant before its holder has
// bound the socket, or while it is ending: it tries again for up to a
// second.
constexpr int kAttempts = 50;
constexpr useconds_t kPauseMicroseconds = 20000;
// The lock file may be removed and made anew between open and flock.
constexpr int kLockAttempts = 10;
constexpr std::size_t kMessageBytes = 256;

bool IsFolder(const char* path) {
  struct stat info {};
  return path != nullptr && *path != '\0' && ::stat(path, &info) == 0 &&
         S_ISDIR(info.st_mode);
}

bool Address(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.data(), path.size());
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string InstanceSocketDir() {
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (IsFolder(value)) return value;
  }
  return "/tmp";
}

bool SendToInstance(const std::string& path, std::string_view message) {
  sockaddr_un address;
  if (!Address(path, &address)) return false;
  // Only a socket of this user may hear what a start of ours says.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
      info.st_uid != ::geteuid()) {
    return false;
  }
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const ssize_t sent =
      ::sendto(fd, message.data(), message.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
               reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // A full queue still means someone is there to come forward.
  const bool delivered = sent >= 0 || errno == EAGAIN;
  ::close(fd);
  return delivered;
}

InstanceSocket::InstanceSocket(std::string path)
    : path_(std::move(path)), lock_path_(path_ + ".lock") {}

InstanceSocket::~InstanceSocket() {
  if (socket_fd_ >= 0) {
    ::close(socket_fd_);
    // Nobody else binds here while the lock is ours.
    ::unlink(path_.c_str());
  }
  if (lock_fd_ >= 0) {
    // Removed while still held: a start that opened it meanwhile finds on
    // locking that the name no longer leads to its file, and opens anew.
    ::unlink(lock_path_.c_str());
    ::close(lock_fd_);
  }
}

bool InstanceSocket::TakeLock(bool* held_elsewhere) {
  *held_elsewhere = false;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int fd = ::open(lock_path_.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_uid != ::geteuid()) {
      ::close(fd);
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      *held_elsewhere = errno == EWOULDBLOCK;
      ::close(fd);
      return false;
    }
    struct stat named {};
    if (::stat(lock_path_.c_str(), &named) == 0 && SameFile(opened, named)) {
      lock_fd_ = fd;
      return true;
    }
    ::close(fd);
  }
  return false;
}

void InstanceSocket::Listen() {
  sockaddr_un address;
  if (!Address(path_, &address)) return;
  // Whatever is there was left by a run that died: the lock was free.
  ::unlink(path_.c_str());
  const int fd =
      ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
      0) {
    ::close(fd);
    return;
  }
  // Only this user may ask anything of us (the folder may be /tmp).
  ::chmod(path_.c_str(), 0600);
  socket_fd_ = fd;
}

InstanceSocket::Claim InstanceSocket::ClaimOrSend(std::string_view message) {
  if (lock_fd_ >= 0) return Claim::kFirst;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    bool held_elsewhere = false;
    if (TakeLock(&held_elsewhere)) {
      Listen();
      return Claim::kFirst;
    }
    if (!held_elsewhere) return Claim::kFirst;
    if (SendToInstance(path_, message)) return Claim::kOtherRunning;
    // Its holder is between locking and binding, or is ending.
    ::usleep(kPauseMicroseconds);
  }
  return Claim::kOtherRunning;
}

std::vector<std::string> InstanceSocket::Receive() {
  std::vector<std::string> messages;
  if (socket_fd_ < 0) return messages;
  char buffer[kMessageBytes];
  for (;;) {
    const ssize_t got = ::recv(socket_fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    messages.emplace_back(buffer, static_cast<std::size_t>(got));
  }
  return messages;
}

}  // namespace zephlow::platform
