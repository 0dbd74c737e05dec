// The companion's own folders and files (its caches): folders made 0700,
// files 0600, none reached through a link, a file read only when it is a
// regular file of a bounded size and without waiting on it (a FIFO or a
// device is refused at once). The POSIX calls stay in here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion {

// An open descriptor, closed when it goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes it now; false when the close reported an error (a write that
  // did not reach the disk).
  bool Close();

 private:
  int fd_ = -1;
};

// The folder at `path`, links followed: the user's own folders above ours
// ($XDG_CACHE_HOME may well be a link). When `create`, it is made (with
// its parents) if missing.
FileDescriptor OpenFolder(const std::string& path, bool create);

// The folder `name` (one name, no "/") inside `parent`, never through a
// link. When `create`, it is made 0700 if missing. A folder of ours that
// others could read is made 0700.
FileDescriptor OpenPrivateFolder(const FileDescriptor& parent,
                                 std::string_view name, bool create);

// The bytes of the file `name` in `folder` when it is a regular file (not
// a link, a FIFO, a device...) of at most `max_bytes`.
std::optional<std::string> ReadPrivateFile(const FileDescriptor& folder,
                                           std::string_view name,
                                           std::size_t max_bytes);

// `bytes` as the file `name` in `folder`, whole: a new 0600 temporary file
// beside it, renamed over it once written. A link of that name is
// replaced, never followed.
bool WritePrivateFile(const FileDescriptor& folder, std::string_view name,
                      std::string_view bytes);

// A plain name for a file or folder of ours: not empty, no "/", no NUL,
// not "." or "..".
bool IsPlainName(std::string_view name);

}  // namespace zephlow::companion
