#include "companion/bridge/conditions/observation.h"

#include <cmath>

namespace zephlow::companion::bridge {

double RelativeHumidity(double temperature_c, double dew_point_c) {
  constexpr double a = 17.625;
  constexpr double b = 243.04;
  return 100.0 * std::exp(a * dew_point_c / (b + dew_point_c)) /
         std::exp(a * temperature_c / (b + temperature_c));
}

}  // namespace zephlow::companion::bridge
