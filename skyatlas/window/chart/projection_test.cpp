// Projection of the sky chart for every chart kind: pixels, rejections, mirroring, the negative
// kinds, the legend, and the inverse on the rectangular and polar charts.
#include "skyatlas/window/chart/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

class ProjectionTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    testsupport::SetRoundChartLayout800By600();
    LegendReserved = 0;
    CurrentChart.viewKind = ViewSky;
    CurrentChart.displayFlags = 0;
    setLatitude(50.0);
    CurrentTime.siderealTime = 6.0;
  }
  void TearDown() override {
    LegendReserved = 0;
    ResetGlobalState();
  }
  static void setLatitude(double phi) { testsupport::SetObserverLatitude(phi); }
  static void section(int kind, double raLeft, double raRight, double decTop, double decBottom) {
    testsupport::SetSectionChart(kind, raLeft, raRight, decTop, decBottom);
  }
  static void polar(bool north, double edge) { testsupport::SetPolarChart(north, edge); }
  static void horizon(int kind, int direction = 0) {
    testsupport::SetHorizonChart(kind, direction);
  }
  static void gnomonic(int kind, double ra, double dec, double field) {
    testsupport::SetGnomonicChart(kind, ra, dec, field);
  }
  // Right ascension of the point that stands at hour angle h.
  static double raAtHourAngle(double h) { return WrapHours(CurrentTime.siderealTime - h); }
};

struct SectionCase {
  const char* name;
  double raLeft, raRight, decTop, decBottom;
  uint32_t mirrors;
};

TEST_F(ProjectionTest, RectangularSectionsRoundTrip) {
  const SectionCase cases[] = {
      {"overview", 23.98333, 0.0, 90, -90, 0},
      {"section", 6.5, 4.0, 20, -5, 0},
      {"through 0h", 2.0, 22.0, 10, -10, 0},
      {"mirrored left-right", 6.5, 4.0, 20, -5, chart_flags::MirrorHorizontal},
      {"mirrored top-bottom", 6.5, 4.0, 20, -5, chart_flags::MirrorVertical},
      {"both mirrors through 0h", 2.0, 22.0, 10, -10,
       chart_flags::MirrorHorizontal | chart_flags::MirrorVertical},
  };
  for (int kind : {1, 2, 3}) {
    for (const SectionCase& s : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << s.name);
      section(kind, s.raLeft, s.raRight, s.decTop, s.decBottom);
      CurrentChart.displayFlags = s.mirrors;
      for (double fx : {0.0, 0.1, 0.5, 0.93}) {
        for (double fy : {0.0, 0.37, 0.8, 1.0}) {
          const double ra = WrapHours(s.raLeft - fx * WrapHours(s.raLeft - s.raRight));
          const double dec = s.decTop - fy * (s.decTop - s.decBottom);
          int32_t x = NoValueMark, y = NoValueMark;
          ASSERT_EQ(ProjectSkyPoint(x, y, ra, dec), 1) << ra << " " << dec;
          EXPECT_GE(x, 0);
          EXPECT_LE(x, 799);
          EXPECT_GE(y, 0);
          EXPECT_LE(y, 599);
          double ra2 = 0, dec2 = 0;
          ASSERT_EQ(UnprojectSkyPoint(x, y, ra2, dec2), 0);
          // Within one pixel of the start.
          double dRa = std::fabs(ra2 - ra);
          dRa = std::min(dRa, 24.0 - dRa);
          EXPECT_LE(dRa, CurrentChart.xScale * 0.51);
          EXPECT_NEAR(dec2, dec, CurrentChart.yScale * 0.51);
        }
      }
    }
  }
}

TEST_F(ProjectionTest, SectionThroughZeroHours) {
  section(2, 2.0, 22.0, 10, -10);
  EXPECT_EQ(+CurrentChart.raReversed, 0);
  int32_t x = NoValueMark, y = NoValueMark;
  ASSERT_EQ(ProjectSkyPoint(x, y, 23.0, 0.0), 1);
  EXPECT_EQ(x, RoundHalfUpToLong(3.0 / CurrentChart.xScale));
  ASSERT_EQ(ProjectSkyPoint(x, y, 1.0, 0.0), 1);
  EXPECT_EQ(x, RoundHalfUpToLong(1.0 / CurrentChart.xScale));
  x = y = NoValueMark;
  EXPECT_EQ(ProjectSkyPoint(x, y, 12.0, 0.0), 0);
  EXPECT_EQ(x, NoValueMark);  // rejected before anything is written
  EXPECT_EQ(ProjectSkyPoint(x, y, 1.0, 10.5), 0);
  EXPECT_EQ(ProjectSkyPoint(x, y, 1.0, -10.5), 0);
  EXPECT_EQ(x, NoValueMark);
}

TEST_F(ProjectionTest, BothMirrorsPutTheUpperLeftCornerAtTheLowerRight) {
  section(2, 6.0, 4.0, 20, -5);
  CurrentChart.displayFlags = chart_flags::MirrorHorizontal | chart_flags::MirrorVertical;
  int32_t x = 0, y = 0;
  ASSERT_EQ(ProjectSkyPoint(x, y, 6.0, 20.0), 1);
  EXPECT_EQ(x, 799);
  EXPECT_EQ(y, 599);
}

TEST_F(ProjectionTest, LegendRectangleCountsAsOffTheChart) {
  section(2, 6.0, 4.0, 20, -5);
  int32_t x = 0, y = 0;
  ASSERT_EQ(ProjectSkyPoint(x, y, 6.0, 20.0), 1);  // (0, 0)
  LegendReserved = 1;
  LegendRect = {0, 0, 100, 50};
  EXPECT_EQ(ProjectSkyPoint(x, y, 6.0, 20.0), 0);
  EXPECT_EQ(x, 0);  // written, but not to be drawn
  EXPECT_EQ(ProjectSkyPoint(x, y, 5.0, 5.0), 1);
}

struct PolarCase {
  bool north;
  double edge;
};

TEST_F(ProjectionTest, PolarCapsRoundTripAndRejectBeyondTheEdge) {
  for (const PolarCase& p : {PolarCase{true, 45.0}, PolarCase{false, -45.0}}) {
    SCOPED_TRACE(p.north ? "north" : "south");
    polar(p.north, p.edge);
    for (double ra : {0.0, 3.3, 11.9, 18.0, 23.5}) {
      for (double off : {0.0, 10.0, 30.0, 44.9}) {
        const double dec = p.north ? 90.0 - off : -90.0 + off;
        int32_t x = NoValueMark, y = NoValueMark;
        ASSERT_EQ(ProjectSkyPoint(x, y, ra, dec), 1);
        double ra2 = 0, dec2 = 0;
        ASSERT_EQ(UnprojectSkyPoint(x, y, ra2, dec2), 0);
        const double pixelDeg = 1.0 / std::fabs(CurrentChart.xScale);
        EXPECT_NEAR(dec2, dec, pixelDeg);
        if (off > 5.0) {
          double dRa = std::fabs(ra2 - ra);
          dRa = std::min(dRa, 24.0 - dRa);
          EXPECT_LT(dRa, 0.1) << ra << " " << dec;
        }
      }
    }
    int32_t x = NoValueMark, y = NoValueMark;
    EXPECT_EQ(ProjectSkyPoint(x, y, 1.0, p.north ? 40.0 : -40.0), 0);
    EXPECT_EQ(x, NoValueMark);
  }
}

TEST_F(ProjectionTest, SouthPoleInverseUsesTheDistanceFromTheCentre) {
  polar(false, -45.0);
  EXPECT_LT(+CurrentChart.xScale, 0);
  const ChartLayoutRecord& L = ChartLayout;
  double ra = 0, dec = 0;
  ASSERT_EQ(UnprojectSkyPoint(L.roundCentreX + 100, L.centreY, ra, dec), 0);
  EXPECT_NEAR(dec, -90.0 + 100.0 / std::fabs(CurrentChart.xScale), 1e-9);
  // Outside the cap's radius nothing is found.
  EXPECT_EQ(UnprojectSkyPoint(L.roundCentreX + L.radius + 5, L.centreY, ra, dec), 1);
  EXPECT_EQ(ra, -1.0);
  EXPECT_EQ(dec, -1.0);
}

TEST_F(ProjectionTest, VisibleSkyPutsZenithAndHorizonPointsWhereTheyBelong) {
  horizon(5);
  const ChartLayoutRecord& L = ChartLayout;
  int32_t x = 0, y = 0;
  // The zenith: hour angle 0, declination = latitude.
  ASSERT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), 50.0), 1);
  EXPECT_EQ(x, L.roundCentreX);
  EXPECT_EQ(y, L.centreY);
  // Due south on the horizon: hour angle 0, declination latitude − 90.
  ASSERT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -40.0 + 1e-6), 1);
  EXPECT_EQ(x, L.roundCentreX);
  EXPECT_EQ(y, L.centreY + L.radius);
  // Due west on the horizon: declination 0, hour angle 6h.
  ASSERT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(6), 0.0), 1);
  EXPECT_EQ(x, L.roundCentreX + L.radius);
  EXPECT_EQ(y, L.centreY);
  // Due north: the pole's altitude is the latitude.
  ASSERT_EQ(ProjectSkyPoint(x, y, 0.0, 90.0), 1);
  EXPECT_EQ(x, L.roundCentreX);
  EXPECT_EQ(y, L.centreY - RoundToLong(40.0 / 90.0 * L.radius));
}

TEST_F(ProjectionTest, HorizonChartsRejectStarsThatNeverRise) {
  for (int kind : {5, 6}) {
    horizon(kind);
    int32_t x = NoValueMark, y = NoValueMark;
    EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -45.0), 0);
    EXPECT_EQ(x, NoValueMark);
    // Below the horizon now, though it rises later.
    EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(12), 10.0), 0);
    EXPECT_EQ(x, NoValueMark);
  }
  setLatitude(-30.0);
  horizon(5);
  int32_t x = NoValueMark, y = NoValueMark;
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), 61.0), 0);
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -89.0), 1);
}

TEST_F(ProjectionTest, NegativeVisibleSkyWritesPointsBelowTheHorizon) {
  horizon(-5);
  int32_t x = NoValueMark, y = NoValueMark;
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -60.0), 0);
  EXPECT_EQ(x, ChartLayout.roundCentreX);
  EXPECT_GT(y, ChartLayout.centreY + ChartLayout.radius);
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), 10.0), 1);
}

TEST_F(ProjectionTest, HorizonSilhouetteHidesWhatLiesBelowIt) {
  horizon(5);
  CurrentChart.displayFlags = chart_flags::HorizonSilhouette;
  HorizonTable.fill(0.0);
  HorizonTable[0] = 20.0;  // a hill due south
  int32_t x = 0, y = 0;
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -30.0), 0);  // altitude 10 in the south
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -10.0), 1);  // altitude 30
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(6), 5.0), 1);    // low in the west
  horizon(6);
  CurrentChart.displayFlags = chart_flags::HorizonSilhouette;
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -30.0), 0);
  EXPECT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -10.0), 1);
}

TEST_F(ProjectionTest, DirectionViewShowsHalfTheHorizon) {
  horizon(6, 0);  // toward the south
  const ChartLayoutRecord& L = ChartLayout;
  int32_t x = NoValueMark, y = NoValueMark;
  // Due south on the horizon: the middle of the bottom row.
  ASSERT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -40.0 + 1e-6), 1);
  EXPECT_EQ(x, L.centreX);
  EXPECT_EQ(y, L.bottom);
  // Due north is behind the observer.
  x = NoValueMark;
  EXPECT_EQ(ProjectSkyPoint(x, y, 0.0, 60.0), 0);
  EXPECT_EQ(x, NoValueMark);
  // The negative kind writes it and still says it is not visible.
  horizon(-6, 0);
  EXPECT_EQ(ProjectSkyPoint(x, y, 0.0, 60.0), 0);
  EXPECT_NE(x, NoValueMark);
  // Looking north, the pole stands in the middle at the latitude's altitude.
  horizon(6, 2);
  ASSERT_EQ(ProjectSkyPoint(x, y, 0.0, 89.9999), 1);
  EXPECT_EQ(x, L.centreX);
  EXPECT_NEAR(y, L.bottom - CurrentChart.yScale * 50.0 * std::numbers::pi / 180.0, 1.0);
}

TEST_F(ProjectionTest, GnomonicCentreAndFarPoints) {
  gnomonic(7, 5.5, 0.0, 1.0);
  const ChartLayoutRecord& L = ChartLayout;
  int32_t x = 0, y = 0;
  ASSERT_EQ(ProjectSkyPoint(x, y, 5.5, 0.0), 1);
  EXPECT_EQ(x, L.centreX);
  EXPECT_EQ(y, L.centreY);
  // East (larger right ascension) is to the left.
  ASSERT_EQ(ProjectSkyPoint(x, y, 5.6, 0.0), 1);
  EXPECT_LT(x, L.centreX);
  ASSERT_EQ(ProjectSkyPoint(x, y, 5.5, 5.0), 1);
  EXPECT_LT(y, L.centreY);
  // 90 degrees away: not drawn, nothing written.
  x = y = NoValueMark;
  EXPECT_EQ(ProjectSkyPoint(x, y, 11.5, 0.0), 0);
  EXPECT_EQ(x, NoValueMark);
  // The negative kind still writes a pixel, and says it is off the chart.
  gnomonic(-7, 5.5, 0.0, 1.0);
  EXPECT_EQ(ProjectSkyPoint(x, y, 11.5, 0.0), 0);
  EXPECT_NE(x, NoValueMark);
  EXPECT_EQ(ProjectSkyPoint(x, y, 5.6, 0.0), 1);
  // A point beyond 20000 pixels is never drawn, whatever the kind.
  gnomonic(7, 5.5, 0.0, 100.0);
  EXPECT_EQ(ProjectSkyPoint(x, y, 5.5 + 4.0, 0.0), 0);
  gnomonic(-7, 5.5, 0.0, 100.0);
  EXPECT_EQ(ProjectSkyPoint(x, y, 5.5 + 4.0, 0.0), 0);
}

TEST_F(ProjectionTest, GnomonicMirrorsAndTheHorizonKind) {
  gnomonic(7, 5.5, 20.0, 1.0);
  int32_t x0 = 0, y0 = 0, x = 0, y = 0;
  ASSERT_EQ(ProjectSkyPoint(x0, y0, 5.6, 22.0), 1);
  CurrentChart.displayFlags = chart_flags::MirrorHorizontal | chart_flags::MirrorVertical;
  ASSERT_EQ(ProjectSkyPoint(x, y, 5.6, 22.0), 1);
  EXPECT_EQ(x, ChartLayout.right - x0);
  EXPECT_EQ(y, ChartLayout.bottom - y0);
  CurrentChart.displayFlags = 0;
  // Kind 8 centred on the south at 30 degrees altitude: the meridian point at that altitude
  // lands on the centre; a point to the west (larger azimuth) lands to the right.
  gnomonic(8, 0.0, 30.0, 1.0);
  ASSERT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0), -10.0), 1);
  EXPECT_EQ(x, ChartLayout.centreX);
  EXPECT_NEAR(y, ChartLayout.centreY, 1);
  ASSERT_EQ(ProjectSkyPoint(x, y, raAtHourAngle(0.3), -10.0), 1);
  EXPECT_GT(x, ChartLayout.centreX);
}

TEST_F(ProjectionTest, HorizonChartsShowTheSkyOfTheDateWhateverTheChartsEquinox) {
  // Catalogues of 2000 kept (precession off) on a date a century later: a star is drawn
  // where its place of the date stands, as when precession carries the chart to the date.
  InstallValues.starEquinox = 2451545;
  CurrentTime.julianDay = 2451545 + 36525;
  struct Case {
    int kind;
    double ra, dec;
  };
  for (const Case& c : {Case{5, 7.0, 30.0}, Case{5, 3.0, 80.0}, Case{-5, 19.0, -35.0},
                        Case{6, 6.5, 10.0}, Case{8, raAtHourAngle(0.2), -8.0}}) {
    SCOPED_TRACE(c.kind);
    if (c.kind == 8)
      gnomonic(8, 0.0, 30.0, 10.0);
    else
      horizon(c.kind);
    double ra = c.ra, dec = c.dec;
    Precession(2451545, CurrentTime.julianDay).Apply(ra, dec);
    CurrentTime.precessionOn = 1;
    CurrentTime.precessToDate = 1;
    int32_t x0 = NoValueMark, y0 = NoValueMark, x = NoValueMark, y = NoValueMark;
    const int16_t visible = ProjectSkyPoint(x0, y0, ra, dec);
    CurrentTime.precessionOn = 0;
    EXPECT_EQ(ProjectSkyPoint(x, y, c.ra, c.dec), visible);
    EXPECT_NEAR(x, x0, 1);
    EXPECT_NEAR(y, y0, 1);
    // Taken as the date's, the catalogue place lands elsewhere: the test can tell.
    CurrentTime.precessionOn = 1;
    int32_t xs = NoValueMark, ys = NoValueMark;
    ProjectSkyPoint(xs, ys, c.ra, c.dec);
    EXPECT_GE(std::abs(xs - x0) + std::abs(ys - y0), 2);
  }
}

TEST_F(ProjectionTest, HorizonChartsFarFromTheChartsEquinoxPlaceEveryPointStepByStep) {
  // Catalogues of 2000 kept (precession off) half a century before and a century after: every
  // point lands where the catalogues' rotation to the date, the altitude and azimuth of the date
  // and the chart's geometry put it, one step after the other.
  InstallValues.starEquinox = 2451545;
  constexpr double rad = std::numbers::pi / 180.0;
  const ChartLayoutRecord& L = ChartLayout;
  struct Case {
    int kind, direction;
    int32_t day;
    double latitude, siderealTime;
  };
  for (const Case& c : {Case{5, 0, 2433282, 48.85, 6.0}, Case{5, 0, 2451545 + 36525, -33.9, 17.3},
                        Case{-5, 0, 2433282, 20.0, 11.0}, Case{6, 1, 2451545 + 36525, 48.85, 2.5},
                        Case{-6, 3, 2433282, 60.0, 21.0}, Case{6, 2, 2451545 + 36525, 89.5, 0.7}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " day " << c.day);
    CurrentTime.julianDay = c.day;
    CurrentTime.siderealTime = c.siderealTime;
    setLatitude(c.latitude);
    horizon(std::abs(c.kind), c.direction);  // the scale is that of the positive kind
    CurrentChart.chartKind = static_cast<uint16_t>(c.kind);
    const bool negative = c.kind < 0, round = c.kind == 5 || c.kind == -5;
    const Precession toDate(2451545, c.day);
    int compared = 0, wrong = 0;
    for (double ra = 0.1; ra < 24; ra += 0.7) {
      for (double dec = -85; dec <= 85; dec += 5) {
        double r = ra, d = dec, alt = 0, az = 0;
        toDate.Apply(r, d);
        EquatorialToHorizontal(r, d, alt, az);
        double x = 0, y = 0;
        bool visible = alt > 0;
        if (round) {
          const double distance = (90 - alt) / 90 * L.radius;
          x = L.roundCentreX + distance * std::sin(az * rad);  // west to the right
          y = L.centreY + distance * std::cos(az * rad);       // south at the bottom
        } else {
          const double dA = std::remainder(az - c.direction * 90.0, 360.0);
          x = L.centreX + CurrentChart.yScale * std::cos(alt * rad) * dA * rad;
          y = L.bottom - CurrentChart.yScale * alt * rad;
          visible = visible && std::fabs(dA) < 90 && x >= L.left && x < L.right;
          if (std::fabs(std::fabs(dA) - 90) < 0.05 || std::fabs(x - L.left) < 1.5 ||
              std::fabs(x - L.right) < 1.5)
            continue;  // on a side of the view: either answer
        }
        if (std::fabs(alt) < 0.05) continue;  // on the horizon: either answer
        int32_t px = NoValueMark, py = NoValueMark;
        const int16_t answer = ProjectSkyPoint(px, py, ra, dec);
        bool right = answer == (visible ? 1 : 0);
        // The direction view's row is the integer part of value + 0.5: below the horizon up
        // to 1.5 pixels from the exact place.
        const double rowSlack = round ? 1.0 : 1.5;
        if (visible || negative)
          right = right && std::fabs(px - x) <= 1 && std::fabs(py - y) <= rowSlack;
        ++compared;
        if (!right && ++wrong <= 3)
          ADD_FAILURE() << ra << "h " << dec << ": " << answer << " at " << px << " " << py
                        << ", step by step " << visible << " at " << x << " " << y;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(compared, 300);
  }
}

// The point at a distance and position angle (from the north through the east, degrees) from a
// place of the sky.
SkyPoint PointFrom(double ra, double dec, double distance, double angle) {
  const double r = std::numbers::pi / 180.0;
  const double sinDec = std::sin(dec * r) * std::cos(distance * r) +
                        std::cos(dec * r) * std::sin(distance * r) * std::cos(angle * r);
  const double d = std::asin(std::clamp(sinDec, -1.0, 1.0));
  const double dRa = std::atan2(std::sin(angle * r) * std::sin(distance * r) * std::cos(dec * r),
                                std::cos(distance * r) - std::sin(dec * r) * sinDec);
  return {WrapHours(ra + dRa / r / 15.0), d / r};
}

// Points 90 degrees and more from a gnomonic chart's centre have no place on it. The negative
// kinds still write a pixel, near enough for a line to be drawn to it and never wrapped round,
// and say it is off the chart.
TEST_F(ProjectionTest, GnomonicPointsAtAndBeyondNinetyDegreesDoNotWrap) {
  for (double centreDec : {90.0, 89.99, 45.0, 0.0, -90.0})
    for (double field : {0.3, 1.0, 100.0})
      for (double distance : {89.9999, 90.0, 90.0001, 120.0, 179.9, 180.0})
        for (double angle : {0.0, 37.0, 90.0, 200.0}) {
          SCOPED_TRACE(testing::Message()
                       << centreDec << " " << field << " " << distance << " " << angle);
          gnomonic(7, 5.5, centreDec, field);  // sets the scales up; then without rejection
          CurrentChart.chartKind = static_cast<uint16_t>(-7);
          const SkyPoint p = PointFrom(5.5, centreDec, distance, angle);
          int32_t x = NoValueMark, y = NoValueMark;
          EXPECT_EQ(ProjectSkyPoint(x, y, p.ra, p.dec), 0);
          EXPECT_LE(std::abs(int64_t{x} - ChartLayout.centreX), 1000001);
          EXPECT_LE(std::abs(int64_t{y} - ChartLayout.centreY), 1000001);
        }
}

// A line of a gnomonic chart that runs behind the observer is cut where it leaves the near side:
// from the centre towards a point 120 degrees away it runs out of the chart in that point's
// direction (its projected end lies the other way), and ends not far beyond the chart.
TEST_F(ProjectionTest, GnomonicLinesAreCutWhereTheyRunBehindTheObserver) {
  const ChartLayoutRecord& L = ChartLayout;
  for (int kind : {7, -7})
    for (double centreDec : {89.0, 30.0, -60.0})
      for (double angle : {0.0, 37.0, 90.0, 200.0}) {
        SCOPED_TRACE(testing::Message() << kind << " " << centreDec << " " << angle);
        gnomonic(7, 5.5, centreDec, 0.2);
        CurrentChart.chartKind = static_cast<uint16_t>(kind);
        const SkyPoint far = PointFrom(5.5, centreDec, 120.0, angle);
        const SkyPoint near = PointFrom(5.5, centreDec, 30.0, angle);
        desktop::Point a, b;
        ASSERT_TRUE(ProjectGnomonicLine({5.5, centreDec}, far, a, b));
        EXPECT_EQ(a, (desktop::Point{L.centreX, L.centreY}));
        int32_t nx = 0, ny = 0;
        ASSERT_EQ(ProjectSkyPoint(nx, ny, near.ra, near.dec), 1);
        const double towards = double(nx - a.x) * (b.x - a.x) + double(ny - a.y) * (b.y - a.y);
        const double across = double(nx - a.x) * (b.y - a.y) - double(ny - a.y) * (b.x - a.x);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        EXPECT_GT(towards, 0);
        EXPECT_LT(std::fabs(across) / length, 1.5) << "through the point 30 degrees out";
        EXPECT_FALSE(L.left <= b.x && b.x <= L.right && L.top <= b.y && b.y <= L.bottom);
        EXPECT_LT(length, 10000);
        // Wholly behind the observer: nothing.
        EXPECT_FALSE(ProjectGnomonicLine(far, PointFrom(5.5, centreDec, 150.0, angle), a, b));
      }
  section(1, 6, 4, 10, -10);
  desktop::Point a, b;
  EXPECT_FALSE(ProjectGnomonicLine({5, 0}, {5.1, 0}, a, b)) << "not a gnomonic chart";
}

// An outline half in front of the observer and half behind keeps its front half: a wedge of the
// sky from 45 degrees out to beyond the chart, towards the north.
TEST_F(ProjectionTest, GnomonicOutlinesKeepTheirPartInFrontOfTheObserver) {
  const auto inside = [](const std::vector<desktop::Point>& poly, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const desktop::Point& p = poly[i];
      const desktop::Point& q = poly[j];
      if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) * double(q.x - p.x) / (q.y - p.y)) in = !in;
    }
    return in;
  };
  gnomonic(7, 5.5, 20.0, 0.1);  // 80 pixels for the tangent of the distance
  CurrentChart.chartKind = static_cast<uint16_t>(-7);
  const std::vector<SkyPoint> wedge = {PointFrom(5.5, 20, 45, -30), PointFrom(5.5, 20, 45, 30),
                                       PointFrom(5.5, 20, 135, 30), PointFrom(5.5, 20, 135, -30)};
  const std::vector<desktop::Point> poly = ProjectGnomonicOutline(wedge);
  ASSERT_GE(poly.size(), 4u);
  const ChartLayoutRecord& L = ChartLayout;
  for (const desktop::Point& p : poly) {
    EXPECT_LT(std::abs(p.x - L.centreX), 10000);
    EXPECT_LT(std::abs(p.y - L.centreY), 10000);
  }
  const double out60 = 80.0 * std::tan(60.0 * std::numbers::pi / 180.0);
  EXPECT_TRUE(inside(poly, L.centreX, L.centreY - out60)) << "60 degrees north";
  EXPECT_FALSE(inside(poly, L.centreX, L.centreY + out60)) << "60 degrees south";
  EXPECT_FALSE(inside(poly, L.centreX, L.centreY - 40)) << "27 degrees north";
  // Wholly behind the observer: nothing.
  EXPECT_TRUE(ProjectGnomonicOutline({PointFrom(5.5, 20, 100, 0), PointFrom(5.5, 20, 120, 90),
                                      PointFrom(5.5, 20, 150, 200)})
                  .empty());
}

TEST_F(ProjectionTest, ChartsWithoutAnInverseAnswerOneAndMinusOne) {
  struct Case {
    int kind;
    bool defined;
  };
  for (const Case& k : {Case{5, false}, Case{6, false}, Case{7, true}, Case{8, true},
                        Case{-5, false}, Case{-7, true}}) {
    SCOPED_TRACE(k.kind);
    CurrentChart.chartKind = static_cast<uint16_t>(k.kind);
    CurrentChart.sectionDefined = k.defined ? 1 : 0;
    double ra = 5, dec = 5;
    EXPECT_EQ(UnprojectSkyPoint(400, 300, ra, dec), 1);
    EXPECT_EQ(ra, -1.0);
    EXPECT_EQ(dec, -1.0);
  }
}

}  // namespace
}  // namespace noctar
