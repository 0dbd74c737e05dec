/*
 * Narrows a source's optional number to one that is finite and in range, then rounds it, with an
 * empty result passed along wherever a check fails.
 */
#include "companion/bridge/source_numbers.h"

#include <cmath>

namespace zephlow::companion::bridge {

std::optional<double> WithinRange(std::optional<double> value,
                                  PhysicalRange range) {
  // A NaN compares false with both ends, so the range test alone would let it through.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  if (*value < range.low || *value > range.high) return std::nullopt;
  return *value + 0.0;  // -0 + 0 is 0
}

std::optional<long> WholeNumber(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e15) return std::nullopt;
  const long whole = std::lround(value);
  return whole == 0 ? 0L : whole;
}

std::optional<long> WholeWithin(std::optional<double> value,
                                PhysicalRange range) {
  const std::optional<double> checked = WithinRange(value, range);
  if (!checked) return std::nullopt;
  return WholeNumber(*checked);
}

}  // namespace zephlow::companion::bridge
