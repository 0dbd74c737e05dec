// The alerts bridge: alerts.bridge.invalid with a place's conditions path
// and query ("/US/IL/" "Chicago.html", a zip query) and the local file
// "alerts.json". The place comes from the built-in tables, its forecast
// zone and clock from the point cache when the conditions answer filled it
// (else the table's clock); one call, /alerts/active?point=LAT,LON. A
// foreign place answers "X" without a call: the weather service covers the
// US only.
#pragma once

#include <chrono>

#include "companion/bridge/bridge.h"

namespace zephlow::companion::bridge {

// An alerts answer follows a conditions one in the background: it keeps
// within this, so Zephlow's short wait for it always outlasts it.
inline constexpr std::chrono::seconds kAlertsTimeLimit{20};

// The handler of alerts.bridge.invalid.
BridgeResult AnswerAlerts(const FetchRequest& request, BridgeContext& context);

}  // namespace zephlow::companion::bridge
