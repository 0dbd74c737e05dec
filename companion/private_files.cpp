/*
 * Works on files and folders through an open folder descriptor and a single name, so a path is
 * resolved only once, in OpenFolder. The usual order is OpenFolder for the user's folder,
 * OpenPrivateFolder for ours inside it, then ReadPrivateFile or WritePrivateFile with that
 * descriptor. Failures travel as an empty FileDescriptor, which the later calls check for, so a
 * caller may chain them and test only the last result.
 */
#include "companion/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "platform/locked_file_edit.h"

namespace zephlow::companion {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Takes away what others may do with a folder of ours.
void KeepPrivate(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
      (info.st_mode & 0077) != 0) {
    ::fchmod(fd, kFolderMode);
  }
}

// For "index" this gives something like ".index.k3TzQ9ab": eight characters drawn from 62, where
// the -1 leaves out the array's closing NUL.
std::string TemporaryName(std::string_view name) {
  static std::mt19937_64 random{std::random_device{}() ^
                                static_cast<unsigned long>(::getpid())};
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string temp = "." + std::string(name) + ".";
  for (int i = 0; i < 8; ++i) temp += kLetters[random() % (sizeof kLetters - 1)];
  return temp;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(other.fd_) {
  // The source gives up its number, otherwise both destructors would close it, and the second
  // close could hit a descriptor opened since.
  other.fd_ = -1;
}

bool FileDescriptor::Close() {
  if (fd_ < 0) return false;
  const int fd = fd_;
  // Cleared before the close, so the destructor does not close the number again even when this
  // close reports an error.
  fd_ = -1;
  return ::close(fd) == 0;
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// Names end up in c_str() calls, where a NUL would cut them short: "a\0b" would open "a".
bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

FileDescriptor OpenFolder(const std::string& path, bool create) {
  if (create && !platform::MakeDirectories(path)) return FileDescriptor();
  return FileDescriptor(
      ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FileDescriptor OpenPrivateFolder(const FileDescriptor& parent,
                                 std::string_view name, bool create) {
  if (!parent.ok() || !IsPlainName(name)) return FileDescriptor();
  const std::string folder(name);
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  FileDescriptor fd(::openat(parent.get(), folder.c_str(), kFlags));
  if (!fd.ok() && errno == ENOENT && create) {
    // EEXIST means another process made the folder after our first open. The second open then
    // decides, and its flags still refuse a link or a plain file.
    if (::mkdirat(parent.get(), folder.c_str(), kFolderMode) != 0 &&
        errno != EEXIST) {
      return FileDescriptor();
    }
    fd = FileDescriptor(::openat(parent.get(), folder.c_str(), kFlags));
  }
  if (fd.ok()) KeepPrivate(fd.get());
  return fd;
}

std::optional<std::string> ReadPrivateFile(const FileDescriptor& folder,
                                           std::string_view name,
                                           std::size_t max_bytes) {
  if (!folder.ok() || !IsPlainName(name)) return std::nullopt;
  const std::string file(name);
  // O_NONBLOCK: opening a FIFO with no writer does not wait.
  const FileDescriptor fd(::openat(
      folder.get(), file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.ok()) return std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size < 0 || static_cast<std::size_t>(info.st_size) > max_bytes) {
    return std::nullopt;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  // Read one byte past the cap, so a file that grew meanwhile is refused.
  while (text.size() <= max_bytes) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  // The loop can overshoot by up to one buffer, so the cap is checked again here and an oversized
  // file gives no text, not a truncated one.
  if (text.size() > max_bytes) return std::nullopt;
  return text;
}

bool WritePrivateFile(const FileDescriptor& folder, std::string_view name,
                      std::string_view bytes) {
  if (!folder.ok() || !IsPlainName(name)) return false;
  std::string temp;
  FileDescriptor fd;
  for (int attempt = 0; attempt < 16 && !fd.ok(); ++attempt) {
    temp = TemporaryName(name);
    fd = FileDescriptor(::openat(folder.get(), temp.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW |
                                     O_CLOEXEC,
                                 kFileMode));
    // Only a name already taken is worth another try. errno is still openat's here: neither the
    // old fd nor the moved-from temporary holds a descriptor, so no close ran in between.
    if (!fd.ok() && errno != EEXIST) return false;
  }
  if (!fd.ok()) return false;
  std::size_t done = 0;
  bool written = true;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      written = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  const bool closed = fd.Close();
  const std::string target(name);
  // The order matters: the rename is tried only after a full write and a clean close, so on
  // failure the old file stays as it was and just the temporary goes.
  if (!written || !closed ||
      ::renameat(folder.get(), temp.c_str(), folder.get(), target.c_str()) !=
          0) {
    ::unlinkat(folder.get(), temp.c_str(), 0);
    return false;
  }
  return true;
}

}  // namespace zephlow::companion
