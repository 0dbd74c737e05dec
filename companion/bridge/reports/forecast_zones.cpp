/*
 * Reads a state's forecast zones from the service's GeoJSON or from the cache, and answers
 * questions about the list. Both readers build their zones with ZoneFrom and finish with SortById,
 * so callers get valid ids, at least one office per zone, and no id twice. They differ in
 * strictness: the service's list loses single unusable entries, while one bad entry voids a cached
 * list.
 */
#include "companion/bridge/reports/forecast_zones.h"

#include <algorithm>
#include <map>

#include "companion/bridge/cache_entry.h"
#include "companion/bridge/json_fields.h"
#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

// Plain ASCII tests, independent of the locale.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string TextOr(const Json& object, std::string_view key) {
  return TextField(object, key).value_or("");
}

// A text member, or each text of a list member.
std::vector<std::string> Texts(const Json& object, std::string_view key) {
  // Takes both forms because the sources differ: the cache writes "cwa" as a list and "timeZone"
  // as a plain text. Items that are not text are dropped, and a missing member gives an empty
  // list.
  std::vector<std::string> values;
  const Json* value = Field(object, key);
  if (value == nullptr) return values;
  if (value->is_string()) {
    values.push_back(value->get<std::string>());
  } else if (value->is_array()) {
    for (const Json& item : *value) {
      if (item.is_string()) values.push_back(item.get<std::string>());
    }
  }
  return values;
}

// One zone from the properties of a feature (or an entry of our cache).
std::optional<ForecastZone> ZoneFrom(const Json& properties) {
  if (!properties.is_object()) return std::nullopt;
  ForecastZone zone;
  zone.id = TextOr(properties, "id");
  zone.name = TextOr(properties, "name");
  // Malformed office ids are dropped one by one; the zone itself falls only if none is left.
  for (std::string& office : Texts(properties, "cwa")) {
    if (IsOfficeId(office)) zone.offices.push_back(std::move(office));
  }
  const std::vector<std::string> zones = Texts(properties, "timeZone");
  // A zone with several time zones keeps the first one listed; with none the field stays empty,
  // which does not reject the zone.
  if (!zones.empty()) zone.time_zone = zones.front();
  if (!IsZoneId(zone.id) || zone.offices.empty()) return std::nullopt;
  // The id stands in for a missing name, so a zone's name is never empty.
  if (zone.name.empty()) zone.name = zone.id;
  return zone;
}

// Sorting has to come first, because std::unique only drops neighbours: CAZ552, CAZ043, CAZ552
// becomes CAZ043, CAZ552. Which of two entries with the same id survives is not defined, as
// std::sort is not stable.
void SortById(std::vector<ForecastZone>& zones) {
  std::sort(
      zones.begin(), zones.end(),
      [](const ForecastZone& a, const ForecastZone& b) { return a.id < b.id; });
  zones.erase(std::unique(zones.begin(), zones.end(),
                          [](const ForecastZone& a, const ForecastZone& b) {
                            return a.id == b.id;
                          }),
              zones.end());
}

}  // namespace

bool IsZoneId(std::string_view id) {
  // The length is tested first, which keeps the indexes below in range.
  return id.size() == 6 && IsUpper(id[0]) && IsUpper(id[1]) && id[2] == 'Z' &&
         IsDigit(id[3]) && IsDigit(id[4]) && IsDigit(id[5]);
}

bool IsOfficeId(std::string_view id) {
  if (id.size() < 3 || id.size() > 4) return false;
  return std::all_of(id.begin(), id.end(), IsUpper);
}

std::optional<std::vector<ForecastZone>> ReadForecastZones(
    std::string_view json_text, std::string_view state) {
  const Json document = ParseJson(json_text);
  const Json* features = Field(document, "features");
  if (features == nullptr || !features->is_array()) return std::nullopt;
  std::vector<ForecastZone> zones;
  for (const Json& feature : *features) {
    const Json* properties = Field(feature, "properties");
    if (properties == nullptr || TextOr(*properties, "state") != state) {
      continue;
    }
    std::optional<ForecastZone> zone = ZoneFrom(*properties);
    // The id must also begin with the state's code: for "CA", "CAZ552" stays, while an id
    // beginning with "NV" is dropped even if its state member says "CA".
    if (zone && zone->id.compare(0, 2, state) == 0) {
      zones.push_back(std::move(*zone));
    }
  }
  SortById(zones);
  // May be empty: a valid collection without a usable zone is told apart from text that is no
  // collection.
  return zones;
}

std::string ZonesCacheText(const std::vector<ForecastZone>& zones,
                           std::time_t fetched) {
  Json list = Json::array();
  for (const ForecastZone& zone : zones) {
    // These keys are the ones ZoneFrom reads from the service's properties, so one reader serves
    // both; renaming one here would make the cached value unreadable.
    list.push_back({{"id", zone.id},
                    {"name", zone.name},
                    {"cwa", zone.offices},
                    {"timeZone", zone.time_zone}});
  }
  const Json entry = {{"fetched", static_cast<long long>(fetched)},
                      {"zones", list}};
  return entry.dump(1, ' ', /*ensure_ascii=*/true,
                    Json::error_handler_t::replace) +
         "\n";
}

std::optional<std::vector<ForecastZone>> ReadZonesCacheText(
    std::string_view text, std::time_t now) {
  const Json entry = ParseJson(text);
  const auto fetched = WholeWithin(NumberField(entry, "fetched"), kUnixTimeRange);
  // As the future is excluded first, the age cannot be negative; an entry aged exactly
  // kZoneCacheSeconds is already stale.
  if (!fetched || *fetched > now || now - *fetched >= kZoneCacheSeconds) {
    return std::nullopt;
  }
  const Json* list = Field(entry, "zones");
  if (list == nullptr || !list->is_array() || list->empty()) {
    return std::nullopt;
  }
  std::vector<ForecastZone> zones;
  for (const Json& item : *list) {
    std::optional<ForecastZone> zone = ZoneFrom(item);
    // Skipping the entry would hide a zone, and perhaps its office, until the cache expires.
    // Rejecting the list makes the caller fetch it again.
    if (!zone) return std::nullopt;
    zones.push_back(std::move(*zone));
  }
  SortById(zones);
  return zones;
}

std::vector<std::string> OfficesOf(const std::vector<ForecastZone>& zones) {
  std::vector<std::string> offices;
  for (const ForecastZone& zone : zones) {
    offices.insert(offices.end(), zone.offices.begin(), zone.offices.end());
  }
  // Neighbouring zones often share an office, so the joined list is sorted and then stripped of
  // repeats.
  std::sort(offices.begin(), offices.end());
  offices.erase(std::unique(offices.begin(), offices.end()), offices.end());
  return offices;
}

std::string MainTimeZone(const std::vector<ForecastZone>& zones) {
  std::map<std::string, int> counts;
  for (const ForecastZone& zone : zones) {
    if (!zone.time_zone.empty()) ++counts[zone.time_zone];
  }
  std::string best;
  int best_count = 0;
  // The map runs in alphabetical order and only a higher count replaces the best, so a tie keeps
  // the earlier name: America/Chicago 3 and America/Denver 3 gives America/Chicago.
  for (const auto& [name, count] : counts) {
    if (count > best_count) {
      best = name;
      best_count = count;
    }
  }
  return best;
}

std::string ZoneCachePath(const std::string& cache_dir,
                          std::string_view state) {
  return cache_dir + "/zones/" + std::string(state) + ".json";
}

std::optional<std::vector<ForecastZone>> LoadStateZones(
    const std::string& cache_dir, std::string_view state, std::time_t now) {
  const auto text =
      ReadCacheEntry(cache_dir, "zones", std::string(state) + ".json");
  if (!text || text->empty()) return std::nullopt;
  return ReadZonesCacheText(*text, now);
}

bool SaveStateZones(const std::string& cache_dir, std::string_view state,
                    const std::vector<ForecastZone>& zones, std::time_t now) {
  return WriteCacheEntry(cache_dir, "zones", std::string(state) + ".json",
                         ZonesCacheText(zones, now));
}

// The pointer refers into the caller's vector and is valid only while that vector lives and is not
// changed.
const ForecastZone* FindZone(const std::vector<ForecastZone>& zones,
                             std::string_view id) {
  for (const ForecastZone& zone : zones) {
    if (zone.id == id) return &zone;
  }
  return nullptr;
}

}  // namespace zephlow::companion::bridge
