/*
 * Derives relative humidity from temperature and dew point; the checked function refuses inputs
 * that can give no figure before it calls the bare formula.
 */
#include "companion/bridge/conditions/observation.h"

#include <algorithm>
#include <cmath>

namespace zephlow::companion::bridge {

double RelativeHumidity(double temperature_c, double dew_point_c) {
  constexpr double a = 17.625;
  constexpr double b = 243.04;
  return 100.0 * std::exp(a * dew_point_c / (b + dew_point_c)) /
         std::exp(a * temperature_c / (b + temperature_c));
}

std::optional<double> HumidityFromDewPoint(double temperature_c,
                                           double dew_point_c) {
  if (!std::isfinite(temperature_c) || !std::isfinite(dew_point_c) ||
      dew_point_c > temperature_c + 1.0) {
    return std::nullopt;
  }
  const double humidity = RelativeHumidity(temperature_c, dew_point_c);
  if (!std::isfinite(humidity)) return std::nullopt;
  // A dew point of 10.5 at a temperature of 10 comes out near 103, which becomes 100.
  return std::clamp(humidity, 0.0, 100.0);
}

}  // namespace zephlow::companion::bridge
