// The sky chart's layers: the day sky and twilight limit, the chart texts by title mode, the
// marked point; the chart titles and the caption bar.
#include "skyatlas/window/chart/sky_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "skyatlas/model/apparent_data.h"
#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/chart/chart_titles.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/testing/chart_setup.h"

namespace noctar {
namespace {

TEST(TwilightTest, LimitAndSkyColourBySunAltitude) {
  struct Case {
    double h;
    int32_t limit, colour;
  };
  const Case cases[] = {
      {-30, 31000, -1},   {-18.01, 31000, -1}, {-18, 5499, 0},   {-17.5, 5499, 7},
      {-16, 5000, 28},    {-9, 2499, 128},     {-5.5, 499, 177}, {-4, -2000, 198},
      {-2.5, -3499, 220}, {-2, -4000, 227},    {0, -4000, 255},  {45, -4000, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    EXPECT_EQ(TwilightLimit(c.h), c.limit);
    EXPECT_EQ(DaySkyColour(c.h), c.colour < 0 ? -1 : c.colour << 16);  // blue alone
  }
}

class SkyChartTest : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::SetUpSky(2460000, 0.0);  // noon UT
    testsupport::MakeDefaultChartFonts();
    CaptionFont = MakeFont(FontSlots[FontCaptionBar - 1].description);
    DrawingObjects.blackPen = desktop::stockPen(desktop::Stock::BlackPen);
    DrawingObjects.whitePen = desktop::stockPen(desktop::Stock::WhitePen);
    DrawingObjects.nullBrush = desktop::stockBrush(desktop::Stock::NullBrush);
    DrawingObjects.blackBrush = desktop::stockBrush(desktop::Stock::BlackBrush);
    DrawingObjects.whiteBrush = desktop::stockBrush(desktop::Stock::WhiteBrush);
    DrawingObjects.chartGrey = {desktop::PenStyle::Solid, 0, 0x808080};
    for (uint32_t& c : FontSlotColours) c = 0xFFFFFF;
    bitmap = desktop::Bitmap::create(400, 300);
    surface = desktop::Surface::onBitmap(bitmap);
    ChartDeviceContext = &surface;
    ChartLayoutRecord& L = ChartLayout;
    L = {};
    L.right = 399;
    L.bottom = 279;
    L.fullBottom = 299;
    L.width = 400;
    L.height = 280;
    L.fullHeight = 300;
    L.centreX = 200;
    L.centreY = 140;
    L.radius = 100;
    L.roundCentreX = 250;
    CurrentDisplayOptions.showStars = 0;
    CurrentDisplayOptions.showZStars = 0;
    CurrentDisplayOptions.deepSkyMask = 0;
    CurrentDisplayOptions.anyBodyShown = 0;
    CurrentDisplayOptions.starStyle = 1;
    CurrentMiscSettings.progressCursor = 0;
    CurrentMiscSettings.erase = 1;
    ObserverPlace.latitude = 48.0;
    ObserverPlace.sinLatitude = SinDeg(48.0);
    ObserverPlace.cosLatitude = CosDeg(48.0);
    ObserverPlace.longitude = 0.0;
    UpdateSkyState(ReasonPlace);
    CurrentChart.chartKind = ChartVisibleSky;
    CurrentChart.sectionDefined = 0;
    CurrentChart.displayFlags = 0;
    CurrentChart.outline = 0;
    CaptionBarState = 0;
    CaptionText.clear();
    SetUpChartScale();
  }
  void TearDown() override {
    ChartDeviceContext = nullptr;
    MarkedPoint = {};
    ResetGlobalState();
  }
  int litPixels(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += bitmap.pixel(x, y) != 0;
    return n;
  }
  void clear() { surface.fillRect({0, 0, 400, 300}, desktop::Brush::solid(0)); }
  desktop::Bitmap bitmap;
  desktop::Surface surface;
};

TEST_F(SkyChartTest, DaySkyFillsTheHorizonDiscAndLowersTheLimitOnce) {
  CurrentChart.displayFlags = chart_flags::DaySky;
  CurrentChart.limitingMagnitude = 4499;
  ComputeBodyAltAz(BodySun);
  ASSERT_GT(BodyTable[BodySun].altitude, 0.0) << "noon at longitude 0";
  Recompute = RecomputeFlags{};
  DrawSkyChart();
  EXPECT_EQ(bitmap.pixel(250, 140), 0xFF0000u) << "full blue at the zenith";
  EXPECT_EQ(bitmap.pixel(10, 10), 0u) << "nothing outside the disc";
  EXPECT_EQ(BackgroundColour, 0xFF0000u);
  EXPECT_EQ(CurrentDisplayOptions.limitingMagnitude, -4000);
  EXPECT_EQ(Recompute.classifyStars, 1);
  EXPECT_EQ(Recompute.classifyBodies, 1);
  // The same limit again raises nothing.
  Recompute = RecomputeFlags{};
  DrawSkyChart();
  EXPECT_EQ(Recompute.classifyStars, 0);
  // Star style 4 has no day sky.
  clear();
  CurrentDisplayOptions.starStyle = 4;
  DrawSkyChart();
  EXPECT_EQ(bitmap.pixel(250, 140), 0u);
}

// Layer 11: the bodies shown and above the horizon are drawn, and marked drawn.
TEST_F(SkyChartTest, BodyLayerDrawsTheShownBodies) {
  CurrentDisplayOptions.anyBodyShown = 1;
  CurrentDisplayOptions.bodyPictureSet = 1;
  for (int32_t i = 0; i < BodyTable.count; ++i)
    BodyTable[size_t(i)].flags &= ~(body_flags::Shown | body_flags::Label);
  BodyTable[BodySun].flags |= body_flags::Shown;
  Recompute.RaiseClassifyFlags();
  Recompute.RaiseProjectFlags();
  DrawSkyChart();
  const BodyRecord& sun = BodyTable[BodySun];
  ASSERT_TRUE(sun.flags & body_flags::InsideChart) << "noon at longitude 0";
  EXPECT_TRUE(sun.flags & body_flags::Drawn);
  EXPECT_NE(bitmap.pixel(sun.screenX, sun.screenY), 0u) << "the centre of the symbol's cross";
  EXPECT_FALSE(BodyTable[BodyMoon].flags & body_flags::Drawn);
  // Hidden again, it is neither drawn nor marked.
  clear();
  BodyTable[BodySun].flags &= ~body_flags::Shown;
  Recompute.RaiseClassifyFlags();
  DrawSkyChart();
  EXPECT_FALSE(BodyTable[BodySun].flags & body_flags::Drawn);
  EXPECT_EQ(bitmap.pixel(sun.screenX, sun.screenY), 0u);
}

TEST_F(SkyChartTest, NightKeepsTheChartsOwnLimit) {
  testsupport::SetSkyTime(2460000, 0.5);  // midnight UT
  CurrentChart.displayFlags = chart_flags::DaySky;
  CurrentChart.limitingMagnitude = 4499;
  CurrentDisplayOptions.limitingMagnitude = 7000;
  DrawSkyChart();
  EXPECT_EQ(bitmap.pixel(250, 140), 0u);
  EXPECT_EQ(CurrentDisplayOptions.limitingMagnitude, 4499);
}

TEST_F(SkyChartTest, CompassLettersByTitleMode) {
  // The "S" below the horizon circle, the "O" to its right.
  const auto south = [&] { return litPixels(240, 241, 262, 262); };
  const auto west = [&] { return litPixels(351, 130, 370, 150); };
  CurrentChart.titleMode = 1;
  DrawSkyChart();
  EXPECT_GT(south(), 0);
  EXPECT_GT(west(), 0);
  clear();
  CurrentChart.titleMode = 2;
  DrawSkyChart();
  EXPECT_EQ(south(), 0) << "the caption bar takes the place of the S";
  EXPECT_GT(west(), 0);
  EXPECT_EQ(CaptionBarState, 1);
  EXPECT_EQ(CaptionText.rfind("Ciel visible, ", 0), 0u) << CaptionText;
  EXPECT_NE(CaptionText.find(" TL, latitude "), std::string::npos) << CaptionText;
  clear();
  CurrentChart.titleMode = 0;
  DrawSkyChart();
  EXPECT_EQ(litPixels(0, 0, 400, 300), 0) << "no chart text at all";
  CurrentChart.titleMode = 1;
  CurrentRunState.timeLapseRunning = 1;
  CurrentMiscSettings.erase = 0;
  DrawSkyChart();
  EXPECT_EQ(litPixels(0, 0, 400, 300), 0) << "none during a time-lapse that does not erase";
  CurrentRunState.timeLapseRunning = 0;
}

// The caption of the charts whose texts are not the title alone.
TEST_F(SkyChartTest, CaptionsOfPolarDirectionAndHorizonCharts) {
  struct Case {
    uint16_t kind, system, defined;
    int16_t pole;
    double edge;
    const char* start;
  };
  const Case cases[] = {
      // The pole chart's limit is rounded to the minute in the caption.
      {ChartPolar, CoordEquatorial, 0, 1, 45.999,
       "Environs du pôle Nord jusqu'à +46°00' déclinaison"},
      {ChartPolar, CoordEcliptic, 0, 0, -45.0,
       "Environs du pôle écliptique Sud jusqu'à -45°00' latitude"},
      {ChartPolar, CoordGalactic, 0, 1, 60.0,
       "Environs du pôle galactique Nord jusqu'à +60°00' latitude"},
      {ChartDirection, CoordEquatorial, 0, 2, 0, "Vue de Nord, "},
      {ChartDirection, CoordEquatorial, 0, 1, 0, "Vue de Ouest, "},
      {ChartGnomonicHorizon, CoordEquatorial, 1, 0, 0,
       "Carte gnomonique de l'horizon avec centre azimut "},
  };
  CurrentChart.titleMode = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    CurrentChart.chartKind = c.kind;
    CurrentChart.coordinateSystem = c.system;
    CurrentChart.sectionDefined = c.defined;
    CurrentChart.polarNorth = c.pole;
    CurrentChart.poleDec = c.pole ? 90.0 : -90.0;
    CurrentChart.edgeDec = c.edge;
    CurrentChart.gnomonicField = 1.0;
    SetUpChartScale();
    DrawSkyChart();
    EXPECT_EQ(CaptionText.rfind(c.start, 0), 0u) << CaptionText;
    if (c.kind == ChartDirection) {
      EXPECT_NE(CaptionText.find(" TL, latitude "), std::string::npos) << CaptionText;
    }
    if (c.kind == ChartGnomonicHorizon) {
      EXPECT_NE(CaptionText.find(", taille 1, soleil "), std::string::npos) << CaptionText;
    }
  }
}

TEST_F(SkyChartTest, OutlineOfTheVisibleSky) {
  CurrentChart.titleMode = 0;
  CurrentChart.outline = 1;
  DrawSkyChart();
  EXPECT_EQ(bitmap.pixel(250 + 100, 140), 0x808080u);
  EXPECT_EQ(bitmap.pixel(250, 140 - 100), 0x808080u);
}

TEST_F(SkyChartTest, MarkedPointDrawsItsFieldCirclesOnlyOnTheChart) {
  CurrentChart.titleMode = 0;
  CurrentChart.chartKind = ChartSection;
  CurrentChart.sectionDefined = 1;
  CurrentChart.raLeft = 6;
  CurrentChart.raRight = 4;
  CurrentChart.decTop = 20;
  CurrentChart.decBottom = -8;
  SetUpChartScale();
  ChartLayout.halfArcsecPerPixel = 28.0 / 280 * 7200;  // 720: a circle of 7200" has radius 10
  CurrentMiscSettings.fieldCircles[0] = 7200;
  CurrentMiscSettings.fieldCircles[1] = 0;
  CurrentMiscSettings.fieldCircles[2] = 0;
  MarkedPoint = {5.0, 6.0, 1};
  int32_t x = 0, y = 0;
  DrawSkyChart();
  const int lit = litPixels(0, 0, 400, 280);
  EXPECT_GT(lit, 0);
  // The circle is inverted on the black chart: its rightmost pixel is white.
  x = RoundHalfUpToLong(1.0 / CurrentChart.xScale);
  y = RoundHalfUpToLong(14.0 / CurrentChart.yScale);
  EXPECT_NE(bitmap.pixel(x + 10, y), 0u);
  clear();
  MarkedPoint = {12.0, 6.0, 1};  // off the chart
  DrawSkyChart();
  EXPECT_EQ(litPixels(0, 0, 400, 300), 0);
}

class ChartTitleTest : public SkyChartTest {};

TEST_F(ChartTitleTest, SectionsGnomonicChartsAndChartsWithoutATitle) {
  CurrentChart.coordinateSystem = CoordEquatorial;
  CurrentChart.chartKind = ChartSection;
  CurrentChart.sectionDefined = 1;
  CurrentChart.raLeft = 2;
  CurrentChart.raRight = 22;
  CurrentChart.decTop = 10;
  CurrentChart.decBottom = -10;
  const std::string width = FormatValue(ValueArcsecWords, 0, 216000);
  const std::string height = FormatValue(ValueArcsecWords, 0, 72000);
  const std::string t = BuildChartTitle();
  EXPECT_EQ(t.rfind("AD ", 0), 0u) << t;
  EXPECT_NE(t.find("(" + width + " x " + height + ")"), std::string::npos) << t;
  EXPECT_NE(t.find(FormatValue(ValueHoursTenths, 0, 22) + ", DE "), std::string::npos) << t;
  CurrentChart.coordinateSystem = CoordGalactic;
  EXPECT_EQ(BuildChartTitle().rfind("galactique: l ", 0), 0u) << BuildChartTitle();
  CurrentChart.coordinateSystem = CoordEquatorial;
  CurrentChart.chartKind = ChartGnomonic;
  CurrentChart.gnomonicField = 123.456;
  const std::string g = BuildChartTitle();
  EXPECT_EQ(g.rfind("Carte gnomonique avec centre AD ", 0), 0u) << g;
  EXPECT_EQ(g.substr(g.size() - 12), "taille 123.4") << g;
  CurrentChart.chartKind = ChartGnomonicHorizon;
  EXPECT_EQ(BuildChartTitle().rfind("Carte gnomonique de l'horizon avec centre azimut ", 0), 0u);
  for (uint16_t kind : {ChartPolar, ChartVisibleSky, ChartDirection}) {
    CurrentChart.chartKind = kind;
    EXPECT_EQ(BuildChartTitle(), "") << kind;
  }
}

TEST_F(ChartTitleTest, CaptionBarShowsTheTextItsStateNames) {
  CaptionText = "La carte";
  StatusLineText = "Une étoile";
  const auto textPixels = [&] { return litPixels(1, 282, 399, 299); };
  CaptionBarState = 0;
  DrawCaptionBar(surface);
  EXPECT_EQ(bitmap.pixel(0, 280), 0x808080u) << "the frame";
  EXPECT_EQ(textPixels(), 0) << "state 0: no text";
  CaptionBarState = 1;
  DrawCaptionBar(surface);
  const int caption = textPixels();
  EXPECT_GT(caption, 0);
  CaptionBarState = 2;
  DrawCaptionBar(surface);
  const int status = textPixels();
  EXPECT_GT(status, 0);
  EXPECT_NE(status, caption);
  // During a time-lapse the caption always shows.
  CurrentRunState.timeLapseRunning = 1;
  DrawCaptionBar(surface);
  EXPECT_EQ(textPixels(), caption);
  CurrentRunState.timeLapseRunning = 0;
}

}  // namespace
}  // namespace noctar
