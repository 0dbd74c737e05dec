/*
 * Turns a point's facts into a JSON cache entry and back, one entry for each pair of coordinate
 * texts. Saving goes from the facts through PointCacheText to the cache folder; loading comes back
 * through ReadPointCacheText, which turns away stale entries and filters the stations path and
 * ids. Writer and reader must use the same keys, as a key changed on one side reads as a missing
 * field on the other.
 */
#include "companion/bridge/places/point_cache.h"

#include "companion/bridge/cache_entry.h"
#include "companion/bridge/json_fields.h"
#include "companion/bridge/source_address.h"
#include "companion/bridge/source_numbers.h"
#include "platform/config_paths.h"

namespace zephlow::companion::bridge {
namespace {

constexpr char kFolder[] = "points";

// Loading, saving and PointCachePath take the name from here, so they agree on it. Two positions
// with equal coordinate texts share an entry.
std::string EntryName(double latitude, double longitude) {
  return CoordinateText(latitude) + "," + CoordinateText(longitude) + ".json";
}

}  // namespace

std::string BridgeCacheDir() { return platform::CacheDir() + "/bridge"; }

std::string PointCachePath(const std::string& cache_dir, double latitude,
                           double longitude) {
  return cache_dir + "/" + kFolder + "/" + EntryName(latitude, longitude);
}

std::string PointCacheText(const PointFacts& facts) {
  const Json entry = {
      {"fetched", static_cast<long long>(facts.fetched)},
      {"covered", facts.covered},
      {"timeZone", facts.time_zone},
      {"forecastZone", facts.forecast_zone},
      {"county", facts.county},
      {"cwa", facts.cwa},
      {"gridId", facts.grid_id},
      {"gridX", facts.grid_x},
      {"gridY", facts.grid_y},
      {"radarStation", facts.radar_station},
      {"stationsPath", facts.stations_path},
      {"stations", facts.stations},
  };
  // Bytes that are not valid UTF-8 are replaced; under the library's default handler dump would
  // throw on them.
  return entry.dump(1, ' ', /*ensure_ascii=*/true,
                    Json::error_handler_t::replace) +
         "\n";
}

std::optional<PointFacts> ReadPointCacheText(std::string_view text,
                                             std::time_t now) {
  const Json entry = ParseJson(text);
  const auto fetched = WholeWithin(NumberField(entry, "fetched"), kUnixTimeRange);
  // The future is ruled out first, so the age is never negative. The limit is 28 * 24 * 3600 =
  // 2419200 seconds: an age of 2419199 still counts, 2419200 is stale.
  if (!fetched || *fetched > now || now - *fetched >= kPointCacheSeconds) {
    return std::nullopt;
  }
  PointFacts facts;
  facts.fetched = *fetched;
  const Json* covered = Field(entry, "covered");
  // Only an explicit false marks the point as not covered. A missing or non-boolean value reads as
  // covered, which leaves the decision to the station test at the end.
  facts.covered =
      covered == nullptr || !covered->is_boolean() || covered->get<bool>();
  facts.time_zone = TextField(entry, "timeZone").value_or("");
  facts.forecast_zone = TextField(entry, "forecastZone").value_or("");
  facts.county = TextField(entry, "county").value_or("");
  facts.cwa = TextField(entry, "cwa").value_or("");
  facts.grid_id = TextField(entry, "gridId").value_or("");
  // A missing or out-of-range cell becomes 0 and does not reject the entry.
  facts.grid_x = static_cast<int>(
      WholeWithin(NumberField(entry, "gridX"), kGridCellRange).value_or(0));
  facts.grid_y = static_cast<int>(
      WholeWithin(NumberField(entry, "gridY"), kGridCellRange).value_or(0));
  facts.radar_station = TextField(entry, "radarStation").value_or("");
  facts.stations_path = TextField(entry, "stationsPath").value_or("");
  // Only a path that stays below the service's base goes into an address.
  if (!facts.stations_path.empty() &&
      NormalisedPath(facts.stations_path) != facts.stations_path) {
    facts.stations_path.clear();
  }
  if (const Json* stations = Field(entry, "stations");
      stations != nullptr && stations->is_array()) {
    for (const Json& id : *stations) {
      if (id.is_string() && IsStationId(id.get<std::string>())) {
        facts.stations.push_back(id.get<std::string>());
      }
    }
  }
  // A covered point without stations is not worth keeping: ask again.
  if (facts.covered && facts.stations.empty()) return std::nullopt;
  // A point marked as not covered passes without stations, so that answer too is kept for the four
  // weeks.
  return facts;
}

std::optional<PointFacts> LoadPointFacts(const std::string& cache_dir,
                                         double latitude, double longitude,
                                         std::time_t now) {
  const auto text =
      ReadCacheEntry(cache_dir, kFolder, EntryName(latitude, longitude));
  if (!text) return std::nullopt;
  return ReadPointCacheText(*text, now);
}

bool SavePointFacts(const std::string& cache_dir, double latitude,
                    double longitude, const PointFacts& facts) {
  return WriteCacheEntry(cache_dir, kFolder, EntryName(latitude, longitude),
                         PointCacheText(facts));
}

}  // namespace zephlow::companion::bridge
