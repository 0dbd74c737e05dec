#include "companion/almanac/day_sky.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace zephlow::companion::almanac {
namespace {

constexpr double kStepDays = DaySky::kStepSeconds / ERFA_DAYSEC;

Vec3 Normalized(const Vec3& v) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  return {v[0] / length, v[1] / length, v[2] / length};
}

Vec3 Rotated(const double r[3][3], const Vec3& v) {
  Vec3 out;
  for (int i = 0; i < 3; ++i) {
    out[i] = r[i][0] * v[0] + r[i][1] * v[1] + r[i][2] * v[2];
  }
  return out;
}

Vec3 Between(const Vec3& a, const Vec3& b, double fraction) {
  return {a[0] + (b[0] - a[0]) * fraction, a[1] + (b[1] - a[1]) * fraction,
          a[2] + (b[2] - a[2]) * fraction};
}

// The Moon's geocentric position (au). The light time (1.3 s) moves it by
// well under an arcsecond, and the Earth's annual aberration does not apply
// to a body that travels with the Earth.
Vec3 GeocentricMoon(double tt1, double tt2) {
  double pv[2][3];
  eraMoon98(tt1, tt2, pv);
  return {pv[0][0], pv[0][1], pv[0][2]};
}

}  // namespace

// The apparent geocentric direction of the Sun at TT `tt1 + tt2`: the
// Earth's heliocentric position reversed, then annual aberration from the
// Earth's barycentric velocity. (The Sun's own motion during the light time
// shifts it by a hundredth of an arcsecond.)
Vec3 ApparentSun(double tt1, double tt2) {
  double heliocentric[2][3];
  double barycentric[2][3];
  eraEpv00(tt1, tt2, heliocentric, barycentric);
  double to_sun[3] = {-heliocentric[0][0], -heliocentric[0][1],
                      -heliocentric[0][2]};
  double distance = 0;
  double direction[3];
  eraPn(to_sun, &distance, direction);
  double velocity[3];  // in units of c
  double speed_squared = 0;
  for (int i = 0; i < 3; ++i) {
    velocity[i] = barycentric[1][i] / ERFA_DC;
    speed_squared += velocity[i] * velocity[i];
  }
  double apparent[3];
  eraAb(direction, velocity, distance, std::sqrt(1.0 - speed_squared),
        apparent);
  return {apparent[0], apparent[1], apparent[2]};
}

DaySky::DaySky(double utc_mjd) : utc_mjd_(utc_mjd) {
  double tai1 = 0;
  double tai2 = 0;
  double tt1 = 0;
  double tt2 = 0;
  eraUtctai(ERFA_DJM0, utc_mjd, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);

  // eraEpv00 costs some 80 us a call, too dear for every step. The Sun's
  // apparent direction at the day's start, middle and end, joined by the
  // parabola through them, is exact to a hundredth of an arcsecond (the
  // Earth's wobble about the Earth-Moon barycentre included).
  const Vec3 sun[3] = {ApparentSun(tt1, tt2), ApparentSun(tt1, tt2 + 0.5),
                       ApparentSun(tt1, tt2 + 1.0)};
  points_.reserve(kSteps + 1);
  for (int i = 0; i <= kSteps; ++i) {
    const double x = static_cast<double>(i) / kSteps;  // fraction of the day
    const double weights[3] = {2 * (x - 0.5) * (x - 1), -4 * x * (x - 1),
                               2 * x * (x - 0.5)};
    Vec3 sun_now{};
    for (int k = 0; k < 3; ++k) {
      for (int j = 0; j < 3; ++j) sun_now[j] += weights[k] * sun[k][j];
    }
    points_.push_back(
        {Normalized(sun_now), GeocentricMoon(tt1, tt2 + i * kStepDays)});
  }
  eraC2i06a(tt1, tt2, c2i_start_);
  eraC2i06a(tt1, tt2 + 1.0, c2i_end_);
  eraEcm06(tt1, tt2 + 0.5, ecliptic_);
}

void DaySky::Locate(double seconds, int* index, double* fraction) const {
  const double steps = seconds / kStepSeconds;
  int i = static_cast<int>(std::floor(steps));
  if (i < 0) i = 0;
  if (i > kSteps - 1) i = kSteps - 1;
  *index = i;
  *fraction = steps - i;
}

Vec3 DaySky::ToCirs(const Vec3& gcrs, double fraction_of_day) const {
  double c2i[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      c2i[r][c] = c2i_start_[r][c] +
                  (c2i_end_[r][c] - c2i_start_[r][c]) * fraction_of_day;
    }
  }
  return Rotated(c2i, gcrs);
}

Vec3 DaySky::SunAt(double seconds) const {
  int i = 0;
  double fraction = 0;
  Locate(seconds, &i, &fraction);
  const Vec3 gcrs =
      Normalized(Between(points_[i].sun, points_[i + 1].sun, fraction));
  return ToCirs(gcrs, seconds / ERFA_DAYSEC);
}

Vec3 DaySky::MoonAt(double seconds) const {
  int i = 0;
  double fraction = 0;
  Locate(seconds, &i, &fraction);
  const Vec3 gcrs = Between(points_[i].moon, points_[i + 1].moon, fraction);
  return ToCirs(gcrs, seconds / ERFA_DAYSEC);
}

double DaySky::EarthRotationAngle(double seconds) const {
  return eraEra00(ERFA_DJM0, utc_mjd_ + seconds / ERFA_DAYSEC);
}

double DaySky::MoonAheadOfSunDeg(double seconds) const {
  int i = 0;
  double fraction = 0;
  Locate(seconds, &i, &fraction);
  const Vec3 sun =
      Rotated(ecliptic_, Between(points_[i].sun, points_[i + 1].sun, fraction));
  const Vec3 moon = Rotated(
      ecliptic_, Between(points_[i].moon, points_[i + 1].moon, fraction));
  double ahead = std::atan2(moon[1], moon[0]) - std::atan2(sun[1], sun[0]);
  ahead = std::fmod(ahead / ERFA_DD2R, 360.0);
  return ahead < 0 ? ahead + 360.0 : ahead;
}

}  // namespace zephlow::companion::almanac
