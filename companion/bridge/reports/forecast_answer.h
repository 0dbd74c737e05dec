// The forecast bridge: "/iwin/<ST>/zone.html" and "allwarnings.html"
// answered from api.weather.gov.
//
//   The state's forecast zones (/zones?type=forecast&area=ST, cached four
//   weeks) give its offices and clocks.
//   Zone forecast: per office (alphabetical), its latest Zone Forecast
//     Product (/products/types/ZFP/locations/{WFO}, then /products/{id}),
//     the segments of the state kept; an office with no product, or none
//     naming the state, stands in with its zones' forecast periods
//     (/zones/forecast/{id}/forecast), at most kMaxZoneForecastCalls of
//     them an answer.
//   Warnings: /alerts/active?area=ST, times on the area's clock.
//   Any failed call fails the answer; the page is stored only when whole.
#pragma once

#include <cstddef>

#include "companion/bridge/bridge.h"

namespace zephlow::companion::bridge {

inline constexpr std::size_t kMaxZoneForecastCalls = 30;

// The handler of forecast.bridge.invalid.
BridgeResult AnswerForecast(const FetchRequest& request,
                            BridgeContext& context);

}  // namespace zephlow::companion::bridge
