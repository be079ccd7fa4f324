// The horizon silhouette and the ground of the gnomonic horizon chart.
#include "skyatlas/window/chart/horizon_silhouette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "skyatlas/window/chart/projection.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

constexpr uint32_t kDarkGrey = 0x404040;
constexpr uint32_t kLightGrey = 0xC0C0C0;
constexpr int kSize = 200;

class HorizonSilhouetteTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    bitmap = desktop::Bitmap::create(kSize, kSize);
    surface = desktop::Surface::onBitmap(bitmap);
    ChartDeviceContext = &surface;
    ChartLayoutRecord& L = ChartLayout;
    L.left = L.top = 0;
    L.right = L.bottom = kSize - 1;
    L.width = L.height = kSize;
    L.centreX = L.centreY = L.roundCentreX = kSize / 2;
    L.radius = 90;
    CurrentDisplayOptions.starStyle = 1;
    HorizonTable.fill(0.0);
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    ResetGlobalState();
  }
  // The gnomonic horizon chart centred at the given azimuth (hours) and altitude.
  void gnomonic(double altitude, double size, uint32_t flags, double azimuthHours = 0) {
    ChartSettings& c = CurrentChart;
    c.chartKind = ChartGnomonicHorizon;
    c.sectionDefined = 1;
    c.gnomonicRa = azimuthHours;
    c.gnomonicDec = altitude;
    c.gnomonicField = size;
    c.displayFlags = flags;
    // As the program sets it: a scale of kSize * size pixels, and the centre's sine and cosine
    // of its own degree, which puts the "zenith" a hair beyond it.
    SetUpChartScale();
  }
  void direction(int16_t turn, uint32_t flags) {
    ChartSettings& c = CurrentChart;
    c.chartKind = ChartDirection;
    c.sectionDefined = 0;
    c.polarNorth = turn;
    c.poleDec = turn * 90.0;
    c.xScale = 1.5;
    c.displayFlags = flags;
  }
  int countLit() const {
    int n = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (bitmap.pixel(x, y) != 0) ++n;
    return n;
  }
  // First row, scanning down column x, that is lit (kSize when none).
  int firstLitRow(int x) const {
    for (int y = 0; y < kSize; ++y)
      if (bitmap.pixel(x, y) != 0) return y;
    return kSize;
  }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

constexpr uint32_t kBoth = chart_flags::HorizonSilhouette | chart_flags::FillGround;

// A landscape: rolling hills of 1 to 5 degrees with a tower of 25 degrees at azimuths 40 to 43.
void FillLandscape() {
  for (int a = 0; a < 360; ++a)
    HorizonTable[static_cast<size_t>(a)] =
        3.0 + 2.0 * std::sin(a * 3 * std::numbers::pi / 180.0) + (a >= 40 && a <= 43 ? 22.0 : 0.0);
}

// Altitude and azimuth (degrees) that a pixel of the gnomonic horizon chart's outline shows; the
// outline is drawn at x = right - (centreX + X), the azimuth growing to the right.
void PixelAltitudeAzimuth(int x, int y, double& altitude, double& azimuth) {
  testsupport::GnomonicPlaneToSphere(x + ChartLayout.centreX - ChartLayout.right,
                                     ChartLayout.centreY - y, azimuth, altitude);
  azimuth -= 360.0 * std::floor(azimuth / 360.0);
}

TEST_F(HorizonSilhouetteTest, ZeroTableDrawsNoSilhouetteAnywhere) {
  for (int kind : {5, 6, 8}) {
    SCOPED_TRACE(kind);
    surface.fillRect({0, 0, kSize, kSize}, desktop::Brush::solid(0));
    if (kind == 8) gnomonic(0, 1, chart_flags::HorizonSilhouette);
    if (kind == 6) direction(0, chart_flags::HorizonSilhouette);
    if (kind == 5) {
      CurrentChart.chartKind = ChartVisibleSky;
      CurrentChart.displayFlags = chart_flags::HorizonSilhouette;
    }
    DrawHorizonSilhouette();
    EXPECT_EQ(countLit(), 0);
  }
}

TEST_F(HorizonSilhouetteTest, OtherChartKindsDrawNothing) {
  HorizonTable.fill(30.0);
  for (uint16_t kind : {1, 2, 3, 4, 7}) {
    SCOPED_TRACE(kind);
    gnomonic(-10, 1, kBoth);
    CurrentChart.chartKind = kind;
    DrawHorizonSilhouette();
    EXPECT_EQ(countLit(), 0);
    EXPECT_EQ(CurrentChart.chartKind, kind);
  }
}

// Where the ground begins on a chart centred at azimuth 0 (size factor 1, scale 200 pixels):
// the horizon row is centreY + tan(altitude) * 200, the whole chart when the horizon lies
// above it, nothing when below it.
TEST_F(HorizonSilhouetteTest, GroundFillOfTheGnomonicHorizonChart) {
  struct Case {
    double altitude;
    int firstRow;  // kSize: no fill
  } cases[] = {{10, 135}, {0, 100}, {-10, 65}, {-60, 0}, {60, kSize}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.altitude);
    surface.fillRect({0, 0, kSize, kSize}, desktop::Brush::solid(0));
    gnomonic(k.altitude, 1, chart_flags::FillGround);  // the table is zero
    DrawHorizonSilhouette();
    EXPECT_EQ(CurrentChart.chartKind, ChartGnomonicHorizon);
    EXPECT_EQ(firstLitRow(50), k.firstRow);
    if (k.firstRow == kSize) continue;
    EXPECT_EQ(bitmap.pixel(0, k.firstRow), kDarkGrey);
    EXPECT_EQ(bitmap.pixel(kSize - 2, kSize - 2), kDarkGrey);
    // Right and bottom edges are left out.
    EXPECT_EQ(bitmap.pixel(kSize - 1, k.firstRow), 0u);
    EXPECT_EQ(bitmap.pixel(50, kSize - 1), 0u);
    EXPECT_EQ(countLit(), (kSize - 1) * (kSize - 1 - k.firstRow));
  }
}

// Wherever the chart looks, from the nadir to the zenith, the ground covers what lies below the
// horizon and nothing that lies above the landscape: at the zenith (where the Up key stops) and
// just below it the horizon lies 90 degrees out, all round the chart, and no ground shows.
TEST_F(HorizonSilhouetteTest, GnomonicGroundOnlyBelowTheHorizonFromTheNadirToTheZenith) {
  FillLandscape();
  const double rad = std::numbers::pi / 180.0;
  constexpr int kNone = 0, kAny = -1, kAll = kSize - 1;
  struct Case {
    double altitude;
    int lit;  // kNone: none at all once the chart reaches less than 55 degrees from its centre
  } cases[] = {{90, kNone},    {15 + 20 * 3.75, kNone},
               {89.99, kNone}, {86.25, kAny},
               {60, kAny},     {15, kAny},
               {0, kAny},      {-10, kAny},
               {-60, kAny},    {-89.99, kAll},
               {-90, kAll}};
  for (const Case& k : cases)
    for (double size : {0.3, 0.5, 1.0, 3.0, 4.9, 8.0})
      for (double azimuthHours : {0.0, 6.0, 13.7}) {
        SCOPED_TRACE(testing::Message() << "altitude " << k.altitude << ", size " << size
                                        << ", azimuth " << azimuthHours << "h");
        surface.fillRect({0, 0, kSize, kSize}, desktop::Brush::solid(0));
        gnomonic(k.altitude, size, kBoth, azimuthHours);
        DrawHorizonSilhouette();
        EXPECT_EQ(CurrentChart.chartKind, ChartGnomonicHorizon);
        // Two pixels of the chart's centre, in degrees: the drawing's rounding.
        const double slack = 2.0 / CurrentChart.gnomonicScale / rad;
        int lit = 0, aboveTheLandscape = 0, skyBelowTheHorizon = 0;
        for (int y = 0; y < kSize - 1; ++y)
          for (int x = 0; x < kSize - 1; ++x) {
            double altitude = 0, azimuth = 0;
            PixelAltitudeAzimuth(x, y, altitude, azimuth);
            if (bitmap.pixel(x, y) != 0) {
              ++lit;
              // The outline runs straight from one table entry to the next; the rounding may
              // move it sideways by the slack too.
              const double across = std::min(slack / std::cos(altitude * rad), 180.0);
              double hill = -90;
              for (int a = static_cast<int>(std::floor(azimuth - across));
                   a <= static_cast<int>(std::ceil(azimuth + across)); ++a)
                hill = std::max(hill, HorizonTable[static_cast<size_t>((a + 720) % 360)]);
              aboveTheLandscape += altitude > hill + slack;
            } else {
              skyBelowTheHorizon += altitude < -slack;
            }
          }
        EXPECT_EQ(aboveTheLandscape, 0);
        EXPECT_EQ(skyBelowTheHorizon, 0);
        if (k.lit == kAll) {
          EXPECT_EQ(lit, kAll * kAll);
        } else if (k.lit == kNone && size >= 0.5) {
          EXPECT_EQ(lit, 0);
        }
      }
}

// The legend is drawn over the chart afterwards: where it stands does not move the ground, even
// when it covers the point where the horizon crosses the chart's middle.
TEST_F(HorizonSilhouetteTest, TheLegendDoesNotMoveTheGround) {
  for (double altitude : {10.0, -10.0}) {
    SCOPED_TRACE(altitude);
    surface.fillRect({0, 0, kSize, kSize}, desktop::Brush::solid(0));
    gnomonic(altitude, 1, chart_flags::FillGround);
    const int row = 100 + static_cast<int>(std::tan(altitude * std::numbers::pi / 180) * 200);
    LegendReserved = 1;
    LegendRect = {80, row - 10, 120, row + 10};
    DrawHorizonSilhouette();
    EXPECT_EQ(LegendReserved, 1);
    LegendReserved = 0;
    EXPECT_EQ(firstLitRow(50), row);
  }
}

// Turned upside down, the chart shows the ground above the horizon's row.
TEST_F(HorizonSilhouetteTest, GroundOfAChartTurnedUpsideDown) {
  gnomonic(10, 1, chart_flags::FillGround | chart_flags::MirrorVertical);
  DrawHorizonSilhouette();
  // Row 135 unmirrored: 199 - 135 = 64.
  EXPECT_EQ(firstLitRow(50), 0);
  EXPECT_EQ(bitmap.pixel(50, 64), kDarkGrey);
  EXPECT_EQ(bitmap.pixel(50, 65), 0u);
}

TEST_F(HorizonSilhouetteTest, GroundFillNeedsItsBit) {
  gnomonic(-10, 1, 0);
  DrawHorizonSilhouette();
  EXPECT_EQ(countLit(), 0);
  EXPECT_EQ(CurrentChart.chartKind, ChartGnomonicHorizon);
}

TEST_F(HorizonSilhouetteTest, GnomonicSilhouetteOnlyBelowSizeFive) {
  HorizonTable.fill(20.0);
  // Centred on the horizon: the fill covers rows 100 down, the silhouette rises above it.
  for (double size : {4.9, 5.0, 8.0}) {
    SCOPED_TRACE(size);
    surface.fillRect({0, 0, kSize, kSize}, desktop::Brush::solid(0));
    gnomonic(0, size, kBoth);
    DrawHorizonSilhouette();
    EXPECT_EQ(CurrentChart.chartKind, ChartGnomonicHorizon);
    EXPECT_EQ(bitmap.pixel(100, 150), kDarkGrey);  // ground
    if (size < 5)
      EXPECT_LT(firstLitRow(100), 100);
    else
      EXPECT_EQ(firstLitRow(100), 100);
  }
}

// Centred at azimuth 0 with size factor below 0.5 the silhouette spans azimuths -79 to 80:
// a mountain at one table entry shows when the entry is inside that span, on the side where
// the chart shows that azimuth (east of the centre on the left, as the chart's stars).
TEST_F(HorizonSilhouetteTest, GnomonicSpanOfAzimuths) {
  struct Case {
    int entry;
    int side;  // 0 none, -1 left half, 1 right half
  } cases[] = {{280, 0}, {281, -1}, {300, -1}, {60, 1}, {80, 1}, {81, 0}, {180, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.entry);
    surface.fillRect({0, 0, kSize, kSize}, desktop::Brush::solid(0));
    HorizonTable.fill(0.0);
    HorizonTable[static_cast<size_t>(k.entry)] = 20.0;
    gnomonic(0, 0.05, chart_flags::HorizonSilhouette);
    DrawHorizonSilhouette();
    EXPECT_EQ(CurrentChart.chartKind, ChartGnomonicHorizon);
    int left = 0, right = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (bitmap.pixel(x, y) != 0) ++(x < kSize / 2 ? left : right);
    if (k.side == 0) {
      EXPECT_EQ(left + right, 0);
    } else {
      EXPECT_GT(k.side < 0 ? left : right, 0);
      EXPECT_EQ(k.side < 0 ? right : left, 0);
    }
  }
}

// A constant altitude of 10 degrees: a ring from 80/90 of the radius to the rim.
TEST_F(HorizonSilhouetteTest, VisibleSkyRing) {
  HorizonTable.fill(10.0);
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.displayFlags = chart_flags::HorizonSilhouette;
  DrawHorizonSilhouette();
  const double inner = 90.0 * 80.0 / 90.0;
  for (int deg = 0; deg < 360; deg += 15) {
    SCOPED_TRACE(deg);
    const double c = std::cos(deg * std::numbers::pi / 180.0);
    const double s = std::sin(deg * std::numbers::pi / 180.0);
    const auto at = [&](double r) {
      return bitmap.pixel(100 + static_cast<int>(std::lround(c * r)),
                          100 - static_cast<int>(std::lround(s * r)));
    };
    EXPECT_EQ(at(inner - 2), 0u);
    EXPECT_EQ(at(inner + 2), kDarkGrey);
    EXPECT_EQ(at(88), kDarkGrey);
    EXPECT_EQ(at(92), 0u);
  }
}

TEST_F(HorizonSilhouetteTest, LightGreyOnTheWhiteStyles) {
  HorizonTable.fill(10.0);
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.displayFlags = chart_flags::HorizonSilhouette;
  for (uint16_t style : {4, 5, 3}) {
    CurrentDisplayOptions.starStyle = style;
    DrawHorizonSilhouette();
    EXPECT_EQ(bitmap.pixel(100, 100 - 85), style >= 4 ? kLightGrey : kDarkGrey) << style;
  }
}

TEST_F(HorizonSilhouetteTest, SelectionsAreRestored) {
  HorizonTable.fill(10.0);
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.displayFlags = chart_flags::HorizonSilhouette;
  const desktop::Pen pen{desktop::PenStyle::Solid, 1, 0x0000FF};
  surface.selectPen(pen);
  surface.selectBrush(desktop::Brush::solid(0x00FF00));
  DrawHorizonSilhouette();
  EXPECT_EQ(surface.pen(), pen);
  EXPECT_EQ(surface.brush().colour, 0x00FF00u);
  EXPECT_EQ(surface.brush().style, desktop::BrushStyle::Solid);
}

// The direction view draws the two quarters that face it: a mountain range between azimuths
// 100 and 170 shows only when the view looks at quarter 90.
TEST_F(HorizonSilhouetteTest, DirectionViewFacingQuarters) {
  struct Case {
    int16_t turn;
    int side;  // 0 none, -1 left half, 1 right half
  } cases[] = {{0, 0}, {1, 1}, {2, -1}, {3, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.turn);
    surface.fillRect({0, 0, kSize, kSize}, desktop::Brush::solid(0));
    HorizonTable.fill(0.0);
    for (int a = 100; a <= 170; ++a) HorizonTable[static_cast<size_t>(a)] = 10.0;
    direction(k.turn, chart_flags::HorizonSilhouette);
    ChartLayout.centreX = 100;
    DrawHorizonSilhouette();
    // d = azimuth - view azimuth, x = centreX + 1.5 d; 10 degrees are 15 pixels high.
    if (k.side == 0) {
      EXPECT_EQ(countLit(), 0);
      continue;
    }
    const int x = 100 + k.side * 67;
    EXPECT_EQ(bitmap.pixel(x, kSize - 2), kDarkGrey);
    EXPECT_EQ(bitmap.pixel(x, kSize - 12), kDarkGrey);
    EXPECT_EQ(bitmap.pixel(x, kSize - 20), 0u);
    EXPECT_EQ(bitmap.pixel(100 - k.side * 50, kSize - 2), 0u);
  }
}

}  // namespace
}  // namespace noctar
