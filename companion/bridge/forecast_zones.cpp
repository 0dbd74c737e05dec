#include "companion/bridge/forecast_zones.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace zephlow::companion::bridge {
namespace {

using nlohmann::json;

// Plain ASCII ranges, so the answer does not depend on the locale.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string StringOr(const json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

std::vector<std::string> Strings(const json& object, const char* key) {
  std::vector<std::string> values;
  const auto it = object.find(key);
  if (it == object.end()) return values;
  if (it->is_string()) {
    values.push_back(it->get<std::string>());
  } else if (it->is_array()) {
    for (const json& item : *it) {
      if (item.is_string()) values.push_back(item.get<std::string>());
    }
  }
  return values;
}

// One zone from the properties of a feature (or an entry of our cache).
std::optional<ForecastZone> ZoneFrom(const json& properties,
                                     const char* offices_key,
                                     const char* zone_key) {
  if (!properties.is_object()) return std::nullopt;
  ForecastZone zone;
  zone.id = StringOr(properties, "id");
  zone.name = StringOr(properties, "name");
  for (std::string& office : Strings(properties, offices_key)) {
    if (IsOfficeId(office)) zone.offices.push_back(std::move(office));
  }
  const std::vector<std::string> zones = Strings(properties, zone_key);
  if (!zones.empty()) zone.time_zone = zones.front();
  if (!IsZoneId(zone.id) || zone.offices.empty()) return std::nullopt;
  if (zone.name.empty()) zone.name = zone.id;
  return zone;
}

// Sorts, then drops repeated ids. The sort must come first because std::unique compares neighbours
// only. Which of two entries with the same id survives is open, since std::sort is not stable.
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
  // The length is tested first, which keeps the indexes after it in range.
  return id.size() == 6 && IsUpper(id[0]) && IsUpper(id[1]) && id[2] == 'Z' &&
         IsDigit(id[3]) && IsDigit(id[4]) && IsDigit(id[5]);
}

bool IsOfficeId(std::string_view id) {
  if (id.size() < 3 || id.size() > 4) return false;
  return std::all_of(id.begin(), id.end(), IsUpper);
}

std::optional<std::vector<ForecastZone>> ReadForecastZones(
    std::string_view json_text, std::string_view state) {
  const json document = json::parse(json_text, nullptr, false);
  if (!document.is_object()) return std::nullopt;
  const auto features = document.find("features");
  if (features == document.end() || !features->is_array()) return std::nullopt;
  std::vector<ForecastZone> zones;
  for (const json& feature : *features) {
    if (!feature.is_object()) continue;
    const auto properties = feature.find("properties");
    if (properties == feature.end()) continue;
    if (StringOr(*properties, "state") != state) continue;
    std::optional<ForecastZone> zone = ZoneFrom(*properties, "cwa", "timeZone");
    if (zone && zone->id.compare(0, 2, state) == 0) {
      zones.push_back(std::move(*zone));
    }
  }
  SortById(zones);
  return zones;
}

std::string ZonesCacheText(const std::vector<ForecastZone>& zones) {
  json list = json::array();
  for (const ForecastZone& zone : zones) {
    list.push_back({{"id", zone.id},
                    {"name", zone.name},
                    {"cwa", zone.offices},
                    {"timeZone", zone.time_zone}});
  }
  return list.dump(1) + "\n";
}

std::optional<std::vector<ForecastZone>> ReadZonesCacheText(
    std::string_view text) {
  const json list = json::parse(text, nullptr, false);
  if (!list.is_array() || list.empty()) return std::nullopt;
  std::vector<ForecastZone> zones;
  for (const json& entry : list) {
    std::optional<ForecastZone> zone = ZoneFrom(entry, "cwa", "timeZone");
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
  std::sort(offices.begin(), offices.end());
  offices.erase(std::unique(offices.begin(), offices.end()), offices.end());
  return offices;
}

std::string MainTimeZone(const std::vector<ForecastZone>& zones) {
  // The map walks the names in alphabetical order, and the strict comparison below keeps the first
  // of equal counts. With three zones each in "America/Chicago" and "America/Denver", Chicago
  // wins.
  std::map<std::string, int> counts;
  for (const ForecastZone& zone : zones) {
    if (!zone.time_zone.empty()) ++counts[zone.time_zone];
  }
  std::string best;
  int best_count = 0;
  for (const auto& [name, count] : counts) {
    if (count > best_count) {
      best = name;
      best_count = count;
    }
  }
  return best;
}

// The pointer leads into the caller's vector and holds only as long as that vector is neither
// changed nor destroyed.
const ForecastZone* FindZone(const std::vector<ForecastZone>& zones,
                             std::string_view id) {
  for (const ForecastZone& zone : zones) {
    if (zone.id == id) return &zone;
  }
  return nullptr;
}

}  // namespace zephlow::companion::bridge
