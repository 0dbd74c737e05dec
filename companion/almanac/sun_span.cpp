#include "companion/almanac/sun_span.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace zephlow::companion::almanac {
namespace {

void TerrestrialTime(double utc_mjd, double* tt1, double* tt2) {
  double tai1 = 0;
  double tai2 = 0;
  eraUtctai(ERFA_DJM0, utc_mjd, &tai1, &tai2);
  eraTaitt(tai1, tai2, tt1, tt2);
}

}  // namespace

SunSpan::SunSpan(double start_utc_mjd, double end_utc_mjd)
    : start_(start_utc_mjd),
      length_(end_utc_mjd > start_utc_mjd ? end_utc_mjd - start_utc_mjd
                                          : 1.0) {
  double tt1 = 0;
  double tt2 = 0;
  TerrestrialTime(start_, &tt1, &tt2);
  sun_[0] = ApparentSun(tt1, tt2);
  sun_[1] = ApparentSun(tt1, tt2 + 0.5 * length_);
  sun_[2] = ApparentSun(tt1, tt2 + length_);
  eraC2i06a(tt1, tt2, c2i_start_);
  eraC2i06a(tt1, tt2 + length_, c2i_end_);
}

Vec3 SunSpan::SunAt(double utc_mjd) const {
  const double x = (utc_mjd - start_) / length_;  // fraction of the span
  const double weights[3] = {2 * (x - 0.5) * (x - 1), -4 * x * (x - 1),
                             2 * x * (x - 0.5)};
  Vec3 gcrs{};
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 3; ++j) gcrs[j] += weights[k] * sun_[k][j];
  }
  const double length =
      std::sqrt(gcrs[0] * gcrs[0] + gcrs[1] * gcrs[1] + gcrs[2] * gcrs[2]);
  Vec3 cirs{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const double m =
          c2i_start_[r][c] + (c2i_end_[r][c] - c2i_start_[r][c]) * x;
      cirs[r] += m * gcrs[c] / length;
    }
  }
  return cirs;
}

double SunSpan::EarthRotationAngle(double utc_mjd) {
  return eraEra00(ERFA_DJM0, utc_mjd);
}

}  // namespace zephlow::companion::almanac
