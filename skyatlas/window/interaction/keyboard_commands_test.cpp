// The keys of the main window: which keys are taken, the steps by modifiers, the limits of
// moves, zooms and turns, and what each key asks of the repaint.
#include "skyatlas/window/interaction/keyboard_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/desktop/dialog.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/computer_clock.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/testing/sky_fixture.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {
namespace {

// These are the key codes that the code under test compares against.
constexpr int32_t F1 = 0x70, F2 = 0x71, F5 = 0x74, F9 = 0x78, F12 = 0x7B;
constexpr int32_t Home = 0x24, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D;
constexpr int32_t Add = 0x6B, Subtract = 0x6D, OemPlus = 0xBB, OemMinus = 0xBD;

class KeyboardCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Starts each test from day 2460000 at fraction 0.25; several tests read these values back.
    testsupport::SetUpSky(2460000, 0.25);
    ChartLayout = {};
    ChartLayout.width = 800;
    // The height of 600 is what the pixelsPerAu expectations divide.
    ChartLayout.height = 600;
    ChartLayout.radius = 300;
    // Records the template name of every dialog and closes it with button 1. A dialog opened
    // inside another one fails the test.
    desktop::setDialogHook([this](desktop::Dialog& d) {
      EXPECT_EQ(CurrentDialogNumber, 0);
      helps.push_back(d.templateName());
      d.click(1);
    });
    // The toolbar is opened so that its refresh requests can be counted.
    OpenToolbar();
    CurrentChart.viewKind = ViewSky;
    // By default the sky view shows a defined section from 10 to 40 degrees declination. The
    // arrows therefore pan, and neither pole limit applies.
    CurrentChart.chartKind = ChartSection;
    CurrentChart.sectionDefined = 1;
    CurrentChart.decTop = 40;
    CurrentChart.decBottom = 10;
    Recompute = {};
  }
  void TearDown() override {
    CloseToolbar();
    desktop::setDialogHook({});
  }
  // Presses a key with fresh recompute flags and counters.
  int32_t Press(int32_t key, uint16_t shift = 0, uint16_t control = 0) {
    Recompute = {};
    ResetToolbarRefreshes();
    // The chart is captured before the key so that PanSeen can compare it with the chart after the
    // key.
    const ChartSettings before = CurrentChart;
    const int32_t taken = HandleKeyCommand(key, shift, control);
    pans = PanSeen(before, CurrentChart);
    return taken;
  }
  // The pan step a key made, read from how the chart moved: 1 in, 2 out, 3 right (the centre's
  // right ascension down), 4 left, 5 south, 6 north; none when the chart kept its place.
  static std::vector<int32_t> PanSeen(const ChartSettings& a, const ChartSettings& b) {
    auto centreRa = [](const ChartSettings& c) {
      // Takes the midpoint of the right ascension span going from raRight to raLeft, wrapping at
      // 24 hours. For example, raRight 22 and raLeft 2 give a span of 4 and a centre of 24, that
      // is 0h.
      return c.raRight + std::fmod(c.raLeft - c.raRight + 24, 24) / 2;
    };
    auto sign = [](double d) { return d > 1e-9 ? 1 : d < -1e-9 ? -1 : 0; };
    int zoom = 0, north = 0, east = 0;
    // The gnomonic kinds are read from their own field and centre fields.
    if (b.chartKind == ChartGnomonic || b.chartKind == ChartGnomonicHorizon) {
      zoom = sign(b.gnomonicField - a.gnomonicField);
      north = sign(b.gnomonicDec - a.gnomonicDec);
      east = sign(b.gnomonicRa - a.gnomonicRa);
    } else if (b.chartKind == ChartSurroundings) {
      auto seconds = [](const ChartSettings& c) {
        // Converts the section height from hours, minutes and seconds to seconds. A smaller height
        // counts as zooming in.
        return c.sectionHeight[0] * 3600 + c.sectionHeight[1] * 60 + c.sectionHeight[2];
      };
      zoom = sign(seconds(a) - seconds(b));
    } else {
      // A narrower declination range counts as zooming in. The centre is compared only when the
      // range kept its size.
      zoom = sign((a.decTop - a.decBottom) - (b.decTop - b.decBottom));
      if (!zoom) {
        north = sign((b.decTop + b.decBottom) - (a.decTop + a.decBottom));
        // std::remainder maps the right ascension difference into [-12, 12], so a move across 0h
        // keeps its sign.
        east = sign(std::remainder(centreRa(b) - centreRa(a), 24));
      }
    }
    // Zoom is tested before north and east, so each key reports at most one step.
    if (zoom) return {zoom > 0 ? 1 : 2};
    if (north) return {north < 0 ? 5 : 6};
    if (east) return {east < 0 ? 3 : 4};
    return {};
  }
  // The toolbar's refreshes since the last reset (0 while it is closed).
  void ResetToolbarRefreshes() {
    // While the toolbar is closed the base is 0, and ToolbarRefreshes reports 0.
    toolbarRefreshBase = ToolbarWindow() ? ToolbarRefreshRequests() : 0;
  }
  int ToolbarRefreshes() const {
    return ToolbarWindow() ? ToolbarRefreshRequests() - toolbarRefreshBase : 0;
  }
  int toolbarRefreshBase = 0;

  std::vector<int32_t> pans;
  std::vector<std::string> helps;
};

TEST_F(KeyboardCommandsTest, KeysOutsideTheTableGoToTheDefaultHandling) {
  // 0x23 lies below the accepted range and 0xDE above it. The others are inside the range but
  // belong to no handler.
  for (int32_t k : std::initializer_list<int32_t>{0xDE, 0xC0, 0x23, 0x20, 0x09, 0xBE, 'A', 'Q', 'X',
                                                  '1', 0x2E}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Press(k), 0);
  }
  // Named keys are taken in every view, also when they do nothing there.
  CurrentChart.viewKind = ViewSolarSystem;
  // F5 and F11 fall in the function-key range, so they are taken even though they do nothing.
  for (int32_t k : std::initializer_list<int32_t>{'D', 'E', 'R', 'W', 'G', 'S', F5, 0x7A}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Press(k), 1);
  }
  // Control with F1 is taken but opens no help.
  EXPECT_EQ(Press(F1, 0, 1), 1);
  EXPECT_TRUE(helps.empty());
}

TEST_F(KeyboardCommandsTest, WhileBusyEveryTableKeyIsTakenAndNothingHappens) {
  CurrentRunState.busy = 1;
  const int32_t day = CurrentTime.julianDay;
  // Every key here would change something if the program were not busy.
  for (int32_t k : std::initializer_list<int32_t>{'J', 'G', Up, Add, F1, F12})
    EXPECT_EQ(Press(k), 1);
  EXPECT_EQ(+CurrentTime.julianDay, day);
  EXPECT_EQ(+CurrentTime.dayFraction, 0.25);
  EXPECT_EQ(+CurrentDisplayOptions.gridShown, DisplayOptions::Defaults().gridShown);
  EXPECT_TRUE(pans.empty());
  EXPECT_TRUE(helps.empty());
  // A key outside the range still goes to the default handling while busy.
  EXPECT_EQ(Press(0xDE), 0);
}

TEST_F(KeyboardCommandsTest, TimeStepsByModifiersCarryIntoTheDayNumber) {
  struct Case {
    int32_t key;
    uint16_t shift, control;
    double fraction;
    int32_t dayChange;
    double newFraction;
  };
  const Case cases[] = {
      {'J', 0, 0, 0.25, 0, 0.25 + 1.0 / 1440},
      {'J', 1, 0, 0.25, 0, 0.25 + 1.0 / 144},
      {'J', 0, 1, 0.25, 0, 0.25 + 1.0 / 24},
      {'J', 1, 1, 0.25, 1, 0.25},
      {'H', 1, 1, 0.25, -1, 0.25},
      {'H', 0, 1, 0.01, -1, 0.01 - 1.0 / 24 + 1},
      {'J', 0, 0, 1 - 0.5 / 1440, 1, 0.5 / 1440},
      {'H', 0, 0, 0.0, -1, 1 - 1.0 / 1440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << char(c.key) << c.shift << c.control << " " << c.fraction);
    CurrentTime.julianDay = 2460000;
    CurrentTime.dayFraction = c.fraction;
    EXPECT_EQ(Press(c.key, c.shift, c.control), 1);
    EXPECT_EQ(+CurrentTime.julianDay, 2460000 + c.dayChange);
    EXPECT_NEAR(+CurrentTime.dayFraction, c.newFraction, 1e-12);
    EXPECT_EQ(Recompute.classifyBodies, 1);
    // Each time step leads to exactly one toolbar refresh through the common end.
    EXPECT_EQ(ToolbarRefreshes(), 1);
  }
}

TEST_F(KeyboardCommandsTest, ZSwitchesTheRealTimeClockAndStepsEitherWay) {
  // The computer clock is fixed at 23:54:30 UT for the reading the Z key takes.
  testsupport::ScopedComputerClock clock(testsupport::UtInstant(2024, 3, 20, 23, 54, 30));
  LastClockReading.reset();
  CurrentTime.realTimeClock = 0;
  Press('Z', 0, 1);
  EXPECT_EQ(+CurrentTime.realTimeClock, 1);
  // The clock's minutes count from the moment it was switched on.
  ASSERT_TRUE(LastClockReading.has_value());
  EXPECT_EQ(LastClockReading->day, 20);
  EXPECT_EQ(LastClockReading->hour, 23);
  EXPECT_EQ(LastClockReading->minute, 54);
  // Z with Control also steps forward one hour, both when switching on and when switching off.
  EXPECT_NEAR(+CurrentTime.dayFraction, 0.25 + 1.0 / 24, 1e-12);
  Press('Z', 0, 1);
  EXPECT_EQ(+CurrentTime.realTimeClock, 0);
  EXPECT_NEAR(+CurrentTime.dayFraction, 0.25 + 2.0 / 24, 1e-12);
}

TEST_F(KeyboardCommandsTest, TimeOrPlaceAsksAFullRecomputeOnlyForKinds356) {
  // (The horizon chart, kind 8, has its projection redone by the sky state update itself.)
  for (uint16_t kind : {1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE(kind);
    CurrentChart.chartKind = kind;
    Press('E');
    const bool full = kind == 3 || kind == 5 || kind == 6;
    // projectStars stands for the full recompute, which only the kinds HandleKeyCommand lists
    // receive.
    EXPECT_EQ(Recompute.projectStars, full ? 1 : 0);
    EXPECT_EQ(Recompute.classifyBodies, 1);
  }
}

TEST_F(KeyboardCommandsTest, DirectionViewTurnsThroughFourQuarters) {
  CurrentChart.chartKind = ChartDirection;
  CurrentChart.polarNorth = 0;
  // Each Right press turns one quarter forward, and poleDec follows as the quarter times 90.
  const int expectRight[] = {1, 2, 3, 0};
  for (int q : expectRight) {
    Press(Right);
    EXPECT_EQ(+CurrentChart.polarNorth, q);
    EXPECT_EQ(+CurrentChart.poleDec, q * 90.0);
    EXPECT_EQ(Recompute.projectChart, 1);
  }
  const int expectLeft[] = {3, 2, 1, 0};
  for (int q : expectLeft) {
    Press(Left);
    EXPECT_EQ(+CurrentChart.polarNorth, q);
  }
  // Turning the direction chart is not read as a pan.
  EXPECT_TRUE(pans.empty());
  // Minus goes back to the visible sky.
  Press(Subtract);
  EXPECT_EQ(+CurrentChart.chartKind, ChartVisibleSky);
}

TEST_F(KeyboardCommandsTest, SkyPansByArrowsWithMirrorsAndPoleLimits) {
  struct Case {
    int32_t key;
    uint32_t flags;
    uint16_t kind;
    double top, bottom, gnomonicDec;
    std::vector<int32_t> pans;
  };
  const uint32_t mx = chart_flags::MirrorHorizontal, my = chart_flags::MirrorVertical;
  // The columns are the key, the mirror flags, the chart kind, the top, the bottom, the gnomonic
  // centre and the pans expected. An Up key on a chart mirrored in y pans south unless the bottom
  // is already at -90. The kind 7 and 8 rows pass or stop on gnomonicDec alone, whatever decTop
  // says.
  const Case cases[] = {
      {Left, 0, 2, 40, 10, 0, {4}},     {Left, mx, 2, 40, 10, 0, {3}},
      {Right, 0, 2, 40, 10, 0, {3}},    {Right, mx, 2, 40, 10, 0, {4}},
      {Up, 0, 2, 40, 10, 0, {6}},       {Up, 0, 2, 90, 10, 0, {}},
      {Up, my, 2, 90, 10, 0, {5}},      {Up, my, 2, 90, -90, 0, {}},
      {Down, 0, 2, 40, 10, 0, {5}},     {Down, 0, 2, 40, -90, 0, {}},
      {Down, my, 2, 40, -90, 0, {6}},   {Up, 0, 7, 90, 10, 60, {6}},
      {Up, 0, 8, 40, 10, 90, {}},       {Down, 0, 7, 40, -90, -20, {5}},
      {Add, 0, 2, 40, 10, 0, {1}},      {OemPlus, 0, 3, 40, 10, 0, {1}},
      {Subtract, 0, 2, 40, 10, 0, {2}}, {OemMinus, 0, 1, 90, -90, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " flags " << c.flags << " kind " << c.kind);
    CurrentChart.displayFlags = c.flags;
    CurrentChart.chartKind = c.kind;
    CurrentChart.decTop = c.top;
    CurrentChart.decBottom = c.bottom;
    CurrentChart.gnomonicDec = c.gnomonicDec;
    CurrentChart.gnomonicField = 2;
    EXPECT_EQ(Press(c.key), 1);
    EXPECT_EQ(pans, c.pans);
  }
  // An undefined chart (the visible sky) does not pan.
  CurrentChart.displayFlags = 0;
  CurrentChart.chartKind = ChartVisibleSky;
  CurrentChart.sectionDefined = 0;
  // Without a defined section, no arrow or zoom key moves the chart.
  for (int32_t k : std::initializer_list<int32_t>{Left, Right, Up, Down, Add, Subtract}) {
    EXPECT_EQ(Press(k), 1);
    EXPECT_TRUE(pans.empty());
  }
}

TEST_F(KeyboardCommandsTest, SolarSystemZoomAndTiltStayInTheirLimits) {
  CurrentChart.viewKind = ViewSolarSystem;
  CurrentChart.solarPart = 1;
  CurrentChart.solarExtent = 1.65;
  // 1.65 divided by 3 gives 0.55, and the next press gives about 0.183, which is clamped to 0.2.
  // On the minus side, 400 × 5 = 2000 is clamped to 999.99.
  Press(Add, 0, 1);
  EXPECT_DOUBLE_EQ(+CurrentChart.solarExtent, 0.55);
  EXPECT_DOUBLE_EQ(+CurrentChart.pixelsPerAu, 600 / 0.55 * 0.5);
  EXPECT_EQ(+CurrentChart.solarPart, 5);
  EXPECT_EQ(Recompute.projectBodies, 1);
  Press(Add, 0, 1);
  EXPECT_DOUBLE_EQ(+CurrentChart.solarExtent, 0.2);
  CurrentChart.solarExtent = 400;
  Press(Subtract, 1, 1);
  EXPECT_DOUBLE_EQ(+CurrentChart.solarExtent, 999.99);
  EXPECT_DOUBLE_EQ(+CurrentChart.pixelsPerAu, 600 / 999.99 * 0.5);

  CurrentChart.solarTilt = 80;
  // A tilt of 80 plus 10 reaches 90. The second press is refused at the limit.
  Press(Up, 0, 1);
  EXPECT_EQ(+CurrentChart.solarTilt, 90);
  EXPECT_DOUBLE_EQ(+CurrentChart.sinSolarTilt, 1.0);
  Press(Up, 0, 1);
  EXPECT_EQ(Recompute.projectStars, 0);  // nothing to do at 90°
  CurrentChart.solarTilt = -85;
  Press(Down, 1, 1);
  EXPECT_EQ(+CurrentChart.solarTilt, -90);
  EXPECT_TRUE(pans.empty());
}

TEST_F(KeyboardCommandsTest, PlaceMovesClampLatitudeAndWrapLongitude) {
  struct Case {
    uint16_t view;
    int32_t key;
    uint16_t shift, control;
    double lat, lon, newLat, newLon;
  };
  const Case cases[] = {
      {ViewSky, 'E', 0, 0, 48, 2, 49, 2},      {ViewSky, 'D', 1, 1, -70, 2, -90, 2},
      {ViewSky, 'E', 0, 1, 85, 2, 90, 2},      {ViewSky, 'R', 1, 1, 48, 170, 48, -160},
      {ViewSky, 'W', 0, 1, 48, -175, 48, 175}, {ViewEarth, Left, 1, 0, 48, 2, 48, -1},
      {ViewEarth, Right, 0, 0, 48, 2, 48, 3},  {ViewEarth, Up, 0, 1, 48, 2, 58, 2},
      {ViewEarth, Down, 0, 0, 48, 2, 47, 2},   {ViewSolarSystem, 'E', 0, 0, 48, 2, 48, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.view << " " << c.key);
    CurrentChart.viewKind = c.view;
    ObserverPlace.latitude = c.lat;
    ObserverPlace.longitude = c.lon;
    EXPECT_EQ(Press(c.key, c.shift, c.control), 1);
    EXPECT_DOUBLE_EQ(+ObserverPlace.latitude, c.newLat);
    EXPECT_DOUBLE_EQ(+ObserverPlace.longitude, c.newLon);
    if (c.view != ViewSolarSystem) {
      EXPECT_EQ(Recompute.classifyBodies, 1);
    }
  }
  // The Earth view's Up does nothing at the pole itself.
  CurrentChart.viewKind = ViewEarth;
  ObserverPlace.latitude = 90;
  Press(Up);
  EXPECT_EQ(Recompute.classifyBodies, 0);
}

TEST_F(KeyboardCommandsTest, GlobeZoomStopsAtItsRadiusLimits) {
  ChartSettings& c = CurrentChart;
  c.viewKind = ViewEarth;
  c.displayFlags = 0;
  c.globeBaseRadius = 250;
  // 60 × 3 = 180, and 250 × 180 = 45000, which exceeds the maximum. The radius is stored as
  // 16300.1 and the zoom becomes 65.2.
  c.earthZoom = 60;
  c.globeRadius = 15000;
  EXPECT_EQ(Press(Add, 0, 1), 1);
  EXPECT_DOUBLE_EQ(+c.globeRadius, 16300.1);
  EXPECT_DOUBLE_EQ(+c.earthZoom, 16300.0 / 250);
  EXPECT_EQ(ToolbarRefreshes(), 1);
  // At the limit: taken, without the common end.
  EXPECT_EQ(Press(Add), 1);
  EXPECT_DOUBLE_EQ(+c.earthZoom, 16300.0 / 250);
  EXPECT_EQ(ToolbarRefreshes(), 0);

  c.earthZoom = 0.2;
  c.globeRadius = 50;
  // 0.2 / 2 = 0.1 gives a radius of exactly 25. That is not below the minimum, so it is stored as
  // it is.
  Press(Subtract, 1, 0);
  EXPECT_DOUBLE_EQ(+c.globeRadius, 25);
  EXPECT_DOUBLE_EQ(+c.earthZoom, 0.1);
  // A radius of 25 is not above the minimum, so the step is refused.
  EXPECT_EQ(Press(Subtract), 1);  // at the limit
  EXPECT_DOUBLE_EQ(+c.earthZoom, 0.1);
  EXPECT_EQ(ToolbarRefreshes(), 0);
  c.earthZoom = 0.12;
  c.globeRadius = 30;
  // 0.12 / 1.33 gives a radius of about 22.6, which rounds to 23. That is clamped to 24.9999, with
  // the zoom set back to 0.1.
  Press(Subtract);
  EXPECT_DOUBLE_EQ(+c.globeRadius, 24.9999);
  EXPECT_DOUBLE_EQ(+c.earthZoom, 0.1);
  EXPECT_EQ(Press(Subtract), 1);
  EXPECT_EQ(ToolbarRefreshes(), 0);

  // The flat map has no zoom keys.
  c.displayFlags = chart_flags::EarthFlatMap;
  c.globeRadius = 1000;
  c.earthZoom = 4;
  EXPECT_EQ(Press(Add), 1);
  EXPECT_EQ(+c.earthZoom, 4);
  EXPECT_EQ(ToolbarRefreshes(), 0);
}

TEST_F(KeyboardCommandsTest, PolarEdgeMovesByTheZoomStepAndStopsShortOfThePole) {
  ChartSettings& c = CurrentChart;
  c.chartKind = ChartPolar;
  c.poleDec = 90;
  c.edgeDec = 50;
  Press(Add);
  // The edge gains 40 × 1.33 × 0.1 = 5.32 degrees.
  EXPECT_DOUBLE_EQ(+c.edgeDec, 50 + 40 * 1.33 * 0.1);
  EXPECT_EQ(Recompute.projectStars, 1);
  c.edgeDec = 50;
  Press(Subtract, 1, 0);
  EXPECT_DOUBLE_EQ(+c.edgeDec, 50 - 40 * 2.0 * 0.1);
  c.edgeDec = 89.97;
  // 89.97 plus 0.03 × 5 × 0.1 gives 89.985, which is past 89°59' and is clamped.
  Press(Add, 1, 1);
  EXPECT_DOUBLE_EQ(+c.edgeDec, 89 + 59.0 / 60);
  c.poleDec = -90;
  c.edgeDec = -89.97;
  // With the pole at -90, plus moves the edge south and is clamped at -89°59'.
  Press(Add, 1, 1);
  EXPECT_DOUBLE_EQ(+c.edgeDec, -(89 + 59.0 / 60));
  EXPECT_TRUE(pans.empty());
}

TEST_F(KeyboardCommandsTest, FunctionKeysHelpLegendAndToolbar) {
  EXPECT_EQ(Press(F1), 1);
  EXPECT_EQ(Press(F2), 1);
  EXPECT_EQ(helps, (std::vector<std::string>{"DialogHilfeBedienung", "DialogHilfeTastenbelegung"}));

  CurrentChart.displayFlags = 0;
  Press(F9);
  EXPECT_EQ(+CurrentChart.displayFlags, chart_flags::Legend);
  EXPECT_EQ(Recompute.projectChart, 1);
  Press(F9);
  EXPECT_EQ(+CurrentChart.displayFlags, 0u);

  CurrentMiscSettings.toolbarShown = 0;
  Press(F12);
  EXPECT_EQ(+CurrentMiscSettings.toolbarShown, 1);
  EXPECT_TRUE(ToolbarIsOpen());
  // The toolbar switch sets no KeyEffects, so the common end asks for no refresh.
  EXPECT_EQ(ToolbarRefreshes(), 0);
  Press(F12);
  EXPECT_EQ(+CurrentMiscSettings.toolbarShown, 0);
  EXPECT_FALSE(ToolbarIsOpen());

  // Control alone and the F-keys without a command: taken, nothing done.
  for (int32_t k : std::initializer_list<int32_t>{F9, F12}) Press(k, 0, 1);
  EXPECT_EQ(+CurrentChart.displayFlags, 0u);
  EXPECT_EQ(+CurrentMiscSettings.toolbarShown, 0);
  EXPECT_EQ(helps.size(), 2u);
}

TEST_F(KeyboardCommandsTest, SearchKeysByView) {
  // What the searches show: the search dialogs (cancelled), and for a name search the object
  // found, named in the box that offers a chart with it (answered No).
  std::vector<std::string> searches;
  testsupport::RecordingHost host;
  // This hook closes every search dialog with button 2, so only the dialog names are recorded.
  desktop::setDialogHook([&](desktop::Dialog& d) {
    searches.push_back(d.templateName());
    d.click(2);
  });
  auto takeBoxes = [&] {
    for (const MessageBoxRequest& b : host.boxes) {
      // Each box's text is cut at its fixed suffix, which keeps only the name of the object found.
      const size_t end = b.text.find(" n'est pas visible");
      searches.push_back(end == std::string::npos ? b.text : b.text.substr(0, end));
    }
    host.Clear();
  };
  ConstellationTable.figuresValid = 1;
  CurrentDisplayOptions.showZStars = 0;
  struct Case {
    const char* what;
    uint16_t view;
    int32_t key;
    uint16_t shift, control;
    std::vector<std::string> calls;
  } cases[] = {
      {"O on the sky", ViewSky, 'O', 0, 0, {"DialogSuchObjekt"}},
      {"O on the solar system", ViewSolarSystem, 'O', 0, 0, {"DialogSuchObjekt"}},
      {"O on the Earth", ViewEarth, 'O', 0, 0, {}},
      {"S on the sky", ViewSky, 'S', 0, 0, {"DialogSuchSternbild"}},
      {"S on the solar system", ViewSolarSystem, 'S', 0, 0, {}},
      {"Shift+F1 Mercury", ViewSky, F1, 1, 0, {"la planète Mercure"}},
      {"Shift+F3 the Moon on the sky", ViewSky, 0x72, 1, 0, {"Lune"}},
      {"Shift+F3 the Earth on the solar system", ViewSolarSystem, 0x72, 1, 0, {"la planète Terre"}},
      {"Shift+F10 the Sun", ViewSolarSystem, 0x79, 1, 0, {"Soleil"}},
      {"Shift+F11 the shadow on the sky", ViewSky, 0x7A, 1, 0, {"Ombre"}},
      {"Shift+F11 nothing on the solar system", ViewSolarSystem, 0x7A, 1, 0, {}},
      {"Shift+Control+F5 as Shift", ViewSky, F5, 1, 1, {"la planète Jupiter"}},
      {"Control+F5 nothing", ViewSky, F5, 0, 1, {}},
      {"Shift+F5 nothing on the Earth", ViewEarth, F5, 1, 0, {}},
  };
  for (const Case& c : cases) {
    searches.clear();
    CurrentChart.viewKind = c.view;
    host.answers.assign(1, MessageAnswer::No);
    EXPECT_EQ(Press(c.key, c.shift, c.control), 1) << c.what;
    takeBoxes();
    EXPECT_EQ(searches, c.calls) << c.what;
  }
  // A name that fills its whole field (no terminating zero) is taken up to the field's end.
  std::memset(BodyTable[4].name, 'X', sizeof BodyTable[4].name);
  searches.clear();
  CurrentChart.viewKind = ViewSky;
  host.answers.assign(1, MessageAnswer::No);
  Press(0x73, 1, 0);
  takeBoxes();
  EXPECT_EQ(searches,
            (std::vector<std::string>{"la planète " + std::string(sizeof BodyTable[4].name, 'X')}));

  // The constellation search needs valid figures, and the additional stars hidden unless they
  // are identified with the main stars.
  CurrentChart.viewKind = ViewSky;
  searches.clear();
  CurrentDisplayOptions.showZStars = 1;
  CurrentMiscSettings.useIdentification = 0;
  // With additional stars shown and identification off, S opens no search.
  Press('S');
  CurrentMiscSettings.useIdentification = 1;
  ConstellationTable.figuresValid = 0;
  // Without valid figures, S opens no search either.
  Press('S');
  EXPECT_TRUE(searches.empty());
  ConstellationTable.figuresValid = 1;
  Press('S');
  EXPECT_EQ(searches, (std::vector<std::string>{"DialogSuchSternbild"}));
}

TEST_F(KeyboardCommandsTest, SwitchesAskForARedraw) {
  CurrentDisplayOptions.gridShown = 0;
  Press('G');
  EXPECT_EQ(+CurrentDisplayOptions.gridShown, 1);
  EXPECT_EQ(ToolbarRefreshes(), 1);
  Press('G');
  EXPECT_EQ(+CurrentDisplayOptions.gridShown, 0);

  CurrentChart.viewKind = ViewEarth;
  CurrentChart.cityMode = 1;
  Press('S');
  EXPECT_EQ(+CurrentChart.cityMode, 0);
  EXPECT_EQ(ToolbarRefreshes(), 1);
  Press('S');
  EXPECT_EQ(+CurrentChart.cityMode, 2);

  // The solar view's equinox mark asks for no redraw of its own.
  CurrentChart.viewKind = ViewSolarSystem;
  CurrentChart.solarSwitch154 = 1;
  // B on the solar view flips its switch without any refresh.
  Press('B');
  EXPECT_EQ(+CurrentChart.solarSwitch154, 0);
  EXPECT_EQ(ToolbarRefreshes(), 0);
}

TEST_F(KeyboardCommandsTest, FiguresKeyNeedsTheStarsShown) {
  CurrentDisplayOptions.showStars = 0;
  CurrentDisplayOptions.showZStars = 1;
  CurrentMiscSettings.useIdentification = 0;
  // With only the additional stars shown and identification off, B is taken but changes nothing.
  EXPECT_EQ(Press('B'), 1);
  EXPECT_EQ(ToolbarRefreshes(), 0);
  CurrentMiscSettings.useIdentification = 1;
  Press('B');
  EXPECT_EQ(ToolbarRefreshes(), 1);
}

TEST_F(KeyboardCommandsTest, HomeAndInsertSwitchToTheSkyCharts) {
  CurrentChart.viewKind = ViewSolarSystem;
  CurrentTime.precessionOn = 0;
  // Shift passed to Home gives an overview with raRight at 12.
  EXPECT_EQ(Press(Home, 1, 0), 1);
  EXPECT_EQ(+CurrentChart.viewKind, ViewSky);
  EXPECT_EQ(+CurrentChart.chartKind, ChartOverview);
  EXPECT_EQ(+CurrentChart.raRight, 12);
  EXPECT_EQ(Recompute.projectChart, 1);
  EXPECT_GE(ToolbarRefreshes(), 1);

  CurrentChart.coordinateSystem = 2;
  CurrentChart.viewKind = ViewEarth;
  // Insert switches from coordinate system 2 to 1 and clears the defined section.
  EXPECT_EQ(Press(Insert), 1);
  EXPECT_EQ(+CurrentChart.viewKind, ViewSky);
  EXPECT_EQ(+CurrentChart.chartKind, ChartVisibleSky);
  EXPECT_EQ(+CurrentChart.coordinateSystem, 1);
  EXPECT_EQ(+CurrentChart.sectionDefined, 0);
}

TEST_F(KeyboardCommandsTest, USetsTheTimeToTheComputersInstantShownInThePlacesZone) {
  // 23:54 UT: a computer in New York reads 18:54, one in Paris 00:54 the next day; a place in
  // New York (zone -5) sees 18:54 either way.
  testsupport::ScopedComputerClock clock(testsupport::UtInstant(2024, 3, 20, 23, 54, 30));
  ObserverPlace.timeZone = -5;
  // Whatever zone the computer is in, the resulting instant and the place's zone reading must stay
  // the same.
  for (const char* computer : {"America/New_York", "Europe/Paris", "UTC"}) {
    SCOPED_TRACE(computer);
    testsupport::ScopedComputerZone zone(computer);
    CurrentTime.julianDay = 2451545;
    EXPECT_EQ(Press('U'), 1);
    int32_t day = 0, month = 0, year = 0;
    double hours = 0;
    JulianDayToDate(day, month, year, hours, 2);
    EXPECT_EQ(day, 20);
    // Readings 2 and 3 of the same day number must give 23:54 and 18:54, within half a minute.
    EXPECT_NEAR(hours, 23 + 54 / 60.0, 1.0 / 120);
    JulianDayToDate(day, month, year, hours, 3);
    EXPECT_EQ(day, 20);
    EXPECT_NEAR(hours, 18 + 54 / 60.0, 1.0 / 120);
    EXPECT_EQ(Recompute.classifyBodies, 1);
  }
}

TEST(KeyStepsTest, StepsByModifiers) {
  struct Case {
    uint16_t shift, control;
    KeySteps steps;
  };
  // These are the four modifier combinations, each with its degree, zoom and day step.
  const Case cases[] = {{0, 0, {1, 1.33, 1.0 / 1440}},
                        {1, 0, {3, 2, 1.0 / 144}},
                        {0, 1, {10, 3, 1.0 / 24}},
                        {1, 1, {30, 5, 1}}};
  for (const Case& c : cases) {
    const KeySteps s = KeyStepsFor(c.shift, c.control);
    EXPECT_EQ(s.degrees, c.steps.degrees);
    EXPECT_EQ(s.zoom, c.steps.zoom);
    EXPECT_EQ(s.days, c.steps.days);
  }
}

}  // namespace
}  // namespace noctar
