/*
 * Computes where each solar-system body stands at the current instant and where it falls on the
 * chart. SolveOrbit turns a body's elements into a true anomaly and a radius.
 * ComputeHeliocentricPosition places the body around the Sun. ComputeGeocentricPosition subtracts
 * the Earth's vector, or uses the lunar series or the Sun and Moon for the shadow, then precesses
 * and converts to equatorial, topocentric and chart coordinates. The HelioDone and GeoDone flags
 * in each BodyRecord stop a step from repeating until they are cleared, so a body's computation
 * can ask for the Sun's, Earth's or Moon's results. RecomputeAllBodies runs both steps for each
 * shown body and then projects them through the host.
 */
#include "skyatlas/model/body_positions.h"

#include <cmath>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/built_in_bodies.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/spherical.h"

namespace noctar {

namespace {

// Gaussian gravitational constant k: an orbit of semi-major axis a AU has a mean motion of
// k·a^-1.5 radians per day.
constexpr double kGauss = 0.01720209894042857;
// k squared, used for the hyperbolic mean motion sqrt(k²/a³).
constexpr double kGauss2 = 0.0002959122083;
constexpr double kParabolic = 0.00033290124;  // 1.125 k^2
constexpr double kEarthRadiusAu = 4.263462543818802e-05;
constexpr double kArcsecToRad = 4.848136816903219e-06;
// Convergence limit, in radians, on the change of the eccentric or hyperbolic anomaly between
// iterations.
constexpr double kTolerance = 0.00005;
constexpr int kMaxIterations = 1000;

bool IsValidIndex(int32_t index) {
  return index >= 0 && index < BodyTable.count;
}

bool NeedsNoOrbit(int32_t index) {
  return index == BodySun || index == BodyMoon || index == BodyShadow;
}

// Keeps the eccentricity inside acos's domain so that rounding cannot produce NaN.
double Clamp1(double x) {
  return std::fmax(-1.0, std::fmin(1.0, x));
}

// Geocentric positions of orbiting bodies need this vector, because ComputeHeliocentricPosition
// fills helioXyz only for the Earth.
void StoreHeliocentricVector(BodyRecord& b) {
  double x, y, z;
  SphericalToRectangular(b.helioLongitude * DegToRad, b.helioLatitude * DegToRad, b.helioDistance,
                         x, y, z);
  b.helioXyz[0] = x;
  b.helioXyz[1] = y;
  b.helioXyz[2] = z;
}

// The lunar series: geocentric ecliptic longitude, latitude (radians) and distance (AU).
void LunarSeries(double& lambda, double& beta, double& delta) {
  // The mean arguments come from CurrentTime, so UpdateMeanElements must have run for the Moon
  // first. D is the mean elongation and F the argument of latitude.
  const double Lp = CurrentTime.moonMeanLongitude, Mp = CurrentTime.moonMeanAnomaly;
  const double N = CurrentTime.moonNode, Ls = CurrentTime.sunMeanLongitude;
  const double Ms = CurrentTime.sunMeanAnomaly;
  const double D = Lp - Ls, F = Lp - N;
  const double rho = kArcsecToRad;
  using std::cos;
  using std::sin;
  // The series are summed in arcseconds and scaled to radians by rho. S is the correction added to
  // the mean longitude Lp.
  const double S = 22640 * sin(Mp) + 4586 * sin(2 * D - Mp) + 2370 * sin(2 * D) +
                   769 * sin(2 * Mp) - 668 * sin(Ms) - 412 * sin(2 * F) +
                   212 * sin(2 * D - 2 * Mp) + 206 * sin(2 * D - Ms - Mp) + 192 * sin(2 * D + Mp) +
                   165 * sin(2 * D - Ms) + 148 * sin(Mp - Ms) - 125 * sin(D) - 110 * sin(Ms + Mp) +
                   36 * sin(3 * Mp);
  lambda = WrapModulo(Lp + rho * S, TwoPi);
  const double h = F - 2 * D;
  const double w = lambda - N + rho * (412 * sin(2 * F) + 541 * sin(Ms));
  beta = rho * (18520 * sin(w) - 526 * sin(h) + 44 * sin(h + Mp) + 11 * sin(h - Ms) -
                31 * sin(h - Mp) - 23 * sin(h + Ms) - 25 * sin(F - 2 * Mp) + 21 * sin(F - Mp));
  const double P = rho * (3423 + 187 * cos(Mp) + 34 * cos(2 * D - Mp) + 28 * cos(2 * D) +
                          10 * cos(2 * Mp) + 3 * cos(2 * D + Mp));
  // P is the parallax in radians, so the distance in AU is the Earth's radius divided by sin P.
  delta = kEarthRadiusAu / sin(P);
}

// The rigorous precession of a geocentric ecliptic position (radians) from day `from` to day
// `to`, in place.
void PrecessEcliptic(int32_t from, int32_t to, double& lambda, double& beta) {
  // T counts Julian centuries from J2000.0 to `from`, and t the centuries from `from` to `to`.
  // Both days are whole, so day fractions play no part. When from equals to, t = 0 makes eta and p
  // zero, g becomes P − lambda, and lambda comes back unchanged.
  const double T = (static_cast<double>(from) - 2451545.0) / 36525.0;
  const double t = (static_cast<double>(to) - from) / 36525.0;
  const double eta = (0.0002278769746 - 0.0000003248251664 * T) * t - 0.0000001599885148 * t * t;
  const double P = 3.052168673 + 0.01594784908 * T + 0.000002957363454 * T * T -
                   (0.00421695788 + 0.000002424068406 * T) * t + 0.0000001939254724 * t * t;
  const double p = (0.02438175029 + 0.00001077255999 * T) * t + 0.000005386279997 * t * t;
  const double A =
      std::cos(eta) * std::cos(beta) * std::sin(P - lambda) - std::sin(eta) * std::sin(beta);
  const double B = std::cos(beta) * std::cos(P - lambda);
  const double C =
      std::cos(eta) * std::sin(beta) + std::sin(eta) * std::cos(beta) * std::sin(P - lambda);
  double g, betaP, radius;
  RectangularToSpherical(B, A, C, g, betaP, radius);
  lambda = WrapModulo(p + P - g, TwoPi);
  beta = betaP;
}

}  // namespace

// orbitKind 1 is checked as elliptic and 2 as parabolic; any other value is checked as hyperbolic.
// isfinite rejects NaN and infinite elements, so a NaN semi-major axis fails.
bool HasValidElements(const BodyRecord& r) {
  const double e = r.eccentricity, a = r.semiMajorAxis, q = r.perihelionDistance;
  if (r.orbitKind == 1)
    return std::isfinite(e) && std::isfinite(a) && e >= 0.0 && e < 1.0 && a > 0.0;
  if (r.orbitKind == 2) return std::isfinite(q) && q > 0.0;
  return std::isfinite(e) && std::isfinite(q) && e > 1.0 && q > 0.0;
}

// Indices out of range fail. The Sun, the Moon and the shadow pass without elements.
bool HasValidOrbit(int32_t index) {
  if (!IsValidIndex(index)) return false;
  if (NeedsNoOrbit(index)) return true;
  // Mercury to Saturn take their eccentricity from the date: their orbits are always sound.
  if (index >= BodyMercury && index <= BodySaturn) return true;
  return HasValidElements(BodyTable[index]);
}

// dt is the time in days since the elements' epoch, found as the day-fraction difference plus the
// whole-day difference. Parabolas and hyperbolas add no mean anomaly, so for them dt counts from
// the perihelion passage.
double SolveOrbit(BodyRecord& b) {
  const double dt = (CurrentTime.dayFraction - b.epochFraction) +
                    (static_cast<double>(CurrentTime.julianDay) - static_cast<double>(b.epochDay));
  double v, r;
  if (b.orbitKind == 2) {
    const double q = b.perihelionDistance;
    // The cube-root formula solves Barker's equation in s = tan(v/2). y − w is always positive
    // because y = sqrt(w² + 1) > |w|, so both fractional powers are defined. At dt = 0: w = 0, y =
    // 1, s = 0, which gives v = 0 and r = q.
    const double w = std::sqrt(kParabolic / (q * q * q)) * dt;
    const double y = std::sqrt(w * w + 1.0);
    const double s = std::pow(y + w, 0.3333333333) - std::pow(y - w, 0.3333333333);
    v = 2.0 * AtanRad(s);
    r = 2.0 * q / (1.0 + std::cos(v));
  } else if (b.orbitKind == 1) {
    const double a = b.semiMajorAxis, e = b.eccentricity;
    // n is the mean motion in radians per day. The mean anomaly at epoch is stored in degrees.
    const double n = kGauss * std::pow(a, -1.5);
    const double M = WrapModulo(n * dt + b.meanAnomaly * DegToRad, TwoPi);
    // The start is pi for e > 0.8 and M otherwise. Below e = 0.4 the loop uses the plain iteration
    // E = M + e sin E; from 0.4 up it uses Newton's method.
    double E = e > 0.8 ? Pi : M;
    double next = E;
    for (int k = 0; k < kMaxIterations; ++k) {
      if (e < 0.4)
        next = M + e * std::sin(E);
      else
        next = E - (e * std::sin(E) - E + M) / (e * std::cos(E) - 1.0);
      next = WrapModulo(next, TwoPi);
      double change = std::fabs(E - next);
      if (change > Pi) change = TwoPi - change;  // a step across 0 is a small step
      // If the limit is never met, the loop stops after kMaxIterations and the last iterate is
      // used.
      if (change < kTolerance) break;
      E = next;
    }
    // tan(acos(e)/2) equals sqrt((1 − e)/(1 + e)), which gives the half-angle relation between E
    // and v. For e = 0 the divisor is tan(pi/4) = 1, so v = E = M. With a = 2 and a mean anomaly
    // of 40°, this gives v = 40° and r = 2.
    v = 2.0 * AtanRad(std::tan(next / 2.0) / std::tan(std::acos(Clamp1(e)) / 2.0));
    r = a * (1.0 - e * std::cos(next));
  } else {
    const double q = b.perihelionDistance, e = b.eccentricity;
    // For q = 1 and e = 2, a = 1. M is zero at the perihelion passage.
    const double a = std::fabs(q / (1.0 - e));
    const double n = std::sqrt(kGauss2 / (a * a * a));
    const double M = n * dt;
    // Start from asinh(M/e), near the root for large M; close to the parabola the cube-root
    // start is better as long as it stays below that (where it would overflow).
    double H = std::asinh(M / e);
    if (e < 1.001) {
      // For e = 1 and small H, e sinh H − H is close to H³/6, so (6|M|)^(1/3) is the approximate
      // root.
      double cube = std::pow(std::fabs(M), 0.3333333333) * std::pow(6.0, 0.3333333333);
      if (cube < std::fabs(H) + 1.0) H = M < 0 ? -cube : cube;
    }
    double next = H;
    for (int k = 0; k < kMaxIterations; ++k) {
      double step = (e * std::sinh(H) - H - M) / (e * std::cosh(H) - 1.0);
      // A non-finite step, from an overflowing sinh or cosh, stops the loop and keeps the last
      // finite value in next.
      if (!std::isfinite(step)) break;
      // Bounded steps: a flat start near e = 1 must not throw the iteration into overflow.
      step = std::fmax(-1.0, std::fmin(1.0, step));
      next = H - step;
      if (std::fabs(next - H) < kTolerance) break;
      H = next;
    }
    // H = 0 gives v = 0 and r = a(e − 1) = q.
    v = 2.0 * AtanRad(std::sqrt((1.0 + e) / (e - 1.0)) * std::tanh(next / 2.0));
    r = a * (e * std::cosh(next) - 1.0);
  }
  // Only the distance is stored here; the caller turns v into a direction.
  b.helioDistance = r;
  return v;
}

// The Sun, the Moon and the shadow get zero heliocentric values. For the Moon, the call goes on to
// compute its geocentric position.
void ComputeHeliocentricPosition(int32_t index) {
  if (!IsValidIndex(index)) return;
  BodyRecord& b = BodyTable[index];
  if (b.flags & body_flags::HelioDone) return;
  if (NeedsNoOrbit(index)) {
    b.helioLongitude = 0.0;
    b.helioLatitude = 0.0;
    b.helioDistance = 0.0;
    b.flags |= body_flags::HelioDone;
    if (index == BodyMoon) ComputeGeocentricPosition(BodyMoon);
    return;
  }
  UpdateMeanElements(index, &b);
  // An invalid orbit returns without setting HelioDone and leaves the previous position fields as
  // they were.
  if (!HasValidOrbit(index)) return;  // not computed, not drawn
  // Elements of a fixed equinox are carried to the date whatever the chart's equinox: the
  // position is the date's like the Earth's it is seen from, and is turned to the chart's
  // equinox once, with the other bodies (ComputeGeocentricPosition).
  const int32_t equinox = OrbitElementsEquinox(index);
  if (equinox > 0) {
    PrecessOrbitElements(equinox, CurrentTime.julianDay, b);
  } else {
    b.positionInclination = +b.inclination;
    b.positionNode = +b.node;
    b.positionPerihelionArgument = +b.perihelionArgument;
  }
  // u = ω + v is the argument of latitude, the angle from the node measured along the orbit.
  const double v = SolveOrbit(b);
  const double u = b.positionPerihelionArgument * DegToRad + v;
  const double r = b.helioDistance;
  // The Earth's node and inclination are not used: its longitude is u and its latitude is zero.
  // Its helioXyz is filled here, and other bodies read it later.
  if (index == BodyEarth) {
    const double L = WrapModulo(u, TwoPi);
    b.helioXyz[0] = r * std::cos(L);
    b.helioXyz[1] = r * std::sin(L);
    b.helioXyz[2] = 0.0;
    b.helioLongitude = L * RadToDeg;
    b.helioLatitude = 0.0;
  } else {
    // The direction in the orbit plane is tilted by the inclination, and the longitude counted
    // from the node is then shifted by the node's longitude.
    const double i = b.positionInclination * DegToRad;
    double l, lat, radius;
    RectangularToSpherical(std::cos(u), std::cos(i) * std::sin(u), std::sin(i) * std::sin(u), l,
                           lat, radius);
    b.helioLongitude = WrapModulo(b.positionNode * DegToRad + l, TwoPi) * RadToDeg;
    b.helioLatitude = lat * RadToDeg;
  }
  b.flags |= body_flags::HelioDone;
}

void ComputeGeocentricPosition(int32_t index) {
  if (!IsValidIndex(index)) return;
  BodyRecord& b = BodyTable[index];
  if (b.flags & body_flags::GeoDone) return;
  // The Moon's heliocentric step calls back into this function, so for the Moon that step is
  // skipped and the Moon branch sets HelioDone itself.
  if (!(b.flags & body_flags::HelioDone) && index != BodyMoon) ComputeHeliocentricPosition(index);
  if (!HasValidOrbit(index)) return;

  double lambda = 0.0, beta = 0.0, delta = 0.0;
  // The shadow lies opposite the Sun in longitude, with the Sun's latitude negated, at the Moon's
  // geocentric distance.
  if (index == BodyShadow) {
    if (IsValidIndex(BodySun)) {
      ComputeGeocentricPosition(BodySun);
      lambda = WrapModulo(BodyTable[BodySun].geoLongitude + 180.0, 360.0) * DegToRad;
      beta = -BodyTable[BodySun].geoLatitude * DegToRad;
      // Without precession the Sun's stored position is turned to the catalogues' equinox;
      // the shadow's of the date lies opposite the Sun's of the date, on the ecliptic.
      if (!CurrentTime.precessionOn && IsValidIndex(BodyEarth)) {
        ComputeHeliocentricPosition(BodyEarth);
        lambda = WrapModulo(BodyTable[BodyEarth].helioLongitude * DegToRad, TwoPi);
        beta = 0.0;
      }
    }
    if (IsValidIndex(BodyMoon)) {
      ComputeGeocentricPosition(BodyMoon);
      delta = BodyTable[BodyMoon].geoDistance;
    }
  } else if (index == BodySun) {
    // The Sun's longitude is the Earth's heliocentric longitude plus pi, with latitude zero and
    // the Earth's radius as distance.
    if (IsValidIndex(BodyEarth)) {
      ComputeHeliocentricPosition(BodyEarth);
      const BodyRecord& earth = BodyTable[BodyEarth];
      lambda = WrapModulo(earth.helioLongitude * DegToRad + Pi, TwoPi);
      delta = earth.helioDistance;
    }
  } else if (index == BodyMoon) {
    if (!(b.flags & body_flags::HelioDone)) {
      b.helioLongitude = 0.0;
      b.helioLatitude = 0.0;
      b.helioDistance = 0.0;
      b.flags |= body_flags::HelioDone;
    }
    UpdateMeanElements(BodyMoon, &b);
    LunarSeries(lambda, beta, delta);
    if (IsValidIndex(BodySun)) {
      ComputeGeocentricPosition(BodySun);
      const double R = BodyTable[BodySun].geoDistance;
      b.helioLatitude = AtanDeg(delta * std::sin(beta) / (R - delta * std::cos(beta)));
    }
  } else {
    // The geocentric vector is the body's heliocentric vector minus the Earth's. Without an Earth
    // entry the Earth stays at the origin.
    StoreHeliocentricVector(b);
    double ex = 0, ey = 0, ez = 0;
    if (IsValidIndex(BodyEarth)) {
      ComputeHeliocentricPosition(BodyEarth);
      const BodyRecord& earth = BodyTable[BodyEarth];
      ex = earth.helioXyz[0];
      ey = earth.helioXyz[1];
      ez = earth.helioXyz[2];
    }
    RectangularToSpherical(b.helioXyz[0] - ex, b.helioXyz[1] - ey, b.helioXyz[2] - ez, lambda, beta,
                           delta);
  }

  // The chart's equinox. With precession on, the ecliptic position is carried to it when it lies
  // the tolerance or more away from the date. The shadow starts from the Sun's stored position,
  // which has passed this step already: it is not precessed twice. With precession off the
  // catalogues keep their own equinox, and the position of the date is turned to it below.
  const int32_t day = CurrentTime.julianDay;
  if (CurrentTime.precessionOn && index != BodyShadow) {
    const int32_t target = CurrentTime.precessToDate ? day : +CurrentTime.equinoxJulianDay;
    // The difference is taken in 64 bits so that it cannot overflow int32. A tolerance of zero
    // precesses every time.
    if (std::llabs(int64_t{target} - day) >= CurrentTime.precessionTolerance)
      PrecessEcliptic(day, target, lambda, beta);
  }
  const int32_t catalogueEquinox = ChartEquatorialEquinox();
  // True only with precession off and a catalogue equinox that is set (above zero) and differs
  // from the date.
  const bool toCatalogueEquinox =
      !CurrentTime.precessionOn && catalogueEquinox > 0 && catalogueEquinox != day;

  // Equatorial.
  const double se = CurrentTime.sinObliquity, ce = CurrentTime.cosObliquity;
  const double cb = std::cos(beta), sb = std::sin(beta), cl = std::cos(lambda),
               sl = std::sin(lambda);
  double alpha, dec, unit;
  // A rotation about the x axis by the obliquity turns ecliptic (lambda, beta) into right
  // ascension and declination; unit receives the length, 1.
  RectangularToSpherical(cb * cl, cb * sl * ce - sb * se, cb * sl * se + sb * ce, alpha, dec, unit);
  b.geoRa = alpha * RadToHours;
  b.geoDec = dec * RadToDeg;
  b.geoDistance = delta;

  // Topocentric.
  double appAlpha = alpha, appDec = dec, appDistance = delta;
  // The observer's geocentric vector is subtracted, which shifts both the direction and the
  // distance. With the option off, the apparent values equal the geocentric ones.
  if (CurrentDisplayOptions.topocentric) {
    const double cd = std::cos(dec);
    RectangularToSpherical(delta * cd * std::cos(alpha) - ObserverPlace.observerVector[0],
                           delta * cd * std::sin(alpha) - ObserverPlace.observerVector[1],
                           delta * std::sin(dec) - ObserverPlace.observerVector[2], appAlpha,
                           appDec, appDistance);
  }
  b.apparentRa = appAlpha * RadToHours;
  b.apparentDec = appDec * RadToDeg;
  if (toCatalogueEquinox) {
    // After the topocentric step, which is the date's: the same rotation as the catalogues'.
    const Precession p(day, catalogueEquinox);
    double ra = b.geoRa, d = b.geoDec;
    p.Apply(ra, d);
    b.geoRa = ra;
    b.geoDec = d;
    ra = b.apparentRa;
    d = b.apparentDec;
    p.Apply(ra, d);
    b.apparentRa = ra;
    b.apparentDec = d;
    PrecessEcliptic(day, catalogueEquinox, lambda, beta);
  }
  b.geoLongitude = lambda * RadToDeg;
  b.geoLatitude = beta * RadToDeg;
  // These keep the apparent equatorial place before the chart-system conversion below overwrites
  // geoRa/Dec and apparentRa/Dec.
  b.equatorialRa = +b.apparentRa;
  b.equatorialDec = +b.apparentDec;
  b.observerDistance = appDistance;

  const uint16_t system = CurrentChart.coordinateSystem;
  if (system == CoordEcliptic || system == CoordGalactic) {
    double l, lat;
    EquatorialToChartSystem(b.geoRa, b.geoDec, system, l, lat);
    // Longitudes in degrees are divided by 15 so that the RA fields keep their hour scale.
    b.geoRa = l / 15.0;
    b.geoDec = lat;
    EquatorialToChartSystem(b.apparentRa, b.apparentDec, system, l, lat);
    b.apparentRa = l / 15.0;
    b.apparentDec = lat;
  }
  b.flags |= body_flags::GeoDone;
}

void RecomputeAllBodies() {
  const bool solarView = CurrentChart.viewKind == ViewSolarSystem;
  const uint16_t bits = CurrentTime.trailDisplayBits;
  // In the solar-system view, geocentric positions are computed only if the low three trail bits
  // are all set or bit 0x8 is set. The Moon's heliocentric call computes its geocentric position
  // either way.
  const bool skipGeo = solarView && !((bits & 0x7) == 0x7 || (bits & 0x8));
  for (int32_t i = 0; i < BodyTable.count; ++i) {
    BodyRecord& b = BodyTable[i];
    b.flags &= ~body_flags::InsideChart;
    // The Sun is computed even when it is not shown. Other hidden bodies are skipped.
    if (i != BodySun && !(b.flags & body_flags::Shown)) continue;
    if (!HasValidOrbit(i)) {
      b.screenX = NoValueMark;
      b.screenY = NoValueMark;
      continue;
    }
    ComputeHeliocentricPosition(i);
    if (!skipGeo) ComputeGeocentricPosition(i);
    if (i == BodyMoon) ComputeApparentData(i);
  }

  ModelHost& host = Host();
  const ChartGeometry g = host.GetChartGeometry();
  const bool earthCentred = solarView && CurrentTime.trailEarthCentred;
  int32_t offsetX = 0, offsetY = 0;
  // Earth-centred view: the Earth is projected first, and its offset from the chart centre is
  // subtracted from every body so that the Earth lands on the centre.
  if (earthCentred && BodyTable.count > BodyEarth) {
    host.ProjectBodySolarView(BodyTable[BodyEarth], false);
    offsetX = BodyTable[BodyEarth].screenX - g.centreX;
    offsetY = BodyTable[BodyEarth].screenY - g.centreY;
  }
  for (int32_t i = 0; i < BodyTable.count; ++i) {
    BodyRecord& b = BodyTable[i];
    if (!(b.flags & body_flags::Shown) || !HasValidOrbit(i)) continue;
    bool inside;
    if (!solarView) {
      int32_t x = NoValueMark, y = NoValueMark;
      inside = host.ProjectSkyPoint(b.apparentRa, b.apparentDec, x, y);
      b.screenX = inside ? x : NoValueMark;
      b.screenY = inside ? y : NoValueMark;
    } else {
      // The host's own check is requested only when not Earth-centred. When Earth-centred, inside
      // is recomputed against the chart bounds after the shift.
      inside = host.ProjectBodySolarView(b, !earthCentred);
      if (earthCentred) {
        b.screenX = b.screenX - offsetX;
        b.screenY = b.screenY - offsetY;
        inside = b.screenX >= g.left && b.screenX <= g.right && b.screenY >= g.top &&
                 b.screenY <= g.bottom;
      }
    }
    if (inside)
      b.flags |= body_flags::InsideChart;
    else
      b.flags &= ~body_flags::InsideChart;
  }
}

}  // namespace noctar
