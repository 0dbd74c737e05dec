#include "companion/bridge/places/point_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "companion/bridge/json_fields.h"
#include "platform/config_paths.h"
#include "platform/locked_file_edit.h"

namespace zephlow::companion::bridge {
namespace {

constexpr std::size_t kMaxEntryBytes = 64 * 1024;

std::optional<std::string> ReadSmallFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (text.size() <= kMaxEntryBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (text.size() > kMaxEntryBytes) return std::nullopt;
  return text;
}

}  // namespace

std::string BridgeCacheDir() { return platform::CacheDir() + "/bridge"; }

std::string PointCachePath(const std::string& cache_dir, double latitude,
                           double longitude) {
  return cache_dir + "/points/" + CoordinateText(latitude) + "," +
         CoordinateText(longitude) + ".json";
}

std::optional<PointFacts> LoadPointFacts(const std::string& cache_dir,
                                         double latitude, double longitude,
                                         std::time_t now) {
  const auto text =
      ReadSmallFile(PointCachePath(cache_dir, latitude, longitude));
  if (!text) return std::nullopt;
  const Json entry = ParseJson(*text);
  const auto fetched = NumberField(entry, "fetched");
  if (!fetched) return std::nullopt;
  PointFacts facts;
  facts.fetched = static_cast<std::time_t>(*fetched);
  if (facts.fetched > now || now - facts.fetched >= kPointCacheSeconds) {
    return std::nullopt;
  }
  const Json* covered = Field(entry, "covered");
  facts.covered =
      covered == nullptr || !covered->is_boolean() || covered->get<bool>();
  facts.time_zone = TextField(entry, "timeZone").value_or("");
  facts.forecast_zone = TextField(entry, "forecastZone").value_or("");
  facts.county = TextField(entry, "county").value_or("");
  facts.cwa = TextField(entry, "cwa").value_or("");
  facts.grid_id = TextField(entry, "gridId").value_or("");
  facts.grid_x = static_cast<int>(NumberField(entry, "gridX").value_or(0));
  facts.grid_y = static_cast<int>(NumberField(entry, "gridY").value_or(0));
  facts.radar_station = TextField(entry, "radarStation").value_or("");
  facts.stations_path = TextField(entry, "stationsPath").value_or("");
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
  return facts;
}

bool SavePointFacts(const std::string& cache_dir, double latitude,
                    double longitude, const PointFacts& facts) {
  Json entry = {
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
  if (!platform::MakeDirectories(cache_dir + "/points")) return false;
  const std::string path = PointCachePath(cache_dir, latitude, longitude);
  const std::string text = entry.dump(1, ' ', /*ensure_ascii=*/true,
                                      Json::error_handler_t::replace) +
                           "\n";
  std::string temp = path + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) ==
                       static_cast<ssize_t>(text.size());
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace zephlow::companion::bridge
