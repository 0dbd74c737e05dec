// Sun and moon for one local day. Stand-in until the real computation
// lands: it knows no events and no phase.
#pragma once

#include <optional>
#include <string>

namespace zephlow::companion::almanac {

struct DayEvents {
  // Minutes after local midnight, 0..1439; nullopt = no such event that
  // local day.
  std::optional<int> sunrise, sunset, moonrise, moonset;
  // "New Moon", "Waxing Crescent", "First Quarter", "Waxing Gibbous",
  // "Full Moon", "Waning Gibbous", "Last Quarter", "Waning Crescent".
  std::string phase;
};

DayEvents ComputeDayEvents(double latitude_deg, double longitude_deg, int year,
                           int month, int day, double utc_offset_hours);

}  // namespace zephlow::companion::almanac
