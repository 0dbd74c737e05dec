// days.json, the file of the days ahead that Zephlow's Days Ahead window
// reads (docs/days-file.md): one JSON object with a version, every time
// ISO 8601 on the place's clock with the offset in force at that moment.
#pragma once

#include <string>

#include "companion/bridge/days/days_forecast.h"
#include "companion/bridge/days/zone_clock.h"

namespace zephlow::companion::bridge {

inline constexpr int kDaysFileVersion = 1;

// The file's text; `clock` is the place's, whose zone it names.
std::string DaysFileText(const DaysForecast& forecast, const ZoneClock& clock);

}  // namespace zephlow::companion::bridge
