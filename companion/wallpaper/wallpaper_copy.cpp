/*
 * Copies an image into a folder that holds two alternating slots, and clears out what the new copy
 * supersedes. CopyIntoFolder writes a temporary file there, picks the final name from the copied
 * bytes and the slots in use, then renames. The folder itself is the only record of whose turn it
 * is: modification times show which slot was filled last. RemoveOtherCopies is a separate step for
 * the caller, so the previous image remains until the caller drops it.
 */
#include "companion/wallpaper/wallpaper_copy.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/config_paths.h"
#include "platform/locked_file_edit.h"

namespace zephlow::companion {
namespace {

constexpr std::string_view kSlots[] = {"wallpaper-1", "wallpaper-2"};
// The leading dot and different stem keep a half-written file from passing IsCopyName, so it
// cannot count as a filled slot.
constexpr std::string_view kTemporaryPrefix = ".copy-";

bool Later(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

std::vector<FolderEntry> ListFolder(const std::string& dir) {
  std::vector<FolderEntry> entries;
  DIR* handle = ::opendir(dir.c_str());
  if (handle == nullptr) return entries;
  while (const dirent* entry = ::readdir(handle)) {
    struct stat info {};
    const std::string path = dir + "/" + entry->d_name;
    // lstat does not follow links, so links and subfolders are left out and are neither counted as
    // copies nor removed.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    entries.push_back({entry->d_name, info.st_mtim});
  }
  ::closedir(handle);
  return entries;
}

std::string ErrnoText() { return std::strerror(errno); }

// Writes all of `size` bytes, retrying short writes.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string WallpaperCopyDir() { return platform::DataDir() + "/wallpaper"; }

bool IsCopyName(std::string_view name) {
  for (const std::string_view slot : kSlots) {
    if (name.substr(0, slot.size()) != slot) continue;
    // The slot must end the name or be followed by a dot: "wallpaper-1.png" passes, "wallpaper-10"
    // does not.
    if (name.size() == slot.size() || name[slot.size()] == '.') return true;
  }
  return false;
}

std::string CopyExtension(std::string_view first_bytes,
                          std::string_view source_name) {
  struct Magic {
    std::string_view bytes;
    const char* extension;
  };
  static constexpr Magic kMagic[] = {
      {"GIF8", ".gif"},
      {"\xFF\xD8\xFF", ".jpg"},
      {"\x89PNG\r\n\x1A\n", ".png"},
  };
  for (const Magic& magic : kMagic) {
    if (first_bytes.substr(0, magic.bytes.size()) == magic.bytes) {
      return magic.extension;
    }
  }
  // The folder part goes first, so a dot in it is not taken for an extension: "my.pics/photo"
  // gives none.
  const std::size_t slash = source_name.rfind('/');
  if (slash != std::string_view::npos) source_name.remove_prefix(slash + 1);
  const std::size_t dot = source_name.rfind('.');
  // A dot at the start marks a hidden file, not an extension, so ".png" gives none while "a.JPEG"
  // gives ".jpeg".
  if (dot == std::string_view::npos || dot == 0) return {};
  const std::string_view extension = source_name.substr(dot + 1);
  if (extension.empty() || extension.size() > 5) return {};
  std::string out = ".";
  for (const char c : extension) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// With wallpaper-1.jpg older than wallpaper-2.png, the next GIF becomes "wallpaper-1.gif". An
// empty folder starts with wallpaper-1. On equal times the entry listed first counts as the
// newest.
std::string NextCopyName(const std::vector<FolderEntry>& entries,
                         std::string_view extension) {
  const FolderEntry* newest = nullptr;
  for (const FolderEntry& entry : entries) {
    if (!IsCopyName(entry.name)) continue;
    if (newest == nullptr || Later(entry.changed, newest->changed)) {
      newest = &entry;
    }
  }
  const bool first_taken =
      newest != nullptr &&
      std::string_view(newest->name).substr(0, kSlots[0].size()) == kSlots[0];
  return std::string(kSlots[first_taken ? 1 : 0]) + std::string(extension);
}

CopyResult CopyIntoFolder(const std::string& source, const std::string& dir) {
  CopyResult result;
  if (!platform::MakeDirectories(dir)) {
    result.problem = "cannot make " + dir + ": " + ErrnoText();
    return result;
  }
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    result.problem = "cannot read the image: " + ErrnoText();
    return result;
  }
  // Made in the target folder itself, because rename cannot move a file across filesystems.
  // mkstemp replaces the X's in place, so temp then holds the real name.
  std::string temp = dir + "/" + std::string(kTemporaryPrefix) + "XXXXXX";
  const int out = ::mkstemp(temp.data());
  if (out < 0) {
    result.problem = "cannot write in " + dir + ": " + ErrnoText();
    ::close(in);
    return result;
  }
  // mkstemp makes the file private; the desktop's tools must read it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(out, 0666 & ~mask);

  std::string first_bytes;
  char buffer[65536];
  int copy_errno = 0;
  while (true) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) copy_errno = errno;
    if (n <= 0) break;
    // Gathers the first 16 bytes even when reads come back short; the longest signature in
    // CopyExtension needs 8.
    if (first_bytes.size() < 16) {
      first_bytes.append(buffer, std::min<std::size_t>(
                                     static_cast<std::size_t>(n),
                                     16 - first_bytes.size()));
    }
    if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) {
      // A write that returns 0 need not set errno, so EIO keeps the failure from looking like
      // success.
      copy_errno = errno != 0 ? errno : EIO;
      break;
    }
  }
  ::close(in);
  // Some write errors surface only at close. An earlier error is kept, since it is nearer the
  // cause.
  if (::close(out) != 0 && copy_errno == 0) copy_errno = errno;
  if (copy_errno != 0) {
    result.problem =
        "cannot copy the image: " + std::string(std::strerror(copy_errno));
    ::unlink(temp.c_str());
    return result;
  }
  // Chosen only now because the extension depends on the bytes just read. The rename keeps the
  // modification time, so this copy is the newest on the next run.
  const std::string name =
      NextCopyName(ListFolder(dir), CopyExtension(first_bytes, source));
  const std::string path = dir + "/" + name;
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    result.problem = "cannot store the copy: " + ErrnoText();
    ::unlink(temp.c_str());
    return result;
  }
  result.ok = true;
  result.path = path;
  return result;
}

// `keep` is a bare file name as ListFolder gives it; a full path such as CopyResult::path would
// match nothing, and the current copy would be deleted too.
void RemoveOtherCopies(const std::string& dir, std::string_view keep) {
  for (const FolderEntry& entry : ListFolder(dir)) {
    const bool temporary =
        std::string_view(entry.name).substr(0, kTemporaryPrefix.size()) ==
        kTemporaryPrefix;
    if ((IsCopyName(entry.name) || temporary) && entry.name != keep) {
      ::unlink((dir + "/" + entry.name).c_str());
    }
  }
}

}  // namespace zephlow::companion
