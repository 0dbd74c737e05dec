// Numbers from a source pass through here before they become a value: a
// figure that is not finite, or lies outside what the weather can be, is
// missing, never converted (a float beyond the range of an integer makes
// its conversion undefined).
#pragma once

#include <optional>

namespace zephlow::companion::bridge {

struct PhysicalRange {
  double low;
  double high;
};

inline constexpr PhysicalRange kTemperatureRangeC{-100.0, 70.0};
inline constexpr PhysicalRange kWindRangeKmh{0.0, 540.0};  // 150 m/s
inline constexpr PhysicalRange kPressureRangeHpa{800.0, 1100.0};
inline constexpr PhysicalRange kVisibilityRangeKm{0.0, 200.0};
inline constexpr PhysicalRange kPercentRange{0.0, 100.0};
inline constexpr PhysicalRange kDirectionRangeDeg{0.0, 360.0};

// `value` when it is finite and within `range` (ends included).
std::optional<double> WithinRange(std::optional<double> value,
                                  PhysicalRange range);

// The whole number nearest `value`, halves away from zero, never -0;
// nothing when `value` is not finite or beyond +-1e15.
std::optional<long> WholeNumber(double value);

}  // namespace zephlow::companion::bridge
