/*
 * Calls ERFA in the constructor alone; afterwards SunAt works only from the three stored
 * directions and the span's start and length.
 */
#include "companion/almanac/sun_span.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace zephlow::companion::almanac {
namespace {

// The Julian date stays split in two parts, the large constant apart from the day count, so a
// double keeps its fine digits.
void TerrestrialTime(double utc_mjd, double* tt1, double* tt2) {
  double tai1 = 0;
  double tai2 = 0;
  eraUtctai(ERFA_DJM0, utc_mjd, &tai1, &tai2);
  eraTaitt(tai1, tai2, tt1, tt2);
}

}  // namespace

// An end at or before the start gives a span of one day, so SunAt never divides by zero.
SunSpan::SunSpan(double start_utc_mjd, double end_utc_mjd)
    : start_(start_utc_mjd),
      length_(end_utc_mjd > start_utc_mjd ? end_utc_mjd - start_utc_mjd : 1.0) {
  double tt1 = 0;
  double tt2 = 0;
  TerrestrialTime(start_, &tt1, &tt2);
  double c2i[3][3];
  eraC2i06a(tt1, tt2 + 0.5 * length_, c2i);
  for (int k = 0; k < 3; ++k) {
    // k = 0, 1, 2 over eight days samples days 0, 4 and 8, the nodes that SunAt's weights assume.
    const Vec3 gcrs = ApparentSun(tt1, tt2 + 0.5 * k * length_);
    for (int r = 0; r < 3; ++r) {
      sun_[k][r] =
          c2i[r][0] * gcrs[0] + c2i[r][1] * gcrs[1] + c2i[r][2] * gcrs[2];
    }
  }
  angle_at_start_ = eraEra00(ERFA_DJM0, start_);
}

Vec3 SunSpan::SunAt(double utc_mjd) const {
  const double x = (utc_mjd - start_) / length_;  // fraction of the span
  // Lagrange weights for nodes at 0, 0.5 and 1; they sum to 1. At x = 0.25 they are 0.375, 0.75
  // and -0.125.
  const double weights[3] = {2 * (x - 0.5) * (x - 1), -4 * x * (x - 1),
                             2 * x * (x - 0.5)};
  Vec3 cirs{};
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 3; ++j) cirs[j] += weights[k] * sun_[k][j];
  }
  // A blend of unit vectors is not quite of length 1, so it is scaled back.
  const double length =
      std::sqrt(cirs[0] * cirs[0] + cirs[1] * cirs[1] + cirs[2] * cirs[2]);
  return {cirs[0] / length, cirs[1] / length, cirs[2] / length};
}

}  // namespace zephlow::companion::almanac
