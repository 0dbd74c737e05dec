#include "companion/bridge/days/zone_clock.h"

#include <cstdio>
#include <cstdlib>

#include "companion/bridge/local_time.h"

namespace zephlow::companion::bridge {
namespace {

bool Digits(std::string_view text, std::size_t at, std::size_t count,
            int* value) {
  if (at + count > text.size()) return false;
  int v = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  *value = v;
  return true;
}

}  // namespace

// Howard Hinnant's days_from_civil and civil_from_days.
long DayNumber(const CivilDate& date) {
  const long y = date.year - (date.month <= 2 ? 1 : 0);
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long mp = (date.month + 9) % 12;
  const long doy = (153 * mp + 2) / 5 + date.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate DateOfDayNumber(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<int>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

CivilDate AddDays(const CivilDate& date, long days) {
  return DateOfDayNumber(DayNumber(date) + days);
}

std::string IsoDateText(const CivilDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month,
                date.day);
  return text;
}

std::optional<CivilDate> ParseIsoDate(std::string_view text) {
  CivilDate date;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      !Digits(text, 0, 4, &date.year) || !Digits(text, 5, 2, &date.month) ||
      !Digits(text, 8, 2, &date.day) || date.month < 1 || date.month > 12 ||
      date.day < 1) {
    return std::nullopt;
  }
  if (DateOfDayNumber(DayNumber(date)) != date) return std::nullopt;
  return date;
}

std::string IsoTextWithOffset(const CivilDate& date, int hour, int minute,
                              int second, long utc_offset_seconds) {
  // By hand: a week of hours asks for a few hundred of these.
  char text[] = "0000-00-00T00:00:00+00:00";
  auto put = [&text](int at, long value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
      text[at + i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  };
  if (date.year < 0 || date.year > 9999) return {};
  const long away =
      utc_offset_seconds < 0 ? -utc_offset_seconds : utc_offset_seconds;
  put(0, date.year, 4);
  put(5, date.month, 2);
  put(8, date.day, 2);
  put(11, hour, 2);
  put(14, minute, 2);
  put(17, second, 2);
  text[19] = utc_offset_seconds < 0 ? '-' : '+';
  put(20, away / 3600 % 100, 2);
  put(23, away / 60 % 60, 2);
  return text;
}

ZoneClock::ZoneClock(std::string_view zone) {
  if (!IsKnownTimeZone(zone)) {
    zone_ = "UTC";
    return;
  }
  zone_ = std::string(zone);
  utc_ = false;
  if (const char* old = std::getenv("TZ")) {
    had_tz_ = true;
    saved_tz_ = old;
  }
  ::setenv("TZ", (":" + zone_).c_str(), 1);
  ::tzset();
}

ZoneClock::~ZoneClock() {
  if (utc_) return;
  if (had_tz_) {
    ::setenv("TZ", saved_tz_.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

ClockReading ZoneClock::At(std::time_t when) const {
  std::tm fields{};
  const bool read = utc_ ? ::gmtime_r(&when, &fields) != nullptr
                         : ::localtime_r(&when, &fields) != nullptr;
  if (!read) ::gmtime_r(&when, &fields);
  ClockReading reading;
  reading.date = {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday};
  reading.hour = fields.tm_hour;
  reading.minute = fields.tm_min;
  reading.second = fields.tm_sec;
  reading.utc_offset_seconds = read && !utc_ ? fields.tm_gmtoff : 0;
  return reading;
}

std::string ZoneClock::IsoText(std::time_t when) const {
  const ClockReading r = At(when);
  return IsoTextWithOffset(r.date, r.hour, r.minute, r.second,
                           r.utc_offset_seconds);
}

std::time_t ZoneClock::WallTime(const CivilDate& date, int hour) const {
  const std::time_t as_utc =
      static_cast<std::time_t>(DayNumber(date)) * 86400 + hour * 3600;
  // Two rounds find the offset in force at that wall time.
  std::time_t guess = as_utc - OffsetAt(as_utc);
  guess = as_utc - OffsetAt(guess);
  return guess;
}

}  // namespace zephlow::companion::bridge
