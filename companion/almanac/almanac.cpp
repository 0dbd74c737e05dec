/*
 * Turns rise and set into a root search: a body's height above its own horizon is a function of
 * the seconds since local midnight, and a change of its sign is an event. ComputeDayEventsDetail
 * builds one DaySky for the day, runs the search for the Sun and the Moon, then bisects the Moon's
 * lead over the Sun for the phase; ComputeDayEvents rounds that result to minutes. ComputeSunDays
 * runs the same search for the Sun over one SunSpan shared by its days. Both validate their
 * arguments before any position is computed.
 */
#include "companion/almanac/almanac.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "companion/almanac/day_sky.h"
#include "companion/almanac/sun_span.h"

namespace zephlow::companion::almanac {
namespace {

constexpr double kDaySeconds = 86400.0;
// Bisecting a five-minute step 16 times leaves 5 ms.
constexpr int kBisections = 16;
constexpr double kSunHorizonDeg = -0.8333;
// Metres over metres per au, so it can be divided directly by the Moon's distance, which DaySky
// gives in au.
constexpr double kEarthRadiusAu = 6378.14e3 / ERFA_DAU;

// Where the observer's zenith points in the intermediate system `seconds`
// after local midnight.
struct Observer {
  double sin_lat;
  double cos_lat;
  double longitude_rad;

  Vec3 Zenith(const DaySky& sky, double seconds) const {
    return ZenithAtAngle(sky.EarthRotationAngle(seconds));
  }
  // A unit vector in the same frame as SunAt and MoonAt, so its dot product with a unit direction
  // is the sine of the altitude. East longitude adds to the rotation angle.
  Vec3 ZenithAtAngle(double earth_rotation_angle) const {
    const double angle = earth_rotation_angle + longitude_rad;
    return {cos_lat * std::cos(angle), cos_lat * std::sin(angle), sin_lat};
  }
};

double Dot(const Vec3& a, const Vec3& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Positive while the body's upper limb is above the horizon: the sine of the
// centre's altitude less the sine of the horizon's.
double SunHeight(const DaySky& sky, const Observer& where, double seconds) {
  static const double sin_horizon = std::sin(kSunHorizonDeg * ERFA_DD2R);
  return Dot(where.Zenith(sky, seconds), sky.SunAt(seconds)) - sin_horizon;
}

// SunHeight for a span of several days: the moment is an absolute UTC MJD, not seconds into one
// day.
double SunHeightAt(const SunSpan& span, const Observer& where,
                   double utc_mjd) {
  static const double sin_horizon = std::sin(kSunHorizonDeg * ERFA_DD2R);
  return Dot(where.ZenithAtAngle(span.EarthRotationAngle(utc_mjd)),
             span.SunAt(utc_mjd)) -
         sin_horizon;
}

// The horizon moves with the distance, so it is worked out anew at each moment. At 0.00257 au the
// parallax is about 0.95 degrees and the horizon 0.7275 * 0.95 - 0.5667, about +0.12 degrees:
// above zero, unlike the Sun's.
double MoonHeight(const DaySky& sky, const Observer& where, double seconds) {
  const Vec3 moon = sky.MoonAt(seconds);
  const double distance = std::sqrt(Dot(moon, moon));
  const double parallax = std::asin(kEarthRadiusAu / distance);
  const double horizon = 0.7275 * parallax - 0.5667 * ERFA_DD2R;
  // MoonAt keeps the length for the parallax; without this division the dot product would not be a
  // sine.
  const Vec3 direction = {moon[0] / distance, moon[1] / distance,
                          moon[2] / distance};
  return Dot(where.Zenith(sky, seconds), direction) - std::sin(horizon);
}

struct Crossings {
  std::optional<double> rise_s;
  std::optional<double> set_s;
  SkyState state = SkyState::kCrosses;
};

// Samples `height` at every step of the day and bisects each change of sign;
// the first rise and the first set.
template <typename Height>
Crossings FindCrossings(Height height) {
  Crossings found;
  double before_s = 0;
  double before = height(before_s);
  // Zero counts as up here and in each test below; mixing the two conventions could lose or invent
  // a crossing.
  const bool up_at_start = before >= 0;
  for (int i = 1; i <= DaySky::kSteps; ++i) {
    const double after_s = i * DaySky::kStepSeconds;
    const double after = height(after_s);
    if ((before >= 0) != (after >= 0)) {
      const bool rising = after >= 0;
      double low = before_s;
      double high = after_s;
      for (int k = 0; k < kBisections; ++k) {
        const double middle = 0.5 * (low + high);
        // Keeps `low` on the side of the old sign and `high` on the side of the new one, for a
        // rise and a set alike.
        if ((height(middle) >= 0) == rising) {
          high = middle;
        } else {
          low = middle;
        }
      }
      const double at = 0.5 * (low + high);
      std::optional<double>& slot = rising ? found.rise_s : found.set_s;
      // Later crossings of the same kind are dropped, which keeps the day's first.
      if (!slot) slot = at;
    }
    before_s = after_s;
    before = after;
  }
  // With no change of sign between samples, the first sample speaks for the whole day.
  if (!found.rise_s && !found.set_s) {
    found.state = up_at_start ? SkyState::kUpAllDay : SkyState::kDownAllDay;
  }
  return found;
}

// Indexed by the boundary's number modulo 4, boundary n lying at n * 90 degrees; kBetweenNames is
// indexed by the quarter that follows boundary n. The order of both tables matters.
constexpr const char* kPrincipalNames[] = {"New Moon", "First Quarter",
                                           "Full Moon", "Last Quarter"};
constexpr const char* kBetweenNames[] = {"Waxing Crescent", "Waxing Gibbous",
                                         "Waning Gibbous", "Waning Crescent"};

// The day's phase name, and the principal phase's instant when the day holds
// one. The Moon gains 11 to 15 degrees a day on the Sun, so a day holds at
// most one quarter of the cycle's boundaries.
void FindPhase(const DaySky& sky, DayEventsDetail* detail) {
  const double start = sky.MoonAheadOfSunDeg(0);
  // Degrees gained since midnight, unwrapped across 360. From a start of 355 to a lead of 3 the
  // difference is -352, hence 8 gained.
  const auto gained = [&](double seconds) {
    const double ahead = sky.MoonAheadOfSunDeg(seconds) - start;
    return ahead < 0 ? ahead + 360.0 : ahead;
  };
  const int quarter_at_start = static_cast<int>(std::floor(start / 90.0));
  const double end = start + gained(kDaySeconds);
  const int quarter_at_end = static_cast<int>(std::floor(end / 90.0));
  if (quarter_at_end == quarter_at_start) {
    detail->phase = kBetweenNames[quarter_at_start % 4];
    return;
  }
  // With that start and a gain of 12 the day ends at 367: quarter 4, so index 0, "New Moon", and
  // the boundary lies 360 - 355 = 5 degrees after the start.
  detail->phase = kPrincipalNames[quarter_at_end % 4];
  const double boundary = quarter_at_end * 90.0 - start;
  double low = 0;
  double high = kDaySeconds;
  // 36 halvings of a whole day leave about a microsecond.
  for (int k = 0; k < 2 * kBisections + 4; ++k) {
    const double middle = 0.5 * (low + high);
    (gained(middle) >= boundary ? high : low) = middle;
  }
  detail->principal_phase_s = 0.5 * (low + high);
}

}  // namespace

bool IsValidRequest(double latitude_deg, double longitude_deg, int year,
                    int month, int day, double utc_offset_hours) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(latitude_deg >= -90 && latitude_deg <= 90)) return false;
  if (!(longitude_deg >= -180 && longitude_deg <= 180)) return false;
  if (!(utc_offset_hours >= -14 && utc_offset_hours <= 14)) return false;
  if (year < 1800 || year > 2200) return false;
  double djm0 = 0;
  double djm = 0;
  // A nonzero status refuses days that do not exist, such as 30 February.
  return eraCal2jd(year, month, day, &djm0, &djm) == 0;
}

std::optional<DayEventsDetail> ComputeDayEventsDetail(double latitude_deg,
                                                      double longitude_deg,
                                                      int year, int month,
                                                      int day,
                                                      double utc_offset_hours) {
  if (!IsValidRequest(latitude_deg, longitude_deg, year, month, day,
                      utc_offset_hours)) {
    return std::nullopt;
  }
  double djm0 = 0;
  double mjd = 0;
  eraCal2jd(year, month, day, &djm0, &mjd);
  // Local midnight as UTC: an offset of -5 starts the day 5/24 after the date's MJD, at 05:00 UTC.
  const DaySky sky(mjd - utc_offset_hours / 24.0);
  const double latitude = latitude_deg * ERFA_DD2R;
  const Observer where{std::sin(latitude), std::cos(latitude),
                       longitude_deg * ERFA_DD2R};

  DayEventsDetail detail;
  const Crossings sun = FindCrossings(
      [&](double seconds) { return SunHeight(sky, where, seconds); });
  detail.sunrise_s = sun.rise_s;
  detail.sunset_s = sun.set_s;
  detail.sun = sun.state;
  const Crossings moon = FindCrossings(
      [&](double seconds) { return MoonHeight(sky, where, seconds); });
  detail.moonrise_s = moon.rise_s;
  detail.moonset_s = moon.set_s;
  detail.moon = moon.state;
  FindPhase(sky, &detail);
  return detail;
}

std::vector<SunDay> ComputeSunDays(double latitude_deg, double longitude_deg,
                                   int year, int month, int day,
                                   const std::vector<double>& utc_offset_hours) {
  // One entry per offset even when the request is refused, so a caller can index the result by
  // day.
  std::vector<SunDay> days(utc_offset_hours.size());
  if (days.empty() || !IsValidRequest(latitude_deg, longitude_deg, year, month,
                                      day, utc_offset_hours.front())) {
    return days;
  }
  double djm0 = 0;
  double first_mjd = 0;
  eraCal2jd(year, month, day, &djm0, &first_mjd);
  const double count = static_cast<double>(days.size());
  // From the first local midnight to the last one's next.
  const SunSpan span(first_mjd - utc_offset_hours.front() / 24.0,
                     first_mjd + count - utc_offset_hours.back() / 24.0);
  const double latitude = latitude_deg * ERFA_DD2R;
  const Observer where{std::sin(latitude), std::cos(latitude),
                       longitude_deg * ERFA_DD2R};
  for (std::size_t i = 0; i < days.size(); ++i) {
    const double offset = utc_offset_hours[i];
    // Only the first offset was checked above. A bad one leaves its own day without times, and
    // later days keep their dates.
    if (!(offset >= -14 && offset <= 14)) continue;
    // Each day is searched for 86400 seconds at its single offset. When the offset goes from 1 to
    // 2, the two midnights are 23 hours apart.
    const double midnight =
        first_mjd + static_cast<double>(i) - offset / 24.0;
    const Crossings sun = FindCrossings([&](double seconds) {
      return SunHeightAt(span, where, midnight + seconds / kDaySeconds);
    });
    SunDay& out = days[i];
    out.sunrise_s = sun.rise_s;
    out.sunset_s = sun.set_s;
    if (sun.rise_s) out.sunrise = RoundToMinute(*sun.rise_s);
    if (sun.set_s) out.sunset = RoundToMinute(*sun.set_s);
    out.sun = sun.state;
  }
  return days;
}

int RoundToMinute(double seconds) {
  // 86385 s gives 86415 / 60, floored to 1440, which the clamp turns into 1439.
  const int minute = static_cast<int>(std::floor((seconds + 30.0) / 60.0));
  return minute < 0 ? 0 : minute > 1439 ? 1439 : minute;
}

DayEvents ComputeDayEvents(double latitude_deg, double longitude_deg, int year,
                           int month, int day, double utc_offset_hours) {
  const std::optional<DayEventsDetail> detail = ComputeDayEventsDetail(
      latitude_deg, longitude_deg, year, month, day, utc_offset_hours);
  DayEvents events;
  // An empty phase marks refused arguments, since FindPhase sets a name for each valid day.
  if (!detail) return events;
  // A missing event stays missing instead of becoming minute 0, which is midnight.
  const auto minutes = [](const std::optional<double>& seconds) {
    return seconds ? std::optional<int>(RoundToMinute(*seconds)) : std::nullopt;
  };
  events.sunrise = minutes(detail->sunrise_s);
  events.sunset = minutes(detail->sunset_s);
  events.moonrise = minutes(detail->moonrise_s);
  events.moonset = minutes(detail->moonset_s);
  events.phase = detail->phase;
  return events;
}

}  // namespace zephlow::companion::almanac
