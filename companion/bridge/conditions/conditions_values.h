// The value texts of the conditions file (docs/conditions-file.md): what
// Zephlow shows in its labels and reads back for the wind chill and the
// heat index. "n/a" stands for a value the source did not give.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

inline constexpr char kNotAvailable[] = "n/a";

// "72 F (22 C)": Fahrenheit first, both rounded to whole degrees. Give
// the one figure the source had.
std::string TemperatureText(std::optional<double> celsius,
                            std::optional<double> fahrenheit);

// "45%", clamped to 0 to 100.
std::string HumidityText(std::optional<double> percent);

// One of the 16 compass points, 1 to 3 letters: "N", "NE", "NNE".
std::string CompassPoint(double degrees);

// "NW at 12 mph"; "Calm" below half a mile an hour; "VAR at 4 mph" when the
// wind has no one direction (three letters, so the speed stays within the
// nine characters Zephlow's wind chill reads it from).
std::string WindText(std::optional<double> direction_deg, bool variable,
                     std::optional<double> mph);

// "30.02 in".
std::string PressureText(std::optional<double> inhg);

// "10 miles", "2.5 miles", "0.25 miles", "1 mile".
std::string VisibilityText(std::optional<double> miles);

// "5:15 AM (CDT)" for minutes after local midnight; "n/a" when the event
// does not happen that day.
std::string EventTimeText(std::optional<int> minutes, std::string_view zone);

}  // namespace zephlow::companion::bridge
