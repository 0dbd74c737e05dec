// Where the Sun stands over a span of days (the week of a forecast), from
// ERFA once for the whole span rather than once a day: its apparent
// direction at the span's start, middle and end joined by the parabola
// through them, and the GCRS to CIRS rotation at both ends joined by a
// straight line. Over eight days that keeps the Sun within a few arcseconds
// (a second or two of a rise or set time away from the polar circles), for
// the cost of one DaySky without its Moon.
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

  // The Earth rotation angle (radians) at `utc_mjd`.
  static double EarthRotationAngle(double utc_mjd);

 private:
  double start_;
  double length_;
  Vec3 sun_[3];  // GCRS, unit: start, middle, end
  double c2i_start_[3][3];
  double c2i_end_[3][3];
};

}  // namespace zephlow::companion::almanac
