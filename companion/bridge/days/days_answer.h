// The days bridge: a request to days.bridge.invalid ([Hosts] DaysHost's
// default) for the place of a conditions request, answered with days.json
// (docs/days-file.md).
//
//   The request: the place's conditions target as the path ("/US/IL/"
//     "Chicago.html" is "/US/IL/Chicago.html/"; also without the last "/"),
//     the remote file "days.json".
//   US city or zip: the weather service's grid forecast, /forecast and
//     /forecast/hourly, of the point's grid (cached by the conditions
//     answer; /points when not): two calls for a known place.
//   Elsewhere, and where the weather service answers 5xx, 404 or a
//     problem answer (an expired grid, missing data) or has no point or
//     nothing from today on: Open-Meteo, one call.
//   Sunrise and sunset: the almanac's, for each local day.
#pragma once

#include <optional>
#include <string_view>

#include "companion/bridge/bridge.h"
#include "companion/bridge/places/conditions_query.h"

namespace zephlow::companion::bridge {

inline constexpr char kDaysBridgeHost[] = "days.bridge.invalid";
inline constexpr char kDaysRemoteFile[] = "days.json";

// The place a days request names; nothing for another request.
std::optional<ConditionsQuery> ParseDaysQuery(std::string_view path,
                                              std::string_view remote_file);

// The handler of days.bridge.invalid.
BridgeResult AnswerDays(const FetchRequest& request, BridgeContext& context);

}  // namespace zephlow::companion::bridge
