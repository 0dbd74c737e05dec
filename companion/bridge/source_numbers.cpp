#include "companion/bridge/source_numbers.h"

#include <cmath>

namespace zephlow::companion::bridge {

std::optional<double> WithinRange(std::optional<double> value,
                                  PhysicalRange range) {
  if (!value || !std::isfinite(*value)) return std::nullopt;
  if (*value < range.low || *value > range.high) return std::nullopt;
  return value;
}

std::optional<long> WholeNumber(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return std::nullopt;
  const long whole = std::lround(value);
  return whole == 0 ? 0L : whole;
}

}  // namespace zephlow::companion::bridge
