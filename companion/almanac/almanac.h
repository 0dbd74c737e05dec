// Sunrise, sunset, moonrise, moonset and the moon's phase for one local day,
// computed here from ERFA's positions of the Sun and the Moon (no source is
// asked). The conventions are the almanac's (USNO):
// - A time is when the upper limb crosses the horizon with standard
//   refraction: the Sun's centre at -0.8333 degrees geocentric altitude
//   (34' refraction, 16' semidiameter), the Moon's centre at
//   0.7275 * parallax - 0.5667 degrees, its parallax taken from its
//   distance at that moment.
// - A rise is the altitude passing from below that horizon to above, a set
//   from above to below. Where a day holds two (the Moon, now and then) the
//   first is given.
// - The root search samples the altitude every five minutes from local
//   midnight to the next and bisects each change of sign, so a rise and a
//   set less than five minutes apart (a grazing Sun near the polar circles)
//   are not seen.
// - UT1 is taken as UTC (they differ by under a second).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zephlow::companion::almanac {

struct DayEvents {
  // Minutes after local midnight (0..1439) of the local day asked for;
  // nullopt where the event does not happen that local day.
  std::optional<int> sunrise, sunset, moonrise, moonset;
  // "New Moon", "Waxing Crescent", "First Quarter", "Waxing Gibbous",
  // "Full Moon", "Waning Gibbous", "Last Quarter" or "Waning Crescent".
  // The phase is the whole local day's, as calendars print it: a principal
  // phase (the Moon's apparent ecliptic longitude 0, 90, 180 or 270 degrees
  // ahead of the Sun's) names the local day in which its exact instant
  // falls, and only that day; any other day is named by the quarter of the
  // cycle it lies in (between New Moon and First Quarter "Waxing Crescent",
  // and so on). Empty when the arguments are not a place and a day.
  std::string phase;
};

// `latitude_deg` north positive (-90..90), `longitude_deg` east positive
// (-180..180), the local calendar day, and the local clock's offset from UTC
// in hours (-14..14, e.g. -5 or 5.5). Arguments out of those ranges, or a day
// that does not exist, give an empty DayEvents.
DayEvents ComputeDayEvents(double latitude_deg, double longitude_deg, int year,
                           int month, int day, double utc_offset_hours);

// Whether the body stands above its horizon all day, below it all day, or
// crosses it.
enum class SkyState { kCrosses, kUpAllDay, kDownAllDay };

// The same computation unrounded: seconds after local midnight (0 to under
// 86400), the state of each body over the day, and the principal phase's
// instant when it falls in the day.
struct DayEventsDetail {
  std::optional<double> sunrise_s, sunset_s, moonrise_s, moonset_s;
  SkyState sun = SkyState::kCrosses;
  SkyState moon = SkyState::kCrosses;
  std::string phase;
  std::optional<double> principal_phase_s;
};

// nullopt when the arguments are out of range (see ComputeDayEvents).
std::optional<DayEventsDetail> ComputeDayEventsDetail(double latitude_deg,
                                                      double longitude_deg,
                                                      int year, int month,
                                                      int day,
                                                      double utc_offset_hours);

// Sunrise and sunset alone, for consecutive local days from the one given,
// each day on its own clock (`utc_offset_hours[i]` for the i-th day, so a
// daylight-saving switch inside the days is followed): what a week's
// forecast shows. The conventions are ComputeDayEvents' and so are the
// times, within a minute; the Sun's positions come from ERFA once for all
// the days (sun_span.h), which makes a week cost about what one day of
// ComputeDayEvents does without its Moon. A day whose arguments
// ComputeDayEvents refuses has no times.
struct SunDay {
  std::optional<int> sunrise, sunset;  // minutes after local midnight
  std::optional<double> sunrise_s, sunset_s;  // unrounded seconds
  SkyState sun = SkyState::kCrosses;
};
std::vector<SunDay> ComputeSunDays(double latitude_deg, double longitude_deg,
                                   int year, int month, int day,
                                   const std::vector<double>& utc_offset_hours);

// Seconds after local midnight to minutes as the almanac prints them: the
// nearest minute, half a minute up; an event in the day's last half minute
// stays in its day as 23:59.
int RoundToMinute(double seconds);

// Whether the arguments are a place, a day and an offset that
// ComputeDayEvents accepts. Years 1800..2200, where ERFA's Moon holds.
bool IsValidRequest(double latitude_deg, double longitude_deg, int year,
                    int month, int day, double utc_offset_hours);

}  // namespace zephlow::companion::almanac
