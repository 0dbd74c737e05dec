// A place's clock for a whole answer: its IANA zone made the process's
// zone (TZ) once, so that the many times of a week's forecast are each put
// on it with one localtime_r, instead of the two zone-file reads a time
// that local_time.h's LocalMomentAt costs. The earlier TZ comes back when
// the clock goes; one clock at a time, and no LocalMomentAt while it lives.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;
  bool operator==(const CivilDate&) const = default;
  auto operator<=>(const CivilDate&) const = default;
};

// Days since 1970-01-01 and back; the date `days` after `date`.
long DayNumber(const CivilDate& date);
CivilDate DateOfDayNumber(long day_number);
CivilDate AddDays(const CivilDate& date, long days);

// "2026-12-21"; and the reverse (nothing unless exactly that form, a real
// date).
std::string IsoDateText(const CivilDate& date);
std::optional<CivilDate> ParseIsoDate(std::string_view text);

struct ClockReading {
  CivilDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  long utc_offset_seconds = 0;
};

class ZoneClock {
 public:
  // `zone` when the system knows it (IsKnownTimeZone), else UTC.
  explicit ZoneClock(std::string_view zone);
  ~ZoneClock();
  ZoneClock(const ZoneClock&) = delete;
  ZoneClock& operator=(const ZoneClock&) = delete;

  // The zone in use: the one asked for, or "UTC".
  const std::string& zone() const { return zone_; }

  ClockReading At(std::time_t when) const;
  long OffsetAt(std::time_t when) const { return At(when).utc_offset_seconds; }

  // "2026-12-21T10:00:00-06:00", with the offset in force at `when`.
  std::string IsoText(std::time_t when) const;

  // The moment the wall clock shows `hour`:00 on `date` (the later reading
  // where a switch repeats it, the hour after where a switch skips it).
  std::time_t WallTime(const CivilDate& date, int hour) const;

 private:
  std::string zone_;
  bool utc_ = true;
  bool had_tz_ = false;
  std::string saved_tz_;
};

// "2026-12-21T10:00:00-06:00" for a time and an offset given.
std::string IsoTextWithOffset(const CivilDate& date, int hour, int minute,
                              int second, long utc_offset_seconds);

}  // namespace zephlow::companion::bridge
