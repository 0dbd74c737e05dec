// The weather service's facts of each point asked for (nws_reader.h),
// kept in "<cache>/points/<lat>,<lon>.json" so that a refresh of a known
// place asks only for the observation. An entry older than four weeks is
// asked for again.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "companion/bridge/conditions/nws_reader.h"

namespace zephlow::companion::bridge {

inline constexpr std::time_t kPointCacheSeconds = 28 * 24 * 3600;

// "$XDG_CACHE_HOME/zephlow/bridge".
std::string BridgeCacheDir();

std::string PointCachePath(const std::string& cache_dir, double latitude,
                           double longitude);

// The entry's text of `facts`, and back: nothing when the text is not
// such an entry, or it is stale at `now`: fetched in the future, at no
// time a clock can show, or kPointCacheSeconds or longer ago.
std::string PointCacheText(const PointFacts& facts);
std::optional<PointFacts> ReadPointCacheText(std::string_view text,
                                             std::time_t now);

// The entry of the point, when there is one younger than
// kPointCacheSeconds at `now` (and not from the future).
std::optional<PointFacts> LoadPointFacts(const std::string& cache_dir,
                                         double latitude, double longitude,
                                         std::time_t now);

// Writes the entry whole (a temporary file, then a rename). A cache that
// cannot be written only costs calls, so failure is just reported.
bool SavePointFacts(const std::string& cache_dir, double latitude,
                    double longitude, const PointFacts& facts);

}  // namespace zephlow::companion::bridge
