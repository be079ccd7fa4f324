#include "skyatlas/model/body_positions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/spherical.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/time_state.h"

namespace noctar {
namespace {

using testsupport::SetSkyTime;
using testsupport::SetUpSky;

// Angular distance in arc minutes between two positions in hours and degrees.
double ArcminBetween(double ra1, double dec1, double ra2, double dec2) {
  const double a = (ra1 - ra2) * 15.0 * DegToRad, d1 = dec1 * DegToRad, d2 = dec2 * DegToRad;
  const double s = std::sin((d1 - d2) / 2), t = std::sin(a / 2);
  const double h = s * s + std::cos(d1) * std::cos(d2) * t * t;
  return 2.0 * std::asin(std::sqrt(std::fmin(1.0, h))) * RadToDeg * 60.0;
}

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

}  // namespace
}  // namespace noctar
