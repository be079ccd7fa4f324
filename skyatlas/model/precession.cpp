/*
 * Precession runs in two steps: ComputePrecessionAngles turns two Julian day numbers into the
 * rotation angles and caches theta's sine and cosine, and PrecessPosition applies one such set to
 * a position. The angles are computed once per pair of dates and reused for every record.
 */
#include "skyatlas/model/precession.h"

#include <cmath>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/spherical.h"

namespace noctar {

PrecessionAngles ComputePrecessionAngles(int32_t fromDay, int32_t toDay) {
  constexpr double PerCentury = 2.7378507871321012e-5;  // 1 / 36525 days
  // T counts centuries from day 2451545 to fromDay, and t counts centuries between the two dates.
  // When fromDay equals toDay, t is 0, every angle is 0 and cosTheta is 1, so positions come back
  // unchanged apart from wrapping.
  const double T = (static_cast<double>(fromDay) - 2451545.0) * PerCentury;
  const double t = (static_cast<double>(toDay) - static_cast<double>(fromDay)) * PerCentury;
  PrecessionAngles a;
  a.zeta = (0.01118086038 + 6.772847125e-6 * T) * t + 1.464137317e-6 * t * t +
           8.72664626e-8 * t * t * t;
  a.z = a.zeta + 3.844572491e-6 * t * t;
  a.theta = (0.009717173941 - 4.1354607e-6 * T) * t - 2.070154418e-6 * t * t -
            2.036217461e-7 * t * t * t;
  a.sinTheta = std::sin(a.theta);
  a.cosTheta = std::cos(a.theta);
  return a;
}

void PrecessPosition(const PrecessionAngles& p, double& ra, double& dec) {
  const double alpha = ra * HoursToRad;
  const double delta = dec * 0.017453292520882225;
  const double cd = std::cos(delta), sd = std::sin(delta);
  const double ca = std::cos(alpha + p.zeta), sa = std::sin(alpha + p.zeta);
  // A, B and C are the rectangular coordinates after turning the right ascension by zeta and
  // tilting by theta; z is added after the conversion back.
  const double A = cd * sa;
  const double B = p.cosTheta * cd * ca - p.sinTheta * sd;
  const double C = p.sinTheta * cd * ca + p.cosTheta * sd;
  double longitude = 0, latitude = 0, radius = 0;
  RectangularToSpherical(B, A, C, longitude, latitude, radius);
  ra = WrapHours((longitude + p.z) * RadToHours);
  dec = latitude * 57.29577951;
}

}  // namespace noctar
