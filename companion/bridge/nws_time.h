// The weather service's time stamps ("2019-12-20T13:34:00-08:00") read, and
// shown in a place's own clock the way its text products write time
// ("134 PM PST Fri Dec 20 2019").
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

struct ServiceTime {
  std::time_t utc = 0;
  int offset_minutes = 0;  // the offset the stamp was written with
};

// ISO 8601 with a "Z" or "+hh:mm" offset, seconds optional, a fraction
// ignored. Nothing for any other text.
std::optional<ServiceTime> ParseServiceTime(std::string_view text);

// True for a name the time-zone database may hold ("America/New_York"):
// letters, digits, "_", "-", "+" and "/" between parts, no "." part, so
// a name from a source cannot point the C library at another file.
bool IsTimeZoneName(std::string_view zone);

// `time` on the clock of `zone` (an IANA name) with the zone's
// abbreviation. Where the zone is not a usable name or not installed, the
// stamp's own offset stands in ("134 PM UTC-8 Fri Dec 20 2019").
std::string ProductTimeText(const ServiceTime& time, std::string_view zone);

}  // namespace zephlow::companion::bridge
