#include "skyatlas/model/body_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/spherical.h"
#include "skyatlas/model/testing/generated_atlas.h"
#include "skyatlas/model/testing/recording_host.h"
#ifdef NOCTAR_HAVE_ERFA
#include "skyatlas/model/testing/erfa_sky.h"
#endif
#include "skyatlas/model/testing/sky_angles.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/time_state.h"

namespace noctar {
namespace {

using testsupport::ArcminBetween;
using testsupport::SetSkyTime;
using testsupport::SetUpSky;

TEST(Spherical, Conversions) {
  struct Case {
    double x, y, z, lon, lat, r;
  };
  for (const Case& c : {Case{0, 0, 0, 0, 0, 0}, Case{0, 0, -1, 0, -1.570796327, 1},
                        Case{-1, 0, 0, 3.141592654, 0, 1}, Case{0, -1, 0, 4.712388980, 0, 1},
                        Case{1, 1, 0, 0.785398163, 0, std::sqrt(2.0)}}) {
    double lon, lat, r;
    RectangularToSpherical(c.x, c.y, c.z, lon, lat, r);
    EXPECT_NEAR(lon, c.lon, 1e-8) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(lat, c.lat, 1e-9);
    EXPECT_NEAR(r, c.r, 1e-12);
  }
  double lon, lat, r;
  RectangularToSphericalDeg(1, -1, 0, lon, lat, r);
  EXPECT_NEAR(lon, 315.0, 1e-8);
  double x, y, z;
  SphericalToRectangular(1.0, 0.5, 2.0, x, y, z);
  RectangularToSpherical(x, y, z, lon, lat, r);
  EXPECT_NEAR(lon, 1.0, 1e-12);
  EXPECT_NEAR(lat, 0.5, 1e-12);
  EXPECT_NEAR(r, 2.0, 1e-12);
}

class Orbits : public ::testing::Test {
 protected:
  void SetUp() override { SetUpSky(2451545, 0.0); }
  BodyRecord Body(int16_t kind, double a, double q, double e, double m0) {
    BodyRecord b{};
    b.orbitKind = kind;
    b.semiMajorAxis = a;
    b.perihelionDistance = q;
    b.eccentricity = e;
    b.meanAnomaly = m0;
    b.epochDay = CurrentTime.julianDay;
    b.epochFraction = CurrentTime.dayFraction;
    return b;
  }
};

TEST_F(Orbits, EllipticParabolicHyperbolic) {
  BodyRecord b = Body(1, 2.0, 0, 0.0, 40.0);
  double v = SolveOrbit(b);
  EXPECT_NEAR(v, 40.0 * DegToRad, 1e-9);
  EXPECT_NEAR(+b.helioDistance, 2.0, 1e-12);
  b = Body(1, 2.0, 0, 0.9, 10.0);  // Newton's steps from pi
  v = SolveOrbit(b);
  double E = 2 * std::atan(std::tan(v / 2) * std::sqrt((1 - 0.9) / (1 + 0.9)));
  EXPECT_NEAR(E - 0.9 * std::sin(E), 10.0 * DegToRad, 1e-4);

  b = Body(2, 0, 0.5, 1.0, 0);  // parabola at its perihelion instant
  EXPECT_NEAR(SolveOrbit(b), 0.0, 1e-12);
  EXPECT_NEAR(+b.helioDistance, 0.5, 1e-12);

  for (double e : {1.0005, 2.0, 1.2}) {
    for (double days : {-5000.0, 1.0, 30.0, 3000.0, 3e7}) {
      b = Body(3, 0, 1.0, e, 0);
      b.epochDay = CurrentTime.julianDay - static_cast<int32_t>(days);
      v = SolveOrbit(b);
      EXPECT_TRUE(std::isfinite(v)) << e << " " << days;
      // Kepler's equation holds at the solution.
      double a = std::fabs(1.0 / (1 - e));
      double M = std::sqrt(0.0002959122083 / (a * a * a)) * days;
      double H = 2 * std::atanh(std::tan(v / 2) / std::sqrt((1 + e) / (e - 1)));
      EXPECT_NEAR((e * std::sinh(H) - H - M) / std::fmax(1.0, std::fabs(M)), 0.0, 1e-4)
          << e << " " << days;
    }
  }
}

TEST_F(Orbits, InvalidElementsAreNotComputed) {
  struct Case {
    int16_t kind;
    double a, q, e;
    bool valid;
  };
  for (const Case& c :
       {Case{1, 1, 0, 0.5, true}, Case{1, 0, 0, 0.5, false}, Case{1, 1, 0, 1.0, false},
        Case{1, 1, 0, -0.1, false}, Case{2, 0, 1, 1, true}, Case{2, 0, 0, 1, false},
        Case{3, 0, 1, 1.5, true}, Case{3, 0, 1, 0.9, false}, Case{3, 0, -1, 1.5, false},
        Case{1, NAN, 0, 0.5, false}}) {
    BodyRecord b = Body(c.kind, c.a, c.q, c.e, 0);
    EXPECT_EQ(HasValidElements(b), c.valid) << c.kind << " " << c.a << " " << c.q << " " << c.e;
  }
  BodyTable.count = 14;
  BodyTable[13] = Body(1, -1, 0, 0.5, 0);
  BodyTable[13].flags = body_flags::Shown;
  RecomputeAllBodies();
  EXPECT_EQ(BodyTable[13].flags & (body_flags::HelioDone | body_flags::InsideChart), 0u);
  EXPECT_EQ(+BodyTable[13].screenX, NoValueMark);
}

TEST_F(Orbits, GeocentricBasics) {
  InstallValues.starEquinox = CurrentTime.julianDay;  // the chart's equinox is the date's
  ComputeGeocentricPosition(BodySun);
  const BodyRecord& sun = BodyTable[BodySun];
  const BodyRecord& earth = BodyTable[BodyEarth];
  EXPECT_NEAR(+sun.geoLongitude, WrapModulo(earth.helioLongitude + 180.0, 360.0), 1e-6);
  EXPECT_EQ(+sun.geoDistance, +earth.helioDistance);
  EXPECT_EQ(+sun.apparentRa, +sun.geoRa);  // topocentric off
  EXPECT_EQ(+sun.observerDistance, +sun.geoDistance);

  // A second computation in the same step changes nothing.
  ComputeGeocentricPosition(BodyMars);
  double ra = BodyTable[BodyMars].geoRa;
  BodyTable[BodyMars].geoRa = -1;
  ComputeGeocentricPosition(BodyMars);
  EXPECT_EQ(+BodyTable[BodyMars].geoRa, -1.0);
  BodyTable[BodyMars].geoRa = ra;

  // Ecliptic chart: the geocentric field holds longitude / 15; 430/438 stay equatorial.
  const double eqRa = BodyTable[BodyMars].equatorialRa;
  for (int i = 0; i < BodyTable.count; ++i) BodyTable[i].flags &= ~0x7800u;
  CurrentChart.coordinateSystem = CoordEcliptic;
  ComputeGeocentricPosition(BodyMars);
  EXPECT_NEAR(+BodyTable[BodyMars].geoRa * 15.0, +BodyTable[BodyMars].geoLongitude, 1e-6);
  EXPECT_NEAR(+BodyTable[BodyMars].equatorialRa, eqRa, 1e-12);

  // Topocentric: the Moon moves by up to about a degree, its distance by an Earth radius.
  CurrentChart.coordinateSystem = CoordEquatorial;
  CurrentDisplayOptions.topocentric = 1;
  UpdateSkyState(3);
  ComputeGeocentricPosition(BodyMoon);
  const BodyRecord& moon = BodyTable[BodyMoon];
  double shift = std::fabs(moon.apparentDec - moon.geoDec);
  EXPECT_LT(shift, 1.1);
  EXPECT_NEAR(+moon.observerDistance, +moon.geoDistance, 5e-5);
}

TEST_F(Orbits, EarthShadowOppositeTheSun) {
  // Without precession, the catalogues' equinox a century away: both turned to it alike.
  InstallValues.starEquinox = 2451545 - 36525;
  ComputeGeocentricPosition(BodyShadow);
  EXPECT_NEAR(+BodyTable[BodyShadow].geoLongitude,
              WrapModulo(BodyTable[BodySun].geoLongitude + 180.0, 360.0), 1e-7);
  EXPECT_NEAR(+BodyTable[BodyShadow].geoLatitude, -BodyTable[BodySun].geoLatitude, 1e-7);
  EXPECT_LT(ArcminBetween(BodyTable[BodyShadow].geoRa, BodyTable[BodyShadow].geoDec,
                          WrapHours(BodyTable[BodySun].geoRa + 12.0), -BodyTable[BodySun].geoDec),
            1e-4);
  EXPECT_EQ(+BodyTable[BodyShadow].geoDistance, +BodyTable[BodyMoon].geoDistance);

  // Precessed to a far equinox: still opposite the Sun (precessed once, with the Sun).
  CurrentTime.precessionOn = 1;
  CurrentTime.equinoxJulianDay = 2451545 + 36525;
  for (int i = 0; i < BodyTable.count; ++i) InvalidateBodyComputations(i);
  ComputeGeocentricPosition(BodyShadow);
  EXPECT_NEAR(+BodyTable[BodyShadow].geoLongitude,
              WrapModulo(BodyTable[BodySun].geoLongitude + 180.0, 360.0), 1e-9);
  EXPECT_GT(
      std::fabs(BodyTable[BodySun].geoLongitude - BodyTable[BodyEarth].helioLongitude - 180.0),
      1.0);  // the Sun itself moved by about 1.4 degrees of precession
}

TEST_F(Orbits, WithoutPrecessionBodiesTakeTheCataloguesEquinoxAndTheDatesAltitude) {
  // A date half a century after the catalogues' equinox.
  testsupport::SetSkyTime(2451545 + 18262, 0.3);
  ObserverPlace.latitude = 48.85;
  UpdateSkyState(2);
  const int bodies[] = {BodySun, BodyMoon, BodyMars, BodyJupiter, BodyShadow};
  struct Place {
    double ra, dec, apparentRa, apparentDec, lon, lat, alt, az;
  };
  auto computed = [&](int body) {
    for (int i = 0; i < BodyTable.count; ++i) InvalidateBodyComputations(i);
    ComputeGeocentricPosition(body);
    ComputeBodyAltAz(body);
    const BodyRecord& b = BodyTable[body];
    return Place{b.geoRa,        b.geoDec,      b.apparentRa, b.apparentDec,
                 b.geoLongitude, b.geoLatitude, b.altitude,   b.azimuth};
  };
  CurrentDisplayOptions.topocentric = 1;
  UpdateSkyState(3);
  for (int body : bodies) {
    SCOPED_TRACE(body);
    CurrentTime.precessionOn = 1;
    CurrentTime.precessToDate = 1;
    const Place ofDate = computed(body);
    CurrentTime.precessionOn = 0;
    const Place chart = computed(body);
    // Drawn where the catalogues' rotation puts the place of the date; the topocentric place
    // turned the same way (it is the date's observer that sees it).
    const Precession toCatalogue(CurrentTime.julianDay, InstallValues.starEquinox);
    double ra = ofDate.ra, dec = ofDate.dec;
    toCatalogue.Apply(ra, dec);
    EXPECT_LT(ArcminBetween(chart.ra, chart.dec, ra, dec), 1e-4);
    ra = ofDate.apparentRa;
    dec = ofDate.apparentDec;
    toCatalogue.Apply(ra, dec);
    EXPECT_LT(ArcminBetween(chart.apparentRa, chart.apparentDec, ra, dec), 1e-4);
    EXPECT_GT(ArcminBetween(chart.ra, chart.dec, ofDate.ra, ofDate.dec), 30.0);
    // The ecliptic longitude is the catalogues' equinox's too (about 50" a year apart).
    EXPECT_NEAR(WrapModulo(ofDate.lon - chart.lon + 180.0, 360.0) - 180.0, 0.70, 0.03);
    // Seen from the place: the same altitude and azimuth either way.
    EXPECT_NEAR(chart.alt, ofDate.alt, 1e-6);
    EXPECT_NEAR(chart.az, ofDate.az, 1e-6);
  }
}

TEST_F(Orbits, RecomputeAllBodiesProjectsThroughTheHost) {
  struct Host : testsupport::RecordingHost {
    int projected = 0;
    bool ProjectSkyPoint(double, double, int32_t& x, int32_t& y) override {
      x = 100 + projected;
      y = 200;
      return ++projected % 2 == 1;
    }
  } host;
  RecomputeAllBodies();
  EXPECT_EQ(host.projected, 13);
  EXPECT_EQ(+BodyTable[0].screenX, 100);
  EXPECT_NE(BodyTable[0].flags & body_flags::InsideChart, 0u);
  EXPECT_EQ(+BodyTable[1].screenX, NoValueMark);
  EXPECT_EQ(BodyTable[1].flags & body_flags::InsideChart, 0u);
  EXPECT_NE(BodyTable[10].flags & body_flags::ApparentDone, 0u);  // the Moon's apparent data
}

TEST_F(Orbits, SolarSystemViewCentredOnTheEarth) {
  struct Host : testsupport::RecordingHost {
    ChartGeometry GetChartGeometry() override {
      ChartGeometry g;
      g.left = 0;
      g.right = 200;
      g.top = 0;
      g.bottom = 200;
      g.centreX = 100;
      g.centreY = 100;
      return g;
    }
    bool ProjectBodySolarView(BodyRecord& b, bool checkX) override {
      checks += checkX ? 1 : 0;
      // As the window does: from r and the heliocentric longitude, seen from the north.
      const double r = b.helioDistance, l = b.helioLongitude * DegToRad;
      b.screenX = 100 + static_cast<int32_t>(std::lround(r * std::cos(l) * 50));
      b.screenY = 100 - static_cast<int32_t>(std::lround(r * std::sin(l) * 50));
      return true;
    }
    int checks = 0;
  } host;
  CurrentChart.viewKind = ViewSolarSystem;
  CurrentTime.trailEarthCentred = 1;
  RecomputeAllBodies();
  EXPECT_EQ(host.checks, 0);  // Earth-centred: no x check by the projection
  EXPECT_EQ(+BodyTable[BodyEarth].screenX, 100);
  EXPECT_EQ(+BodyTable[BodyEarth].screenY, 100);
  EXPECT_EQ(+BodyTable[BodySun].screenX,
            100 - static_cast<int32_t>(
                      std::lround(BodyTable[BodyEarth].helioDistance *
                                  std::cos(BodyTable[BodyEarth].helioLongitude * DegToRad) * 50)));
  EXPECT_NE(BodyTable[BodyEarth].flags & body_flags::InsideChart, 0u);
  // Neptune, 30 AU away at 50 pixels per AU, lies outside the 200-pixel chart.
  EXPECT_EQ(BodyTable[BodyNeptune].flags & body_flags::InsideChart, 0u);
  // Geocentric positions are skipped in this view unless the trail bits ask for them.
  EXPECT_EQ(BodyTable[BodyMars].flags & body_flags::GeoDone, 0u);
  for (int i = 0; i < BodyTable.count; ++i) InvalidateBodyComputations(i);
  CurrentTime.trailDisplayBits = 0x8;
  RecomputeAllBodies();
  EXPECT_NE(BodyTable[BodyMars].flags & body_flags::GeoDone, 0u);
}

#ifdef NOCTAR_HAVE_ERFA
// Bodies whose elements have an equinox of their own (the data file's, 2000; the built-in ones
// with fixed elements, 1950) against a two-body orbit solved here from the same elements, with
// the Earth's place and the precession from ERFA.
namespace reference {

struct Orbit {
  int16_t kind;  // 1 elliptic, 2 parabolic, 3 hyperbolic
  double a, q, e, i, node, omega, m0;
  double epoch;  // Julian date of the elements (of the perihelion passage for kinds 2 and 3)
};

// The root of an increasing function by halving the interval [low, high].
template <typename F>
double Root(F f, double low, double high) {
  while (f(low) > 0) low = 2 * low - 1;
  while (f(high) < 0) high = 2 * high + 1;
  for (int k = 0; k < 200 && high - low > 1e-15 * std::fmax(1.0, std::fabs(low)); ++k) {
    const double middle = (low + high) / 2;
    (f(middle) < 0 ? low : high) = middle;
  }
  return (low + high) / 2;
}

// Heliocentric rectangular position (AU) at Julian date jd, in the ecliptic and equinox of the
// elements.
void HeliocentricPosition(const Orbit& o, double jd, double p[3]) {
  constexpr double k = 0.01720209895;
  const double dt = jd - o.epoch;
  double v = 0, r = 0;
  if (o.kind == 1) {
    const double M = std::remainder(o.m0 * ERFA_DD2R + k * std::pow(o.a, -1.5) * dt, ERFA_D2PI);
    const double E = Root([&](double x) { return x - o.e * std::sin(x) - M; }, -ERFA_DPI, ERFA_DPI);
    v = 2 * std::atan2(std::sqrt(1 + o.e) * std::sin(E / 2), std::sqrt(1 - o.e) * std::cos(E / 2));
    r = o.a * (1 - o.e * std::cos(E));
  } else if (o.kind == 2) {
    // Barker's equation in s = tan(v/2).
    const double B = k * dt / std::sqrt(2 * o.q * o.q * o.q);
    const double s = Root([&](double x) { return x + x * x * x / 3 - B; }, -1, 1);
    v = 2 * std::atan(s);
    r = o.q * (1 + s * s);
  } else {
    const double a = o.q / (o.e - 1);
    const double M = k * std::pow(a, -1.5) * dt;
    const double H = Root([&](double x) { return o.e * std::sinh(x) - x - M; }, -1, 1);
    v = 2 * std::atan(std::sqrt((o.e + 1) / (o.e - 1)) * std::tanh(H / 2));
    r = a * (o.e * std::cosh(H) - 1);
  }
  const double u = o.omega * ERFA_DD2R + v, n = o.node * ERFA_DD2R, i = o.i * ERFA_DD2R;
  p[0] = r * (std::cos(n) * std::cos(u) - std::sin(n) * std::sin(u) * std::cos(i));
  p[1] = r * (std::sin(n) * std::cos(u) + std::cos(n) * std::sin(u) * std::cos(i));
  p[2] = r * std::sin(u) * std::sin(i);
}

// From the ecliptic and mean equator of the Julian date `equinox` to the mean equator of J2000.
void EclipticToJ2000(double equinox, double p[3], double out[3]) {
  double r[3][3], equatorial[3];
  eraIr(r);
  eraRx(-eraObl80(equinox, 0), r);
  eraRxp(r, p, equatorial);
  eraPmat76(equinox, 0, r);
  eraTrxp(r, equatorial, out);
}

// Right ascension (hours) and declination of a J2000 vector in the mean equator of `equinox`.
void InEquinox(double p[3], double equinox, double& raHours, double& dec) {
  double r[3][3], q[3], a, d;
  eraPmat76(equinox, 0, r);
  eraRxp(r, p, q);
  eraC2s(q, &a, &d);
  raHours = eraAnp(a) * ERFA_DR2D / 15;
  dec = d * ERFA_DR2D;
}

// Geocentric right ascension (hours) and declination in the mean equator of `chartEquinox`, and
// the distance (AU), of a body on the orbit `o`, whose elements have the ecliptic and equinox
// of `equinox`, at instant t.
void TwoBodyPlace(const Orbit& o, double equinox, const testsupport::erfa::Instant& t,
                  double chartEquinox, double& raHours, double& dec, double& distance) {
  double helio[3], body[3], pv[2][3], pb[2][3], g[3];
  HeliocentricPosition(o, t.jd1 + t.jd2, helio);
  EclipticToJ2000(equinox, helio, body);
  eraEpv00(t.jd1, t.jd2, pv, pb);
  for (int k = 0; k < 3; ++k) g[k] = body[k] - pv[0][k];
  InEquinox(g, chartEquinox, raHours, dec);
  distance = eraPm(g);
}

}  // namespace reference

class ElementsOfTheirOwnEquinox : public Orbits {
 protected:
  static constexpr int32_t kJ2000 = 2451545;
  void SetUp() override {
    SetUpSky(kJ2000, 0.0, {.fileBodies = 4});
    InstallValues.starEquinox = kJ2000;  // the chart's equinox while precession is off
    InstallValues.bodyEquinox = kJ2000;  // the data file's bodies
  }
  // Puts a body of the data file at `index` with these elements.
  static void FileBody(int32_t index, const reference::Orbit& o) {
    BodyRecord b{};
    b.orbitKind = o.kind;
    b.semiMajorAxis = o.a;
    b.perihelionDistance = o.q;
    b.eccentricity = o.e;
    b.inclination = o.i;
    b.node = o.node;
    b.perihelionArgument = o.omega;
    b.meanAnomaly = o.m0;
    b.epochDay = static_cast<int32_t>(std::floor(o.epoch));
    b.epochFraction = o.epoch - b.epochDay;
    b.flags = body_flags::Shown;
    BodyTable[index] = b;
    if (BodyTable.count <= index) BodyTable.count = index + 1;
  }
  // The three ways precession can stand: off, to the date, to a chart equinox of 1950.
  struct Mode {
    const char* name;
    uint16_t precession, toDate;
    int32_t equinox;  // of the chart when precessing to a chart equinox
  };
  static constexpr Mode kModes[] = {
      {"precession off", 0, 0, 0}, {"to the date", 1, 1, 0}, {"to 1950", 1, 0, 2433282}};
  // Sets a mode; returns the chart's equinox as a Julian date, for an instant at `jd`.
  static double UseMode(const Mode& mode, double jd) {
    CurrentTime.precessionOn = mode.precession;
    CurrentTime.precessToDate = mode.toDate;
    CurrentTime.equinoxJulianDay = mode.equinox;
    return mode.precession == 0 ? kJ2000 : mode.toDate ? jd : mode.equinox;
  }
  // A body computed afresh: how far it stands (arc minutes) from the two-body place of its
  // elements, of their equinox, in the chart's equinox; the two-body distance (AU) in distance.
  static double ApartFromTwoBody(int32_t index, const reference::Orbit& orbit, double equinox,
                                 const testsupport::erfa::Instant& t, double chartEquinox,
                                 double& distance) {
    for (int32_t i = 0; i < BodyTable.count; ++i) InvalidateBodyComputations(i);
    ComputeGeocentricPosition(index);
    double ra = 0, dec = 0;
    reference::TwoBodyPlace(orbit, equinox, t, chartEquinox, ra, dec, distance);
    return ArcminBetween(BodyTable[index].geoRa, BodyTable[index].geoDec, ra, dec);
  }
  // The elements a built-in body with fixed elements is computed from (the comet's epoch is
  // the passage the date chooses).
  static reference::Orbit BuiltIn(int32_t index) {
    const BodyRecord& b = BodyTable[index];
    return {1,
            b.semiMajorAxis,
            0,
            b.eccentricity,
            b.inclination,
            b.node,
            b.perihelionArgument,
            b.meanAnomaly,
            b.epochDay + b.epochFraction};
  }
};

TEST_F(ElementsOfTheirOwnEquinox, CometsAndMinorPlanetsStandWhereTheirElementsPutThem) {
  struct Instant {
    int year, month, day, hour, minute;
  };
  // Far from 2000 both ways, and the evening the fault was seen.
  const Instant instants[] = {{1950, 3, 1, 21, 0}, {2026, 7, 15, 20, 51}, {2050, 7, 1, 3, 0}};
  for (const Instant& when : instants) {
    const testsupport::erfa::Instant t =
        testsupport::erfa::UtcInstant(when.year, when.month, when.day, when.hour, when.minute);
    const double jd = t.jd1 + t.jd2;
    int32_t day = 0;
    double fraction = 0;
    testsupport::erfa::ModelDay(t, day, fraction);
    struct Body {
      const char* name;
      int32_t index;
      reference::Orbit orbit;
      double equinox;  // Julian date of the elements' equinox
    };
    // Vesta and 2P/Encke with the elements of the catalogue's sources (ecliptic and equinox
    // 2000); a parabola and a hyperbola that passed perihelion 40 days before, near the Earth.
    std::vector<Body> bodies = {
        {"Vesta",
         13,
         {1, 2.361987199696643, 0, 0.08840189374260063, 7.140782834645754, 103.800809741353,
          151.2577798334132, 61.19229900418838, 2459800.5},
         kJ2000},
        {"Encke",
         14,
         {1, 0.335949506931661 / (1 - 0.8483394575302023), 0, 0.8483394575302023, 11.78141839678284,
          334.5677847501931, 186.5472789415125, 0, 2457822.536683651896},
         kJ2000},
        {"parabola", 15, {2, 0, 1.1, 1.0, 70.0, 200.0, 40.0, 0, jd - 40}, kJ2000},
        {"hyperbola", 16, {3, 0, 1.3, 1.02, 130.0, 20.0, 250.0, 0, jd - 40}, kJ2000}};
    for (const Body& b : bodies) FileBody(b.index, b.orbit);
    SetSkyTime(day, fraction);
    ComputeHeliocentricPosition(BodyComet);  // chooses the passage the comet is computed from
    for (int32_t index : {BodyUranus, BodyPluto, BodyComet})
      bodies.push_back({BodyTable[index].name, index, BuiltIn(index), 2433282.4235});

    for (const Mode& mode : kModes) {
      const double chartEquinox = UseMode(mode, jd);
      for (const Body& b : bodies) {
        SCOPED_TRACE(testing::Message() << when.year << " " << mode.name << " " << b.name);
        double distance = 0;
        const double apart =
            ApartFromTwoBody(b.index, b.orbit, b.equinox, t, chartEquinox, distance);
        const BodyRecord& r = BodyTable[b.index];
        std::printf("%d %-14s %-9s %6.2f' from its two-body place (%.2f AU)\n", when.year,
                    mode.name, b.name, apart, distance);
        // The date's Earth from mean elements; carried to another equinox, the ecliptic place
        // is made equatorial with the date's obliquity (about 0.8' a century).
        EXPECT_LT(apart, mode.equinox ? 1.2 : 0.5);
        EXPECT_EQ(+r.apparentRa, +r.geoRa);

        // The heliocentric place, for the solar-system view, is the date's like the planets'.
        double helio[3], ofDate[3], rm[3][3], e[3], lon = 0, lat = 0;
        reference::HeliocentricPosition(b.orbit, jd, helio);
        reference::EclipticToJ2000(b.equinox, helio, ofDate);
        eraPmat76(jd, 0, rm);
        eraRxp(rm, ofDate, e);
        eraIr(rm);
        eraRx(eraObl80(jd, 0), rm);
        eraRxp(rm, e, ofDate);
        eraC2s(ofDate, &lon, &lat);
        EXPECT_LT(ArcminBetween(r.helioLongitude / 15, r.helioLatitude,
                                eraAnp(lon) * ERFA_DR2D / 15, lat * ERFA_DR2D),
                  0.1);
      }
    }
  }
}

// The comets observers look for, as the generated catalogue holds them, against the two-body
// orbit of their own elements (ecliptic and equinox 2000), precession off and on.
TEST_F(ElementsOfTheirOwnEquinox, TheCataloguesCometsStandWhereTheirElementsPutThem) {
  if (testsupport::GeneratedDataFolder().empty()) GTEST_SKIP() << "no generated catalogue data";
  testsupport::RecordingHost host;
  testsupport::GeneratedAtlas atlas;
  ASSERT_TRUE(atlas.Load());
  CurrentChart.coordinateSystem = CoordEquatorial;
  struct Comet {
    std::string name;
    int32_t index;
    reference::Orbit orbit;
  };
  std::vector<Comet> comets;
  for (const char* name : {"2P/Encke", "12P/Pons-Brooks", "109P/Swift-Tuttle", "55P/Tempel-Tuttle",
                           "67P/Churyumov-Gerasimenko"}) {
    for (int32_t i = BuiltInBodyCount; i < BodyTable.count; ++i) {
      const BodyRecord& b = BodyTable[i];
      if (FieldText(b.name) != name) continue;
      comets.push_back(
          {name,
           i,
           {b.orbitKind, b.semiMajorAxis, b.perihelionDistance, b.eccentricity, b.inclination,
            b.node, b.perihelionArgument, b.meanAnomaly, b.epochDay + b.epochFraction}});
    }
  }
  ASSERT_EQ(comets.size(), 5u);
  struct Instant {
    int year, month, day, hour, minute;
  };
  // Far from their passages, and near those of Swift-Tuttle (1992), Tempel-Tuttle (1998, at
  // 0.36 AU), Churyumov-Gerasimenko (2021) and Encke (2026, at 0.73 AU).
  const Instant instants[] = {{1986, 11, 20, 19, 0}, {1992, 12, 1, 20, 0},   {1998, 1, 17, 20, 0},
                              {2021, 11, 12, 4, 0},  {2026, 12, 15, 18, 30}, {2046, 5, 1, 2, 0}};
  double worst = 0;
  for (const Instant& when : instants) {
    const testsupport::erfa::Instant t =
        testsupport::erfa::UtcInstant(when.year, when.month, when.day, when.hour, when.minute);
    int32_t day = 0;
    double fraction = 0;
    testsupport::erfa::ModelDay(t, day, fraction);
    SetSkyTime(day, fraction);
    for (const Mode& mode : kModes) {
      const double chartEquinox = UseMode(mode, t.jd1 + t.jd2);
      for (const Comet& c : comets) {
        SCOPED_TRACE(testing::Message() << when.year << " " << mode.name << " " << c.name);
        double distance = 0;
        const double apart = ApartFromTwoBody(c.index, c.orbit, kJ2000, t, chartEquinox, distance);
        std::printf("%d %-14s %-26s %6.2f' from its two-body place (%.2f AU)\n", when.year,
                    mode.name, c.name.c_str(), apart, distance);
        worst = std::max(worst, apart);
        // The limits of the bodies a few AU away; nearer than 1 AU the error of the Earth's place
        // from mean elements shows under an angle that grows as the distance shrinks.
        EXPECT_LT(apart, (mode.equinox ? 1.2 : 0.5) * std::max(1.0, 1.0 / distance));
      }
    }
  }
  std::printf("worst %.2f'\n", worst);
}
#endif

}  // namespace
}  // namespace noctar
