// "ZFETCH1.scr --almanac LAT LON YYYY-MM-DD OFFSET_HOURS": its four values
// and the one line it prints, so anyone can hold the computation against an
// almanac.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "companion/almanac/almanac.h"

namespace zephlow::companion::almanac {

struct AlmanacRequest {
  double latitude_deg = 0;
  double longitude_deg = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  double utc_offset_hours = 0;
};

// The four values: decimal degrees north and east (south and west
// negative), the local day, the offset from UTC in decimal hours ("-5",
// "+5.5"). nullopt with `error` set when they are not that or out of range.
std::optional<AlmanacRequest> ParseAlmanacRequest(
    const std::vector<std::string>& values, std::string* error);

// "sunrise HH:MM sunset HH:MM moonrise HH:MM moonset HH:MM phase NAME",
// "-" for an event that does not happen that day; no line end.
std::string FormatAlmanacLine(const DayEvents& events);

// The line for `request`.
std::string AlmanacLine(const AlmanacRequest& request);

}  // namespace zephlow::companion::almanac
