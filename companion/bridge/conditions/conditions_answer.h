// The conditions bridge: a conditions request ("/US/IL/" "Chicago.html",
// a zip query, a foreign station) answered with today's weather.
//
//   US city or zip: api.weather.gov, the point's stations (cached) and the
//     nearest station's latest observation; the next station when that
//     one is older than two hours, has no temperature or none at all;
//     Open-Meteo's current values when no station serves.
//   Foreign station: the latest METAR of its ICAO identifier from
//     aviationweather.gov; Open-Meteo's current values when it has no
//     identifier or no fresh report.
//   Sun and moon: computed for the place's local day (almanac.h).
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "companion/bridge/bridge.h"
#include "companion/bridge/conditions/conditions_file.h"
#include "companion/bridge/conditions/observation.h"
#include "companion/bridge/places/places.h"

namespace zephlow::companion::bridge {

// An observation older than this is passed over.
inline constexpr std::time_t kStaleObservationSeconds = 2 * 3600;

// The page of `observation` at `place`, with times on the clock of `zone`
// (an IANA name; UTC when the system does not know it) and the sun and
// moon of the local day of `now`.
ConditionsPage BuildConditionsPage(const Place& place,
                                   const Observation& observation,
                                   std::string_view zone, std::time_t now);

// The handler of conditions.bridge.invalid.
BridgeResult AnswerConditions(const FetchRequest& request,
                              BridgeContext& context);

}  // namespace zephlow::companion::bridge
