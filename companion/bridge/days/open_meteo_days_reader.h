// Reading Open-Meteo's forecast of the days ahead (/v1/forecast with daily
// and hourly values). Both generations of its variable names are read
// (weather_code and weathercode, wind_speed_10m_max and windspeed_10m_max,
// ...), each figure in the unit its *_units block names. The answer gives
// one utc_offset_seconds for all its times, the offset in force when it
// was asked, with no change at a daylight-saving switch inside the week:
// its hours are read back to true instants with that one offset, and the
// day's clock is for the caller to put them on (zone_clock.h).
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companion/bridge/days/zone_clock.h"

namespace zephlow::companion::bridge {

struct OpenMeteoDay {
  CivilDate date;  // on the answer's clock
  std::optional<int> weather_code;
  std::optional<double> high_c;
  std::optional<double> low_c;
  std::optional<int> precip_chance;
  std::optional<double> wind_kmh;
  std::optional<double> wind_direction_deg;
};

struct OpenMeteoHour {
  std::time_t start = 0;  // a true instant
  std::optional<double> temperature_c;
  std::optional<int> precip_chance;
  std::optional<int> weather_code;
  std::optional<double> wind_kmh;
  std::optional<double> wind_direction_deg;
};

struct OpenMeteoDays {
  long utc_offset_seconds = 0;
  std::string time_zone;  // as the answer names it ("Europe/Berlin", "GMT")
  std::vector<OpenMeteoDay> days;
  std::vector<OpenMeteoHour> hours;
};

enum class OpenMeteoAnswer { kForecast, kError, kMalformed };

struct OpenMeteoDaysAnswer {
  OpenMeteoAnswer kind = OpenMeteoAnswer::kMalformed;
  OpenMeteoDays forecast;
  std::string reason;  // kError: the answer's "reason"
};

// The request: latitude, longitude and forecast_days first (the test
// server tells the days of a place from its current values by them), the
// daily and hourly values, the place's own clock (timezone=auto).
std::string OpenMeteoDaysPath(double latitude, double longitude);

OpenMeteoDaysAnswer ReadOpenMeteoDays(std::string_view body);

}  // namespace zephlow::companion::bridge
