// One report of current weather, whichever source gave it, in the units
// the conditions file shows (Fahrenheit or Celsius as the source gave it,
// mph, inHg, statute miles). What a source left out stays empty.
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "companion/bridge/conditions/sky_text.h"

namespace zephlow::companion::bridge {

struct Observation {
  std::time_t time = 0;  // when it was observed (UTC seconds)
  // One of the two, as the source gave it: each is rounded from its own
  // figure, so 17.5 F reads "18 F", not a twice-rounded 17.
  std::optional<double> temperature_c;
  std::optional<double> temperature_f;
  std::optional<double> humidity_percent;
  std::optional<double> wind_direction_deg;
  bool wind_variable = false;
  std::optional<double> wind_mph;
  std::optional<double> pressure_inhg;
  std::optional<double> visibility_miles;
  std::optional<Sky> sky;
  std::string source;  // for the log: "nws KMDW", "metar CWBA", "open-meteo"

  bool HasTemperature() const {
    return temperature_c.has_value() || temperature_f.has_value();
  }
};

// Unit factors the readers share.
inline constexpr double kMphPerKmh = 0.621371;
inline constexpr double kMphPerKnot = 1.15078;
inline constexpr double kMphPerMetrePerSecond = 2.23694;
inline constexpr double kPascalPerInHg = 3386.39;
inline constexpr double kMetresPerMile = 1609.344;

// Relative humidity in percent from temperature and dew point in Celsius
// (the Magnus form with Alduchov and Eskridge's constants).
double RelativeHumidity(double temperature_c, double dew_point_c);

// The humidity a report's temperature and dew point give, at most 100%: a
// dew point a little above the temperature (the two rounded apart) is
// saturation; one more than a degree above it is no reading.
std::optional<double> HumidityFromDewPoint(double temperature_c,
                                           double dew_point_c);

}  // namespace zephlow::companion::bridge
