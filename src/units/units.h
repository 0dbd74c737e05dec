// The units a person chooses to read values in. Only what is shown
// changes: the files, the parse and the comfort-index formulas keep their
// own units. Conversions round halves away from zero.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zephlow::units {

enum class UnitSystem { kUs, kMetric, kUk };

struct UnitChoice {
  UnitSystem system;
  const char* key;      // [Display] "Units"
  const char* caption;  // as the Preferences list shows it
};

// US first: the default.
inline constexpr std::array<UnitChoice, 3> kUnitChoices{{
    {UnitSystem::kUs, "US", "US (F, mph, inches, miles)"},
    {UnitSystem::kMetric, "Metric", "Metric (C, km/h, hPa, km)"},
    {UnitSystem::kUk, "UK", "UK (C, mph, hPa, miles)"},
}};

// The system a stored key names, letter case ignored; US for anything
// else (a missing or unknown key).
UnitSystem UnitSystemFromKey(std::string_view key);
const char* UnitSystemKey(UnitSystem system);

// [Display] "Units" of the settings file, read when needed.
UnitSystem ReadUnitSystem();
// Writes the choice; false when the settings file could not be written.
bool WriteUnitSystem(UnitSystem system);

// The whole number nearest `value`, halves away from zero, never -0.
long RoundHalfAway(double value);

// Figures from the days ahead, in the units of `system`:
// "45 F (7 C)" (US) or "7 C (45 F)" (Metric, UK), from degrees Celsius.
std::string TemperaturePairText(double celsius, UnitSystem system);
// "45 F" or "7 C".
std::string TemperatureText(double celsius, UnitSystem system);
// "10 mph" (US, UK) or "16 km/h" (Metric), from km/h.
std::string SpeedText(double kmh, UnitSystem system);

}  // namespace zephlow::units
