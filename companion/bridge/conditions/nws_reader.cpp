/*
 * Builds request paths for api.weather.gov and reads its three kinds of answer. They form a chain:
 * a point's answer gives the path of its station list, the list gives station identifiers, and an
 * identifier gives the path of the latest observation. Nothing is fetched or remembered here; the
 * functions turn text into values. An answer without its expected outer structure yields nothing,
 * while a gap inside a sound answer leaves just that field empty or at a default.
 */
#include "companion/bridge/conditions/nws_reader.h"

#include <cmath>
#include <cstdio>

#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/source_address.h"
#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

// The last segment of a zone address: ".../zones/forecast/FLZ015" gives
// "FLZ015".
std::string LastSegment(std::string_view address) {
  while (!address.empty() && address.back() == '/') address.remove_suffix(1);
  // Slashes at the end are already gone, so the last one left stands before the segment; a text
  // without any is returned whole.
  const std::size_t slash = address.rfind('/');
  return std::string(
      slash == std::string_view::npos ? address : address.substr(slash + 1));
}

// A quantity's value in the unit `unit` ("degC", "km_h-1", ...), converted
// from the few other units a station may report in.
std::optional<double> Quantity(const Json& properties, std::string_view name,
                               std::string_view unit) {
  const Json* quantity = Field(properties, name);
  if (quantity == nullptr) return std::nullopt;
  const std::optional<double> value = NumberField(*quantity, "value");
  if (!value || !std::isfinite(*value)) return std::nullopt;
  std::string code = TextField(*quantity, "unitCode").value_or("");
  // The unit code carries a prefix: "wmoUnit:degC" is compared as "degC".
  if (const std::size_t colon = code.find(':'); colon != std::string::npos) {
    code.erase(0, colon + 1);
  }
  // A quantity without a unit code has an empty code here and is refused at the end, as its scale
  // is unknown.
  if (code == unit) return value;
  // 5 m/s becomes 18 km/h.
  if (unit == "km_h-1" && code == "m_s-1") return *value * 3.6;
  if (unit == "Pa" && code == "hPa") return *value * 100.0;
  // An unexpected unit loses the value; passing it on would let a figure in one unit be read as
  // another.
  return std::nullopt;
}

}  // namespace

std::string CoordinateText(double degrees) {
  char text[32];
  // Four places always print a decimal point, so the loop below stops there at the latest:
  // "100.0000" ends as "100", not "1", and "41.8500" as "41.85".
  std::snprintf(text, sizeof text, "%.4f", degrees);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  // A tiny negative such as -0.00001 prints as "-0.0000" and would be left as "-0".
  if (out == "-0") out = "0";
  return out;
}

std::string PointPath(double latitude, double longitude) {
  return "/points/" + CoordinateText(latitude) + "," +
         CoordinateText(longitude);
}

std::string LatestObservationPath(std::string_view station) {
  return "/stations/" + std::string(station) + "/observations/latest";
}

bool IsStationId(std::string_view id) {
  // The identifier becomes a path segment in LatestObservationPath, so its length is bounded and
  // slashes, dots and blanks are kept out.
  if (id.empty() || id.size() > 12) return false;
  for (const char c : id) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

std::optional<PointFacts> ParsePoint(std::string_view body) {
  const Json document = ParseJson(body);
  const Json* properties = Field(document, "properties");
  // Without a properties object this is not a point's answer at all; past this test a PointFacts
  // is returned, however sparse.
  if (properties == nullptr || !properties->is_object()) return std::nullopt;
  PointFacts facts;
  // Points without stations have been seen (null in Alaska, 2020): the
  // point is known, its observations come from elsewhere.
  const auto stations = TextField(*properties, "observationStations");
  // The service gives a full address, of which the path is kept. A missing address and one that
  // yields an empty path both leave the point not covered.
  facts.stations_path = stations ? PathOfAddress(*stations) : std::string();
  facts.covered = !facts.stations_path.empty();
  facts.time_zone = TextField(*properties, "timeZone").value_or("");
  facts.forecast_zone =
      LastSegment(TextField(*properties, "forecastZone").value_or(""));
  facts.county = LastSegment(TextField(*properties, "county").value_or(""));
  facts.cwa = TextField(*properties, "cwa").value_or("");
  facts.grid_id = TextField(*properties, "gridId").value_or("");
  // A missing or out-of-range cell becomes 0, which cannot be told from a real cell 0.
  facts.grid_x = static_cast<int>(
      WholeWithin(NumberField(*properties, "gridX"), kGridCellRange)
          .value_or(0));
  facts.grid_y = static_cast<int>(
      WholeWithin(NumberField(*properties, "gridY"), kGridCellRange)
          .value_or(0));
  facts.radar_station = TextField(*properties, "radarStation").value_or("");
  return facts;
}

std::optional<std::vector<std::string>> ParseStationList(std::string_view body,
                                                         std::size_t limit) {
  const Json document = ParseJson(body);
  const Json* list = Field(document, "observationStations");
  // No list gives nothing, whereas a list without a usable entry gives an empty vector; callers
  // can tell the two apart.
  if (list == nullptr || !list->is_array()) return std::nullopt;
  std::vector<std::string> ids;
  for (const Json& entry : *list) {
    // The limit counts accepted identifiers, so skipped entries do not use it up. The order of the
    // list is kept.
    if (ids.size() >= limit) break;
    if (!entry.is_string()) continue;
    std::string id = LastSegment(entry.get<std::string>());
    // Entries are addresses ending in the identifier; one with an unsuitable ending is passed over
    // and the rest still count.
    if (IsStationId(id)) ids.push_back(std::move(id));
  }
  return ids;
}

std::optional<Observation> ParseNwsObservation(std::string_view body) {
  const Json document = ParseJson(body);
  const Json* properties = Field(document, "properties");
  if (properties == nullptr || !properties->is_object()) return std::nullopt;
  Observation observation;
  if (const auto stamp = TextField(*properties, "timestamp")) {
    // A stamp that cannot be read gives time 0, so the observation looks very old, not current.
    observation.time = ParseIsoTime(*stamp).value_or(0);
  }
  observation.temperature_c = WithinRange(
      Quantity(*properties, "temperature", "degC"), kTemperatureRangeC);
  const auto dew_point = WithinRange(Quantity(*properties, "dewpoint", "degC"),
                                     kTemperatureRangeC);
  observation.humidity_percent = WithinRange(
      Quantity(*properties, "relativeHumidity", "percent"), kPercentRange);
  // The reported humidity wins; the computed one also steps in when the reported one was out of
  // range.
  if (!observation.humidity_percent && observation.temperature_c && dew_point) {
    observation.humidity_percent =
        HumidityFromDewPoint(*observation.temperature_c, *dew_point);
  }
  observation.wind_direction_deg =
      WithinRange(Quantity(*properties, "windDirection", "degree_(angle)"),
                  kDirectionRangeDeg);
  if (const auto kmh = WithinRange(
          Quantity(*properties, "windSpeed", "km_h-1"), kWindRangeKmh)) {
    observation.wind_mph = *kmh * kMphPerKmh;
  }
  // The station's pressure, else the sea level's, each within the range
  // in hPa.
  auto pascals = [&](std::string_view name) -> std::optional<double> {
    const auto value = Quantity(*properties, name, "Pa");
    // The division serves the test alone: 101325 Pa is checked as 1013.25 hPa, but returned in
    // pascals for the conversion below.
    if (!value || !WithinRange(*value / 100.0, kPressureRangeHpa)) {
      return std::nullopt;
    }
    return value;
  };
  auto pressure = pascals("barometricPressure");
  // Also reached when the station's own pressure was given but out of range.
  if (!pressure) pressure = pascals("seaLevelPressure");
  if (pressure) observation.pressure_inhg = *pressure / kPascalPerInHg;
  // The range is in kilometres, the quantity in metres. The added 0.0 below removes the sign of a
  // negative zero.
  if (const auto metres = Quantity(*properties, "visibility", "m");
      metres && WithinRange(*metres / 1000.0, kVisibilityRangeKm)) {
    observation.visibility_miles = (*metres + 0.0) / kMetresPerMile;
  }

  // The service's words first; its cloud layers where the words tell
  // nothing (or only of weather nearby).
  const auto said =
      SkyFromNwsText(TextField(*properties, "textDescription").value_or(""));
  std::vector<std::string> amounts;
  if (const Json* layers = Field(*properties, "cloudLayers");
      layers != nullptr && layers->is_array()) {
    // Layers without an amount are skipped.
    for (const Json& layer : *layers) {
      if (auto amount = TextField(layer, "amount")) {
        amounts.push_back(std::move(*amount));
      }
    }
  }
  const auto cover = SkyFromCloudAmounts(amounts);
  // This compares positions in the SkyKind enumeration, so reordering it changes the result.
  // Nearby weather of a kind up to and including kThunderstorm still counts as said; kinds after
  // it give way to the clouds.
  const bool said_nearby_only =
      said && said->nearby && said->kind > SkyKind::kThunderstorm;
  // Nearby weather gives way only if the layers offer something; otherwise the words stand. With
  // neither words nor layers the sky stays empty.
  observation.sky = (said && !(said_nearby_only && cover)) ? said : cover;
  return observation;
}

}  // namespace zephlow::companion::bridge
