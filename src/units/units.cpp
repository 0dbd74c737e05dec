/*
 * Translates the unit choice to and from its settings key and formats Celsius and km/h values as
 * text. Reading and writing the setting both go through kUnitChoices, so a key written here is one
 * that can be read back. The formatters convert first and then round once with RoundHalfAway.
 */
#include "units/units.h"

#include <cmath>
#include <string>

#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::units {
namespace {

constexpr double kMilesPerKm = 1.0 / 1.609344;

// Folds ASCII letters only; other bytes must match exactly.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

double Fahrenheit(double celsius) { return celsius * 9.0 / 5.0 + 32.0; }

}  // namespace

UnitSystem UnitSystemFromKey(std::string_view key) {
  for (const UnitChoice& choice : kUnitChoices)
    if (SameLetters(key, choice.key)) return choice.system;
  return UnitSystem::kUs;
}

const char* UnitSystemKey(UnitSystem system) {
  for (const UnitChoice& choice : kUnitChoices)
    if (choice.system == system) return choice.key;
  // A value outside the table gets the first entry's key, so the result is never null.
  return kUnitChoices[0].key;
}

UnitSystem ReadUnitSystem() {
  return UnitSystemFromKey(platform::ReadIniValue(
      settings::kSectionDisplay, settings::kKeyUnits, settings::kIniFile));
}

bool WriteUnitSystem(UnitSystem system) {
  return platform::WriteIniValue(settings::kSectionDisplay,
                                 settings::kKeyUnits, UnitSystemKey(system),
                                 settings::kIniFile) != 0;
}

long RoundHalfAway(double value) {
  const long whole = std::lround(value);
  return whole == 0 ? 0L : whole;
}

std::string TemperaturePairText(double celsius, UnitSystem system) {
  // Converts the unrounded value: 6.6 C gives 44 F beside 7 C, whereas starting from the rounded 7
  // would give 45 F.
  const std::string f = std::to_string(RoundHalfAway(Fahrenheit(celsius)));
  const std::string c = std::to_string(RoundHalfAway(celsius));
  if (system == UnitSystem::kUs) return f + " F (" + c + " C)";
  return c + " C (" + f + " F)";
}

std::string TemperatureText(double celsius, UnitSystem system) {
  if (system == UnitSystem::kUs)
    return std::to_string(RoundHalfAway(Fahrenheit(celsius))) + " F";
  return std::to_string(RoundHalfAway(celsius)) + " C";
}

std::string SpeedText(double kmh, UnitSystem system) {
  if (system == UnitSystem::kMetric)
    return std::to_string(RoundHalfAway(kmh)) + " km/h";
  // Both US and UK reach this line; 16 km/h is 9.94 miles an hour, shown as 10.
  return std::to_string(RoundHalfAway(kmh * kMilesPerKm)) + " mph";
}

}  // namespace zephlow::units
