// Where the Sun stands over a span of days (the week of a forecast), from
// ERFA once for the whole span rather than once a day: its apparent
// direction at the span's start, middle and end, turned into the
// intermediate system by the GCRS to CIRS rotation of the span's middle
// (which moves by about an arcsecond a week), joined by the parabola
// through them; the Earth rotation angle as the straight line it is. Over
// eight days that keeps the Sun within a few arcseconds (a second or two
// of a rise or set time away from the polar circles), for less than one
// DaySky costs without its Moon.
#pragma once

#include "companion/almanac/day_sky.h"

namespace zephlow::companion::almanac {

class SunSpan {
 public:
  // From `start_utc_mjd` to `end_utc_mjd` (UTC modified Julian dates).
  SunSpan(double start_utc_mjd, double end_utc_mjd);

  // The apparent direction of the Sun's centre at `utc_mjd` (a unit vector
  // in the celestial intermediate system, as DaySky::SunAt).
  Vec3 SunAt(double utc_mjd) const;

  // The Earth rotation angle (radians, not reduced to one turn) at
  // `utc_mjd`.
  double EarthRotationAngle(double utc_mjd) const {
    return angle_at_start_ + kTurnsPerDay * kTwoPi * (utc_mjd - start_);
  }

 private:
  static constexpr double kTwoPi = 6.283185307179586476925287;
  // The Earth's turns in a UT1 day (IAU 2000, as eraEra00).
  static constexpr double kTurnsPerDay = 1.00273781191135448;

  double start_;
  double length_;
  double angle_at_start_;
  Vec3 sun_[3];  // CIRS: start, middle, end
};

}  // namespace zephlow::companion::almanac
