// Any bytes as a point's cache entry: only a fresh entry with usable
// stations and a station-list path below the base is taken, and an entry
// written reads back the same.
#include "companion/bridge/places/point_cache.h"
#include "companion/bridge/source_address.h"
#include "fuzz_checks.h"

namespace bridge = zephlow::companion::bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  constexpr std::time_t kNow = 1768432200;
  const std::string body = zephlow::fuzz::Input(data, size);
  const auto facts = bridge::ReadPointCacheText(body, kNow);
  if (!facts) return 0;
  FUZZ_CHECK(facts->fetched <= kNow &&
             kNow - facts->fetched < bridge::kPointCacheSeconds);
  FUZZ_CHECK(!facts->covered || !facts->stations.empty());
  for (const std::string& id : facts->stations) {
    FUZZ_CHECK(bridge::IsStationId(id));
  }
  FUZZ_CHECK(facts->stations_path.empty() ||
             bridge::NormalisedPath(facts->stations_path) ==
                 facts->stations_path);
  FUZZ_CHECK(facts->grid_x >= 0 && facts->grid_x <= 10000);
  const auto back =
      bridge::ReadPointCacheText(bridge::PointCacheText(*facts), kNow);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(back->stations == facts->stations &&
             back->covered == facts->covered &&
             back->time_zone == facts->time_zone &&
             back->stations_path == facts->stations_path &&
             back->fetched == facts->fetched);
  return 0;
}
