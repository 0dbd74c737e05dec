/*
 * Builds the Open-Meteo request for current weather and turns the JSON answer into an Observation.
 * Temperature, humidity, wind speed, pressure and visibility are used only with a unit text the
 * reader knows; they are range-checked and, where needed, converted. A figure that fails its check
 * stays empty and does not spoil the others. Only an answer without a "current" object gives
 * nothing at all.
 */
#include "companion/bridge/conditions/open_meteo_reader.h"

#include <cmath>

#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/conditions/nws_reader.h"
#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

constexpr double kHpaPerInHg = 33.8639;
constexpr double kFeetPerMile = 5280.0;
constexpr double kKmhPerMph = 1.609344;
constexpr double kKmPerMile = 1.609344;

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() &&
         text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string OpenMeteoCurrentPath(double latitude, double longitude) {
  return "/v1/forecast?latitude=" + CoordinateText(latitude) +
         "&longitude=" + CoordinateText(longitude) +
         "&current=temperature_2m,relative_humidity_2m,weather_code,"
         "wind_speed_10m,wind_direction_10m,pressure_msl,visibility"
         "&temperature_unit=fahrenheit&wind_speed_unit=mph"
         "&timeformat=unixtime&timezone=GMT";
}

std::optional<Observation> ParseOpenMeteoCurrent(std::string_view body) {
  const Json document = ParseJson(body);
  const Json* current = Field(document, "current");
  if (current == nullptr || !current->is_object()) return std::nullopt;
  // Stands in when the answer has no current_units: each unit then reads as "", so the figures
  // that need one stay empty.
  static const Json kNoUnits = Json::object();
  const Json* units = Field(document, "current_units");
  if (units == nullptr) units = &kNoUnits;
  auto unit = [&](std::string_view name) {
    return TextField(*units, name).value_or("");
  };

  Observation o;
  o.source = "open-meteo";
  if (const auto seconds = NumberField(*current, "time")) {
    o.time = WholeWithin(seconds, kUnixTimeRange).value_or(0);
  } else if (const auto local = TextField(*current, "time")) {
    // Local time without an offset; the answer says how far from UTC.
    const auto as_utc = ParseIsoTime(*local);
    // The offset is subtracted: 12:00 local with an offset of -14400 is 16:00 UTC. A missing
    // offset counts as 0; one out of range leaves the time at 0.
    const auto offset =
        WholeWithin(NumberField(document, "utc_offset_seconds").value_or(0),
                    kUtcOffsetRangeSeconds);
    if (as_utc && offset) o.time = *as_utc - *offset;
  }

  if (const auto t = NumberField(*current, "temperature_2m")) {
    const std::string u = unit("temperature_2m");
    // Only the last letter is compared, so the degree sign before it does not matter. The range is
    // in Celsius, so 50 F is checked as 10 but stored as 50.
    if (EndsWith(u, "F") &&
        WithinRange((*t - 32.0) * 5.0 / 9.0, kTemperatureRangeC)) {
      // Adding 0.0 turns a negative zero into plain zero; other values are unchanged.
      o.temperature_f = *t + 0.0;
    }
    if (EndsWith(u, "C")) o.temperature_c = WithinRange(t, kTemperatureRangeC);
  }
  if (unit("relative_humidity_2m") == "%") {
    o.humidity_percent =
        WithinRange(NumberField(*current, "relative_humidity_2m"), kPercentRange);
  }
  o.wind_direction_deg = WithinRange(NumberField(*current, "wind_direction_10m"),
                                     kDirectionRangeDeg);
  if (const auto speed = NumberField(*current, "wind_speed_10m")) {
    const std::string u = unit("wind_speed_10m");
    std::optional<double> mph;
    if (u == "mp/h" || u == "mph") mph = *speed;
    if (u == "km/h") mph = *speed * kMphPerKmh;
    if (u == "m/s") mph = *speed * kMphPerMetrePerSecond;
    if (u == "kn") mph = *speed * kMphPerKnot;
    // The range is in km/h, so 10 mph is checked as about 16.1; the stored value stays in mph. An
    // unknown unit leaves mph empty and the wind unset.
    if (mph && WithinRange(*mph * kKmhPerMph, kWindRangeKmh)) o.wind_mph = mph;
  }
  if (const auto pressure = WithinRange(NumberField(*current, "pressure_msl"),
                                        kPressureRangeHpa);
      pressure && unit("pressure_msl") == "hPa") {
    // 1013.25 hPa gives about 29.92.
    o.pressure_inhg = *pressure / kHpaPerInHg;
  }
  if (const auto visibility = NumberField(*current, "visibility")) {
    const std::string u = unit("visibility");
    std::optional<double> miles;
    if (u == "m") miles = *visibility / kMetresPerMile;
    if (u == "ft") miles = *visibility / kFeetPerMile;
    if (miles && WithinRange(*miles * kKmPerMile, kVisibilityRangeKm)) {
      o.visibility_miles = *miles + 0.0;
    }
  }
  // A code that is not whole, such as 2.5, gives no sky; the cast would otherwise cut it down to
  // 2.
  if (const auto code = WithinRange(NumberField(*current, "weather_code"),
                                    kWeatherCodeRange);
      code && std::floor(*code) == *code) {
    o.sky = SkyFromWeatherCode(static_cast<int>(*code));
  }
  return o;
}

}  // namespace zephlow::companion::bridge
