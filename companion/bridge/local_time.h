// Times of a place in its own zone (an IANA name such as "America/Chicago",
// read from the system's zone files through POSIX TZ), and the texts the
// conditions file writes them as.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

struct LocalMoment {
  int year = 0;
  int month = 0;  // 1 to 12
  int day = 0;
  int hour = 0;  // 0 to 23
  int minute = 0;
  long utc_offset_seconds = 0;
  std::string zone;  // as ZoneLabel gives it: "CDT", "UTC-5"
};

// True for a plain zone name ("Europe/London") that the system has a zone
// file for. Names from a source are checked with it before use.
bool IsKnownTimeZone(std::string_view name);

// `when` on the clock of `zone` (which IsKnownTimeZone accepts).
std::optional<LocalMoment> LocalMomentAt(std::time_t when,
                                         std::string_view zone);

// As LocalMomentAt, in UTC where the zone is unknown (or the system has
// no zone files).
LocalMoment LocalMomentOrUtc(std::time_t when, std::string_view zone);

// The zone's abbreviation for a reader: letters as they are ("CDT",
// "BST"); the numeric ones of zones that have no letters ("-05", "+0530")
// as "UTC-5", "UTC+5:30".
std::string ZoneLabel(std::string_view abbreviation);

// An ISO 8601 time as the sources write it: "2022-03-02T23:53:00+00:00",
// "2026-01-14T22:56:53.763Z", or with a blank for the "T" and no zone
// ("2023-10-27 15:25:34", taken as UTC). Nothing before 1970 or after 2100.
std::optional<std::time_t> ParseIsoTime(std::string_view text);

// "3:50 PM", "12:05 AM".
std::string ClockText(int hour, int minute);

// "June 12, 1998": no weekday, whose names would hold sky words ("Sun").
std::string DateText(int year, int month, int day);

}  // namespace zephlow::companion::bridge
