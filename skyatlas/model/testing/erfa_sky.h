// The real sky from ERFA, an independent library, for tests that check the model against it:
// where a star or a body stands for an observer at an instant, in right ascension and
// declination of J2000, in galactic coordinates and in altitude and azimuth. Only the tests
// link ERFA; include this where NOCTAR_HAVE_ERFA is defined.
#pragma once

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_angles.h"

namespace noctar::testsupport::erfa {

// An instant of universal time (UTC, taken as UT1) as ERFA's two-part Julian date.
struct Instant {
  double jd1 = 0, jd2 = 0;
};
inline Instant UtcInstant(int year, int month, int day, int hour, int minute, double second = 0) {
  Instant t;
  eraDtf2d("UTC", year, month, day, hour, minute, second, &t.jd1, &t.jd2);
  return t;
}
// The model's day number and day fraction (from noon) of the instant.
inline void ModelDay(const Instant& t, int32_t& dayNumber, double& fraction) {
  const double jd = t.jd1 + t.jd2;
  dayNumber = static_cast<int32_t>(std::floor(jd));
  fraction = jd - dayNumber;
}

// Angular distance in arc minutes between two positions in hours and degrees.
using testsupport::ArcminBetween;

// A difference of angles in arc minutes, folded into ±180°.
inline double ArcminApart(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::fabs(d) * 60.0;
}

// The geocentric position of a body of the model's numbering (Sun, Moon, Mercury to Neptune),
// right ascension (hours) and declination in the frame of J2000, without light time.
inline void BodyJ2000(int body, const Instant& t, double& raHours, double& dec) {
  // Terrestrial time, about 69 s after universal time in these years.
  const double tt = t.jd2 + 69.2 / 86400.0;
  double ph[2][3], pb[2][3], p[3];
  eraEpv00(t.jd1, tt, ph, pb);
  if (body == BodySun) {
    for (int k = 0; k < 3; ++k) p[k] = -ph[0][k];
  } else if (body == BodyMoon) {
    double pv[2][3];
    eraMoon98(t.jd1, tt, pv);
    for (int k = 0; k < 3; ++k) p[k] = pv[0][k];
  } else {
    static const int kPlan94[] = {0, 1, 2, 0, 4, 5, 6, 7, 8};
    double pv[2][3];
    eraPlan94(t.jd1, tt, kPlan94[body], pv);
    for (int k = 0; k < 3; ++k) p[k] = pv[0][k] - ph[0][k];
  }
  double a, d;
  eraC2s(p, &a, &d);
  raHours = eraAnp(a) * ERFA_DR2D / 15.0;
  dec = d * ERFA_DR2D;
}

// Altitude and azimuth (degrees; azimuth from the south through the west, as the model counts)
// of a position of J2000 seen from a place (degrees, east positive) at an instant: precession,
// nutation, aberration and the Earth's rotation, without refraction; geocentric (no parallax).
inline void Horizontal(double raHours, double dec, const Instant& t, double latitude,
                       double longitude, double& altitude, double& azimuth) {
  double aob, zob, hob, dob, rob, eo;
  eraAtco13(raHours * 15 * ERFA_DD2R, dec * ERFA_DD2R, 0, 0, 0, 0, t.jd1, t.jd2, 0.0,
            longitude * ERFA_DD2R, latitude * ERFA_DD2R, 0, 0, 0, 0, 0, 0, 0.55, &aob, &zob, &hob,
            &dob, &rob, &eo);
  altitude = 90.0 - zob * ERFA_DR2D;
  azimuth = std::fmod(aob * ERFA_DR2D + 180.0, 360.0);
}

// Galactic longitude and latitude (degrees) of a position of J2000.
inline void Galactic(double raHours, double dec, double& longitude, double& latitude) {
  double l, b;
  eraIcrs2g(raHours * 15 * ERFA_DD2R, dec * ERFA_DD2R, &l, &b);
  longitude = l * ERFA_DR2D;
  latitude = b * ERFA_DR2D;
}

}  // namespace noctar::testsupport::erfa
