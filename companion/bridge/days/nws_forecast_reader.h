// Reading api.weather.gov's grid forecasts: /gridpoints/{office}/{x},{y}/
// forecast (day and night periods) and .../forecast/hourly (hours), which
// share one shape. Both forms of the figures are read: the strings
// ("temperature": 65 with "temperatureUnit": "F", "windSpeed": "5 to 10
// mph") and the quantitative values the service moves to
// ({"unitCode": "wmoUnit:degC", "value": 18.3}, {"unitCode":
// "wmoUnit:km_h-1", "minValue": 8, "maxValue": 16}). A chance of
// precipitation may be absent, or null. Problem answers
// (application/problem+json: ForecastGridExpired, ForecastMissingData,
// UnavailableWebService...) are told apart from forecasts.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion::bridge {

struct NwsPeriod {
  std::time_t start = 0;
  std::time_t end = 0;
  bool daytime = true;
  std::optional<double> temperature_c;
  std::optional<int> precip_chance;
  // The strongest wind of the period: the top of a range.
  std::optional<double> wind_kmh;
  std::optional<std::string> wind_direction;  // 16-point, as given
  std::string short_forecast;
};

struct NwsForecast {
  // When the forecaster issued it (updateTime), else when the answer was
  // made (generatedAt); 0 with neither.
  std::time_t issued = 0;
  std::vector<NwsPeriod> periods;  // in order; those without a time left out
};

enum class NwsAnswer { kForecast, kProblem, kMalformed };

struct NwsForecastAnswer {
  NwsAnswer kind = NwsAnswer::kMalformed;
  NwsForecast forecast;
  std::string problem;  // kProblem: "ForecastGridExpired", or the title
};

// "/gridpoints/LWX/97,71/forecast?units=us" or ".../forecast/hourly?units=
// us": the service's default units asked for by name, so the strings are
// always Fahrenheit and mph. Empty for an office or a grid that cannot be
// one.
std::string NwsForecastPath(std::string_view office, int x, int y, bool hourly);

NwsForecastAnswer ReadNwsForecast(std::string_view body);

// "5 to 10 mph", "10 mph", "15 km/h", "0 mph": the top of the range in km/h.
std::optional<double> WindTextKmh(std::string_view text);

// One of the 16 compass points ("N", "NNE" ... "NNW"), letter case ignored.
std::optional<std::string> CompassDirection(std::string_view text);

}  // namespace zephlow::companion::bridge
