/*
 * Checks apparent data, horizontal coordinates and Jupiter's moons on a sky set up at J2000. Cases
 * cover fixed magnitudes and the done bit, phase-angle sign and size for hand-placed minor
 * planets, Saturn's ring tilt and planet magnitude ranges, the Earth's shadow, a table of altitude
 * and azimuth cases, and moon placement on a recording host's chart geometry. Tests write body
 * records and flags directly and rely on the done bits to keep the hand-set values from being
 * recomputed.
 */
#include "skyatlas/model/apparent_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/jupiter_moons.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/time_state.h"

namespace noctar {
namespace {

using testsupport::SetUpSky;

TEST(ApparentData, FixedMagnitudesAndTheDoneBit) {
  SetUpSky(2451545, 0.0);
  for (int i : {BodySun, BodyMoon, BodyEarth}) ComputeApparentData(i);
  EXPECT_EQ(+BodyTable[BodySun].magnitude, -26860);
  // The Moon's magnitude of −32 is clamped to −29.9 and stored in thousandths.
  EXPECT_EQ(+BodyTable[BodyMoon].magnitude, -29900);
  EXPECT_EQ(+BodyTable[BodyEarth].magnitude, 0);
  EXPECT_NEAR(+BodyTable[BodySun].apparentDiameter, 1950, 40);  // about 32'
  EXPECT_NEAR(+BodyTable[BodyMoon].apparentDiameter, 1870, 150);

  // With ApparentDone set the call returns at once, so the written value stays.
  BodyTable[BodySun].magnitude = 123;  // done: not recomputed
  ComputeApparentData(BodySun);
  EXPECT_EQ(+BodyTable[BodySun].magnitude, 123);
}

TEST(ApparentData, PhaseAngleSignAndMinorPlanets) {
  SetUpSky(2451545, 0.0);
  ComputeGeocentricPosition(BodySun);
  const double sunLongitude = BodyTable[BodySun].geoLongitude;
  // ComputeApparentData ignores indices at or above the count, so slot 13 is brought within it.
  BodyTable.count = 14;
  // A minor planet placed by hand at elongation +90 and -90 (1 AU from the Sun, so the phase
  // angle is about 45 degrees).
  for (double elongation : {90.0, -90.0, 270.0}) {
    BodyRecord& b = BodyTable[13];
    b = BodyRecord{};
    b.orbitKind = 1;
    b.semiMajorAxis = 1.0;
    b.bodyClass = 3;
    b.magnitudeH = 5.0;
    b.slopeG = 0.15;
    // Helio and geo done keep the hand-set distances and longitude from being recomputed;
    // ApparentDone is left clear so the call does the work.
    b.flags = body_flags::HelioDone | body_flags::GeoDone;
    b.geoLongitude = WrapModulo(sunLongitude + elongation, 360.0);
    // r = √2·R and Δ = R, with R the Sun's distance, give a cosine of 1/√2.
    b.helioDistance = std::sqrt(2.0) * BodyTable[BodySun].geoDistance;
    b.observerDistance = BodyTable[BodySun].geoDistance;
    ComputeApparentData(13);
    // geoLongitude is wrapped but the elongation is not, so +90 may arrive as −270; it must still
    // count as east, and −90 and 270 as west.
    if (elongation == 90.0)
      EXPECT_GT(+b.phaseAngle, 0.0);
    else
      EXPECT_LT(+b.phaseAngle, 0.0) << elongation;
    EXPECT_NEAR(std::fabs(b.phaseAngle), 45.0, 1.0);
  }
  // At phase angle 180: 29.9.
  BodyRecord& b = BodyTable[13];
  b.flags = body_flags::HelioDone | body_flags::GeoDone;
  b.geoLongitude = sunLongitude;
  b.helioDistance = 0.5;
  // The body lies on the line between the Sun and the observer, so the cosine is (0.5 − R)/(R −
  // 0.5) = −1 and α is 180; the phase law is skipped for 30, clamped to 29.9.
  b.observerDistance = BodyTable[BodySun].geoDistance - 0.5;
  ComputeApparentData(13);
  EXPECT_EQ(+b.magnitude, 29900);
}

TEST(ApparentData, SaturnRingTiltIgnoresTheChartSystem) {
  SetUpSky(2451545, 0.0);
  ComputeApparentData(BodySaturn);
  const double tilt = BodyTable[BodySaturn].ringTilt;
  EXPECT_GT(std::fabs(tilt), 1.0);
  EXPECT_LT(std::fabs(tilt), 28.0);
  for (int i = 0; i < BodyTable.count; ++i) BodyTable[i].flags &= ~0x7800u;
  // A galactic chart must leave the tilt unchanged.
  CurrentChart.coordinateSystem = CoordGalactic;
  ComputeApparentData(BodySaturn);
  EXPECT_NEAR(+BodyTable[BodySaturn].ringTilt, tilt, 1e-12);
  // Planet magnitudes in a sensible range.
  for (int i = BodyMercury; i <= BodyPluto; ++i) {
    if (i == BodyEarth) continue;
    ComputeApparentData(i);
    // In thousandths, so −5 to 16 magnitudes.
    EXPECT_GT(+BodyTable[i].magnitude, -5000) << i;
    EXPECT_LT(+BodyTable[i].magnitude, 16000) << i;
  }
}

TEST(ApparentData, EarthShadowSizes) {
  SetUpSky(2451545, 0.0);
  ComputeApparentData(BodyShadow);
  const BodyRecord& s = BodyTable[BodyShadow];
  EXPECT_NEAR(+s.apparentDiameter / 60.0, 85.0, 10.0);  // umbra about 1.4 degrees
  EXPECT_GT(+s.penumbraDiameter, +s.apparentDiameter);
  // Only the shadow's distances are shrunk, to 0.99 of the Moon's.
  EXPECT_NEAR(+s.geoDistance, BodyTable[BodyMoon].geoDistance * 0.99, 1e-12);
}

TEST(Horizontal, Cases) {
  SetUpSky(2451545, 0.0);
  struct Case {
    double latitude, hourAngle, dec, altitude, azimuth;
  };
  // Pole star at the pole: zenith, azimuth 0. Latitude 48 on the meridian: 90 − 48 + 20 = 62 due
  // south. Equator at hour angles 90 and 270: horizon, west then east. Lower culmination at
  // latitude 48, declination 60: 48 − 30 = 18, due north.
  for (const Case& c : {Case{90, 0, 90, 90, 0}, Case{48, 0, 20, 62, 0}, Case{0, 90, 0, 0, 90},
                        Case{0, 270, 0, 0, 270}, Case{48, 180, 60, 18, 180}}) {
    ObserverPlace.latitude = c.latitude;
    UpdateSkyState(2);
    double alt, az;
    // Right ascension is sidereal time less the hour angle, wrapped into 0 to 24 h, so the
    // function sees the case's hour angle.
    EquatorialToHorizontal(WrapHours(CurrentTime.siderealTime - c.hourAngle / 15.0), c.dec, alt,
                           az);
    EXPECT_NEAR(alt, c.altitude, 1e-6) << c.latitude << " " << c.hourAngle;
    double d = std::fabs(az - c.azimuth);
    EXPECT_LT(std::fmin(d, 360 - d), 1e-4) << c.latitude << " " << c.hourAngle;
  }
  ComputeBodyAltAz(BodySun);
  EXPECT_NE(BodyTable[BodySun].flags & body_flags::HorizontalDone, 0u);
}

// Lets the test set the chart geometry the moons are placed on.
class JupiterHost : public testsupport::RecordingHost {
 public:
  ChartGeometry geometry;
  ChartGeometry GetChartGeometry() override { return geometry; }
};

TEST(JupiterMoons, PlacesAroundThePlanet) {
  SetUpSky(2451545, 0.0);
  JupiterHost host;
  host.geometry.left = 0;
  host.geometry.right = 1000;
  host.geometry.top = 0;
  host.geometry.bottom = 1000;
  host.geometry.halfArcsecPerPixel = 0.5;  // a quarter arcsecond per pixel
  BodyTable[BodyJupiter].screenX = 500;
  BodyTable[BodyJupiter].screenY = 500;

  JupiterMoonRecord before = JupiterMoons[0];
  // For any body but Jupiter only apparent data is computed and the moon records stay byte for
  // byte the same.
  ComputeJupiterMoons(BodySaturn);  // another body: apparent data only
  EXPECT_NE(BodyTable[BodySaturn].flags & body_flags::ApparentDone, 0u);
  EXPECT_EQ(std::memcmp(&before, &JupiterMoons[0], sizeof before), 0);

  ComputeJupiterMoons(BodyJupiter);
  const BodyRecord& j = BodyTable[BodyJupiter];
  EXPECT_GE(+j.meridianI, 0.0);
  EXPECT_LT(+j.meridianI, 360.0);
  EXPECT_GE(+j.meridianII, 0.0);
  for (int n = 0; n < 4; ++n) {
    const JupiterMoonRecord& m = JupiterMoons[n];
    double dx = m.screenX - 500, dy = m.screenY - 500;
    // Callisto stays within about 27 Jupiter radii: at 0.25"/pixel some 27 x 20" / 0.25.
    EXPECT_LT(std::hypot(dx, dy), 27 * 25 * 4) << n;
    // Each moon's magnitude is Jupiter's plus a fixed offset in thousandths, 7.37 to 8.57
    // magnitudes fainter.
    EXPECT_EQ(+m.magnitude, j.magnitude + (n == 0 ? 7770 : n == 1 ? 7970 : n == 2 ? 7370 : 8570));
    EXPECT_NE(m.flags & moon_flags::SizeValid, 0u);
    EXPECT_NEAR(+m.apparentDiameter, 1.0, 0.8);
  }

  // Mirrored left to right: the offsets change side.
  const int32_t x0 = JupiterMoons[3].screenX;
  CurrentChart.displayFlags |= chart_flags::MirrorHorizontal;
  ComputeJupiterMoons(BodyJupiter);
  // Mirroring puts the moon the same distance from Jupiter's x of 500 on the other side.
  EXPECT_EQ(JupiterMoons[3].screenX - 500, -(x0 - 500));

  // One pixel outside the right edge: not inside.
  host.geometry.right = JupiterMoons[3].screenX - 1;
  ComputeJupiterMoons(BodyJupiter);
  EXPECT_EQ(JupiterMoons[3].flags & moon_flags::InsideChart, 0u);

  // A small-scale chart: below one pixel the size is not valid and the radius is kept.
  const int32_t size = JupiterMoons[2].drawnSize;
  // At this scale the moon's disc falls below one pixel.
  host.geometry.halfArcsecPerPixel = 1000;
  ComputeJupiterMoons(BodyJupiter);
  EXPECT_EQ(JupiterMoons[2].flags & moon_flags::SizeValid, 0u);
  EXPECT_EQ(+JupiterMoons[2].drawnSize, size);
}

}  // namespace
}  // namespace noctar
