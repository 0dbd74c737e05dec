#include "companion/bridge/days/open_meteo_days_reader.h"

#include <cmath>
#include <initializer_list>

#include "companion/bridge/conditions/nws_reader.h"
#include "companion/bridge/json_fields.h"
#include "companion/bridge/local_time.h"
#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

constexpr long kMaxOffsetSeconds = 14 * 3600;

// One variable's array and its unit, under whichever name the answer uses.
struct Column {
  const Json* values = nullptr;
  std::string unit;

  std::optional<double> At(std::size_t i) const {
    if (values == nullptr || i >= values->size()) return std::nullopt;
    const Json& value = (*values)[i];
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
  }
};

Column ColumnOf(const Json& block, const Json* units,
                std::initializer_list<const char*> names) {
  Column column;
  for (const char* name : names) {
    const Json* values = Field(block, name);
    if (values == nullptr || !values->is_array()) continue;
    column.values = values;
    if (units != nullptr) column.unit = TextField(*units, name).value_or("");
    break;
  }
  return column;
}

std::optional<double> Celsius(std::optional<double> value,
                              const std::string& unit) {
  if (!value) return std::nullopt;
  if (unit.find("F") != std::string::npos) {
    value = (*value - 32.0) * 5.0 / 9.0;
  }
  return WithinRange(value, kTemperatureRangeC);
}

std::optional<double> Kmh(std::optional<double> value,
                          const std::string& unit) {
  if (!value) return std::nullopt;
  if (unit == "mp/h" || unit == "mph") {
    value = *value * 1.609344;
  } else if (unit == "m/s") {
    value = *value * 3.6;
  } else if (unit == "kn" || unit == "kt") {
    value = *value * 1.852;
  }
  return WithinRange(value, kWindRangeKmh);
}

std::optional<int> Percent(std::optional<double> value) {
  value = WithinRange(value, kPercentRange);
  if (!value) return std::nullopt;
  const auto whole = WholeNumber(*value);
  return whole ? std::optional<int>(static_cast<int>(*whole)) : std::nullopt;
}

std::optional<int> Code(std::optional<double> value) {
  if (!value || *value < 0 || *value > 99) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<double> Direction(std::optional<double> value) {
  return WithinRange(value, kDirectionRangeDeg);
}

// An hour's time: "2023-11-13T10:00" on the answer's clock, or Unix
// seconds (timeformat=unixtime).
std::optional<std::time_t> HourStart(const Json& value, long offset) {
  if (value.is_number()) {
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e11) {
      return std::nullopt;
    }
    return static_cast<std::time_t>(seconds);
  }
  if (!value.is_string()) return std::nullopt;
  const auto as_utc = ParseIsoTime(value.get<std::string>());
  if (!as_utc) return std::nullopt;
  return *as_utc - offset;
}

std::optional<CivilDate> DayDate(const Json& value, long offset) {
  if (value.is_string()) return ParseIsoDate(value.get<std::string>());
  if (value.is_number()) {
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e11) {
      return std::nullopt;
    }
    const auto local = static_cast<long long>(seconds) + offset;
    return DateOfDayNumber(
        static_cast<long>(std::floor(static_cast<double>(local) / 86400.0)));
  }
  return std::nullopt;
}

void ReadDaily(const Json& document, long offset, OpenMeteoDays* out) {
  const Json* daily = Field(document, "daily");
  if (daily == nullptr || !daily->is_object()) return;
  const Json* times = Field(*daily, "time");
  if (times == nullptr || !times->is_array()) return;
  const Json* units = Field(document, "daily_units");
  const Column code = ColumnOf(*daily, units, {"weather_code", "weathercode"});
  const Column high = ColumnOf(*daily, units, {"temperature_2m_max"});
  const Column low = ColumnOf(*daily, units, {"temperature_2m_min"});
  const Column chance =
      ColumnOf(*daily, units, {"precipitation_probability_max"});
  const Column wind =
      ColumnOf(*daily, units, {"wind_speed_10m_max", "windspeed_10m_max"});
  const Column direction =
      ColumnOf(*daily, units,
               {"wind_direction_10m_dominant", "winddirection_10m_dominant"});
  for (std::size_t i = 0; i < times->size(); ++i) {
    const auto date = DayDate((*times)[i], offset);
    if (!date) continue;
    OpenMeteoDay day;
    day.date = *date;
    day.weather_code = Code(code.At(i));
    day.high_c = Celsius(high.At(i), high.unit);
    day.low_c = Celsius(low.At(i), low.unit);
    day.precip_chance = Percent(chance.At(i));
    day.wind_kmh = Kmh(wind.At(i), wind.unit);
    day.wind_direction_deg = Direction(direction.At(i));
    out->days.push_back(day);
  }
}

void ReadHourly(const Json& document, long offset, OpenMeteoDays* out) {
  const Json* hourly = Field(document, "hourly");
  if (hourly == nullptr || !hourly->is_object()) return;
  const Json* times = Field(*hourly, "time");
  if (times == nullptr || !times->is_array()) return;
  const Json* units = Field(document, "hourly_units");
  const Column temperature = ColumnOf(*hourly, units, {"temperature_2m"});
  const Column chance = ColumnOf(*hourly, units, {"precipitation_probability"});
  const Column code = ColumnOf(*hourly, units, {"weather_code", "weathercode"});
  const Column wind =
      ColumnOf(*hourly, units, {"wind_speed_10m", "windspeed_10m"});
  const Column direction =
      ColumnOf(*hourly, units, {"wind_direction_10m", "winddirection_10m"});
  out->hours.reserve(times->size());
  for (std::size_t i = 0; i < times->size(); ++i) {
    const auto start = HourStart((*times)[i], offset);
    if (!start) continue;
    OpenMeteoHour hour;
    hour.start = *start;
    hour.temperature_c = Celsius(temperature.At(i), temperature.unit);
    hour.precip_chance = Percent(chance.At(i));
    hour.weather_code = Code(code.At(i));
    hour.wind_kmh = Kmh(wind.At(i), wind.unit);
    hour.wind_direction_deg = Direction(direction.At(i));
    out->hours.push_back(hour);
  }
}

}  // namespace

std::string OpenMeteoDaysPath(double latitude, double longitude) {
  return "/v1/forecast?latitude=" + CoordinateText(latitude) +
         "&longitude=" + CoordinateText(longitude) +
         "&forecast_days=7"
         "&daily=weather_code,temperature_2m_max,temperature_2m_min,"
         "precipitation_probability_max,wind_speed_10m_max,"
         "wind_direction_10m_dominant"
         "&hourly=temperature_2m,precipitation_probability,weather_code,"
         "wind_speed_10m,wind_direction_10m"
         "&timezone=auto";
}

OpenMeteoDaysAnswer ReadOpenMeteoDays(std::string_view body) {
  OpenMeteoDaysAnswer answer;
  const Json document = ParseJson(body);
  if (!document.is_object()) return answer;
  if (const Json* error = Field(document, "error");
      error != nullptr && error->is_boolean() && error->get<bool>()) {
    answer.kind = OpenMeteoAnswer::kError;
    answer.reason = TextField(document, "reason").value_or("an error answer");
    return answer;
  }
  const bool has_daily = Field(document, "daily") != nullptr;
  const bool has_hourly = Field(document, "hourly") != nullptr;
  if (!has_daily && !has_hourly) return answer;

  OpenMeteoDays& forecast = answer.forecast;
  const auto offset = NumberField(document, "utc_offset_seconds").value_or(0);
  if (!std::isfinite(offset) || std::fabs(offset) > kMaxOffsetSeconds) {
    return answer;
  }
  forecast.utc_offset_seconds = static_cast<long>(offset);
  forecast.time_zone = TextField(document, "timezone").value_or("");
  ReadDaily(document, forecast.utc_offset_seconds, &forecast);
  ReadHourly(document, forecast.utc_offset_seconds, &forecast);
  answer.kind = OpenMeteoAnswer::kForecast;
  return answer;
}

}  // namespace zephlow::companion::bridge
