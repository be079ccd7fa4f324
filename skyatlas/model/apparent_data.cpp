/*
 * Derives how a body appears from its heliocentric and geocentric positions: apparent diameter, a
 * phase angle signed positive east of the Sun, Saturn's ring tilt and a magnitude stored in
 * thousandths. It also turns equatorial positions of date into altitude and azimuth. Results are
 * marked in the body's flags (ApparentDone, HorizontalDone), so repeated calls return at once
 * until those bits are cleared, and missing heliocentric or geocentric positions are computed
 * first. Horizontal coordinates use the current sidereal time and the observer's stored sine and
 * cosine of latitude.
 */
#include "skyatlas/model/apparent_data.h"

#include <cmath>

#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"

namespace noctar {

namespace {

// Diameters are divided by a distance in AU, so kilometres are converted with this factor.
constexpr double kKmToAu = 6.684587153547039e-09;
constexpr double kDiameterToArcsec = 0.0013787950739940348;
constexpr double kShadowScale = 3653.9999999999995;

// Keeps rounding just past ±1 from making acos or asin fail.
double Clamp1(double x) {
  return std::fmax(-1.0, std::fmin(1.0, x));
}

}  // namespace

void ComputeApparentData(int32_t index) {
  // Out-of-range indices and bodies without a valid orbit get nothing and no done bit.
  if (index < 0 || index >= BodyTable.count) return;
  BodyRecord& b = BodyTable[index];
  if (b.flags & body_flags::ApparentDone) return;
  if (!HasValidOrbit(index)) return;
  if (!(b.flags & body_flags::HelioDone)) ComputeHeliocentricPosition(index);
  if (!(b.flags & body_flags::GeoDone)) ComputeGeocentricPosition(index);
  const double delta = b.observerDistance;
  const double r = b.helioDistance;

  if (index == BodyEarth) {
    b.magnitude = 0;
    b.phaseAngle = 0.0;
    b.ringTilt = 0.0;
    b.apparentDiameter = 0.0;
    b.flags |= body_flags::ApparentDone;
    return;
  }
  // The shadow is sized at its own distance: d is the Sun's diameter scaled by delta over the
  // Sun's distance, so the umbra spans the Earth's diameter less d and the penumbra the Earth's
  // plus d.
  if (index == BodyShadow) {
    b.magnitude = 0;
    b.phaseAngle = 0.0;
    b.ringTilt = 0.0;
    // Without an Earth record both shadow diameters are left as they were.
    if (BodyTable.count > BodyEarth) {
      ComputeGeocentricPosition(BodySun);
      const BodyRecord& sun = BodyTable[BodySun];
      const double earth = BodyTable[BodyEarth].diameter;
      const double d = sun.diameter / sun.observerDistance * delta;
      b.apparentDiameter = AtanDeg((earth - d) / delta * kKmToAu) * kShadowScale;
      b.penumbraDiameter = AtanDeg((earth + d) / delta * kKmToAu) * kShadowScale;
    }
    // The done bit set next keeps a repeat call from shrinking these distances again.
    b.geoDistance = b.geoDistance * 0.99;
    b.observerDistance = b.observerDistance * 0.99;
    b.flags |= body_flags::ApparentDone;
    return;
  }
  b.apparentDiameter = b.diameter / delta * kDiameterToArcsec;
  if (index == BodySun) {
    b.phaseAngle = 0.0;
    b.ringTilt = 0.0;
    // Magnitudes are thousandths, so this is −26.86.
    b.magnitude = -26860;
    b.flags |= body_flags::ApparentDone;
    return;
  }

  ComputeGeocentricPosition(BodySun);
  const BodyRecord& sun = BodyTable[BodySun];
  // A difference of ecliptic longitudes, not wrapped, so it lies anywhere from −360 to 360.
  const double e = b.geoLongitude - sun.geoLongitude;
  double alpha, a;
  if (index == BodyMoon) {
    // For the Moon the phase is taken as 180 − e wrapped: e = 90 gives 90, e = −90 gives 270, then
    // −90; a is taken before that shift.
    alpha = WrapModulo(180.0 - e, 360.0);
    a = alpha / 100.0;
    if (alpha > 180.0) alpha -= 360.0;
  } else {
    const double R = sun.observerDistance;
    // Law of cosines at the body between the Sun and the observer: with r = √2·R and Δ = R the
    // cosine is 1/√2, so α is 45.
    alpha = AcosDeg(Clamp1((r * r - R * R + delta * delta) / (2.0 * delta * r)));
    a = alpha / 100.0;
    // An unwrapped e below −180 is the same as one between 0 and 180, so both count as east; the
    // rest make α negative.
    bool east = (e > 0.0 && e < 180.0) || e < -180.0;
    if (!east) alpha = -alpha;
  }
  b.phaseAngle = alpha;

  double B = 0.0;
  if (index == BodySaturn) {
    // Uses the body's equatorial coordinates, so the tilt does not depend on the chart's
    // coordinate system.
    const double dec = b.equatorialDec;
    const double sinB = -(CosDeg(dec) * CosDeg(40.66 - 15.0 * b.equatorialRa) * CosDeg(83.52) +
                          SinDeg(dec) * SinDeg(83.52));
    B = AsinDeg(Clamp1(sinB));
  }
  b.ringTilt = B;

  const double L = 5.0 * std::log10(r * delta);
  double m;
  switch (index) {
    case BodyMercury:
      m = 1.023 * a * a + 1.85 * a - 0.003 + L;
      break;
    case BodyVenus:
      m = 0.4247 * a * a * a + 1.322 * a - 4.0 + L;
      break;
    case BodyMars:
      m = 1.486 * a - 1.3 + L;
      break;
    case BodyJupiter:
      m = -8.93 + L;
      break;
    case BodySaturn: {
      const double s = SinDeg(B);
      m = -8.68 + 4.4 * a - 2.6 * std::fabs(s) + 1.25 * s * s + L;
      break;
    }
    case BodyUranus:
      m = -6.85 + L;
      break;
    case BodyNeptune:
      m = -7.05 + L;
      break;
    case BodyPluto:
      m = -1.0 + L;
      break;
    case BodyMoon:
      m = -32.0;
      break;
    // Other bodies: class 4 uses H0 with distance terms only; the rest use the H, G phase law,
    // with |α| beyond 179.9 taking 30, since the tangent grows without bound toward 180.
    default:
      if (b.bodyClass == 4) {
        m = b.magnitudeH0 + 5.0 * std::log10(delta) + 2.5 * b.slopeK * std::log10(r);
      } else if (std::fabs(alpha) > 179.9) {
        m = 30.0;
      } else {
        const double t = TanDeg(std::fabs(alpha) / 2.0);
        const double phi1 = std::exp(-3.33 * std::pow(t, 0.63));
        const double phi2 = std::exp(-1.87 * std::pow(t, 1.22));
        const double G = b.slopeG;
        m = b.magnitudeH + L - 2.5 * std::log10((1.0 - G) * phi1 + G * phi2);
      }
      break;
  }
  if (!std::isfinite(m)) m = 29.9;  // a body with no light to show
  // Clamping to ±29.9 keeps the value in thousandths within int16; the Moon's −32 is stored as
  // −29900.
  m = std::fmax(-29.9, std::fmin(29.9, m));
  b.magnitude = static_cast<int16_t>(RoundToLong(m * 1000.0));
  b.flags |= body_flags::ApparentDone;
}

void EquatorialToHorizontal(double raHours, double dec, double& altitude, double& azimuth) {
  // Hour angle in degrees, 0 to 360; above 180 the object is east of the meridian.
  const double H = WrapModulo((CurrentTime.siderealTime - raHours) * 15.0, 360.0);
  const double sinPhi = ObserverPlace.sinLatitude, cosPhi = ObserverPlace.cosLatitude;
  const double h = AsinDeg(Clamp1(CosDeg(dec) * CosDeg(H) * cosPhi + SinDeg(dec) * sinPhi));
  double A;
  // At the zenith or nadir the azimuth is 0. With the degree factor 57.29577951 an altitude
  // reaches 90 only to about 5e-9, so "exactly" is taken to 1e-7 degrees.
  if (std::fabs(h) >= 90.0 - 1e-7) {
    A = 0.0;
  } else {
    A = AcosDeg(Clamp1((CosDeg(dec) * CosDeg(H) * sinPhi - SinDeg(dec) * cosPhi) / CosDeg(h)));
  }
  // The arccosine gives 0 to 180 from the south; east of the meridian it is mirrored, so azimuth
  // runs from the south through the west.
  if (H > 180.0) A = 360.0 - A;
  altitude = h;
  azimuth = A;
}

void ComputeBodyAltAz(int32_t index) {
  if (index < 0 || index >= BodyTable.count) return;
  BodyRecord& b = BodyTable[index];
  if (b.flags & body_flags::HorizontalDone) return;
  if (!HasValidOrbit(index)) return;
  double ra = 0, dec = 0, alt = 0, az = 0;
  // Uses the position of date whatever equinox the chart is drawn in.
  BodyPositionOfDate(index, ra, dec);
  EquatorialToHorizontal(ra, dec, alt, az);
  b.altitude = alt;
  b.azimuth = az;
  b.flags |= body_flags::HorizontalDone;
}

void ChartPositionToHorizontal(double first, double second, double& altitude, double& azimuth) {
  double ra = 0, dec = 0;
  ChartPositionToDate(first, second, ra, dec);
  EquatorialToHorizontal(ra, dec, altitude, azimuth);
}

void BodyPositionOfDate(int32_t index, double& raHours, double& dec) {
  // An invalid index leaves both outputs at zero.
  raHours = dec = 0;
  if (index < 0 || index >= BodyTable.count) return;
  const BodyRecord& b = BodyTable[index];
  if (!(b.flags & body_flags::GeoDone)) ComputeGeocentricPosition(index);
  raHours = b.equatorialRa;
  dec = b.equatorialDec;
  // The stored equatorial place is in the chart's equinox and is brought here to the date's.
  ChartEquinoxToDate(raHours, dec);
}

}  // namespace noctar
