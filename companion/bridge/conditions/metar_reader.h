// Reading aviationweather.gov's METAR JSON (/api/data/metar?ids=...&
// format=json): an array of reports, each field optional (the 2025 form
// leaves out what the 2023 form wrote as null). Temperatures in Celsius,
// wind in knots (the direction may be "VRB"), visibility in statute miles
// ("10+" or a number), altimeter in hPa, obsTime in Unix seconds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "companion/bridge/conditions/observation.h"

namespace zephlow::companion::bridge {

// "/api/data/metar?ids=CWBA&format=json".
std::string MetarPath(std::string_view icao);

// A plain ICAO identifier: four letters or digits.
bool IsIcaoId(std::string_view id);

enum class MetarAnswer {
  kReport,     // the first report is in `observation`
  kNoReport,   // an empty list or body: the station sent nothing lately
  kMalformed,  // not such an answer
};

MetarAnswer ParseMetar(std::string_view body, Observation* observation);

// A METAR visibility: "10+", "6+", "1/2", "1 1/2", "M1/4", a number.
std::optional<double> MetarVisibilityMiles(std::string_view text);

}  // namespace zephlow::companion::bridge
