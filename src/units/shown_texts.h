// The value texts of a conditions page (docs/conditions-file.md) as a unit
// system shows them. The page's text stays the label's value: the parse
// wrote it and the comfort indices read it back in its own units; these
// give only what a person sees (and a screen reader hears).
//
// Each reads the text's first line, which is all a label shows, and hands
// the rest back unchanged after it. "US" gives every text back as written.
// A text that cannot be read as a figure in the page's unit ("n/a", "Calm",
// empty, "1017 mb", a form of its own) stays as it is. Converted figures are
// exact from the written decimals and round halves away from zero; none
// reads "-0".
#pragma once

#include <string>
#include <string_view>

#include "units/units.h"

namespace zephlow::units {

// "72 F (22 C)" -> "22 C (72 F)" (Metric, UK): the page's own two figures,
// Celsius first. A lone "72 F" becomes "22 C". A degree sign ("72°F", in
// UTF-8 or Latin-1) and the letters' case are kept.
std::string ShownTemperature(std::string_view written, UnitSystem system);

// Every "<figure> mph": "NW at 12 mph" -> "NW at 19 km/h" (Metric); UK and
// US keep miles an hour. "Calm" stays.
std::string ShownWind(std::string_view written, UnitSystem system);

// Every "<figure> in" (also "inHg", "inches"): "30.02 in" -> "1017 hPa"
// (Metric, UK), whole hectopascals.
std::string ShownPressure(std::string_view written, UnitSystem system);

// Every "<figure> miles" (also "mile", "mi"): "10 miles" -> "16 km",
// "1 mile" -> "1.6 km", "0.25 miles" -> "0.4 km" (Metric): two decimals
// under 1 km, one under 10 km, whole ones above, no trailing zeros.
std::string ShownVisibility(std::string_view written, UnitSystem system);

// The wind chill or heat index, "<figure> F" or "n/a F": "72 F" -> "22 C",
// "n/a F" -> "n/a C" (Metric, UK). `temperature` is the temperature label's
// written text: an index whose figure is the temperature's own ("72 F" for
// "72 F (22 C)") takes the page's Celsius figure, so the two agree.
std::string ShownComfortIndex(std::string_view written,
                              std::string_view temperature, UnitSystem system);

// The tray tip as the parse writes it ("72 F  && Partly Cloudy "): it
// begins with the first five characters of the written temperature. Those
// become the temperature as the main window shows it, its first figure and
// unit padded to five ("22 C  && Partly Cloudy "); a tip that does not
// begin with `temperature` has its own leading "<figure> F" converted. The
// rest of the tip, a second line too, is kept.
std::string ShownTip(std::string_view tip, std::string_view temperature,
                     UnitSystem system);

}  // namespace zephlow::units
