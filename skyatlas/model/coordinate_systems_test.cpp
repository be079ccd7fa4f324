#include "skyatlas/model/coordinate_systems.h"

#include <gtest/gtest.h>

#include <cmath>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"

namespace noctar {
namespace {

using testsupport::SetUpSky;

TEST(CoordinateSystems, KnownPoints) {
  SetUpSky(2451545, 0.0);
  double l = -1, b = -1;
  EquatorialToChartSystem(6.0, 0.0, CoordEcliptic, l, b);
  EXPECT_NEAR(l, 90.0, 1e-9);
  EXPECT_NEAR(b, -CurrentTime.obliquity, 1e-9);

  // The galactic poles of 1950 coordinates: latitude +-90, not NaN.
  EquatorialToChartSystem(12.816666, 27.4, CoordGalactic, GalacticEquinoxDay, l, b);
  EXPECT_NEAR(b, 90.0, 1e-4);
  EXPECT_FALSE(std::isnan(l));
  EquatorialToChartSystem(0.816666, -27.4, CoordGalactic, GalacticEquinoxDay, l, b);
  EXPECT_NEAR(b, -90.0, 1e-4);
  // Exactly at the pole of the rotation.
  EquatorialToChartSystem(282.25 / 15.0 - 6.0, 90.0 - 62.6, CoordGalactic, GalacticEquinoxDay, l,
                          b);
  EXPECT_FALSE(std::isnan(l));
  EXPECT_FALSE(std::isnan(b));

  // Other systems leave the outputs untouched.
  l = 5;
  b = 6;
  EquatorialToChartSystem(1.0, 2.0, CoordEquatorial, l, b);
  EXPECT_EQ(l, 5);
  EXPECT_EQ(b, 6);
}

// Galactic coordinates are defined for the equinox of 1950: coordinates of 2000 are precessed
// there first. The galactic centre and north pole of 2000 land within an arcsecond of their
// places; 1950 coordinates need no precession.
TEST(CoordinateSystems, GalacticFromTheEquinoxOf1950) {
  SetUpSky(2451545, 0.0);
  const double arcsec = 1.0 / 3600.0;
  struct Case {
    const char* name;
    double raDeg, dec;
    int32_t equinox;
    double l, b;  // l < 0: any longitude (a pole)
  };
  const Case cases[] = {
      {"centre, 2000", 266.40510, -28.93617, 2451545, 0.0, 0.0},
      {"north pole, 2000", 192.85948, 27.12825, 2451545, -1, 90.0},
      {"south pole, 2000", 12.85948, -27.12825, 2451545, -1, -90.0},
      {"north pole, 1950", 192.25, 27.4, GalacticEquinoxDay, -1, 90.0},
      {"node, 1950", 282.25, 0.0, GalacticEquinoxDay, 33.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double l = -1, b = -1;
    EquatorialToChartSystem(c.raDeg / 15.0, c.dec, CoordGalactic, c.equinox, l, b);
    EXPECT_NEAR(b, c.b, arcsec);
    if (c.l >= 0) {
      const double d = std::fabs(l - c.l);
      EXPECT_LT(std::fmin(d, 360.0 - d), arcsec) << l;
    }
    // And back to the same equinox.
    if (c.l >= 0) {
      double ra = 0, dec = 0;
      ChartSystemToEquatorial(l, b, CoordGalactic, c.equinox, ra, dec);
      // (The galactic constants have 8 digits: 1e-7 degrees is their rounding.)
      EXPECT_NEAR(ra * 15.0, c.raDeg, 1e-6);
      EXPECT_NEAR(dec, c.dec, 1e-6);
    }
  }
  // The chart's equinox: the catalogue's while precession is off, the target while it is on.
  CurrentTime.precessionOn = 0;
  InstallValues.starEquinox = 2451545;
  EXPECT_EQ(ChartEquatorialEquinox(), 2451545);
  double l = 0, b = 0;
  EquatorialToChartSystem(192.85948 / 15.0, 27.12825, CoordGalactic, l, b);
  EXPECT_NEAR(b, 90.0, arcsec);
  CurrentTime.precessionOn = 1;
  CurrentTime.precessToDate = 0;
  CurrentTime.equinoxJulianDay = GalacticEquinoxDay;
  EXPECT_EQ(ChartEquatorialEquinox(), GalacticEquinoxDay);
  CurrentTime.precessToDate = 1;
  EXPECT_EQ(ChartEquatorialEquinox(), CurrentTime.julianDay);
}

TEST(CoordinateSystems, RoundTrips) {
  SetUpSky(2451545, 0.0);
  for (uint16_t system : {uint16_t{CoordEcliptic}, uint16_t{CoordGalactic}}) {
    // The degree factor 57.29577951 makes 360 degrees a turn only to 5e-11 (1e-7 degrees after
    // a wrap); the galactic constants are rounded to 8 digits, orthogonal only to about 4e-9,
    // which near the poles leaves some 0.03 arcseconds.
    const double tolerance = system == CoordEcliptic ? 1e-7 : 1e-5;
    for (double ra = 0.1; ra < 24; ra += 1.37) {
      for (double dec = -89; dec <= 89; dec += 11.3) {
        double l, b, ra2, dec2;
        EquatorialToChartSystem(ra, dec, system, l, b);
        EXPECT_GE(l, 0.0);
        EXPECT_LT(l, 360.0);
        ChartSystemToEquatorial(l, b, system, ra2, dec2);
        EXPECT_NEAR(dec2, dec, tolerance);
        double dra = std::fabs(ra2 - ra);
        EXPECT_NEAR(std::fmin(dra, 24 - dra) * 15 * std::cos(dec * DegToRad), 0.0, tolerance)
            << ra << " " << dec << " system " << system;
      }
    }
  }
}

class CatalogueSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::SkyCapacities c;
    c.stars = 2;
    c.deepSky = 1;
    c.zstars = 1;
    SetUpSky(2451545, 0.0, c);
    StarTable.count = 2;
    StarTable[0].catalogueRa = 6.0f;
    StarTable[0].catalogueDec = 0.0f;
    // The north galactic pole in the catalogue's equinox of 2000.
    StarTable[1].catalogueRa = static_cast<float>(192.85948 / 15.0);
    StarTable[1].catalogueDec = 27.12825f;
    DeepSkyTable.count = 1;
    DeepSkyTable[0].catalogueRa = 6.0f;
    ZStarTable.count = 1;
    ZStarTable[0].catalogueRa = 6.0f;
    ResetCurrentCoordinates();
    Recompute = RecomputeFlags{};
  }
};

TEST_F(CatalogueSwitch, SwitchConvertsExactlyOnce) {
  testsupport::RecordingHost host;
  SwitchCoordinateSystem(CoordEquatorial, CoordEquatorial);
  EXPECT_EQ(Recompute.projectStars, 0);
  EXPECT_TRUE(host.cursorLog.empty());

  SwitchCoordinateSystem(CoordEquatorial, CoordEcliptic);
  EXPECT_EQ(+CurrentChart.coordinateSystem, CoordEcliptic);
  EXPECT_NEAR(+StarTable[0].currentRa, 6.0, 1e-6);
  EXPECT_NEAR(+StarTable[0].currentDec, -CurrentTime.obliquity, 1e-6);
  EXPECT_NEAR(+DeepSkyTable[0].currentDec, -CurrentTime.obliquity, 1e-6);
  EXPECT_NEAR(+ZStarTable[0].currentDec, -CurrentTime.obliquity, 1e-4);
  EXPECT_EQ(Recompute.projectChart, 1);
  ASSERT_EQ(host.cursorLog.size(), 2u);
  EXPECT_EQ(host.cursorLog[0], "set CursorRechner");

  // A second conversion into the same system (a settings file applied again) changes nothing.
  double dec = StarTable[0].currentDec;
  SetCatalogueCoordinates(CoordEcliptic, NotComputedMark);
  EXPECT_EQ(+StarTable[0].currentDec, dec);

  SwitchCoordinateSystem(CoordEcliptic, CoordGalactic);
  EXPECT_NEAR(+StarTable[1].currentDec, 90.0, 1e-3);
  SwitchCoordinateSystem(CoordGalactic, CoordEquatorial);
  EXPECT_NEAR(+StarTable[0].currentRa, 6.0, 1e-6);
  EXPECT_NEAR(+StarTable[0].currentDec, 0.0, 1e-6);
}

// The bodies follow the switch at once, not only at the next change of time.
TEST_F(CatalogueSwitch, BodiesAreRecomputedInTheNewSystem) {
  CurrentRunState.initialised = 1;
  ComputeApparentData(BodyMars);
  const double ra = BodyTable[BodyMars].apparentRa, dec = BodyTable[BodyMars].apparentDec;
  for (uint16_t to : {uint16_t{CoordEcliptic}, uint16_t{CoordGalactic}}) {
    SCOPED_TRACE(to);
    SwitchCoordinateSystem(CurrentChart.coordinateSystem, to);
    EXPECT_EQ(Recompute.classifyBodies, 1);
    ComputeApparentData(BodyMars);
    double l = 0, b = 0;
    EquatorialToChartSystem(ra, dec, to, l, b);
    EXPECT_NEAR(BodyTable[BodyMars].apparentRa * 15.0, l, 1e-6);
    EXPECT_NEAR(+BodyTable[BodyMars].apparentDec, b, 1e-6);
  }
  SwitchCoordinateSystem(CurrentChart.coordinateSystem, CoordEquatorial);
  ComputeApparentData(BodyMars);
  EXPECT_NEAR(+BodyTable[BodyMars].apparentRa, ra, 1e-9);
  EXPECT_NEAR(+BodyTable[BodyMars].apparentDec, dec, 1e-9);
}

TEST_F(CatalogueSwitch, WithPrecessionOnTheSwitchStillConvertsOnce) {
  CurrentTime.precessionOn = 1;
  CurrentTime.equinoxJulianDay = 2451545 + 36525;  // 2100
  PrecessCatalogues();
  const double raPrecessed = StarTable[0].currentRa;
  EXPECT_GT(std::fabs(raPrecessed - 6.0), 0.01);
  SwitchCoordinateSystem(CoordEquatorial, CoordEcliptic);
  PrecessCatalogues();  // within the tolerance, same system: untouched
  double l, b;
  EquatorialToChartSystem(raPrecessed, +StarTable[0].currentDec, CoordEcliptic, l, b);
  SwitchCoordinateSystem(CoordEcliptic, CoordEquatorial);
  EXPECT_NEAR(+StarTable[0].currentRa, raPrecessed, 1e-9);
  // In the solar-system view precession does not run, yet the system takes effect.
  CurrentChart.viewKind = ViewSolarSystem;
  SwitchCoordinateSystem(CoordEquatorial, CoordEcliptic);
  EXPECT_TRUE(CataloguesAreIn(CoordEcliptic));
}

TEST_F(CatalogueSwitch, MarkedPointFollows) {
  MarkedPoint.set = 1;
  MarkedPoint.ra = 6.0;
  MarkedPoint.dec = 0.0;
  SwitchCoordinateSystem(CoordEquatorial, CoordEcliptic);
  EXPECT_NEAR(MarkedPoint.ra, 6.0, 1e-9);
  EXPECT_NEAR(MarkedPoint.dec, -CurrentTime.obliquity, 1e-9);
  SwitchCoordinateSystem(CoordEcliptic, CoordEquatorial);
  EXPECT_NEAR(MarkedPoint.ra, 6.0, 1e-9);
  EXPECT_NEAR(MarkedPoint.dec, 0.0, 1e-9);
}

}  // namespace
}  // namespace noctar
