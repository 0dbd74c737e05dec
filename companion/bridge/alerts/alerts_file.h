// Zephlow's alerts file ("alerts.json", docs/alerts-file.md): the alerts in
// effect at a place, with their times on the place's clock.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "companion/bridge/alerts/alerts_reader.h"

namespace zephlow::companion::bridge {

inline constexpr int kAlertsFileVersion = 1;

struct AlertsFile {
  std::string place;      // "Chicago, Illinois"
  std::string state;      // "IL"
  std::string zone;       // the forecast zone, "ILZ014"; may be empty
  std::string time_zone;  // the clock of the times, "America/Chicago"
  std::vector<PlaceAlert> alerts;
};

// "2019-12-20T13:34:00-08:00": `when` on the clock of `zone`, UTC's
// ("+00:00") when the system does not know it.
std::string LocalIsoTime(std::time_t when, std::string_view zone);

// The file's text (JSON, ASCII, one line a member).
std::string AlertsFileText(const AlertsFile& file);

}  // namespace zephlow::companion::bridge
