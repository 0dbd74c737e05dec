/*
 * Writes a moment as a line of clock, zone, weekday and date on the given zone's clock, or on UTC
 * when that zone gives no local time.
 */
#include "companion/bridge/reports/product_time.h"

#include <cstdio>

#include "companion/bridge/local_time.h"

namespace zephlow::companion::bridge {
namespace {

constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed",
                                 "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// 0 for Sunday; 1970-01-01 was a Thursday.
int WeekDay(std::time_t local_seconds) {
  long long days = static_cast<long long>(local_seconds) / 86400;
  // Division rounds towards zero, so times before 1970 need a step back: -1 second gives day 0,
  // corrected to -1, and (-1 + 4) % 7 = 3 is Wednesday.
  if (static_cast<long long>(local_seconds) % 86400 < 0) --days;
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

}  // namespace

std::string ProductTimeText(std::time_t when, std::string_view zone) {
  std::optional<LocalMoment> moment = LocalMomentAt(when, zone);
  if (!moment) moment = LocalMomentAt(when, "UTC");
  // The month is used as an index below, so it must be within 1 to 12.
  if (!moment || moment->month < 1 || moment->month > 12) return {};
  const int hour12 = moment->hour % 12 == 0 ? 12 : moment->hour % 12;
  char clock[16];
  // No colon between hour and minute: 15:05 becomes "305 PM", 0:07 "1207 AM".
  std::snprintf(clock, sizeof clock, "%d%02d %s", hour12, moment->minute,
                moment->hour < 12 ? "AM" : "PM");
  // The offset is added first so that the weekday belongs to the local date.
  const int day = WeekDay(when + moment->utc_offset_seconds);
  return std::string(clock) + " " + moment->zone + " " + kDays[day] + " " +
         kMonths[moment->month - 1] + " " + std::to_string(moment->day) + " " +
         std::to_string(moment->year);
}

}  // namespace zephlow::companion::bridge
