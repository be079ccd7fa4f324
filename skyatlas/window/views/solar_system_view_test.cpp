// The solar-system view: the day step's limits, the orbit trace (its step adaptation, its
// bounds and the exact restore of the time block and the body record), the scale bar, the
// equinox marker and the view as a whole.
#include "skyatlas/window/views/solar_system_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/mean_elements.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

constexpr uint32_t kOrbit = 0x425096;

TEST(OrbitStepLimits, TheNearerTheSunTheSmallerTheLargestStep) {
  struct Case {
    int32_t days;
    double distance;
    int32_t limited;
  } cases[] = {
      {5000, 150, 5000}, {20000, 150, 10000}, {-20000, 150, -10000},
      {5000, 60, 2500},  {-5000, 30, -1000},  {400, 15, 250},
      {400, 7, 100},     {400, 4, 50},        {400, 1, 20},
      {-400, 1, -20},    {3, 1, 3},           {-1, 0.3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.days << " days at " << c.distance << " AU");
    EXPECT_EQ(LimitOrbitStep(c.days, c.distance), c.limited);
  }
}

TEST(ScaleBar, AnEighthOfTheWidthRoundedToAPlainValue) {
  struct Case {
    int32_t width;
    double pixelsPerAu;
    double au;
  } cases[] = {
      {800, 200, 0.5},        // 100 pixels
      {800, 0.8, 130},        // 125 AU to tens
      {1920, 327.2727, 0.7},  // the inner system at 1080 rows: 0.733 AU
      {1920, 11.25, 20},      // 21.3 AU to tens
      {800, 6.0, 17},         // 16.67 to whole AU
      {800, 0.05, 2000},      // 1999.99 to hundreds
      {800, 0.04, 3000},      // 2500 to thousands
      {800, 50, 2},           // exactly 2: tenths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " px at " << c.pixelsPerAu << " px/AU");
    EXPECT_NEAR(ScaleBarLength(c.width, c.pixelsPerAu), c.au, 1e-9);
  }
}

TEST(GammaMarker, ThirtySevenLitPixelsWithTheShaftOnRowThree) {
  const desktop::Bitmap b = LoadNamedBitmap("BitmapGamma");
  ASSERT_FALSE(b.isNull());
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) lit += b.pixel(x, y) == 0xFFFFFF ? 1 : 0;
  EXPECT_EQ(lit, 37);
  for (int x = 0; x < 16; ++x) EXPECT_EQ(b.pixel(x, 3), 0xFFFFFFu) << x;
  EXPECT_EQ(b.pixel(12, 0), 0xFFFFFFu);
  EXPECT_EQ(b.pixel(5, 15), 0xFFFFFFu);
}

class SolarSystemViewTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky(2459000, 0.25);  // 31 May 2020
    testsupport::MakeDefaultChartFonts();
    DrawingObjects.orbit = {desktop::PenStyle::Solid, 0, kOrbit};
    DrawingObjects.solarViewGrey = {desktop::PenStyle::Solid, 0, 0x808080};
    DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
    DrawingObjects.gamma.bitmap = LoadNamedBitmap("BitmapGamma");
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < 16; ++c)
        if (DrawingObjects.gamma.bitmap.pixel(c, r) & 0xFFFFFF) gammaPixels.push_back({c, r});
    testsupport::DrawChartIntoBitmap(bitmap, surface, 800, 600);
    testsupport::SetPlainChartLayout(800, 600);
    ChartLayoutRecord& L = ChartLayout;
    L.symbolScale = 1.0;
    ChartSettings& c = CurrentChart;
    c.viewKind = ViewSolarSystem;
    c.solarPart = 1;  // the inner system seen from the north
    c.solarBodies = 1;
    c.solarSwitch112 = 1;
    c.solarSwitch154 = 1;
    c.displayFlags &= ~chart_flags::Legend;
    CurrentTime.precessionOn = 0;
    CurrentMiscSettings.progressCursor = 0;
    LegendReserved = 0;
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    ResetGlobalState();
  }
  // Pixels of a colour at a distance from the centre within [r0, r1).
  int ring(uint32_t colour, double r0, double r1) const {
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const double r = std::hypot(x - 400.0, y - 300.0);
        if (r >= r0 && r < r1 && bitmap.pixel(x, y) == colour) ++n;
      }
    return n;
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
  std::vector<std::array<int, 2>> gammaPixels;  // lit (column, row) of the marker
};

TEST_F(SolarSystemViewTest, TracingPutsTheTimeAndTheRecordBackByteForByte) {
  // A parabolic comet from the data file, its perihelion near the Earth's orbit.
  BodyTable.count = BuiltInBodyCount + 1;
  BodyRecord& comet = BodyTable[size_t(FirstFileBody)];
  comet = BodyRecord{};
  std::strcpy(comet.name, "C/Essai");
  comet.orbitKind = 2;
  comet.bodyClass = 4;
  comet.perihelionDistance = 1.2;
  comet.eccentricity = 1.0;
  comet.inclination = 40;
  comet.node = 80;
  comet.perihelionArgument = 30;
  comet.epochDay = 2459010;
  comet.epochFraction = 0.3;
  comet.flags = body_flags::Shown;
  SetUpChartScale();
  surface.selectPen(DrawingObjects.orbit);
  for (int32_t body : {int32_t{BodyMars}, int32_t{BodyEarth}, int32_t{BodyComet}, FirstFileBody}) {
    SCOPED_TRACE(body);
    BodyRecord& b = BodyTable[size_t(body)];
    UpdateMeanElements(body, &b);
    ComputeHeliocentricPosition(body);
    BodyRecord expected = b;
    expected.flags &= ~(body_flags::HelioDone | body_flags::GeoDone | body_flags::ApparentDone |
                        body_flags::HorizontalDone);
    const TimeSettings time = CurrentTime;
    EXPECT_GT(TraceOrbit(body), 10);
    EXPECT_EQ(std::memcmp(&CurrentTime, &time, sizeof time), 0);
    EXPECT_EQ(std::memcmp(&b, &expected, sizeof expected), 0);
  }
}

TEST_F(SolarSystemViewTest, NearTheChartTheStepKeepsPointsSevenToFifteenPixelsApart) {
  SetUpChartScale();  // 1.65 AU over 300 rows: 181.8 pixels per AU
  surface.selectPen(DrawingObjects.orbit);
  struct Case {
    int32_t body;
    double radius;  // AU
  } cases[] = {{BodyEarth, 1.0}, {BodyVenus, 0.723}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const double pixels = 2 * 3.14159 * c.radius * CurrentChart.pixelsPerAu;
    const int32_t points = TraceOrbit(c.body);
    // One closed turn, plus the start search and the first small steps.
    EXPECT_GE(points, pixels / 15);
    EXPECT_LE(points, pixels / 7 + 40);
  }
  // The two orbits are drawn on their rings and nowhere else.
  const double ppa = CurrentChart.pixelsPerAu;
  EXPECT_GT(ring(kOrbit, 0.98 * ppa, 1.02 * ppa), 600);
  EXPECT_GT(ring(kOrbit, 0.71 * ppa, 0.735 * ppa), 400);
  EXPECT_EQ(ring(kOrbit, 0, 0.7 * ppa), 0);
  EXPECT_EQ(ring(kOrbit, 0.74 * ppa, 0.97 * ppa), 0);
}

TEST_F(SolarSystemViewTest, TracingIsBoundedForOrbitsItCannotClose) {
  BodyTable.count = BuiltInBodyCount + 1;
  BodyRecord& far = BodyTable[size_t(FirstFileBody)];
  far = BodyRecord{};
  far.orbitKind = 1;
  far.semiMajorAxis = 1.0e6;  // a turn takes a billion years: never closed in the calendar
  far.eccentricity = 0.1;
  far.inclination = 10;
  far.meanAnomaly = 0;
  far.perihelionArgument = 0;
  far.node = 0;
  far.epochDay = 2451545;
  far.flags = body_flags::Shown;
  SetUpChartScale();
  const TimeSettings time = CurrentTime;
  const int32_t points = TraceOrbit(FirstFileBody);
  EXPECT_LE(points, MaxStartSearchRounds + 2 * MaxOrbitPoints);
  EXPECT_EQ(std::memcmp(&CurrentTime, &time, sizeof time), 0);
}

TEST_F(SolarSystemViewTest, AnOrbitCutByTheCalendarsEndIsFinishedBackward) {
  // A body of 83 years, ten years before the calendar's last day.
  testsupport::SetSkyTime(MaxJulianDay - 3650, 0.0);
  CurrentChart.solarPart = 3;  // the outer system: 6.25 pixels per AU
  BodyTable.count = BuiltInBodyCount + 1;
  BodyRecord& far = BodyTable[size_t(FirstFileBody)];
  far = BodyRecord{};
  far.orbitKind = 1;
  far.semiMajorAxis = 19.0;
  far.eccentricity = 0.02;
  far.inclination = 1;
  far.node = 0;
  far.perihelionArgument = 0;
  far.meanAnomaly = 300;  // starts beyond 300 degrees: the search for a start point moves on
  far.epochDay = MaxJulianDay - 3650;
  far.flags = body_flags::Shown;
  SetUpChartScale();
  surface.selectPen(DrawingObjects.orbit);
  const TimeSettings time = CurrentTime;
  TraceOrbit(FirstFileBody);
  EXPECT_EQ(std::memcmp(&CurrentTime, &time, sizeof time), 0);
  // The whole ring is drawn: each quadrant has its share.
  const double r = 19.0 * CurrentChart.pixelsPerAu;
  for (int q = 0; q < 4; ++q) {
    int n = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        const double dx = x - 400.0, dy = y - 300.0;
        const double d = std::hypot(dx, dy);
        const int quadrant = (dx >= 0 ? 0 : 1) + (dy >= 0 ? 0 : 2);
        if (quadrant == q && d > r - 5 && d < r + 5 && bitmap.pixel(x, y) == kOrbit) ++n;
      }
    EXPECT_GT(n, 100) << "quadrant " << q;
  }
}

TEST_F(SolarSystemViewTest, ARetrogradeOrbitIsTracedBackwardsAndStillCloses) {
  BodyTable.count = BuiltInBodyCount + 1;
  BodyRecord& retro = BodyTable[size_t(FirstFileBody)];
  retro = BodyRecord{};
  retro.orbitKind = 1;
  retro.semiMajorAxis = 1.3;
  retro.eccentricity = 0.1;
  retro.inclination = 160;
  retro.node = 50;
  retro.epochDay = 2459000;
  retro.flags = body_flags::Shown;
  SetUpChartScale();
  surface.selectPen(DrawingObjects.orbit);
  const int32_t points = TraceOrbit(FirstFileBody);
  const double pixels = 2 * 3.14159 * 1.3 * CurrentChart.pixelsPerAu;
  EXPECT_LE(points, pixels / 7 + 60) << "closed in one turn, not traced to the calendar's end";
  EXPECT_GT(ring(kOrbit, 1.1 * CurrentChart.pixelsPerAu, 1.5 * CurrentChart.pixelsPerAu), 500);
}

TEST_F(SolarSystemViewTest, TheViewDrawsOrbitsMarkerAndBarAndLeavesTheTimeAsItWas) {
  CurrentDisplayOptions.anyBodyShown = 1;
  Recompute.RaiseClassifyFlags();  // as a switch to the view asks
  Recompute.RaiseProjectFlags();
  const TimeSettings time = CurrentTime;
  DrawSolarSystemView();
  // The bodies: the Earth is drawn here, the Moon and the Earth's shadow are not.
  for (int32_t b : {int32_t{BodySun}, int32_t{BodyEarth}, int32_t{BodyMars}})
    EXPECT_NE(BodyTable[size_t(b)].flags & body_flags::Drawn, 0u) << b;
  for (int32_t b : {int32_t{BodyMoon}, int32_t{BodyShadow}})
    EXPECT_EQ(BodyTable[size_t(b)].flags & body_flags::Drawn, 0u) << b;
  EXPECT_EQ(std::memcmp(&CurrentTime, &time, sizeof time), 0);
  const double ppa = CurrentChart.pixelsPerAu;
  EXPECT_GT(ring(kOrbit, 0.98 * ppa, 1.02 * ppa), 600) << "the Earth's orbit";
  EXPECT_GT(ring(kOrbit, 1.35 * ppa, 1.68 * ppa), 600) << "the orbit of Mars";
  EXPECT_EQ(ring(kOrbit, 0, 0.3 * ppa), 0) << "the Sun has no orbit";
  // The marker: the bitmap ORed with its shaft on the centre row, ending two pixels short.
  ASSERT_EQ(gammaPixels.size(), 37u);
  for (const auto& p : gammaPixels)
    EXPECT_EQ(bitmap.pixel(799 - 18 + p[0], 300 - 3 + p[1]), 0xFFFFFFu)
        << int(p[0]) << "," << int(p[1]);
  // The bar: an eighth of the width in whole tenths of an AU, 12 rows above the centre row.
  const int32_t length = RoundHalfUpToLong(ppa * ScaleBarLength(800, ppa));
  EXPECT_NEAR(length, 100, 10);
  const int32_t y0 = 300 - 12, x0 = 799 - 5;
  EXPECT_EQ(bitmap.pixel(x0 - 1, y0), 0x808080u);
  EXPECT_EQ(bitmap.pixel(x0 - length, y0), 0x808080u);
  EXPECT_EQ(bitmap.pixel(x0 - length, y0 - 4), 0x808080u) << "the left tick";
  EXPECT_NE(bitmap.pixel(x0 - length - 1, y0), 0x808080u);
}

TEST_F(SolarSystemViewTest, OnWhiteTheMarkerIsDrawnInBlackSquares) {
  CurrentDisplayOptions.starStyle = 4;
  ChartLayout.symbolScale = 2.0;
  CurrentChart.solarSwitch112 = 0;
  surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(0xFFFFFF));
  DrawSolarSystemView();
  const int s = 2;
  ASSERT_EQ(gammaPixels.size(), 37u);
  for (const auto& p : gammaPixels) {
    const int x = 799 - 16 * s + p[0] * s, y = 300 - s / 2 + (p[1] - 3) * s;
    for (int dy = 0; dy < s; ++dy)
      for (int dx = 0; dx < s; ++dx) EXPECT_EQ(bitmap.pixel(x + dx, y + dy), 0u);
  }
  EXPECT_EQ(bitmap.pixel(799, 300), 0xFFFFFFu) << "the shaft ends at the right edge";
}

TEST_F(SolarSystemViewTest, NoMarkerDuringATimeLapseUnlessTheChartIsErased) {
  CurrentChart.solarSwitch112 = 0;
  CurrentRunState.timeLapseRunning = 1;
  for (uint16_t erase : {0, 1}) {
    SCOPED_TRACE(erase);
    surface.fillRect({0, 0, 800, 600}, desktop::Brush::solid(0));
    CurrentMiscSettings.erase = erase;
    DrawSolarSystemView();
    EXPECT_EQ(bitmap.pixel(799 - 18, 300), erase ? 0xFFFFFFu : 0u);
  }
}

}  // namespace
}  // namespace noctar
