// The coordinate grid: meridian classes and end declinations, label texts, edge points, and the
// lines drawn on the rectangular, polar, visible-sky, direction and gnomonic charts.
#include "skyatlas/window/chart/coordinate_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "skyatlas/model/numeric.h"
#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

constexpr uint32_t kLine = 0xFF00FF;  // stands in for the dash-dot-dot pen
constexpr uint32_t kZero = 0x00FFFF;  // stands in for the dashed pen
constexpr uint32_t kLabel = 0x808080;

class GridTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    SetDefaultFontSlots();
    keptObjects = DrawingObjects;
    bitmap = desktop::Bitmap::create(400, 300);
    surface = desktop::Surface::onBitmap(bitmap);
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0));
    ChartDeviceContext = &surface;
    ChartLayoutRecord& L = ChartLayout;
    L = {};
    L.right = 399;
    L.bottom = 299;
    L.fullBottom = 299;
    L.width = 400;
    L.height = 300;
    L.fullHeight = 300;
    L.centreX = 200;
    L.centreY = 150;
    L.radius = 140;
    L.roundCentreX = 200;
    LegendReserved = 0;
    CurrentChart.viewKind = ViewSky;
    CurrentChart.displayFlags = 0;
    CurrentChart.coordinateSystem = CoordEquatorial;
    setLatitude(50.0);
    CurrentTime.siderealTime = 6.0;
    DrawingObjects.gridDashDotDot = {desktop::PenStyle::Solid, 0, kLine};
    DrawingObjects.gridDashed = {desktop::PenStyle::Solid, 0, kZero};
    DrawingObjects.gridDashDotDotBlack = {desktop::PenStyle::Solid, 0, 0x010101};
    DrawingObjects.gridDashedBlack = {desktop::PenStyle::Solid, 0, 0x020202};
    DrawingObjects.nullBrush = desktop::Brush::null();
    DrawingObjects.chartFonts[10] = MakeFont(FontSlots[10].description);
    FontSlotColours[10] = kLabel;
    CurrentDisplayOptions.gridShown = 1;
    CurrentDisplayOptions.gridLabelOptions[0] = 0;  // most tests look at the lines alone
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    DrawingObjects = keptObjects;
    LegendReserved = 0;
    ResetGlobalState();
  }
  static void setLatitude(double phi) { testsupport::SetObserverLatitude(phi); }
  static void section(int kind, double raLeft, double raRight, double decTop, double decBottom) {
    testsupport::SetSectionChart(kind, raLeft, raRight, decTop, decBottom);
  }
  static void polar(bool north, double edge) { testsupport::SetPolarChart(north, edge); }
  static void horizon(int kind) { testsupport::SetHorizonChart(kind); }
  static void gnomonic(int kind, double ra, double dec, double field) {
    testsupport::SetGnomonicChart(kind, ra, dec, field);
  }
  uint32_t at(int x, int y) const { return bitmap.pixel(x, y) & 0xFFFFFF; }
  int count(uint32_t colour) const {
    int n = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) n += at(x, y) == colour;
    return n;
  }
  // Rows (or columns) where most pixels have the colour: the straight grid lines.
  std::vector<int> fullRows(uint32_t colour) const {
    std::vector<int> rows;
    for (int y = 0; y < 300; ++y) {
      int n = 0;
      for (int x = 0; x < 400; ++x) n += at(x, y) == colour;
      if (n > 300) rows.push_back(y);
    }
    return rows;
  }
  std::vector<int> fullColumns(uint32_t colour) const {
    std::vector<int> columns;
    for (int x = 0; x < 400; ++x) {
      int n = 0;
      for (int y = 0; y < 300; ++y) n += at(x, y) == colour;
      if (n > 250) columns.push_back(x);
    }
    return columns;
  }
  static int projectedX(double ra, double dec) {
    int32_t x = NoValueMark, y = NoValueMark;
    EXPECT_EQ(ProjectSkyPoint(x, y, ra, dec), 1) << ra << " " << dec;
    return x;
  }
  static int projectedY(double ra, double dec) {
    int32_t x = NoValueMark, y = NoValueMark;
    EXPECT_EQ(ProjectSkyPoint(x, y, ra, dec), 1) << ra << " " << dec;
    return y;
  }

  desktop::Bitmap bitmap;
  desktop::Surface surface;
  DrawingObjectSet keptObjects;
};

TEST_F(GridTest, MeridianClasses) {
  struct Case {
    double h, step;
    int32_t cls;
  } const cases[] = {
      {0.0, 1.0, 1},  {6.0, 1.0, 1},  {18.0, 1.0, 1}, {3.0, 1.0, 2},
      {21.0, 1.0, 2}, {5.0, 1.0, 3},  {23.0, 1.0, 3}, {2.6, 1.0, 2},  // 3 h within half a step
      {1.5, 1.0, 4},                                                  // strict: neither 1 h nor 2 h
      {11.5, 2.0, 1},                                                 // 12 h is the best of 11, 12
      {0.5, 0.5, 4},  {23.9, 1.0, 4},                                 // 24 h is not compared
  };
  for (const Case& c : cases)
    EXPECT_EQ(MeridianClass(c.h, c.step), c.cls) << c.h << " step " << c.step;
}

TEST_F(GridTest, MeridianEndDeclinationByChartKind) {
  struct Case {
    int kind;
    double latitude;
    double expected[4];  // classes 1 to 4: at 0 h, 3 h, 1 h, 1.5 h with a 1-hour step
  };
  polar(true, 30.0);
  const Case polarNorth{4, 50, {90, 84, 78, 70}};
  const double hours[4] = {0.0, 3.0, 1.0, 1.5};
  for (int i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(MeridianEndDeclination(hours[i], 1.0), polarNorth.expected[i]) << i;
  polar(false, -30.0);
  const double south[4] = {-90, -84, -78, -70};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(MeridianEndDeclination(hours[i], 1.0), south[i]);

  for (int kind : {5, 6}) {
    horizon(kind);
    setLatitude(50.0);  // northern observer: the meridians end towards the south pole
    const double north[4] = {-90, -85, -80, -75};
    for (int i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(MeridianEndDeclination(hours[i], 1.0), north[i]) << kind;
    setLatitude(0.0);
    EXPECT_DOUBLE_EQ(MeridianEndDeclination(0.0, 1.0), -90.0);
    setLatitude(-33.0);
    EXPECT_DOUBLE_EQ(MeridianEndDeclination(3.0, 1.0), 85.0);
  }
  for (int kind : {7, 8}) {
    gnomonic(kind, 6.0, 20.0, 2.0);
    const double expected[4] = {90, 89, 88, 87};
    for (int i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(MeridianEndDeclination(hours[i], 1.0), expected[i]) << kind;
  }
  section(2, 6.0, 4.0, 20, -5);
  EXPECT_DOUBLE_EQ(MeridianEndDeclination(0.0, 1.0), 0.5);
}

TEST_F(GridTest, LabelTexts) {
  struct Case {
    uint16_t system;
    double value;
    uint16_t first;
    const char* text;
  } const cases[] = {
      {CoordEquatorial, 6.0, 1, "6h"},
      {CoordEquatorial, 5.9999999, 1, "6h"},
      {CoordEquatorial, 18.5, 1, "18h30.0m"},
      {CoordEquatorial, 24.0, 1, "0h"},  // the meridian beyond 0 h on a chart through 0 h
      {CoordEquatorial, 25.0, 1, "1h"},
      {CoordEcliptic, 2.0, 1, "30°"},
      {CoordGalactic, 10.0 / 15.0, 1, "10°00'"},  // whole in degrees, not in hours
      {CoordEquatorial, -15.0, 0, "-15°"},
      {CoordEquatorial, 30.0, 0, "+30°"},
      {CoordEquatorial, 0.0, 0, "+0°"},
      {CoordEquatorial, 22.5, 0, "+22°30'"},
      {CoordEquatorial, 24.0, 0, "+24°"},  // only a meridian wraps at 24
  };
  for (const Case& c : cases) {
    CurrentChart.coordinateSystem = c.system;
    EXPECT_EQ(GridLabelText(c.value, c.first), c.text) << c.value;
  }
}

TEST_F(GridTest, EdgePointBothEndsOffTheChart) {
  horizon(5);
  CurrentChart.chartKind = static_cast<uint16_t>(-5);
  int32_t x = 0, y = 0;
  // Both far below the horizon of a northern observer.
  FindChartEdgePoint(0.0, -80.0, 1.0, -85.0, x, y);
  EXPECT_EQ(x, NoValueMark);
  EXPECT_EQ(y, NoValueMark);
}

TEST_F(GridTest, EdgePointLiesOnTheChartBorder) {
  horizon(5);
  CurrentChart.chartKind = static_cast<uint16_t>(-5);
  // The meridian of the sidereal time runs from the north pole through the zenith to the south
  // horizon; the border of the visible-sky chart is its circle.
  for (bool visibleFirst : {true, false}) {
    int32_t x = 0, y = 0;
    if (visibleFirst)
      FindChartEdgePoint(6.0, 0.0, 6.0, -60.0, x, y);
    else
      FindChartEdgePoint(6.0, -60.0, 6.0, 0.0, x, y);
    ASSERT_NE(x, NoValueMark);
    const double r = std::hypot(x - ChartLayout.roundCentreX, y - ChartLayout.centreY);
    EXPECT_NEAR(r, ChartLayout.radius, 1.5) << visibleFirst;
    int32_t px = 0, py = 0;
    EXPECT_EQ(ProjectSkyPoint(px, py, 6.0, -39.5), 1);  // just above the south horizon
  }
}

TEST_F(GridTest, RectangularChartThroughZeroHours) {
  // RA 2 h at the left, 22 h at the right: meridians at 22, 23, 24 and 25 h, none at 26 h.
  section(2, 2.0, 22.0, 10.0, -10.0);
  CurrentDisplayOptions.gridSpacing = 15.0;
  DrawCoordinateGrid();
  const std::vector<int> zero = fullColumns(kZero);
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_EQ(zero[0], projectedX(0.0, 0.0));
  std::vector<int> lines = fullColumns(kLine);
  const std::vector<int> expected = {projectedX(1.0, 0.0), projectedX(23.0, 0.0),
                                     projectedX(22.0, 0.0)};
  EXPECT_EQ(lines, expected);
  // The equator is the only parallel between -10 and +10 degrees.
  EXPECT_EQ(fullRows(kZero), std::vector<int>{projectedY(2.0, 0.0)});
  EXPECT_TRUE(fullRows(kLine).empty());
}

TEST_F(GridTest, RectangularSteps) {
  struct Case {
    const char* name;
    double spacing;
    uint16_t fixed;
    int meridians;  // across 6 hours, 0 h not among them
    int parallels;  // between -50 and +50 degrees, the equator not counted
  } const cases[] = {
      {"default", 15.0, 0, 6, 6},  // every hour, every 15 degrees
      {"fixed", 15.0, 1, 6, 9},    // every hour, every 10 degrees from -50
      {"fine", 3.0, 0, 30, 32},    // 0.2 hours, 3 degrees
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0));
    section(2, 9.5, 3.5, 50.0, -50.0);
    CurrentDisplayOptions.gridSpacing = c.spacing;
    CurrentDisplayOptions.gridLabelOptions[1] = c.fixed;
    DrawCoordinateGrid();
    EXPECT_EQ(static_cast<int>(fullColumns(kLine).size()), c.meridians);
    EXPECT_EQ(static_cast<int>(fullRows(kLine).size()), c.parallels);
    EXPECT_EQ(fullRows(kZero).size(), 1u);
  }
}

TEST_F(GridTest, RectangularCoarsensWhenTooManyMeridians) {
  // 0.2-hour meridians over 12 hours would be 60 lines: 1 hour and 10 degrees are used.
  section(2, 18.0, 6.0, 30.0, -30.0);
  CurrentDisplayOptions.gridSpacing = 3.0;
  DrawCoordinateGrid();
  EXPECT_EQ(fullColumns(kLine).size(), 12u);  // 6 h to 17 h
  EXPECT_EQ(fullRows(kLine).size(), 5u);      // -30, -20, -10, +10, +20
}

TEST_F(GridTest, OverviewLeavesOutThePoles) {
  section(1, 23.0 + 0.59 / 0.6, 0.0, 90.0, -90.0);
  DrawCoordinateGrid();
  const std::vector<int> rows = fullRows(kLine);
  // -75 ... +75 without the equator: 10 parallels; nothing on the top or bottom row.
  EXPECT_EQ(rows.size(), 10u);
  for (int row : rows) {
    EXPECT_NE(row, 0);
    EXPECT_NE(row, 299);
  }
  EXPECT_EQ(fullColumns(kZero).size(), 1u);
}

TEST_F(GridTest, FineStepDrawsNothingOnPolarAndHorizonCharts) {
  CurrentDisplayOptions.gridSpacing = 3.0;  // 0.2 hours
  for (int kind : {4, 5, 6}) {
    SCOPED_TRACE(kind);
    if (kind == 4)
      polar(true, 0.0);
    else
      horizon(kind);
    DrawCoordinateGrid();
    EXPECT_EQ(count(kLine) + count(kZero), 0);
  }
  CurrentDisplayOptions.gridSpacing = 15.0;
  polar(true, 0.0);
  DrawCoordinateGrid();
  EXPECT_GT(count(kLine), 0);
}

TEST_F(GridTest, HorizonChartOptionsSwitchTheGridOff) {
  struct Case {
    int kind;
    int option;
  } const cases[] = {{5, 0}, {6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0));
    horizon(c.kind);
    CurrentDisplayOptions.gridOptions[c.option] = 0;
    DrawCoordinateGrid();
    EXPECT_EQ(count(kLine) + count(kZero), 0);
    CurrentDisplayOptions.gridOptions[c.option] = 1;
    DrawCoordinateGrid();
    EXPECT_GT(count(kLine), 100);
    EXPECT_GT(count(kZero), 10);
  }
}

TEST_F(GridTest, PolarCirclesAndSpokes) {
  polar(true, 0.0);
  DrawCoordinateGrid();
  // The equator is the chart's rim, in the dashed pen; +15 ... +75 are circles.
  // (Looked at half-way between two spokes.)
  int32_t x = 0, y = 0;
  ASSERT_EQ(ProjectSkyPoint(x, y, 0.5, 0.0), 1);
  EXPECT_EQ(at(x, y), kZero);
  for (double d : {15.0, 45.0, 75.0}) {
    ASSERT_EQ(ProjectSkyPoint(x, y, 0.5, d), 1);
    EXPECT_EQ(at(x, y), kLine) << d;
    ASSERT_EQ(ProjectSkyPoint(x, y, 12.5, d), 1);
    EXPECT_EQ(at(x, y), kLine) << d;
  }
  ASSERT_EQ(ProjectSkyPoint(x, y, 0.5, 37.5), 1);
  EXPECT_EQ(at(x, y), 0u);
  // The 0 h spoke reaches the pole; a 1 h spoke (class 3) stops short of it.
  ASSERT_EQ(ProjectSkyPoint(x, y, 0.0, 5.0), 1);
  EXPECT_EQ(at(x, y), kZero);
  ASSERT_EQ(ProjectSkyPoint(x, y, 1.0, 80.0), 1);
  EXPECT_NE(at(x, y), kLine);
  ASSERT_EQ(ProjectSkyPoint(x, y, 1.0, 60.0), 1);
  EXPECT_EQ(at(x, y), kLine);
}

TEST_F(GridTest, EdgePointsJoinLinesToTheBorder) {
  horizon(5);
  const ChartLayoutRecord& L = ChartLayout;
  const auto outermost = [&] {
    int n = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        const uint32_t c = at(x, y);
        if (c != kLine && c != kZero) continue;
        n += std::hypot(x - L.roundCentreX, y - L.centreY) > L.radius - 1.5;
      }
    return n;
  };
  CurrentDisplayOptions.gridOptions[2] = 0;
  DrawCoordinateGrid();
  const int without = outermost();
  surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0));
  CurrentDisplayOptions.gridOptions[2] = 1;
  DrawCoordinateGrid();
  const int with = outermost();
  EXPECT_GT(with, without + 10);
}

TEST_F(GridTest, GnomonicChartThroughTheEquinox) {
  // Centred on 0 h, 0 degrees: the 0 h meridian and the equator are straight lines through the
  // centre in the dashed pen, the others in the dash-dot-dot pen.
  for (int kindCase : {0, 1}) {
    SCOPED_TRACE(kindCase);
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0));
    gnomonic(7, 0.0, 0.0, 0.5);
    CurrentDisplayOptions.gnomonicSmoothness = kindCase ? 3 : 1;
    DrawCoordinateGrid();
    const ChartLayoutRecord& L = ChartLayout;
    for (int k : {-100, -40, 40, 100}) {
      EXPECT_EQ(at(L.centreX, L.centreY + k), kZero) << k;
      EXPECT_EQ(at(L.centreX + k, L.centreY), kZero) << k;
    }
    EXPECT_GT(count(kLine), 500);
    EXPECT_EQ(+CurrentChart.chartKind, 7);
  }
}

TEST_F(GridTest, GnomonicChartAroundThePole) {
  gnomonic(7, 3.0, 80.0, 1.0);
  DrawCoordinateGrid();
  int32_t x = 0, y = 0;
  ASSERT_EQ(ProjectSkyPoint(x, y, 0.0, 90.0), 1);
  // Twenty-four meridians and circling parallels: plenty of both pens.
  EXPECT_GT(count(kLine), 1000);
  EXPECT_GT(count(kZero), 50);
}

TEST_F(GridTest, GnomonicHorizonChart) {
  gnomonic(8, 12.0, 30.0, 1.0);  // looking south, 30 degrees up
  CurrentDisplayOptions.gridLabelOptions[0] = 1;
  DrawCoordinateGrid();
  EXPECT_GT(count(kLine), 500);
  EXPECT_GT(count(kLabel), 20);
  EXPECT_EQ(+CurrentChart.chartKind, 8);
}

// Wide gnomonic charts, whose grid lines run on behind the observer: every pixel the grid draws
// lies on a meridian (every hour) or a parallel (every 15 degrees) of the sky, worked back from
// the pixel independently of the projection.
TEST_F(GridTest, WideGnomonicChartsDrawOnlyTheSkysGridLines) {
  const double r = std::numbers::pi / 180.0;
  InstallValues.starEquinox = CurrentTime.julianDay;  // the chart's equinox is the date's
  CurrentTime.precessionOn = 0;
  CurrentDisplayOptions.gridSpacing = 15.0;
  // Right ascension and declination (degrees) that a pixel shows.
  const auto skyAt = [&](int x, int y, double& ra, double& dec) {
    const ChartLayoutRecord& L = ChartLayout;
    // Right ascension grows to the left, azimuth to the right.
    const bool horizon = CurrentChart.chartKind == ChartGnomonicHorizon;
    double a = 0, b = 0;
    testsupport::GnomonicPlaneToSphere(horizon ? x - L.centreX : L.centreX - x, L.centreY - y, a,
                                       b);
    if (!horizon) {
      ra = a;
      dec = b;
      return;
    }
    // From the horizon (azimuth from the south through the west) to the hour angle.
    a *= r;
    b *= r;
    const double sp = ObserverPlace.sinLatitude, cp = ObserverPlace.cosLatitude;
    const double south = std::cos(b) * std::cos(a), west = std::cos(b) * std::sin(a),
                 zenith = std::sin(b);
    dec = std::asin(zenith * sp - south * cp) / r;
    ra = CurrentTime.siderealTime * 15.0 - std::atan2(west, south * sp + zenith * cp) / r;
  };
  struct Case {
    int kind;
    double centreRa, centreDec, field;
  } cases[] = {{7, 12.0, -30.0, 0.1}, {7, 6.0, 60.0, 0.1},  {7, 3.0, 0.0, 0.08},
               {8, 6.0, 15.0, 0.1},   {8, 6.0, 75.0, 0.12}, {8, 0.0, -30.0, 0.1},
               {8, 6.0, 90.0, 0.1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " at " << k.centreRa << "h "
                                    << k.centreDec << ", size " << k.field);
    surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0));
    gnomonic(k.kind, k.centreRa, k.centreDec, k.field);
    DrawCoordinateGrid();
    // Two pixels at the chart's centre, and a little for parallels drawn as chords.
    const double slack = 2.0 / CurrentChart.gnomonicScale / r + 0.3;
    int drawn = 0, astray = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) {
        if (at(x, y) != kLine && at(x, y) != kZero) continue;
        ++drawn;
        double ra = 0, dec = 0;
        skyAt(x, y, ra, dec);
        const double offMeridian = std::fabs(
            std::asin(std::cos(dec * r) * std::sin((ra - 15.0 * std::round(ra / 15.0)) * r)));
        const double offParallel = std::fabs(dec - 15.0 * std::round(dec / 15.0));
        if (std::min(offMeridian / r, offParallel) > slack && ++astray <= 3)
          ADD_FAILURE() << "pixel " << x << " " << y << " shows " << ra / 15.0 << "h " << dec;
      }
    EXPECT_GT(drawn, 300);
    EXPECT_EQ(astray, 0);
  }
}

TEST_F(GridTest, LabelsAndRestoredState) {
  section(2, 9.5, 3.5, 50.0, -50.0);
  CurrentDisplayOptions.gridLabelOptions[0] = 1;
  // A legend across the middle row would hide every meridian's projected point.
  LegendReserved = 1;
  LegendRect = {0, 140, 399, 160};
  const desktop::Pen pen{desktop::PenStyle::Solid, 0, 0x123456};
  surface.selectPen(pen);
  surface.selectBrush(desktop::Brush::solid(0x654321));
  surface.setBackgroundMode(desktop::BackgroundMode::Transparent);
  DrawCoordinateGrid();
  EXPECT_EQ(+LegendReserved, 1);
  LegendReserved = 0;
  EXPECT_EQ(fullColumns(kLine).size(), 6u);
  // Meridian labels stand upright along the bottom edge, parallel labels at the left edge.
  int bottomLabel = 0, leftLabel = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      if (at(x, y) != kLabel) continue;
      bottomLabel += y > 260;
      leftLabel += x < 40 && y < 260;
    }
  EXPECT_GT(bottomLabel, 10);
  EXPECT_GT(leftLabel, 10);
  EXPECT_EQ(+CurrentRunState.chartClipOn, 0);
  EXPECT_EQ(surface.pen(), pen);
  EXPECT_EQ(surface.brush().colour, 0x654321u);
  EXPECT_EQ(+static_cast<int>(surface.setBackgroundMode(desktop::BackgroundMode::Opaque)),
            +static_cast<int>(desktop::BackgroundMode::Opaque));
  EXPECT_EQ(+CurrentChart.chartKind, 2);
}

TEST_F(GridTest, BlackPensInStyleFour) {
  section(2, 9.5, 3.5, 50.0, -50.0);
  CurrentDisplayOptions.starStyle = 4;
  DrawCoordinateGrid();
  EXPECT_EQ(count(kLine) + count(kZero), 0);
  EXPECT_GT(count(0x010101), 1000);
  EXPECT_GT(count(0x020202), 100);
}

}  // namespace
}  // namespace noctar
