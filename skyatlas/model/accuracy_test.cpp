// The sky model against ERFA, an independent library: precession, obliquity, sidereal time,
// horizontal coordinates and the geocentric positions of the Sun, the Moon and the planets.
#ifdef NOCTAR_HAVE_ERFA

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/erfa_sky.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/time_state.h"

namespace noctar {
namespace {

// One arcsecond in degrees, the unit Separation returns.
constexpr double kArcsec = 1.0 / 3600.0;

// Right ascension comes in hours and is multiplied by 15 before the radian conversion; the
// separation is returned in degrees.
double Separation(double ra1h, double dec1, double ra2h, double dec2) {
  return eraSeps(ra1h * 15 * ERFA_DD2R, dec1 * ERFA_DD2R, ra2h * 15 * ERFA_DD2R, dec2 * ERFA_DD2R) *
         ERFA_DR2D;
}

// A grid of stars is precessed from J2000 by the model and by the IAU 1976 rotation built from
// ERFA's angles, 100 years either side in steps of 10, and the worst separation must stay under
// 0.01 arcsecond.
TEST(Accuracy, StarPrecessionAgreesWithLieske) {
  double worst = 0;
  for (int32_t years = -100; years <= 100; years += 10) {
    // Years become whole Julian days from J2000, since Precession takes day numbers.
    const int32_t to = 2451545 + static_cast<int32_t>(std::lround(years * 365.25));
    double zeta, z, theta;
    eraPrec76(2451545.0, 0.0, to, 0.0, &zeta, &z, &theta);
    double r[3][3];
    // Each ERFA rotation multiplies from the left, so r ends as Rz(−z)·Ry(θ)·Rz(−ζ), with −ζ
    // applied first.
    eraIr(r);
    eraRz(-zeta, r);
    eraRy(theta, r);
    eraRz(-z, r);
    const Precession p(2451545, to);
    for (double ra = 0.3; ra < 24; ra += 2.9) {
      for (double dec = -85; dec <= 85; dec += 17) {
        double v[3], w[3];
        eraS2c(ra * 15 * ERFA_DD2R, dec * ERFA_DD2R, v);
        eraRxp(r, v, w);
        double a, d;
        eraC2s(w, &a, &d);
        double ra2 = ra, dec2 = dec;
        p.Apply(ra2, dec2);
        // eraAnp brings ERFA's right ascension into 0 to 2π before it is turned into hours.
        double sep = Separation(ra2, dec2, eraAnp(a) * ERFA_DR2D / 15, d * ERFA_DR2D);
        worst = std::fmax(worst, sep);
      }
    }
  }
  std::printf("precession: worst %.5f arcsec\n", worst / kArcsec);
  EXPECT_LT(worst, 0.01 * kArcsec);
}

TEST(Accuracy, ObliquityAndSiderealTime) {
  testsupport::SetUpSky(2451545, 0.0);
  double low = 1e9, high = -1e9;
  // 2469807 − 2433282 is 36525 days, one Julian century, sampled every 97 days at four times of
  // day.
  for (int32_t day = 2433282; day <= 2469807; day += 97) {
    for (double fraction : {0.0, 0.31, 0.5, 0.77}) {
      CurrentTime.julianDay = day;
      CurrentTime.dayFraction = fraction;
      ResetMeanElementsMemory();
      UpdateMeanElements(-1, nullptr);
      EXPECT_NEAR(+CurrentTime.obliquity, eraObl80(day, fraction) * ERFA_DR2D, 1e-8);
      // At longitude 0 the local sidereal time is Greenwich's, so it can be set against eraGmst82
      // converted to hours.
      ObserverPlace.longitude = 0;
      UpdateLocalSiderealTime();
      double gmst = eraGmst82(day, fraction) * ERFA_DR2D / 15.0;
      double diff = CurrentTime.siderealTime - gmst;
      // Wrapping to ±12 h keeps a pair either side of 0h, such as 0.001 and 23.999, from reading
      // as nearly 24 h apart.
      if (diff > 12) diff -= 24;
      if (diff < -12) diff += 24;
      low = std::fmin(low, diff * 3600);
      high = std::fmax(high, diff * 3600);
    }
  }
  std::printf("sidereal time minus GMST82: %.3f to %.3f s\n", low, high);
  // A constant offset of about 1.7 s, steady over the century.
  EXPECT_NEAR((low + high) / 2, 1.7, 0.3);
  EXPECT_LT(high - low, 0.1);
}

TEST(Accuracy, HorizontalCoordinates) {
  testsupport::SetUpSky(2451545, 0.3);
  for (double latitude : {-60.0, -22.85, 0.0, 48.5, 89.0}) {
    ObserverPlace.latitude = latitude;
    // EquatorialToHorizontal reads the latitude's sine and cosine from the state, so the state is
    // updated after each change.
    UpdateSkyState(2);
    for (double ra = 0.5; ra < 24; ra += 3.7) {
      for (double dec = -80; dec <= 80; dec += 20) {
        double alt, az;
        EquatorialToHorizontal(ra, dec, alt, az);
        double ha = (CurrentTime.siderealTime - ra) * 15 * ERFA_DD2R;
        double eaz, eel;
        eraHd2ae(ha, dec * ERFA_DD2R, latitude * ERFA_DD2R, &eaz, &eel);
        EXPECT_NEAR(alt, eel * ERFA_DR2D, 1e-6);
        // ERFA counts azimuth from the north through the east, the model from the south through
        // the west: ERFA's 270 (west) less 180 is 90, its 90 (east) wraps to 270.
        double fromSouth = WrapModulo(eaz * ERFA_DR2D - 180.0, 360.0);
        double d = std::fabs(az - fromSouth);
        // Azimuths are compared the short way round the circle, so values either side of 0 count
        // as close.
        EXPECT_LT(std::fmin(d, 360 - d), 1e-5) << latitude << " " << ra << " " << dec;
      }
    }
  }
}

// Geocentric ecliptic longitude and latitude of date from ERFA (geometric, no light time),
// degrees.
void ErfaEcliptic(int body, double jd, double& longitude, double& latitude) {
  double ph[2][3], pb[2][3];
  // Only ph, the Earth's heliocentric position and velocity, is used below.
  eraEpv00(jd, 0.0, ph, pb);
  double p[3];
  if (body == BodySun) {
    // The Sun seen from the Earth is the Earth's heliocentric vector reversed.
    for (int k = 0; k < 3; ++k) p[k] = -ph[0][k];
  } else if (body == BodyMoon) {
    double pv[2][3];
    eraMoon98(jd, 0.0, pv);
    for (int k = 0; k < 3; ++k) p[k] = pv[0][k];
  } else {
    // Maps the model's body index to the planet number eraPlan94 expects.
    static const int kPlan94[] = {0, 1, 2, 0, 4, 5, 6, 7, 8};
    double pv[2][3];
    eraPlan94(jd, 0.0, kPlan94[body], pv);
    // Planet minus Earth, both heliocentric, gives the geocentric vector.
    for (int k = 0; k < 3; ++k) p[k] = pv[0][k] - ph[0][k];
  }
  double rm[3][3], e[3];
  // Rotates ERFA's equatorial vector into the mean ecliptic and equinox of date, the frame the
  // model's positions of date use.
  eraEcm06(jd, 0.0, rm);
  eraRxp(rm, p, e);
  double lon, lat;
  eraC2s(e, &lon, &lat);
  longitude = eraAnp(lon) * ERFA_DR2D;
  latitude = lat * ERFA_DR2D;
}

// The README's figures for the planets, the Sun and the Moon: each limit is the figure it states.
TEST(Accuracy, BodiesAgainstErfaOverTheCentury) {
  struct Limit {
    int body;
    const char* name;
    double arcmin;
  };
  const Limit limits[] = {
      {BodySun, "Sun", 1},        {BodyMercury, "Mercury", 2},  {BodyVenus, "Venus", 2},
      {BodyMars, "Mars", 4},      {BodyJupiter, "Jupiter", 25}, {BodySaturn, "Saturn", 40},
      {BodyUranus, "Uranus", 25}, {BodyNeptune, "Neptune", 20}, {BodyMoon, "Moon", 7}};
  double worst[9] = {};
  testsupport::SetUpSky(2433282, 0.5);
  // With both switches on, the model's positions are of the date, matching ERFA's ecliptic of
  // date.
  CurrentTime.precessionOn = 1;  // positions of the date
  CurrentTime.precessToDate = 1;
  for (int32_t day = 2433282; day <= 2469807; day += 23) {
    // The fraction cycles through sevenths of a day, so the times of day vary along with the date.
    const double fraction = (day % 7) / 7.0;
    testsupport::SetSkyTime(day, fraction);
    for (int k = 0; k < 9; ++k) {
      ComputeGeocentricPosition(limits[k].body);
      const BodyRecord& b = BodyTable[limits[k].body];
      double longitude = 0, latitude = 0;
      ErfaEcliptic(limits[k].body, day + fraction, longitude, latitude);
      // The separation is converted from degrees to arcminutes to match the limits.
      const double apart = eraSeps(b.geoLongitude * ERFA_DD2R, b.geoLatitude * ERFA_DD2R,
                                   longitude * ERFA_DD2R, latitude * ERFA_DD2R) *
                           ERFA_DR2D * 60.0;
      worst[k] = std::fmax(worst[k], apart);
    }
  }
  for (int k = 0; k < 9; ++k) {
    std::printf("%-8s worst %.2f'\n", limits[k].name, worst[k]);
    EXPECT_LT(worst[k], limits[k].arcmin) << limits[k].name;
  }
}

// A winter evening over Paris with the catalogues at J2000, as every delivered settings file
// has them (precession off): the chart is drawn in the catalogues' equinox, the sky seen from
// the place is the date's.
class EveningSky : public testing::Test {
 protected:
  // 48°51' north and 2°21' east, in degrees.
  static constexpr double kLatitude = 48.0 + 51.0 / 60.0, kLongitude = 2.0 + 21.0 / 60.0;
  struct Star {
    const char* name;
    double ra, dec;  // J2000, hours and degrees
  };
  static constexpr Star kStars[] = {{"Capella", 5.2781552, 45.9979915},
                                    {"Vega", 18.6156489, 38.7836889},
                                    {"Polaris", 2.5301944, 89.2641111}};
  static constexpr Star kM31 = {"M 31", 0.7123139, 41.2687500};

  void SetUp() override {
    // One fixed UTC instant, turned into the model's day number and fraction.
    instant = testsupport::erfa::UtcInstant(2024, 1, 15, 20, 0);
    int32_t day = 0;
    double fraction = 0;
    testsupport::erfa::ModelDay(instant, day, fraction);
    testsupport::SetUpSky(day, fraction, {.stars = 3, .deepSky = 1});
    // With precession off, catalogue places stay J2000 and the chart is drawn in that equinox.
    CurrentTime.precessionOn = 0;
    ObserverPlace.latitude = kLatitude;
    ObserverPlace.longitude = kLongitude;
    UpdateSkyState(2);
    StarTable.count = 3;
    for (int i = 0; i < 3; ++i) {
      StarTable[i].catalogueRa = static_cast<float>(kStars[i].ra);
      StarTable[i].catalogueDec = static_cast<float>(kStars[i].dec);
    }
    DeepSkyTable.count = 1;
    DeepSkyTable[0].catalogueRa = static_cast<float>(kM31.ra);
    DeepSkyTable[0].catalogueDec = static_cast<float>(kM31.dec);
    ResetCurrentCoordinates();
  }
  // The fixture changes globals; resetting them keeps later tests from inheriting this sky.
  void TearDown() override { ResetGlobalState(); }

  // The model's altitude and azimuth of a catalogue object against ERFA's of its J2000 place.
  void ExpectHorizontal(int32_t kind, int32_t index, const Star& star, double arcmin) {
    double first = 0, second = 0, alt = 0, az = 0, trueAlt = 0, trueAz = 0;
    // The object's place as the chart holds it, then taken to the date's horizontal coordinates.
    GetObjectPosition(kind, index, first, second);
    ChartPositionToHorizontal(first, second, alt, az);
    testsupport::erfa::Horizontal(star.ra, star.dec, instant, kLatitude, kLongitude, trueAlt,
                                  trueAz);
    std::printf("%-8s altitude %9.4f true %9.4f, azimuth %9.4f true %9.4f\n", star.name, alt,
                trueAlt, az, trueAz);
    EXPECT_LT(std::fabs(alt - trueAlt) * 60, arcmin) << star.name;
    // The azimuth error is scaled by the cosine of altitude so it counts as distance on the sky; a
    // high star like Polaris can differ widely in azimuth while lying close.
    EXPECT_LT(testsupport::erfa::ArcminApart(az, trueAz) * std::cos(trueAlt * ERFA_DD2R), arcmin)
        << star.name;
  }

  testsupport::erfa::Instant instant;
};

TEST_F(EveningSky, StarsAndGalaxiesStandAtTheirTrueAltitudeInEveryChartEquinox) {
  // Without precession, with precession to the date and to a chart equinox of 1950: the
  // altitude is the date's each time (within the nutation and aberration the model leaves out).
  for (int mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE(mode);
    // Mode 0 has no precession, mode 1 precesses to the date, mode 2 to the chart equinox day
    // 2433282.
    CurrentTime.precessionOn = mode == 0 ? 0 : 1;
    CurrentTime.precessToDate = mode == 1 ? 1 : 0;
    CurrentTime.equinoxJulianDay = 2433282;
    // Marking the catalogues unprecessed makes each mode start again from the J2000 places.
    MarkCataloguesNotPrecessed();
    if (mode == 0)
      ResetCurrentCoordinates();
    else
      PrecessCatalogues();
    // Kind 1 indexes the star table and kind 2 the deep-sky table filled in SetUp.
    for (int i = 0; i < 3; ++i) ExpectHorizontal(1, i, kStars[i], 1.0);
    ExpectHorizontal(2, 0, kM31, 1.0);
  }
}

TEST_F(EveningSky, BodiesAreDrawnInTheCataloguesEquinoxAndSeenInTheDates) {
  struct Limit {
    int body;
    const char* name;
    double arcmin;  // the method's mean elements, at this date
  };
  const Limit limits[] = {{BodySun, "Sun", 1},         {BodyMoon, "Moon", 6},
                          {BodyMercury, "Mercury", 3}, {BodyVenus, "Venus", 3},
                          {BodyMars, "Mars", 5},       {BodyJupiter, "Jupiter", 12},
                          {BodySaturn, "Saturn", 12}};
  // After switching to galactic, a body's chart coordinates hold galactic longitude in hours and
  // galactic latitude.
  for (uint16_t system : {CoordEquatorial, CoordGalactic}) {
    SwitchCoordinateSystem(CurrentChart.coordinateSystem, system);
    for (const Limit& k : limits) {
      SCOPED_TRACE(k.name);
      ComputeGeocentricPosition(k.body);
      ComputeBodyAltAz(k.body);
      const BodyRecord& b = BodyTable[k.body];
      double ra = 0, dec = 0;
      testsupport::erfa::BodyJ2000(k.body, instant, ra, dec);
      // With precession off the chart's equatorial place is J2000, so it is set against ERFA's
      // J2000 place, while altitude and azimuth must still be the date's.
      if (system == CoordEquatorial) {
        // Among the stars: in the catalogues' equinox.
        const double apart = testsupport::erfa::ArcminBetween(b.apparentRa, b.apparentDec, ra, dec);
        double alt = 0, az = 0;
        testsupport::erfa::Horizontal(ra, dec, instant, kLatitude, kLongitude, alt, az);
        std::printf("%-8s %5.2f' from its J2000 place; altitude %9.4f true %9.4f\n", k.name, apart,
                    +b.altitude, alt);
        EXPECT_LT(apart, k.arcmin);
        EXPECT_LT(std::fabs(b.altitude - alt) * 60, k.arcmin + 1);
        EXPECT_LT(testsupport::erfa::ArcminApart(b.azimuth, az) * std::cos(alt * ERFA_DD2R),
                  k.arcmin + 1);
        double chartAlt = 0, chartAz = 0;
        ChartPositionToHorizontal(b.apparentRa, b.apparentDec, chartAlt, chartAz);
        // The altitude reached from the chart place must agree with ComputeBodyAltAz's, since both
        // bring the position to the date.
        EXPECT_NEAR(chartAlt, +b.altitude, 1e-6);
      } else {
        double l = 0, lat = 0;
        testsupport::erfa::Galactic(ra, dec, l, lat);
        // ERFA's galactic longitude in degrees is divided by 15 to match the hours the model
        // stores in the right-ascension slot.
        const double apart =
            testsupport::erfa::ArcminBetween(b.apparentRa, b.apparentDec, l / 15.0, lat);
        std::printf("%-8s galactic %5.2f' from ERFA's\n", k.name, apart);
        EXPECT_LT(apart, k.arcmin + 1);
      }
    }
  }
  // The catalogues' galactic coordinates are the true ones too.
  double l = 0, lat = 0;
  testsupport::erfa::Galactic(kM31.ra, kM31.dec, l, lat);
  // After the switch M 31's current coordinates are galactic as well.
  EXPECT_LT(testsupport::erfa::ArcminBetween(DeepSkyTable[0].currentRa, DeepSkyTable[0].currentDec,
                                             l / 15.0, lat),
            0.1);
}

}  // namespace
}  // namespace noctar

#endif
