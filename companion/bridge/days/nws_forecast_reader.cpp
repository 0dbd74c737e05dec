#include "companion/bridge/days/nws_forecast_reader.h"

#include <array>
#include <cmath>

#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

constexpr double kKmhPerMph = 1.609344;
constexpr double kKmhPerKnot = 1.852;
constexpr double kKmhPerMs = 3.6;

constexpr std::array<std::string_view, 16> kCompassPoints = {
    "N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
    "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};

std::string UnitOf(const Json& quantity) {
  std::string code = TextField(quantity, "unitCode").value_or("");
  if (const std::size_t colon = code.find(':'); colon != std::string::npos) {
    code.erase(0, colon + 1);
  }
  return code;
}

std::optional<double> Celsius(double value, std::string_view unit) {
  if (unit == "degC" || unit == "C") return value;
  if (unit == "degF" || unit == "F") return (value - 32.0) * 5.0 / 9.0;
  if (unit == "K") return value - 273.15;
  return std::nullopt;
}

std::optional<double> Kmh(double value, std::string_view unit) {
  if (unit == "km_h-1" || unit == "km/h" || unit == "kmh") return value;
  if (unit == "m_s-1" || unit == "m/s") return value * kKmhPerMs;
  if (unit == "mi_h-1" || unit == "mph") return value * kKmhPerMph;
  if (unit == "kn" || unit == "kt" || unit == "kts" || unit == "knots") {
    return value * kKmhPerKnot;
  }
  return std::nullopt;
}

std::optional<double> Temperature(const Json& period) {
  const Json* temperature = Field(period, "temperature");
  if (temperature == nullptr) return std::nullopt;
  std::optional<double> celsius;
  if (temperature->is_number()) {
    const std::string unit =
        TextField(period, "temperatureUnit").value_or("F");
    celsius = Celsius(temperature->get<double>(), unit);
  } else if (temperature->is_object()) {
    if (const auto value = NumberField(*temperature, "value")) {
      celsius = Celsius(*value, UnitOf(*temperature));
    }
  }
  return WithinRange(celsius, kTemperatureRangeC);
}

std::optional<double> WindSpeed(const Json& period) {
  const Json* wind = Field(period, "windSpeed");
  if (wind == nullptr) return std::nullopt;
  std::optional<double> kmh;
  if (wind->is_string()) {
    kmh = WindTextKmh(wind->get<std::string>());
  } else if (wind->is_object()) {
    std::optional<double> value = NumberField(*wind, "maxValue");
    if (!value) value = NumberField(*wind, "value");
    if (!value) value = NumberField(*wind, "minValue");
    if (value) kmh = Kmh(*value, UnitOf(*wind));
  } else if (wind->is_number()) {
    kmh = wind->get<double>() * kKmhPerMph;
  }
  return WithinRange(kmh, kWindRangeKmh);
}

std::optional<int> PrecipChance(const Json& period) {
  const Json* chance = Field(period, "probabilityOfPrecipitation");
  if (chance == nullptr) return std::nullopt;
  std::optional<double> value;
  if (chance->is_object()) {
    value = NumberField(*chance, "value");
  } else if (chance->is_number()) {
    value = chance->get<double>();
  }
  value = WithinRange(value, kPercentRange);
  if (!value) return std::nullopt;
  const auto whole = WholeNumber(*value);
  return whole ? std::optional<int>(static_cast<int>(*whole)) : std::nullopt;
}

// The last segment of a problem's type: ".../problems/ForecastGridExpired".
std::string ProblemName(const Json& document) {
  std::string type = TextField(document, "type").value_or("");
  while (!type.empty() && type.back() == '/') type.pop_back();
  const std::size_t slash = type.rfind('/');
  std::string name = slash == std::string::npos ? type : type.substr(slash + 1);
  if (name.empty() || name == "about:blank") {
    name = TextField(document, "title").value_or("a problem answer");
  }
  return name;
}

bool IsProblem(const Json& document) {
  if (Field(document, "properties") != nullptr) return false;
  const auto type = TextField(document, "type");
  const bool problem_type =
      type && type->find("/problems/") != std::string::npos;
  const auto status = NumberField(document, "status");
  const bool error_status = status && *status >= 400;
  return problem_type || (error_status && Field(document, "title") != nullptr);
}

}  // namespace

std::string NwsForecastPath(std::string_view office, int x, int y,
                            bool hourly) {
  if (office.empty() || office.size() > 4 || x < 0 || y < 0 || x > 9999 ||
      y > 9999) {
    return {};
  }
  for (const char c : office) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) return {};
  }
  return "/gridpoints/" + std::string(office) + "/" + std::to_string(x) + "," +
         std::to_string(y) +
         (hourly ? "/forecast/hourly?units=us" : "/forecast?units=us");
}

std::optional<double> WindTextKmh(std::string_view text) {
  // The numbers of the text, the largest kept; then its unit.
  std::optional<double> largest;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] >= '0' && text[at] <= '9') {
      double value = 0;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        if (value > 1e6) return std::nullopt;
        ++at;
      }
      if (at + 1 < text.size() && text[at] == '.' && text[at + 1] >= '0' &&
          text[at + 1] <= '9') {
        double scale = 0.1;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9';
             ++at) {
          value += (text[at] - '0') * scale;
          scale /= 10;
        }
      }
      if (!largest || value > *largest) largest = value;
    } else {
      ++at;
    }
  }
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (!largest) {
    if (lower.find("calm") != std::string::npos) return 0.0;
    return std::nullopt;
  }
  if (lower.find("km/h") != std::string::npos ||
      lower.find("kph") != std::string::npos) {
    return *largest;
  }
  if (lower.find("kt") != std::string::npos ||
      lower.find("knot") != std::string::npos) {
    return *largest * kKmhPerKnot;
  }
  if (lower.find("m/s") != std::string::npos) return *largest * kKmhPerMs;
  return *largest * kKmhPerMph;  // "mph", the service's US units
}

std::optional<std::string> CompassDirection(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const std::string_view point : kCompassPoints) {
    if (upper == point) return upper;
  }
  return std::nullopt;
}

NwsForecastAnswer ReadNwsForecast(std::string_view body) {
  NwsForecastAnswer answer;
  const Json document = ParseJson(body);
  if (!document.is_object()) return answer;
  if (IsProblem(document)) {
    answer.kind = NwsAnswer::kProblem;
    answer.problem = ProblemName(document);
    return answer;
  }
  const Json* properties = Field(document, "properties");
  const Json* periods =
      properties != nullptr ? Field(*properties, "periods") : nullptr;
  if (periods == nullptr || !periods->is_array()) return answer;
  answer.kind = NwsAnswer::kForecast;

  NwsForecast& forecast = answer.forecast;
  for (const char* key : {"updateTime", "generatedAt"}) {
    if (const auto text = TextField(*properties, key)) {
      if (const auto when = ParseIsoTime(*text)) {
        forecast.issued = *when;
        break;
      }
    }
  }
  forecast.periods.reserve(periods->size());
  for (const Json& item : *periods) {
    const auto start_text = TextField(item, "startTime");
    const auto start = start_text ? ParseIsoTime(*start_text) : std::nullopt;
    if (!start) continue;
    NwsPeriod period;
    period.start = *start;
    const auto end_text = TextField(item, "endTime");
    const auto end = end_text ? ParseIsoTime(*end_text) : std::nullopt;
    period.end = end && *end > *start ? *end : *start + 3600;
    if (const Json* daytime = Field(item, "isDaytime");
        daytime != nullptr && daytime->is_boolean()) {
      period.daytime = daytime->get<bool>();
    }
    period.temperature_c = Temperature(item);
    period.precip_chance = PrecipChance(item);
    period.wind_kmh = WindSpeed(item);
    if (const auto direction = TextField(item, "windDirection")) {
      period.wind_direction = CompassDirection(*direction);
    }
    period.short_forecast = TextField(item, "shortForecast").value_or("");
    forecast.periods.push_back(std::move(period));
  }
  return answer;
}

}  // namespace zephlow::companion::bridge
