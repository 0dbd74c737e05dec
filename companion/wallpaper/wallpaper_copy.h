// The companion's own copy of a wallpaper image. Zephlow hands over a file
// of its work folder, which a later view deletes; a desktop that keeps the
// path would lose its background at the next login. So the image is
// copied into a folder of the companion's own, under two names in turn (a
// desktop that sees the same path again may not reload it), and the copy
// is put on the desktop.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion {

// $XDG_DATA_HOME/zephlow/wallpaper (default ~/.local/share/zephlow/...).
std::string WallpaperCopyDir();

// One file of that folder.
struct FolderEntry {
  std::string name;
  std::timespec changed{};  // last modification
};

// True for a name of a copy: "wallpaper-1" or "wallpaper-2", alone or
// followed by an extension.
bool IsCopyName(std::string_view name);

// The extension of the copy: the picture's format read from its first
// bytes (".gif", ".jpg", ".png"), else the source's own extension
// in lower case when it is short and plain, else none.
std::string CopyExtension(std::string_view first_bytes,
                          std::string_view source_name);

// The name of the next copy: the slot ("wallpaper-1" or "wallpaper-2")
// that the newest copy in `entries` does not hold, with `extension`.
std::string NextCopyName(const std::vector<FolderEntry>& entries,
                         std::string_view extension);

struct CopyResult {
  bool ok = false;
  std::string path;     // absolute path of the new copy
  std::string problem;  // when not ok, for the log
};

// Copies the regular file `source` into `dir` (created when missing) under
// NextCopyName; the bytes reach their name by a rename.
CopyResult CopyIntoFolder(const std::string& source, const std::string& dir);

// Removes every copy in `dir` but `keep` (a name), and temporary files a
// copy left behind.
void RemoveOtherCopies(const std::string& dir, std::string_view keep);

}  // namespace zephlow::companion
