// Reading Open-Meteo's current values (/v1/forecast?...&current=...). Each
// value's unit is in current_units ("°F", "mp/h", "hPa", "m"; "undefined"
// with a null value where the model lacks the variable), so every figure
// is converted from the unit the answer names.
#pragma once

#include <optional>
#include <string>

#include "companion/bridge/conditions/observation.h"

namespace zephlow::companion::bridge {

// The request: latitude and longitude first (the test server tells places
// apart by them), then the current values, in Fahrenheit and mph, the time
// as Unix seconds.
std::string OpenMeteoCurrentPath(double latitude, double longitude);

// The current values; nothing when it is not such an answer. The time is
// that of the model's current interval.
std::optional<Observation> ParseOpenMeteoCurrent(std::string_view body);

}  // namespace zephlow::companion::bridge
