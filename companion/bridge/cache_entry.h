// The bridge's cache entries: "<cache>/<folder>/<name>" (points/, zones/),
// where <cache> is "$XDG_CACHE_HOME/zephlow/bridge". The cache folder and
// its folders are the user's alone (0700) and no link among them or the
// entries is followed; an entry is read only when it is a regular file of
// at most kMaxCacheEntryBytes, without waiting on it. A cache that cannot
// be read or written only costs calls.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

inline constexpr std::size_t kMaxCacheEntryBytes = 1024 * 1024;

std::optional<std::string> ReadCacheEntry(const std::string& cache_dir,
                                          std::string_view folder,
                                          std::string_view name);

bool WriteCacheEntry(const std::string& cache_dir, std::string_view folder,
                     std::string_view name, std::string_view text);

}  // namespace zephlow::companion::bridge
