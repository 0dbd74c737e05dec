/*
 * Turns time stamps into UTC seconds, and UTC seconds into a zone's wall clock and short texts.
 * Conversion to a zone goes through the C library: the name is checked against the zone folder, TZ
 * is switched for one localtime_r call, and the broken-down time is copied into a LocalMoment. TZ
 * is shared by the whole process, so its old state is put back as soon as the call is done.
 * Parsing does not depend on TZ, since timegm reads its fields as UTC.
 */
#include "companion/bridge/local_time.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

constexpr const char* kMonthNames[] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// An empty TZDIR counts as unset. IsKnownTimeZone looks for its zone files in this folder.
std::string ZoneFolder() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && dir[0] != '\0' ? dir : "/usr/share/zoneinfo";
}

// Sets TZ for its lifetime, then puts the old value back.
class ScopedTimeZone {
 public:
  // The leading ":" makes the C library take the rest as a zone file's name and not as a POSIX
  // rule such as "EST5EDT". The old value is copied first, because setenv may invalidate the
  // pointer getenv returned.
  explicit ScopedTimeZone(std::string_view zone) {
    if (const char* old = std::getenv("TZ")) saved_ = old;
    // Kept apart from the text so that an unset TZ is unset again, and not left as an empty
    // string, which means UTC.
    had_ = std::getenv("TZ") != nullptr;
    ::setenv("TZ", (":" + std::string(zone)).c_str(), 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (had_) {
      ::setenv("TZ", saved_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::string saved_;
  bool had_ = false;
};

// Declared here for LocalMomentAt and defined further down, in the same unnamed namespace.
LocalMoment MomentOf(const std::tm& local);

// Reads exactly `count` digits, with no sign or blank, and leaves `value` alone on failure. The
// callers ask for at most four, so the int cannot overflow.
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

bool IsKnownTimeZone(std::string_view name) {
  // A name is joined to the zone folder's path below, so one that is absolute or climbs out of the
  // folder is refused before the disk is touched.
  if (name.empty() || name.size() > 64 || name.front() == '/' ||
      name.find("..") != std::string_view::npos) {
    return false;
  }
  for (const char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                    c == '+' || c == '/';
    if (!ok) return false;
  }
  struct stat info {};
  const std::string path = ZoneFolder() + "/" + std::string(name);
  // Only a regular file counts: a folder of zones such as "America" exists too but is no zone.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<LocalMoment> LocalMomentAt(std::time_t when,
                                         std::string_view zone) {
  // C libraries commonly fall back to UTC without an error for a zone they cannot load, so the
  // name has to be refused here for the caller to notice.
  if (!IsKnownTimeZone(zone)) return std::nullopt;
  std::tm local{};
  {
    const ScopedTimeZone scoped(zone);
    if (::localtime_r(&when, &local) == nullptr) return std::nullopt;
  }
  return MomentOf(local);
}

LocalMoment LocalMomentOrUtc(std::time_t when, std::string_view zone) {
  if (auto moment = LocalMomentAt(when, zone)) return *moment;
  // Without zone files: plain UTC.
  std::tm utc{};
  ::gmtime_r(&when, &utc);
  LocalMoment moment = MomentOf(utc);
  // The C library may call this zone "GMT"; the label is set so that it reads the same as
  // ZoneLabel's.
  moment.zone = "UTC";
  return moment;
}

namespace {

LocalMoment MomentOf(const std::tm& local) {
  LocalMoment moment;
  // std::tm counts years from 1900 and months from 0: 126 and 0 become 2026 and 1.
  moment.year = local.tm_year + 1900;
  moment.month = local.tm_mon + 1;
  moment.day = local.tm_mday;
  moment.hour = local.tm_hour;
  moment.minute = local.tm_min;
  moment.utc_offset_seconds = local.tm_gmtoff;
  moment.zone = ZoneLabel(local.tm_zone != nullptr ? local.tm_zone : "");
  return moment;
}

}  // namespace

std::string ZoneLabel(std::string_view abbreviation) {
  if (abbreviation.empty()) return "UTC";
  const char sign = abbreviation.front();
  if (sign != '+' && sign != '-') return std::string(abbreviation);
  int hours = 0;
  int minutes = 0;
  const std::string_view digits = abbreviation.substr(1);
  // Two digits are hours, four are hours and minutes: "-0330" gives "UTC-3:30" and "+00" plain
  // "UTC". A signed text of any other form is returned unchanged.
  if (digits.size() == 2 || digits.size() == 4) {
    if (!Digits(digits, 0, 2, &hours)) return std::string(abbreviation);
    if (digits.size() == 4 && !Digits(digits, 2, 2, &minutes)) {
      return std::string(abbreviation);
    }
  } else {
    return std::string(abbreviation);
  }
  if (hours == 0 && minutes == 0) return "UTC";
  std::string label = "UTC";
  label += sign;
  label += std::to_string(hours);
  if (minutes != 0) {
    char part[8];
    std::snprintf(part, sizeof part, ":%02d", minutes);
    label += part;
  }
  return label;
}

std::optional<std::time_t> ParseIsoTime(std::string_view text) {
  std::tm fields{};
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // The length test stands before the first direct index, so positions up to 15 exist when the
  // separators are read.
  if (!Digits(text, 0, 4, &year) || text.size() < 16 || text[4] != '-' ||
      !Digits(text, 5, 2, &month) || text[7] != '-' ||
      !Digits(text, 8, 2, &day) || (text[10] != 'T' && text[10] != ' ') ||
      !Digits(text, 11, 2, &hour) || text[13] != ':' ||
      !Digits(text, 14, 2, &minute)) {
    return std::nullopt;
  }
  std::size_t at = 16;
  if (at < text.size() && text[at] == ':') {
    if (!Digits(text, at + 1, 2, &second)) return std::nullopt;
    at += 3;
    // A fraction is skipped, not rounded: "53.763" counts as 53 seconds.
    if (at < text.size() && text[at] == '.') {
      ++at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    }
  }
  long offset = 0;
  if (at < text.size()) {
    const char mark = text[at];
    if (mark == 'Z' || mark == 'z') {
      ++at;
    } else if (mark == '+' || mark == '-') {
      int oh = 0, om = 0;
      if (!Digits(text, at + 1, 2, &oh)) return std::nullopt;
      std::size_t next = at + 3;
      if (next < text.size() && text[next] == ':') ++next;
      // The minutes of an offset may be left out, and the ":" before them too: "+05", "+0530" and
      // "+05:30" are all read.
      if (next < text.size()) {
        if (!Digits(text, next, 2, &om)) return std::nullopt;
        next += 2;
      }
      // The offset is local time minus UTC, hence it is subtracted below: 13:34 at -08:00 has
      // offset -28800 and becomes 21:34 UTC.
      offset = (oh * 3600L + om * 60L) * (mark == '-' ? -1 : 1);
      at = next;
    }
  }
  // Text left over after the zone makes the whole stamp invalid. Second 60 is let through for leap
  // seconds; timegm carries it into the next minute.
  if (at != text.size() || month < 1 || month > 12 || day < 1 || day > 31 ||
      hour > 23 || minute > 59 || second > 60) {
    return std::nullopt;
  }
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  const std::time_t utc = ::timegm(&fields);
  if (utc == static_cast<std::time_t>(-1)) return std::nullopt;
  // A time no clock of ours can show (before 1970, after 2100) is none.
  const std::time_t when = utc - offset;
  if (!WithinRange(static_cast<double>(when), kUnixTimeRange)) {
    return std::nullopt;
  }
  return when;
}

std::string ClockText(int hour, int minute) {
  // Hours 0 and 12 both show as 12: 0:05 is "12:05 AM", 12:05 is "12:05 PM" and 15:50 is "3:50
  // PM".
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d %s", twelve, minute,
                hour < 12 ? "AM" : "PM");
  return text;
}

std::string DateText(int year, int month, int day) {
  // The month indexes the name table, so one out of range gives an empty text; day and year are
  // written as they come.
  if (month < 1 || month > 12) return {};
  return std::string(kMonthNames[month - 1]) + " " + std::to_string(day) +
         ", " + std::to_string(year);
}

}  // namespace zephlow::companion::bridge
