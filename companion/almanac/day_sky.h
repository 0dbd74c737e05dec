// Where the Sun and the Moon stand over one local day, from ERFA, computed
// once for each five-minute step of the day (the Moon from ERFA at every
// step, the Sun from three ERFA positions); a moment between two steps takes
// the straight line between them, exact to a few hundredths of an arcsecond
// (the Moon moves under three arcminutes in five minutes).
#pragma once

#include <array>
#include <vector>

namespace zephlow::companion::almanac {

using Vec3 = std::array<double, 3>;

// The apparent geocentric direction of the Sun's centre at TT `tt1 + tt2`
// (a unit vector in the GCRS, annual aberration included).
Vec3 ApparentSun(double tt1, double tt2);

class DaySky {
 public:
  static constexpr int kStepSeconds = 300;
  static constexpr int kSteps =
      86400 / kStepSeconds;  // grid points: kSteps + 1

  // The local day that starts at `utc_mjd` (a UTC modified Julian date,
  // fraction included).
  explicit DaySky(double utc_mjd);

  // The apparent direction of the Sun's centre (unit vector, aberration
  // included) and the geocentric Moon (in au), `seconds` after local
  // midnight, in the celestial intermediate system (CIRS), whose x axis the
  // Earth rotation angle turns away from the meridian of Greenwich.
  Vec3 SunAt(double seconds) const;
  Vec3 MoonAt(double seconds) const;

  // The Earth rotation angle (radians) `seconds` after local midnight.
  double EarthRotationAngle(double seconds) const;

  // How far the Moon's apparent ecliptic longitude (ecliptic and equinox of
  // date) stands ahead of the Sun's, in degrees 0..360.
  double MoonAheadOfSunDeg(double seconds) const;

 private:
  struct Point {
    Vec3 sun;   // GCRS, unit
    Vec3 moon;  // GCRS, au
  };
  // The grid points around `seconds` and the fraction between them.
  void Locate(double seconds, int* index, double* fraction) const;
  Vec3 ToCirs(const Vec3& gcrs, double fraction_of_day) const;

  double utc_mjd_;
  std::vector<Point> points_;
  // GCRS to CIRS at the day's start and end; it turns by a few
  // milliarcseconds a day, so a moment between takes the straight line.
  double c2i_start_[3][3];
  double c2i_end_[3][3];
  double ecliptic_[3][3];  // GCRS to ecliptic of date, at midday
};

}  // namespace zephlow::companion::almanac
