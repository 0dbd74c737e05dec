/*
 * Reads and writes small cache files by opening the folders one below the other and then the entry
 * inside the last. Both public functions share OpenEntryFolder and differ in whether it may create
 * what is absent.
 */
#include "companion/bridge/cache_entry.h"

#include "companion/private_files.h"

namespace zephlow::companion::bridge {
namespace {

// The entry's folder: <cache>'s parent as the user has it, then <cache>
// and <folder> themselves without following a link.
FileDescriptor OpenEntryFolder(const std::string& cache_dir,
                               std::string_view folder, bool create) {
  // Trailing slashes are cut so that the last part is a real name: "/home/u/bridge/" splits into
  // "/home/u" and "bridge". A lone "/" is left whole.
  std::string cache = cache_dir;
  while (cache.size() > 1 && cache.back() == '/') cache.pop_back();
  // Without a slash the parent is the current folder; for "/bridge" it is "/", where a plain
  // substr would give an empty path.
  const std::size_t slash = cache.rfind('/');
  const std::string parent = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : cache.substr(0, slash);
  const std::string name =
      slash == std::string::npos ? cache : cache.substr(slash + 1);
  // Each folder is opened from the descriptor of the one above, so the order of these three
  // matters.
  const FileDescriptor above = OpenFolder(parent, create);
  const FileDescriptor bridge = OpenPrivateFolder(above, name, create);
  return OpenPrivateFolder(bridge, folder, create);
}

}  // namespace

std::optional<std::string> ReadCacheEntry(const std::string& cache_dir,
                                          std::string_view folder,
                                          std::string_view name) {
  // Reading never creates folders.
  const FileDescriptor dir = OpenEntryFolder(cache_dir, folder, false);
  return ReadPrivateFile(dir, name, kMaxCacheEntryBytes);
}

bool WriteCacheEntry(const std::string& cache_dir, std::string_view folder,
                     std::string_view name, std::string_view text) {
  // The same limit as for reading, so no entry is written that would later be too large to read.
  // It is checked before any folder is created.
  if (text.size() > kMaxCacheEntryBytes) return false;
  const FileDescriptor dir = OpenEntryFolder(cache_dir, folder, true);
  return WritePrivateFile(dir, name, text);
}

}  // namespace zephlow::companion::bridge
