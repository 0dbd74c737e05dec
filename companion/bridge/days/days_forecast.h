// The days ahead of a place as the days answer builds them from a source,
// before they become days.json (docs/days-file.md): every figure already in
// degrees Celsius, km/h and whole percent, checked against what the weather
// can be; a missing one stays empty.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "companion/bridge/conditions/sky_text.h"
#include "companion/bridge/days/zone_clock.h"

namespace zephlow::companion::bridge {

inline constexpr int kDaysAhead = 7;

struct DayForecast {
  CivilDate date;
  std::optional<Sky> sky;
  std::optional<double> high_c;
  std::optional<double> low_c;
  std::optional<int> precip_chance;
  std::optional<std::string> wind_direction;  // "S", "NNW", "VAR"
  std::optional<double> wind_kmh;
  // From the almanac: minutes after local midnight, and the day's offset
  // from UTC that they are on.
  std::optional<int> sunrise_minutes;
  std::optional<int> sunset_minutes;
  long utc_offset_seconds = 0;

  // Whether the source gave anything for the day.
  bool HasForecast() const {
    return sky || high_c || low_c || precip_chance || wind_kmh;
  }
};

struct HourForecast {
  std::time_t start = 0;
  std::optional<double> temperature_c;
  std::optional<int> precip_chance;
  std::optional<Sky> sky;
  std::optional<std::string> wind_direction;
  std::optional<double> wind_kmh;
};

inline constexpr char kSourceNws[] = "nws";
inline constexpr char kSourceOpenMeteo[] = "open-meteo";

struct DaysForecast {
  std::string place;
  std::string source;  // kSourceNws or kSourceOpenMeteo
  std::time_t issued = 0;
  std::vector<DayForecast> days;
  std::vector<HourForecast> hours;
};

}  // namespace zephlow::companion::bridge
