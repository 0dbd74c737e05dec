/*
 * Reads the first report of a METAR JSON answer into an Observation, and builds and checks the
 * identifiers used to ask for it. Fields are taken one by one: one that is missing or out of range
 * is left unset and does not spoil the rest of the report. Ranges are tested in metric units, so
 * wind and visibility are converted for the test but stored in miles. The caller's observation is
 * written only when a report was read.
 */
#include "companion/bridge/conditions/metar_reader.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

constexpr double kHpaPerInHg = 33.8639;
constexpr double kKmhPerKnot = 1.852;
constexpr double kKmPerMile = 1.609344;

// Statute miles, when they are within the visibility range.
std::optional<double> CheckedMiles(std::optional<double> miles) {
  if (!miles || !WithinRange(*miles * kKmPerMile, kVisibilityRangeKm)) {
    return std::nullopt;
  }
  // Adding 0.0 turns a negative zero into a plain one.
  return *miles + 0.0;
}

std::optional<double> Decimal(std::string_view text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number; an empty text or trailing letters, as in "10SM", give
  // nothing.
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// "3", "1/2" or "1 1/2".
std::optional<double> Miles(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank != std::string_view::npos) {
    const auto whole = Decimal(text.substr(0, blank));
    // The part after the blank is read by the same function, so "1 1/2" becomes 1 + 0.5 = 1.5.
    const auto part = Miles(text.substr(blank + 1));
    if (!whole || !part) return std::nullopt;
    return *whole + *part;
  }
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return Decimal(text);
  const auto top = Decimal(text.substr(0, slash));
  const auto bottom = Decimal(text.substr(slash + 1));
  // A zero below the slash would otherwise give an infinite distance.
  if (!top || !bottom || *bottom == 0) return std::nullopt;
  return *top / *bottom;
}

}  // namespace

std::string MetarPath(std::string_view icao) {
  // The identifier goes into the query unescaped; the characters that IsIcaoId accepts need no
  // escaping.
  return "/api/data/metar?ids=" + std::string(icao) + "&format=json";
}

bool IsIcaoId(std::string_view id) {
  if (id.size() != 4) return false;
  for (const char c : id) {
    // Lower case is refused, not converted.
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

std::optional<double> MetarVisibilityMiles(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // "10+" is read as 10: the open upper end is lost.
  while (!text.empty() && (text.back() == '+' || text.back() == ' ')) {
    text.remove_suffix(1);
  }
  // "M1/4" (less than) and "P6" (more than) are likewise read as their bare figures, 0.25 and 6.
  if (!text.empty() && (text.front() == 'M' || text.front() == 'P')) {
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  return Miles(text);
}

MetarAnswer ParseMetar(std::string_view body, Observation* observation) {
  // A station that no longer reports gets an empty body, not an empty list.
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    return MetarAnswer::kNoReport;
  }
  const Json document = ParseJson(body);
  // An empty array is a valid answer without a report, so the type is tested before the emptiness.
  if (!document.is_array()) return MetarAnswer::kMalformed;
  if (document.empty()) return MetarAnswer::kNoReport;
  const Json& report = document.front();
  if (!report.is_object()) return MetarAnswer::kMalformed;

  Observation o;
  // The Unix time is preferred; the text stamp is tried when that is missing or out of range, and
  // an unreadable stamp gives 0.
  if (const auto seconds =
          WholeWithin(NumberField(report, "obsTime"), kUnixTimeRange)) {
    o.time = *seconds;
  } else if (const auto stamp = TextField(report, "reportTime")) {
    o.time = ParseIsoTime(*stamp).value_or(0);
  }
  o.temperature_c = WithinRange(NumberField(report, "temp"), kTemperatureRangeC);
  // The dew point is not stored; it serves to work out the humidity, which needs the temperature
  // too.
  const auto dew_point =
      WithinRange(NumberField(report, "dewp"), kTemperatureRangeC);
  if (o.temperature_c && dew_point) {
    o.humidity_percent = HumidityFromDewPoint(*o.temperature_c, *dew_point);
  }
  // A numeric direction settles the matter even when out of range: the direction then stays unset
  // and "VRB" is not looked for.
  if (const auto degrees = NumberField(report, "wdir")) {
    o.wind_direction_deg = WithinRange(degrees, kDirectionRangeDeg);
  } else if (TextField(report, "wdir").value_or("") == "VRB") {
    o.wind_variable = true;
  }
  // Knots are turned into km/h for the range test alone; the stored speed is computed from the
  // knots.
  if (const auto knots = NumberField(report, "wspd");
      knots && WithinRange(*knots * kKmhPerKnot, kWindRangeKmh)) {
    o.wind_mph = *knots * kMphPerKnot;
  }
  // 1013.25 hPa becomes 29.92 inches.
  if (const auto hpa = WithinRange(NumberField(report, "altim"),
                                   kPressureRangeHpa)) {
    o.pressure_inhg = *hpa / kHpaPerInHg;
  }
  // The field may be a number or a text such as "10+"; both pass the same range check.
  if (const auto miles = NumberField(report, "visib")) {
    o.visibility_miles = CheckedMiles(miles);
  } else if (const auto text = TextField(report, "visib")) {
    o.visibility_miles = CheckedMiles(MetarVisibilityMiles(*text));
  }

  // The weather first, then the fullest cloud layer, then weather nearby.
  const std::string weather = TextField(report, "wxString").value_or("");
  // Gathered whatever the weather text says, but consulted only when that text yields no sky.
  std::vector<std::string> covers;
  if (const Json* clouds = Field(report, "clouds");
      clouds != nullptr && clouds->is_array()) {
    for (const Json& layer : *clouds) {
      if (auto cover = TextField(layer, "cover")) covers.push_back(*cover);
    }
  }
  // Added to the layers, not used in their place, so the same cover may be listed twice.
  if (auto cover = TextField(report, "cover")) covers.push_back(*cover);
  // CAVOK is looked for in the raw report and handed on as if it were one more cloud amount.
  if (TextField(report, "rawOb").value_or("").find(" CAVOK") !=
      std::string::npos) {
    covers.push_back("CAVOK");
  }
  o.sky = SkyFromMetarWeather(weather);
  if (!o.sky) o.sky = SkyFromCloudAmounts(covers);
  if (!o.sky) o.sky = SkyFromMetarWeatherNearby(weather);
  o.source = "metar " + TextField(report, "icaoId").value_or("");
  *observation = std::move(o);
  return MetarAnswer::kReport;
}

}  // namespace zephlow::companion::bridge
