/*
 * Reads ISO 8601 stamps into UTC seconds plus their written offset, and prints such a moment as
 * product text. ParseServiceTime checks the layout by fixed positions, then the ranges, and does
 * its own calendar arithmetic, so the process's TZ plays no part in reading. ProductTimeText tries
 * the named zone by switching TZ for one call, and falls back to the stamp's offset when the name,
 * its zone file or the conversion fails. TZ is state of the whole process, so LocalTimeIn must not
 * run beside other code that uses local time or the environment.
 */
#include "companion/bridge/nws_time.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zephlow::companion::bridge {
namespace {

// Exactly `count` digits are needed, and `value` is written only on success. The callers ask for
// at most four, so the sum cannot overflow.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count,
                int* value) {
  if (at + count > text.size()) return false;
  int result = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    result = result * 10 + (text[i] - '0');
  }
  *value = result;
  return true;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(int year, int month, int day) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int year_of_era = year - era * 400;
  // March is month 0 here: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const int day_of_year =
      (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 400 years hold 146097 days, and 719468 moves day 0 from 1 March of year 0 to 1970-01-01. For
  // that date the era is 4 and the day of the era 135080: 584388 + 135080 - 719468 = 0.
  return static_cast<long long>(era) * 146097 + day_of_era - 719468;
}

// The month must already be 1 to 12, since it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30,
                                  31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string ZoneInfoDir() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && dir[0] != '\0' ? dir : "/usr/share/zoneinfo";
}

bool ZoneInstalled(std::string_view zone) {
  struct stat info {};
  const std::string path = ZoneInfoDir() + "/" + std::string(zone);
  // The regular file test refuses directories such as "America"; stat follows links, so a linked
  // zone file passes.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "134 PM" from the broken-down time, the way products write the clock.
std::string ClockText(const std::tm& local) {
  // Hours 0 and 12 both show as 12: 0:05 gives "1205 AM", and 13:34 gives "134 PM".
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d%02d %s", hour12, local.tm_min,
                local.tm_hour < 12 ? "AM" : "PM");
  return text;
}

std::string DateText(const std::tm& local) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed",
                                          "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr",
                                            "May", "Jun", "Jul", "Aug",
                                            "Sep", "Oct", "Nov", "Dec"};
  return std::string(kDays[local.tm_wday]) + " " + kMonths[local.tm_mon] + " " +
         std::to_string(local.tm_mday) + " " +
         std::to_string(local.tm_year + 1900);
}

// Broken-down time on the clock of `zone`, with its abbreviation. The
// companion is one thread, so switching TZ for the call is safe; the old
// value is put back.
bool LocalTimeIn(std::time_t utc, std::string_view zone, std::tm* local,
                 std::string* abbreviation) {
  const char* old = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer getenv gave.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("TZ", std::string(zone).c_str(), 1);
  ::tzset();
  const bool ok = ::localtime_r(&utc, local) != nullptr;
  char name[16] = "";
  // The abbreviation is taken while TZ still names the zone, because %Z may depend on it.
  if (ok) std::strftime(name, sizeof name, "%Z", local);
  // An unset TZ means the system's default zone and an empty one means UTC, so the two are
  // restored differently.
  if (old != nullptr) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
  *abbreviation = name;
  return ok && abbreviation->size() > 0;
}

}  // namespace

std::optional<ServiceTime> ParseServiceTime(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test comes before the first index, which keeps the fixed positions up to 15 within
  // the text.
  if (!ReadDigits(text, 0, 4, &year) || text.size() < 16 || text[4] != '-' ||
      !ReadDigits(text, 5, 2, &month) || text[7] != '-' ||
      !ReadDigits(text, 8, 2, &day) || text[10] != 'T' ||
      !ReadDigits(text, 11, 2, &hour) || text[13] != ':' ||
      !ReadDigits(text, 14, 2, &minute)) {
    return std::nullopt;
  }
  std::size_t at = 16;
  if (at < text.size() && text[at] == ':') {
    if (!ReadDigits(text, at + 1, 2, &second)) return std::nullopt;
    at += 3;
    if (at < text.size() && text[at] == '.') {
      ++at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    }
  }
  // The month is checked before DaysInMonth uses it. Second 60 is let through for leap seconds and
  // counts as the first second of the next minute.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  int offset = 0;
  const std::string_view zone = text.substr(at);
  if (zone == "Z") {
    offset = 0;
  } else {
    int offset_hours = 0, offset_minutes = 0;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') ||
        !ReadDigits(zone, 1, 2, &offset_hours) || zone[3] != ':' ||
        !ReadDigits(zone, 4, 2, &offset_minutes) || offset_hours > 14 ||
        offset_minutes > 59) {
      return std::nullopt;
    }
    offset = offset_hours * 60 + offset_minutes;
    // The sign covers hours and minutes together: "-03:30" gives -210.
    if (zone[0] == '-') offset = -offset;
  }
  const long long local_seconds = DaysFromCivil(year, month, day) * 86400LL +
                                  hour * 3600LL + minute * 60LL + second;
  ServiceTime time;
  // Local time is UTC plus the offset, so it is subtracted: 13:34 at -08:00 gives 21:34 UTC.
  time.utc = static_cast<std::time_t>(local_seconds - offset * 60LL);
  time.offset_minutes = offset;
  return time;
}

bool IsTimeZoneName(std::string_view zone) {
  if (zone.empty() || zone.size() > 64) return false;
  std::size_t part_start = 0;
  // The loop runs one step past the end to close the last part. An empty part refuses a leading,
  // trailing or doubled slash.
  for (std::size_t i = 0; i <= zone.size(); ++i) {
    if (i == zone.size() || zone[i] == '/') {
      const std::string_view part = zone.substr(part_start, i - part_start);
      if (part.empty() || part.front() == '.' || part.front() == '-') {
        return false;
      }
      part_start = i + 1;
      continue;
    }
    const char c = zone[i];
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                         c == '+';
    if (!allowed) return false;
  }
  return true;
}

std::string ProductTimeText(const ServiceTime& time, std::string_view zone) {
  std::tm local{};
  std::string abbreviation;
  // The order matters: the name is checked before it enters a path, and the file is looked for
  // because the C library may quietly take an unknown zone as UTC.
  if (IsTimeZoneName(zone) && ZoneInstalled(zone) &&
      LocalTimeIn(time.utc, zone, &local, &abbreviation)) {
    return ClockText(local) + " " + abbreviation + " " + DateText(local);
  }
  // With the offset added, gmtime_r yields the stamp's own wall clock.
  const std::time_t shifted = time.utc + time.offset_minutes * 60LL;
  ::gmtime_r(&shifted, &local);
  std::string label = "UTC";
  if (time.offset_minutes != 0) {
    // Splitting the magnitude keeps the sign out of the minutes: -210 gives "UTC-3:30".
    const int magnitude = std::abs(time.offset_minutes);
    label += time.offset_minutes < 0 ? "-" : "+";
    label += std::to_string(magnitude / 60);
    if (magnitude % 60 != 0) {
      char minutes[4];
      std::snprintf(minutes, sizeof minutes, ":%02d", magnitude % 60);
      label += minutes;
    }
  }
  return ClockText(local) + " " + label + " " + DateText(local);
}

}  // namespace zephlow::companion::bridge
