#include "skyatlas/model/time_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "skyatlas/model/calendar.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"

namespace noctar {
namespace {

using testsupport::SetUpSky;

TEST(SiderealTime, ReferenceInstants) {
  struct Case {
    int32_t day;
    double fraction, longitude, expected;
  };
  for (const Case& c : {Case{2445700, 0.5, 0.0, 6.656783333}, Case{2445700, 0.5, 15.0, 7.656783333},
                        Case{2445700, 0.0, 0.0, 18.6239284}}) {
    SetUpSky(c.day, c.fraction);
    ObserverPlace.longitude = c.longitude;
    UpdateLocalSiderealTime();
    EXPECT_NEAR(+CurrentTime.siderealTime, c.expected, 1e-6) << c.day << " " << c.fraction;
  }
}

TEST(SiderealTime, DeltaTPolynomial) {
  SetUpSky(2451545, 0.0);
  EXPECT_EQ(UpdateDeltaT(), 0.0);  // off by default
  CurrentTime.deltaTFromPolynomial = 1;
  EXPECT_NEAR(UpdateDeltaT() * 3600.0, 27.3985, 1e-3);
  EXPECT_NEAR(+CurrentTime.deltaT, 0.0076107, 1e-7);
  CurrentTime.julianDay = 2378496;
  EXPECT_NEAR(UpdateDeltaT() * 3600.0, -27.4, 1e-9);
}

TEST(SiderealTime, SolarTimeOfASiderealTime) {
  for (double fraction : {0.5, 0.6, 0.9, 0.1, 0.49}) {
    SetUpSky(2451545, fraction);
    ObserverPlace.longitude = 0.0;  // the inverse scales the longitude term too (~10 s per 15°)
    UpdateLocalSiderealTime();
    double ut = std::fmod((fraction + 0.5) * 24.0, 24.0);
    double back = SiderealToSolarTime(2, CurrentTime.siderealTime);
    // Either the same time or one sidereal day earlier.
    double d = back - ut;
    if (d < -12) d += 23.9344696;
    if (d > 12) d -= 23.9344696;
    EXPECT_NEAR(d, 0.0, 1e-5) << fraction;
  }
}

// The instant of a sidereal time in the night that holds the current time: from noon to noon
// of the zone's clock, whatever the hour in it, on either side of noon and midnight UT; and
// the sidereal time there is the one asked for.
TEST(SiderealTime, ASiderealTimeInTheNightOfTheCurrentTime) {
  struct Place {
    double longitude, zone;
  };
  // Paris in winter, New Zealand in summer, Hawaii: zones on both sides of Greenwich.
  const Place places[] = {{2.35, 1.0}, {174.78, 13.0}, {-155.5, -10.0}};
  // Day 2461390 at noon UT is 15.12.2026 12:00 UT.
  const int32_t day = 2461390;
  for (const Place& p : places) {
    // The zone's noon that begins the night holding 15.12.2026 20:00 zone time.
    const double nightStart = day + 0.0 - p.zone / 24.0;
    for (double sidereal : {0.0, 5.5, 12.0, 18.25, 23.99}) {
      int32_t firstDay = 0;
      double firstFraction = 0;
      // From 12:00 to 11:59 the next day of the zone's clock, in steps of 2 h 53 min.
      for (double hours = 0; hours < 24; hours += 2.0 + 53.0 / 60) {
        SetUpSky(day, 0.0);
        ObserverPlace.longitude = p.longitude;
        ObserverPlace.timeZone = p.zone;
        double f = nightStart - day + hours / 24.0;
        int32_t n = day;
        while (f < 0) f += 1, --n;
        while (f >= 1) f -= 1, ++n;
        CurrentTime.julianDay = n;
        CurrentTime.dayFraction = f;
        int32_t foundDay = 0;
        double foundFraction = 0;
        SiderealTimeInNight(sidereal, foundDay, foundFraction);
        const double found = foundDay + foundFraction;
        EXPECT_GE(found, nightStart - 1e-9) << p.zone << " " << sidereal << " " << hours;
        EXPECT_LT(found, nightStart + 1) << p.zone << " " << sidereal << " " << hours;
        if (hours == 0) {
          firstDay = foundDay;
          firstFraction = foundFraction;
        }
        EXPECT_EQ(foundDay, firstDay);
        EXPECT_NEAR(foundFraction, firstFraction, 1e-12);
        CurrentTime.julianDay = foundDay;
        CurrentTime.dayFraction = foundFraction;
        UpdateLocalSiderealTime();
        EXPECT_NEAR(std::remainder(CurrentTime.siderealTime - sidereal, 24.0), 0.0, 1e-7);
      }
    }
  }
}

// At the first and last days the calendar takes, the night of the zone's clock reaches beyond
// them (zone -12.00 begins the night a day before the first day): the answer is the sidereal
// time asked for, inside the range, and no more than a day from the current time.
TEST(SiderealTime, TheNightsAnswerStaysInTheCalendarsRange) {
  struct End {
    int32_t day;
    double zone;
  };
  for (const End& end : {End{MinJulianDay, -12.0}, End{MinJulianDay, 14.0}, End{MaxJulianDay, 14.0},
                         End{MaxJulianDay, -12.0}}) {
    for (double fraction : {0.0, 0.01, 0.3, 0.5, 0.75, 0.999}) {
      for (double sidereal : {0.0, 3.0, 9.5, 12.0, 17.75, 23.99}) {
        SetUpSky(end.day, fraction);
        ObserverPlace.longitude = -170.0;
        ObserverPlace.timeZone = end.zone;
        int32_t day = 0;
        double found = 0;
        SiderealTimeInNight(sidereal, day, found);
        SCOPED_TRACE(testing::Message() << end.day << " zone " << end.zone << " fraction "
                                        << fraction << " sidereal " << sidereal);
        EXPECT_GE(day, MinJulianDay);
        EXPECT_LE(day, MaxJulianDay);
        EXPECT_GE(found, 0.0);
        EXPECT_LT(found, 1.0);
        EXPECT_LT(std::fabs(day + found - (end.day + fraction)), 1.0);
        CurrentTime.julianDay = day;
        CurrentTime.dayFraction = found;
        UpdateLocalSiderealTime();
        EXPECT_NEAR(std::remainder(CurrentTime.siderealTime - sidereal, 24.0), 0.0, 1e-6);
      }
    }
  }
}

TEST(SkyStateUpdate, ReasonsAndFlags) {
  SetUpSky();
  EXPECT_EQ(UpdateSkyState(0), 0);  // nothing changed since the set-up
  EXPECT_EQ(UpdateSkyState(0), 0);
  EXPECT_EQ(Recompute.projectStars, 0);

  CurrentTime.dayFraction = 0.7;
  EXPECT_EQ(UpdateSkyState(0), 1);
  ObserverPlace.latitude = 48.0;
  EXPECT_EQ(UpdateSkyState(0), 2);
  EXPECT_NEAR(+ObserverPlace.sinLatitude, SinDeg(48.0), 1e-15);
  CurrentTime.dayFraction = 0.8;
  ObserverPlace.longitude = 2.0;
  EXPECT_EQ(UpdateSkyState(0), 3);

  // Visible sky: stars, deep sky, additional stars, chart, figures, bodies.
  EXPECT_EQ(Recompute.projectStars, 1);
  EXPECT_EQ(Recompute.projectFiguresByStars, 1);
  EXPECT_EQ(Recompute.projectFiguresByZStars, 1);
  EXPECT_EQ(Recompute.classifyBodies, 1);
  EXPECT_EQ(BodyTable[5].flags & body_flags::HelioDone, 0u);

  // Earth view: sidereal time recomputed, no flags, no body invalidated.
  Recompute = RecomputeFlags{};
  CurrentChart.viewKind = ViewEarth;
  BodyTable[5].flags |= body_flags::HelioDone;
  double before = CurrentTime.siderealTime;
  CurrentTime.dayFraction = 0.9;
  EXPECT_EQ(UpdateSkyState(1), 1);
  EXPECT_NE(+CurrentTime.siderealTime, before);
  EXPECT_EQ(Recompute.projectBodies, 0);
  EXPECT_NE(BodyTable[5].flags & body_flags::HelioDone, 0u);

  // Toggling the body computation switch: a display change, whatever the reason.
  testsupport::RecordingHost host;
  CurrentDisplayOptions.topocentric = 1;
  EXPECT_EQ(UpdateSkyState(2), 3);
  EXPECT_EQ(Recompute.projectChart, 1);
  EXPECT_EQ(Recompute.projectZStars, 1);
  EXPECT_EQ(BodyTable[5].flags & body_flags::HelioDone, 0u);

  // A rectangular section without precession: only the bodies.
  Recompute = RecomputeFlags{};
  CurrentChart.viewKind = ViewSky;
  CurrentChart.chartKind = ChartSection;
  EXPECT_EQ(UpdateSkyState(1), 1);
  EXPECT_EQ(Recompute.projectBodies, 1);
  EXPECT_EQ(Recompute.projectStars, 0);
  EXPECT_EQ(Recompute.projectFiguresByStars, 0);
}

TEST(MeanElements, ValuesAtTheEpochs) {
  SetUpSky(2415020, 0.0);
  ResetMeanElementsMemory();
  UpdateMeanElements(1, &BodyTable[1]);
  EXPECT_NEAR(+BodyTable[1].meanAnomaly, 102.2794, 1e-9);
  UpdateMeanElements(5, &BodyTable[5]);
  EXPECT_NEAR(+BodyTable[5].meanAnomaly, -134.5885859, 1e-7);
  EXPECT_EQ(+BodyTable[5].epochDay, 2415020);

  SetUpSky(2451545, 0.0);
  ResetMeanElementsMemory();
  UpdateMeanElements(-1, nullptr);
  EXPECT_NEAR(+CurrentTime.obliquity, 23.43929111, 1e-12);
}

TEST(MeanElements, TenDayRule) {
  SetUpSky(2451545, 0.0);
  ResetMeanElementsMemory();
  UpdateMeanElements(4, &BodyTable[4]);
  double m = BodyTable[4].meanAnomaly;
  CurrentTime.julianDay = 2451554;  // 9 days on
  UpdateMeanElements(4, &BodyTable[4]);
  EXPECT_EQ(+BodyTable[4].meanAnomaly, m);
  EXPECT_EQ(+BodyTable[4].epochDay, 2451545);
  CurrentTime.julianDay = 2451555;  // 10 days on
  UpdateMeanElements(4, &BodyTable[4]);
  EXPECT_NE(+BodyTable[4].meanAnomaly, m);
  EXPECT_EQ(+BodyTable[4].epochDay, 2451555);
  CurrentTime.julianDay = 2451545;  // back by 10 days: recomputed as well
  UpdateMeanElements(4, &BodyTable[4]);
  EXPECT_EQ(+BodyTable[4].epochDay, 2451545);
}

TEST(MeanElements, CometPassages) {
  struct Case {
    int32_t day, epoch;
    double fraction;
  };
  for (const Case& c :
       {Case{2446500, 2446470, 0.89}, Case{2300000, 2308304, 0.0}, Case{1700000, 1689864, 0.0},
        Case{10, 1633908, 0.0}, Case{2321980, 2335655, 0.7}, Case{2460253, 2474035, 0.0}}) {
    int32_t epoch;
    double fraction;
    CometEpochFor(c.day, epoch, fraction);
    EXPECT_EQ(epoch, c.epoch) << c.day;
    EXPECT_EQ(fraction, c.fraction) << c.day;
  }
}

TEST(MeanElements, PrecessionOfElements) {
  BodyRecord r{};
  r.inclination = 10.0;
  r.node = 80.0;
  r.perihelionArgument = 30.0;
  PrecessOrbitElements(2451545, 2451545, r);
  EXPECT_NEAR(+r.positionInclination, 10.0, 1e-9);
  EXPECT_NEAR(WrapModulo(r.positionNode, 360.0), 80.0, 1e-9);
  EXPECT_NEAR(+r.positionPerihelionArgument, 30.0, 1e-9);
  r.inclination = 60.0;  // the arc-cosine branch
  PrecessOrbitElements(2451545, 2451545, r);
  EXPECT_NEAR(+r.positionInclination, 60.0, 1e-9);

  // A node at the pole of the precession keeps its argument of perihelion; the inclination
  // changes by eta.
  r.inclination = 10.0;
  r.node = 174.876384;  // Pi at T = 0, t = 0; use a short step
  PrecessOrbitElements(2451545, 2451545 + 36525, r);
  EXPECT_NEAR(+r.positionPerihelionArgument, 30.0, 1e-3);
  EXPECT_NEAR(+r.positionInclination, 10.0 - 47.0029 / 3600.0, 2e-3);

  EXPECT_EQ(OrbitStepDays(13), 1);
  EXPECT_EQ(OrbitStepDays(-1), 1);
  EXPECT_EQ(OrbitStepDays(6), 140);
}

}  // namespace
}  // namespace noctar
