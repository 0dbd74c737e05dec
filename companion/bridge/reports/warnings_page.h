// The warnings page ("/iwin/<ST>/allwarnings.html") built from the weather
// service's active alerts (/alerts/active?area=ST), in the layout Zephlow's
// warnings window reads: two plain head lines (page_head.h; the two lines
// it drops), then per alert its event, headline, areas, issue and expiry
// time on the area's clock, description and instruction, ended by "$$".
// With no alert in effect the page says so on the line after the head.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companion/bridge/reports/forecast_zones.h"

namespace zephlow::companion::bridge {

// The page, or nothing when `json` is not an alert collection. An alert's
// clock is that of the first of its zones (geocode UGC) found in `zones`,
// else `main_time_zone`. Test, exercise and cancelled messages are left
// out.
std::optional<std::string> WarningsPage(std::string_view json,
                                        std::string_view state_name,
                                        const std::vector<ForecastZone>& zones,
                                        std::string_view main_time_zone);

// The line shown when no alert is in effect.
std::string NoWarningsLine(std::string_view state_name);

}  // namespace zephlow::companion::bridge
