// One running copy per name (plain C++, POSIX): whoever holds the lock
// `<path>.lock` is the running copy and receives datagrams on the Unix
// socket `<path>`; a later start finds the lock taken and sends its message
// there instead. The kernel drops the lock when its holder dies, even by
// SIGKILL, so a socket file left behind never blocks the next start.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephlow::platform {

// $XDG_RUNTIME_DIR when it names a folder, else $TMPDIR, else /tmp.
std::string InstanceSocketDir();

class InstanceSocket {
 public:
  enum class Claim {
    kFirst,         // this object holds the lock (and listens when it could)
    kOtherRunning,  // another holds it; the message went to its socket
  };

  explicit InstanceSocket(std::string path);
  ~InstanceSocket();
  InstanceSocket(const InstanceSocket&) = delete;
  InstanceSocket& operator=(const InstanceSocket&) = delete;

  // When the lock cannot be used at all (a file of another user, a folder
  // that cannot hold it) this start runs as the first: better two copies
  // than none.
  Claim ClaimOrSend(std::string_view message);

  // The listening socket (non-blocking), or -1 when there is none.
  int Descriptor() const { return socket_fd_; }
  // The messages waiting on the socket, without blocking.
  std::vector<std::string> Receive();

 private:
  bool TakeLock(bool* held_elsewhere);
  void Listen();

  std::string path_;
  std::string lock_path_;
  int lock_fd_ = -1;
  int socket_fd_ = -1;
};

// Sends `message` to the socket at `path` when a process of this user
// listens there.
bool SendToInstance(const std::string& path, std::string_view message);

}  // namespace zephlow::platform
