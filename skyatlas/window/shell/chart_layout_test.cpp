// Layout, chart scale, views, movement availability and chart sections.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

// Each test gets fresh global state, the state-block defaults and default fonts, an 800 x 600
// window as the main window, and a body table holding 13 bodies with room for 20.
class LayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    SetDefaultFontSlots();
    // The caption and chart-text fonts must exist before LayOutChart measures with them.
    CaptionFont = MakeFont(FontSlots[FontCaptionBar - 1].description);
    DrawingObjects.chartFonts[FontChartTexts - 1] =
        MakeFont(FontSlots[FontChartTexts - 1].description);
    window = std::make_unique<desktop::Window>("t", nullptr, 800, 600);
    MainWindowHandle = window.get();
    BodyTable.Allocate(20);
    BodyTable.count = 13;
  }
  void TearDown() override {
    // The global handle is cleared before the window is destroyed, so it never points at a freed
    // window.
    MainWindowHandle = nullptr;
    window.reset();
    ResetGlobalState();
  }
  // Shows and resizes the window, then lays out the chart for the new client area.
  void resize(int w, int h) {
    window->show(desktop::ShowState::Normal);
    window->resize(w, h);
    LayOutChart();
  }
  // Measures the way LayOutChart does, through ChartDeviceContext, so the expectations use the
  // same pixel sizes. The context is cleared afterwards.
  int captionHeight() {
    desktop::Surface s = window->surface();
    ChartDeviceContext = &s;
    const int h = MeasureText(1, CaptionFont, "W");
    ChartDeviceContext = nullptr;
    return h;
  }
  int labelWidth() {
    desktop::Surface s = window->surface();
    ChartDeviceContext = &s;
    const int w = MeasureText(0, DrawingObjects.chartFonts[FontChartTexts - 1], "W");
    ChartDeviceContext = nullptr;
    return w;
  }
  // The recording host collects the message boxes that the tests count and read.
  testsupport::RecordingHost host;
  std::unique_ptr<desktop::Window> window;
};

// Under the default settings the caption height comes off bottom and height but not off fullBottom
// or fullHeight. Title mode 1 gives the whole height back to the chart.
TEST_F(LayoutTest, CaptionBarIsLeftOutOfTheChartButNotOfTheFullHeight) {
  resize(800, 600);
  const ChartLayoutRecord& L = ChartLayout;
  const int ch = captionHeight();
  ASSERT_GT(ch, 0);
  EXPECT_EQ(L.right, 799);
  EXPECT_EQ(L.fullBottom, 599);
  EXPECT_EQ(L.bottom, 599 - ch);
  EXPECT_EQ(L.height, 600 - ch);
  EXPECT_EQ(L.fullHeight, 600);
  EXPECT_EQ(L.width, 800);
  EXPECT_EQ(L.halfBottom, L.bottom / 2);
  EXPECT_EQ(L.centreX, 400);
  EXPECT_EQ(L.centreY, L.height / 2);
  EXPECT_EQ(L.symbolScale, 1.0);
  // The test screen reports 24 bits, which gives 1 << 24 colours.
  EXPECT_EQ(L.bitsPerPixel, 24);
  EXPECT_EQ(L.colourCount, 1 << 24);
  CurrentChart.titleMode = 1;
  LayOutChart();
  EXPECT_EQ(L.bottom, 599);
  EXPECT_EQ(L.height, 600);
}

// In a wide window the height limits the radius to 200, and the centre lies right of the middle.
// In a tall one the width limits it to 200 minus the label width, and the centre comes to 399 - lw
// - (200 - lw) = 199.
TEST_F(LayoutTest, RoundChartsSitAtTheRightOfWideWindows) {
  CurrentChart.titleMode = 0;
  resize(1000, 400);
  const int lw = labelWidth();
  EXPECT_EQ(ChartLayout.radius, 200);
  EXPECT_EQ(ChartLayout.roundCentreX, 999 - lw - 200);
  EXPECT_GT(ChartLayout.roundCentreX, ChartLayout.centreX);
  resize(400, 1000);
  EXPECT_EQ(ChartLayout.radius, 200 - lw);
  EXPECT_EQ(ChartLayout.roundCentreX, 399 - 200);
}

// Zooms that would pass 16300.1 or fall below 24.9999 are held at those radii, and the zoom is
// rewritten to match. A zoom of 1 keeps the base radius.
TEST_F(LayoutTest, GlobeRadiusIsHeldInItsRange) {
  CurrentChart.titleMode = 0;
  struct Case {
    double zoom, radius;
  };
  resize(800, 600);
  const int base = ChartLayout.radius;
  const Case cases[] = {{20000.0 / base, 16300.1}, {20.0 / base, 24.9999}, {1.0, double(base)}};
  for (const Case& c : cases) {
    CurrentChart.earthZoom = c.zoom;
    LayOutChart();
    EXPECT_NEAR(+CurrentChart.globeRadius, c.radius, 1e-9);
    EXPECT_NEAR(+CurrentChart.earthZoom, c.radius / base, 1e-12);
    EXPECT_EQ(+CurrentChart.globeBaseRadius, base);
  }
  // An extent of 2 AU gives a quarter of the height in pixels per AU.
  CurrentChart.solarExtent = 2.0;
  LayOutChart();
  EXPECT_DOUBLE_EQ(+CurrentChart.pixelsPerAu, ChartLayout.height / 2.0 * 0.5);
}

// An 801 x 401 window has 800 and 400 pixel steps, so the hour and degree scales come out as plain
// fractions.
TEST_F(LayoutTest, ScaleOfEverySkyChartKind) {
  CurrentChart.titleMode = 0;
  resize(801, 401);
  ChartSettings& c = CurrentChart;
  c.viewKind = ViewSky;
  struct Case {
    uint16_t kind;
    double raLeft, raRight, x, y;
    uint16_t reversed;
  };
  // Each row holds the kind, the RA edges, the expected x and y scales and the reversal. 2 to 22
  // wraps to 4 hours, and 12 to 12 gives zero width.
  const Case rect[] = {{1, 23.98333, 0, 23.98333 / 800, 180.0 / 400, 1},
                       {2, 2, 22, 4.0 / 800, 180.0 / 400, 0},
                       {3, 6, 4, 2.0 / 800, 180.0 / 400, 1},
                       {5, 12, 12, 0, 180.0 / 400, 0}};
  for (const Case& k : rect) {
    c.chartKind = k.kind;
    c.raLeft = k.raLeft;
    c.raRight = k.raRight;
    c.decTop = 90;
    c.decBottom = -90;
    SetUpChartScale();
    EXPECT_NEAR(+c.xScale, k.x, 1e-12) << k.kind;
    EXPECT_NEAR(+c.yScale, k.y, 1e-12) << k.kind;
    EXPECT_EQ(+c.raReversed, k.reversed) << k.kind;
  }
  // A south polar chart from -90 to -60 gives a negative x scale and a positive y scale.
  c.chartKind = ChartPolar;
  c.poleDec = -90;
  c.edgeDec = -60;
  SetUpChartScale();
  EXPECT_NEAR(+c.xScale, ChartLayout.radius / -30.0, 1e-12);
  EXPECT_NEAR(+c.yScale, std::numbers::pi / 12, 1e-12);
  c.chartKind = ChartDirection;
  // polarNorth 3 shows that the pole declination is just 3 times 90, unchecked.
  c.polarNorth = 3;
  SetUpChartScale();
  EXPECT_NEAR(+c.xScale, 401 / 90.0, 1e-12);
  EXPECT_NEAR(+c.yScale, 401 * 2 / std::numbers::pi, 1e-12);
  EXPECT_EQ(+c.poleDec, 270.0);
  // Kinds 7 and 8 take the gnomonic branch. At 30 degrees the scales are the sine and cosine, and
  // the gnomonic scale uses the wider side, 801.
  for (uint16_t kind : {7, 8}) {
    c.chartKind = kind;
    c.gnomonicDec = 30;
    c.gnomonicField = 1.5;
    SetUpChartScale();
    EXPECT_NEAR(+c.xScale, 0.5, 1e-9);  // the model's degree functions
    EXPECT_NEAR(+c.yScale, std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(+c.gnomonicScale, 801 * 1.5, 1e-9);
  }
}

TEST_F(LayoutTest, SolarSystemPartsSetSizeAndTilt) {
  CurrentChart.titleMode = 0;
  resize(600, 400);
  ChartSettings& c = CurrentChart;
  c.viewKind = ViewSolarSystem;
  struct Case {
    uint16_t part;
    double size, tilt;
  };
  for (const Case& k : {Case{1, 1.65, 90}, Case{2, 1.65, 0}, Case{3, 48, 90}, Case{4, 48, 0}}) {
    c.solarPart = k.part;
    SetUpChartScale();
    EXPECT_EQ(+c.solarExtent, k.size);
    EXPECT_EQ(+c.solarTilt, k.tilt);
    EXPECT_NEAR(+c.pixelsPerAu, 400 / k.size * 0.5, 1e-9);
    EXPECT_NEAR(+c.sinSolarTilt, std::sin(k.tilt * std::numbers::pi / 180), 1e-12);
  }
  // An unknown part leaves the stored extent and tilt as they were.
  c.solarPart = 7;
  c.solarExtent = 10;
  c.solarTilt = 45;
  SetUpChartScale();
  EXPECT_EQ(+c.solarExtent, 10);
  EXPECT_EQ(+c.solarTilt, 45);
  // The Earth view has no scale here.
  c.viewKind = ViewEarth;
  // A marker value shows that the call leaves the scale alone.
  c.xScale = 123;
  SetUpChartScale();
  EXPECT_EQ(+c.xScale, 123);
}

// The overview is set whatever the view. With startAtNoon the edges become 11h59m and 12h, and the
// declinations span ±90.
TEST_F(LayoutTest, OverviewChart) {
  resize(600, 400);
  CurrentChart.viewKind = ViewSolarSystem;
  SetOverviewChart(0);
  EXPECT_NEAR(+CurrentChart.raLeft, 23.98333, 1e-5);
  EXPECT_EQ(+CurrentChart.raRight, 0);
  EXPECT_EQ(+CurrentChart.chartKind, ChartOverview);
  EXPECT_EQ(+CurrentChart.sectionDefined, 1);
  EXPECT_EQ(+CurrentChart.viewKind, ViewSolarSystem) << "the view does not change";
  SetOverviewChart(1);
  EXPECT_NEAR(+CurrentChart.raLeft, 11.98333, 1e-5);
  EXPECT_EQ(+CurrentChart.raRight, 12);
  EXPECT_EQ(+CurrentChart.decTop, 90);
  EXPECT_EQ(+CurrentChart.decBottom, -90);
}

// Entering the solar-system view with precession on gives one message box, puts the star back on
// its catalogue place and clears both precession marks. Leaving and entering again with precession
// already off changes nothing.
TEST_F(LayoutTest, SwitchingToTheSolarSystemTurnsPrecessionOffOnce) {
  resize(600, 400);
  // One star whose current place is a precessed one: the reset puts it back on the catalogue's.
  StarTable.Allocate(1);
  StarTable.count = 1;
  StarRecord& star = StarTable[0];
  star.catalogueRa = 5.0;
  star.catalogueDec = 10.0;
  auto precessed = [&] {
    star.currentRa = 5.1;
    star.currentDec = 10.1;
  };
  precessed();
  CurrentChart.viewKind = ViewSky;
  CurrentChart.coordinateSystem = CoordEquatorial;
  CurrentTime.precessionOn = 1;
  SetViewKind(ViewSolarSystem);
  EXPECT_EQ(+CurrentChart.viewKind, ViewSolarSystem);
  EXPECT_EQ(+CurrentTime.precessionOn, 0);
  EXPECT_EQ(+CurrentTime.equinoxJulianDay, NotComputedMark);
  EXPECT_EQ(+star.currentRa, 5.0) << "the current coordinates are reset";
  EXPECT_EQ(+star.currentDec, 10.0);
  EXPECT_EQ(CataloguePrecessionTarget(), NotComputedMark);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_NE(host.boxes[0].text.find("système solaire"), std::string::npos);
  // The star is moved off its catalogue place again, so that a second reset would show.
  precessed();
  SetViewKind(ViewSky);
  SetViewKind(ViewSolarSystem);
  EXPECT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(+CurrentTime.precessionOn, 0);
  EXPECT_EQ(+star.currentRa, 5.1) << "no second reset";
  // The switch invalidated the chart.
  EXPECT_TRUE(window->hasUpdateRect());
}

// The table pairs views and chart kinds with the five expected flags. The tilt is held at 90, so
// the solar view cannot move up but can move down.
TEST_F(LayoutTest, MovementAvailability) {
  resize(600, 400);
  uint16_t in, out, lr, up, down;
  ChartSettings& c = CurrentChart;
  struct Case {
    uint16_t view, kind, defined;
    double decTop, decBottom;
    uint16_t in, out, lr, up, down;
  };
  const Case cases[] = {
      {ViewSky, 1, 1, 90, -90, 1, 0, 1, 0, 0},  // the overview cannot shrink or move up
      {ViewSky, 2, 1, 60, 30, 1, 1, 1, 1, 1},   // a section moves everywhere
      {ViewSky, 5, 0, 90, -90, 0, 0, 0, 0, 0},  // the visible sky follows the observer
      {ViewSky, 4, 0, 90, -90, 1, 1, 0, 0, 0},  // polar surroundings zoom only
      {ViewSky, 6, 0, 90, -90, 0, 1, 1, 0, 0},  // direction view turns left and right
      {ViewSolarSystem, 1, 0, 0, 0, 1, 1, 0, 0, 1},
  };
  for (const Case& k : cases) {
    c.viewKind = k.view;
    c.chartKind = k.kind;
    c.sectionDefined = k.defined;
    c.decTop = k.decTop;
    c.decBottom = k.decBottom;
    c.solarTilt = 90;
    GetMovementAvailability(in, out, lr, up, down);
    SCOPED_TRACE(testing::Message() << "view " << k.view << " kind " << k.kind);
    EXPECT_EQ(in, k.in);
    EXPECT_EQ(out, k.out);
    EXPECT_EQ(lr, k.lr);
    EXPECT_EQ(up, k.up);
    EXPECT_EQ(down, k.down);
  }
  // A flat-map-free globe at radius 16300 cannot zoom in, and an observer at the north pole cannot
  // move up.
  c.viewKind = ViewEarth;
  c.displayFlags &= ~chart_flags::EarthFlatMap;
  c.globeRadius = 16300;
  ObserverPlace.latitude = 90;
  GetMovementAvailability(in, out, lr, up, down);
  EXPECT_EQ(in, 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(lr, 1);
  EXPECT_EQ(up, 0);
  EXPECT_EQ(down, 1);
  c.viewKind = ViewSky;
  c.chartKind = 2;
  c.sectionDefined = 1;
  // A busy run overrides a section that would otherwise move everywhere.
  CurrentRunState.busy = 1;
  GetMovementAvailability(in, out, lr, up, down);
  EXPECT_EQ(in + out + lr + up + down, 0) << "a busy program offers no movement";
}

TEST_F(LayoutTest, InvalidatingAnInclusiveArea) {
  resize(600, 400);
  // Pending messages are handled and the window validated, so the update rectangle holds only the
  // new area.
  desktop::dispatchPendingMessages();
  window->validate();
  InvalidateChartArea(10, 20, 30, 40);
  EXPECT_EQ(window->updateRect(), (desktop::Rect{10, 20, 31, 41}));
}

// ---------------------------------------------------------------------------------------------
// Sections

class SectionTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    // Sections are tested on sky charts without the caption strip.
    CurrentChart.titleMode = 0;
    CurrentChart.viewKind = ViewSky;
  }
};

// A 30-degree section at 80 spills past 90, so it slides to 60..90 with centre 75. It widens to 2
// h / cos 75, about 7.73 h, still centred on 6h.
TEST_F(SectionTest, ASectionNearThePoleIsMovedDownAndWidenedAtItsNewCentre) {
  resize(401, 401);
  CentreChartOn(6, 80, 30);
  EXPECT_EQ(+CurrentChart.chartKind, ChartSection);
  EXPECT_EQ(+CurrentChart.sectionDefined, 1);
  EXPECT_NEAR(+CurrentChart.decTop, 90, 1e-9);
  EXPECT_NEAR(+CurrentChart.decBottom, 60, 1e-9);
  const double width = 1.0 / std::cos(75 * std::numbers::pi / 180) * 30 / 15;  // hours
  const double raLeft = CurrentChart.raLeft, raRight = CurrentChart.raRight;
  EXPECT_NEAR(std::fmod(raLeft - raRight + 24, 24), width, 1e-7);
  EXPECT_NEAR(raRight + width / 2, 6, 1e-7);
}

// An aspect of 2 and a height of 20 give 2 * 20 / 15 = 2.667 h at the equator. The x scale is that
// width over 799 steps.
TEST_F(SectionTest, AWindowTwiceAsWideAsHighGetsTwiceTheWidth) {
  resize(800, 400);
  CentreChartOn(12, 0, 20);
  const double raLeft = CurrentChart.raLeft, raRight = CurrentChart.raRight;
  EXPECT_NEAR(raLeft - raRight, 40.0 / 15, 1e-9);  // 2h40m
  EXPECT_NEAR(+CurrentChart.decTop, 10, 1e-9);
  EXPECT_NEAR(+CurrentChart.decBottom, -10, 1e-9);
  // The scale follows the section.
  EXPECT_NEAR(+CurrentChart.xScale, (40.0 / 15) / 799, 1e-12);
}

TEST_F(SectionTest, TooHighOrTooWideSectionsShrinkByOnePercentSteps) {
  resize(400, 400);
  // A 200-degree height is cut to 180 and kept inside -90.
  CentreChartOn(3, 0, 200);
  EXPECT_LE(+CurrentChart.decTop - CurrentChart.decBottom, 180 + 1e-9);
  EXPECT_GE(+CurrentChart.decBottom, -90 - 1e-9);
  // Near the pole the width reaches 23h59m and the height gives way around the same centre.
  resize(1600, 400);
  // At 80 with height 60 the section slides to 30..90, centre 60. A 4:1 window then needs 4 / cos
  // 60 * 60 / 15 = 32 h, so the height shrinks until the width fits.
  CentreChartOn(3, 80, 60);
  const double raLeft = CurrentChart.raLeft, raRight = CurrentChart.raRight;
  const double w = std::fmod(raLeft - raRight + 24, 24);
  const double h = CurrentChart.decTop - CurrentChart.decBottom;
  EXPECT_LE(w, 23.98334);
  EXPECT_GT(w, 23.0);
  EXPECT_LT(h, 60);
  EXPECT_GT(h, 44);
  EXPECT_NEAR((CurrentChart.decTop + CurrentChart.decBottom) / 2, 60, 1e-9);
}

TEST_F(SectionTest, ANegativeHeightOnlyActsOnTheBodyChart) {
  resize(400, 400);
  // With sectionDefined 0 and a kind other than surroundings, a negative height returns before
  // anything is changed.
  CurrentChart.chartKind = ChartSection;
  CurrentChart.sectionDefined = 0;
  CurrentChart.decTop = 5;
  CentreChartOn(1, 1, -1);
  EXPECT_EQ(+CurrentChart.decTop, 5);
  EXPECT_EQ(+CurrentChart.sectionDefined, 0);
  // On the body chart the body's position and the stored height are used.
  // On the body chart the body's position, computed there, and the stored height are used.
  testsupport::SetUpSky(2460000, 0.25);
  CurrentChart.titleMode = 0;
  CurrentChart.viewKind = ViewSky;
  CurrentChart.coordinateSystem = CoordEquatorial;
  CurrentChart.chartKind = ChartSurroundings;
  CurrentChart.centreBody = BodyMars;
  CurrentChart.sectionHeight[0] = 10;
  CurrentChart.sectionHeight[1] = 30;
  CurrentChart.sectionHeight[2] = 0;
  // Mars's geocentric place is not computed beforehand, so the check after the call shows that
  // CentreChartOn computed it.
  ASSERT_FALSE(BodyTable[BodyMars].flags & body_flags::GeoDone);
  CentreChartOn(0, 0, -1);
  ASSERT_TRUE(BodyTable[BodyMars].flags & body_flags::GeoDone);
  const double dec = BodyTable[BodyMars].geoDec;
  EXPECT_EQ(+CurrentChart.chartKind, ChartSurroundings);
  // 10 degrees 30 minutes gives edges 5.25 above and below Mars's declination.
  EXPECT_NEAR(+CurrentChart.decTop, dec + 5.25, 1e-9);
  EXPECT_NEAR(+CurrentChart.decBottom, dec - 5.25, 1e-9);
}

// Index 13 equals the table count of 13, so it is past the last body.
TEST_F(SectionTest, AnUnknownChartBodyGivesTheHintAndTheOverview) {
  resize(400, 400);
  CurrentChart.centreBody = 13;
  CentreChartOn(1, 1, 10);
  EXPECT_EQ(+CurrentChart.centreBody, 0);
  EXPECT_EQ(+CurrentChart.chartKind, ChartOverview);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].caption, "Opération impossible");
}

// An undefined section is never fitted, even out of range. A zero-height section on the pole has
// cosine 0 and is left as it is.
TEST_F(SectionTest, FittingDoesNothingOnAnUndefinedChartAndEndsOnAPole) {
  resize(400, 400);
  CurrentChart.sectionDefined = 0;
  CurrentChart.decTop = 120;
  FitChartSection();
  EXPECT_EQ(+CurrentChart.decTop, 120);
  CurrentChart.sectionDefined = 1;
  CurrentChart.decTop = 90;
  CurrentChart.decBottom = 90;
  FitChartSection();  // height 0 on the pole: left as it is, and the call ends
  EXPECT_EQ(+CurrentChart.decTop, 90);
}

}  // namespace
}  // namespace noctar
