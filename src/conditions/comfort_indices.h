// The heat index and the wind chill, derived from the temperature, humidity
// and wind labels that the page parse just wrote. Customary units
// throughout: degrees Fahrenheit, percent, miles per hour; nothing is
// converted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "conditions/conditions_view.h"

namespace zephlow::conditions {

// The number a text begins with. Blanks, tabs and line feeds anywhere are
// ignored; then the longest leading decimal number (sign, digits, point,
// exponent) counts, and a text without one is 0. nullopt when the number is
// too large for a double.
std::optional<double> LeadingNumberValue(std::string_view text);

// Shortest plain decimal form, at most 15 significant digits, "-" when
// negative, no separators: 45, 45.5, -21. nullopt for infinities and NaN.
std::optional<std::string> NumberText(double value);

// The heat-index label's new text for these label texts: "<whole number> F"
// (Rothfusz regression), "n/a F" below 80 degrees, where the regression does
// not hold, and empty when the temperature text is empty (blanks only).
std::string HeatIndexText(std::string_view temperature_text,
                          std::string_view humidity_text);

// The wind-chill label's text: "<number> F" (Siple and Passel, as the
// weather service used it until 2001); the temperature itself above 50
// degrees, or when the first nine characters of the wind text give no speed
// of 5 or more; empty when the temperature text is empty (blanks only);
// "n/a" when a number cannot be formed.
std::string WindChillText(std::string_view temperature_text,
                          std::string_view wind_text);

// lblHeatIndex from lblTemp2 and lblHumid2, unless lblHeatIndex already
// holds more than one character.
void ComputeHeatIndex(ConditionsView& view);

// lblWindChill from lblTemp2 and lblWind2.
void ComputeWindChill(ConditionsView& view);

}  // namespace zephlow::conditions
