// A state's public forecast zones from the weather service
// (/zones?type=forecast&area=ST): which office forecasts each, and on which
// clock. The list changes a few times a year, so it is cached.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion::bridge {

struct ForecastZone {
  std::string id;                    // "CAZ552"
  std::string name;                  // "Orange County Coastal Areas"
  std::vector<std::string> offices;  // "SGX"
  std::string time_zone;             // "America/Los_Angeles", may be empty
};

// "CAZ552": two capital letters, "Z", three digits. Only such ids go into
// an address.
bool IsZoneId(std::string_view id);
// "SGX": three or four capital letters.
bool IsOfficeId(std::string_view id);

// The zones of `state` in a GeoJSON zone collection (features[].properties:
// id, name, state, cwa, timeZone), sorted by id. Zones of other states,
// and entries without a usable id or office, are left out. Nothing when
// the text is not such a collection.
std::optional<std::vector<ForecastZone>> ReadForecastZones(
    std::string_view json, std::string_view state);

// A state's list is kept in "<cache>/zones/<ST>.json" and asked for again
// after four weeks.
inline constexpr std::time_t kZoneCacheSeconds = 28 * 24 * 3600;

// The cache entry's text of a list fetched at `fetched`, and back: nothing
// when the entry is not one, is empty, or is not younger than
// kZoneCacheSeconds at `now` (nor from the future).
std::string ZonesCacheText(const std::vector<ForecastZone>& zones,
                           std::time_t fetched);
std::optional<std::vector<ForecastZone>> ReadZonesCacheText(
    std::string_view text, std::time_t now);

std::string ZoneCachePath(const std::string& cache_dir, std::string_view state);
std::optional<std::vector<ForecastZone>> LoadStateZones(
    const std::string& cache_dir, std::string_view state, std::time_t now);
// Writes the entry whole (a temporary file, then a rename); a cache that
// cannot be written only costs a call next time.
bool SaveStateZones(const std::string& cache_dir, std::string_view state,
                    const std::vector<ForecastZone>& zones, std::time_t now);

// Every office of the zones, once each, in alphabetical order: the order
// the page joins them in.
std::vector<std::string> OfficesOf(const std::vector<ForecastZone>& zones);

// The time zone most of the state's zones keep (ties: the first name in
// alphabetical order); empty when none has one.
std::string MainTimeZone(const std::vector<ForecastZone>& zones);

// The zone of that id, or null.
const ForecastZone* FindZone(const std::vector<ForecastZone>& zones,
                             std::string_view id);

}  // namespace zephlow::companion::bridge
