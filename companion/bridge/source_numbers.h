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
// Times the sources and our caches give: Unix seconds from 1970 to 2100.
inline constexpr PhysicalRange kUnixTimeRange{0.0, 4102444800.0};
// A clock's distance from UTC: -18 to +18 hours.
inline constexpr PhysicalRange kUtcOffsetRangeSeconds{-64800.0, 64800.0};
// A WMO weather code (Open-Meteo's weather_code).
inline constexpr PhysicalRange kWeatherCodeRange{0.0, 99.0};
// A cell of the weather service's forecast grids.
inline constexpr PhysicalRange kGridCellRange{0.0, 10000.0};

// `value` when it is finite and within `range` (ends included); a -0 comes
// back as 0.
std::optional<double> WithinRange(std::optional<double> value,
                                  PhysicalRange range);

// The whole number nearest `value`, halves away from zero, never -0;
// nothing when `value` is not finite or beyond +-1e15.
std::optional<long> WholeNumber(double value);

// WholeNumber of a value WithinRange.
std::optional<long> WholeWithin(std::optional<double> value,
                                PhysicalRange range);

}  // namespace zephlow::companion::bridge
