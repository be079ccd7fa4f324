// The start of a time-lapse and of a planet-trail run, the pan step on each chart kind, and the
// start of pan mode.
#include "skyatlas/window/interaction/runs_and_pans.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/desktop/message_box.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/built_in_bodies.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/testing/recording_host.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/interaction/run_restore.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/trail_marks.h"

namespace noctar {
namespace {

// Each test starts from reset globals, a shown 400×400 main window, a body table of 20 slots with
// 13 in use, and a beep hook that records beeps instead of sounding them.
class RunsAndPansTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalState();
    SetStateBlockDefaults();
    SetDefaultFontSlots();
    RegisterCursorArt();
    Cursors.move = desktop::loadCursor("CursorMove");
    // No run, no ring suppression and nothing saved, so the counters the tests check start at
    // zero.
    CurrentRunState = RunState{};
    CurrentRunState.initialised = 1;
    CursorRingSuppression = 0;
    RunRestore = RunRestoreState{};
    // A real window using MainWindowProc, so the key messages of the last test reach the pan code.
    window = std::make_unique<desktop::Window>("t", MainWindowProc, 400, 400);
    MainWindowHandle = window.get();
    window->show(desktop::ShowState::Normal);
    // Validated after showing, so the window starts with nothing to repaint.
    window->validate();
    LayOutChart();
    BodyTable.Allocate(20);
    // Fewer bodies are in use than there are slots, so RunPlanetTrails loops over the 13 counted
    // bodies.
    BodyTable.count = 13;
    TrailMarksDrawn = {};
    // The previous hook is kept for TearDown to put back.
    previousBeep = desktop::setBeepHook([this](desktop::Beep b) { beeps.push_back(b); });
    CurrentChart.viewKind = ViewSky;
    // The start time is 2460000.25 for the time comparisons.
    CurrentTime.julianDay = 2460000;
    CurrentTime.dayFraction = 0.25;
  }
  void TearDown() override {
    // Tests open the toolbar, so it is closed before the window goes.
    CloseToolbar();
    desktop::setBeepHook(previousBeep);
    MainWindowHandle = nullptr;
    window.reset();
    ChartDeviceContext = nullptr;
    ResetGlobalState();
  }
  void SetLapseStep(int16_t years, int16_t days, int16_t hours, int16_t minutes) {
    CurrentTime.lapseStep[0] = years;
    CurrentTime.lapseStep[1] = days;
    CurrentTime.lapseStep[2] = hours;
    CurrentTime.lapseStep[3] = minutes;
  }
  void SetTrailStep(int16_t years, int16_t days, int16_t hours, int16_t minutes) {
    CurrentTime.trailStep[0] = years;
    CurrentTime.trailStep[1] = days;
    CurrentTime.trailStep[2] = hours;
    CurrentTime.trailStep[3] = minutes;
  }
  // Julian day plus day fraction, as one number for comparing times.
  double Time() const { return CurrentTime.julianDay + CurrentTime.dayFraction; }
  // A rectangular section of the sky chart from its edges.
  void SetSection(double raLeft, double raRight, double top, double bottom) {
    ChartSettings& c = CurrentChart;
    c.viewKind = ViewSky;
    c.chartKind = ChartSection;
    c.sectionDefined = 1;
    c.raLeft = raLeft;
    c.raRight = raRight;
    c.decTop = top;
    c.decBottom = bottom;
  }
  // The same width and centre formula as PanSection, used to read the chart's centre.
  double CentreRa() const {
    const ChartSettings& c = CurrentChart;
    const double span = WrapHours(c.raLeft - c.raRight + 24);
    return WrapHours(c.raRight + span / 2);
  }
  double DecSpan() const { return CurrentChart.decTop - CurrentChart.decBottom; }
  // Counts only boxes with the operation caption, so a warning that carries the same number does
  // not match.
  bool HintShown(int number) const {
    for (const auto& b : host.boxes)
      if (b.number == number && b.caption == "Opération impossible") return true;
    return false;
  }

  testsupport::RecordingHost host;
  std::unique_ptr<desktop::Window> window;
  std::function<void(desktop::Beep)> previousBeep;
  std::vector<desktop::Beep> beeps;
  // The toolbar's refreshes since the last reset (0 while it is closed).
  void ResetToolbarRefreshes() {
    // Refreshes are counted from a base, so opening the toolbar does not count; a closed toolbar
    // counts 0.
    toolbarRefreshBase = ToolbarWindow() ? ToolbarRefreshRequests() : 0;
  }
  int ToolbarRefreshes() const {
    return ToolbarWindow() ? ToolbarRefreshRequests() - toolbarRefreshBase : 0;
  }
  int toolbarRefreshBase = 0;
  // The trail-mark steps drawn so far: the first steps (1), then the further ones (2).
  static std::vector<int32_t> TrailMarks() {
    // For example, first = 1 and further = 0 give {1}.
    std::vector<int32_t> v(size_t(TrailMarksDrawn.first), 1);
    v.insert(v.end(), size_t(TrailMarksDrawn.further), 2);
    return v;
  }
};

// ---------------------------------------------------------------------------------------------
// Time-lapse

TEST_F(RunsAndPansTest, TimeLapseWithoutStepOrDriftDoesNotStart) {
  // The solar-system case is refused even with a drift of 1°. The third case starts on the drift
  // alone, moving the latitude from 45° to 46° while the time stays, since the step is zero.
  struct Case {
    const char* name;
    uint16_t view;
    double latitudeDrift;
    bool starts;
  } cases[] = {
      {"nothing moves", ViewSky, 0, false},
      {"solar-system view without a step", ViewSolarSystem, 1.0, false},
      {"a latitude drift alone", ViewSky, 1.0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Reset per case, so the running and busy flags of an earlier case do not carry over.
    CurrentRunState = RunState{};
    CurrentRunState.initialised = 1;
    host.Clear();
    SetLapseStep(0, 0, 0, 0);
    CurrentChart.viewKind = k.view;
    ObserverPlace.latitude = 45;
    ObserverPlace.latitudeDrift = k.latitudeDrift;
    ObserverPlace.longitudeDrift = 0;
    const double before = Time();
    RunTimeLapse();
    EXPECT_EQ(HintShown(OpMeaninglessSettings), !k.starts);
    EXPECT_EQ(CurrentRunState.timeLapseRunning, k.starts ? 1 : 0);
    EXPECT_EQ(CurrentRunState.busy, k.starts ? 1 : 0);
    EXPECT_DOUBLE_EQ(Time(), before) << "the time does not move without a step";
    EXPECT_DOUBLE_EQ(ObserverPlace.latitude, k.starts ? 46.0 : 45.0);
  }
}

TEST_F(RunsAndPansTest, TimeLapseOfAYearCounts365DaysAndAQuarter) {
  // One year: 365 days plus 0.2425 as the fraction.
  SetLapseStep(1, 0, 0, 0);
  const double start = Time();
  RunTimeLapse();
  EXPECT_EQ(int32_t{CurrentTime.lapseStepDays}, 365);
  EXPECT_NEAR(CurrentTime.lapseStepFraction, 0.2425, 1e-12);
  EXPECT_NEAR(Time() - start, 365.2425, 1e-9) << "the first frame is taken at once";
  // The window procedure takes the following frames with the stored step.
  for (int i = 0; i < 3; ++i) AdvanceTime(CurrentTime.lapseStepDays, CurrentTime.lapseStepFraction);
  EXPECT_NEAR(Time() - start, 1460.97, 1e-6);
}

TEST_F(RunsAndPansTest, TimeLapseStepFromItsParts) {
  // 36 h gives f = 1.5, so 1 day moves to the days and 0.5 stays; 90 min gives 0.0625; 4 years
  // give 4 × 0.2425 = 0.97.
  struct Case {
    int16_t years, days, hours, minutes;
    int32_t wholeDays;
    double fraction;
  } cases[] = {
      {0, 2, 12, 0, 2, 0.5},         {0, 0, 36, 0, 1, 0.5},     // hours past a day go to the days
      {0, 0, 0, 90, 0, 90 / 1440.0}, {4, 0, 0, 0, 1460, 0.97},  // four years of 365.2425 days
      {0, -1, -6, 0, -1, -0.25},  // backwards: the fraction keeps its sign
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message()
                 << k.years << "y " << k.days << "d " << k.hours << "h " << k.minutes << "min");
    CurrentRunState = RunState{};
    SetLapseStep(k.years, k.days, k.hours, k.minutes);
    RunTimeLapse();
    EXPECT_EQ(int32_t{CurrentTime.lapseStepDays}, k.wholeDays);
    EXPECT_NEAR(CurrentTime.lapseStepFraction, k.fraction, 1e-9);
  }
}

// Both cases step past an end of the calendar. Everything the start changed must be back, while
// the stored step remains.
TEST_F(RunsAndPansTest, ATimeLapseWhoseFirstStepLeavesTheCalendarDoesNotRun) {
  struct Case {
    const char* name;
    int32_t day;
    int16_t days;
  } cases[] = {
      {"forwards past the last day", MaxJulianDay - 3, 5},
      {"backwards before the first day", MinJulianDay + 1, -5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CurrentRunState = RunState{};
    CursorRingSuppression = 0;
    host.Clear();
    // The status line is on and the toolbar open, so their restore can be seen.
    CurrentMiscSettings.statusLine = 1;
    OpenToolbar();
    SetLapseStep(0, k.days, 0, 0);
    CurrentTime.julianDay = k.day;
    CurrentTime.dayFraction = 0.25;
    RunTimeLapse();
    EXPECT_TRUE(HintShown(OpLapseDateLimit));
    EXPECT_EQ(CurrentRunState.timeLapseRunning, 0);
    EXPECT_EQ(CurrentRunState.busy, 0);
    EXPECT_EQ(+CurrentTime.julianDay, k.day);
    EXPECT_EQ(+CurrentTime.dayFraction, 0.25);
    EXPECT_EQ(int32_t{CurrentTime.lapseStepDays}, k.days);
    EXPECT_EQ(CurrentMiscSettings.statusLine, 1);
    EXPECT_EQ(CursorRingSuppression, 0);
    EXPECT_TRUE(ToolbarIsOpen()) << "reopened";
  }
}

TEST_F(RunsAndPansTest, TimeLapseKeepsWhatItsEndGivesBack) {
  SetLapseStep(0, 1, 0, 0);
  CurrentMiscSettings.statusLine = 1;
  OpenToolbar();
  // 89.5 + 1 is clamped to 90; 179.5 + 1 = 180.5 wraps to -179.5.
  ObserverPlace.latitude = 89.5;
  ObserverPlace.latitudeDrift = 1;
  ObserverPlace.longitude = 179.5;
  ObserverPlace.longitudeDrift = 1;
  RunTimeLapse();
  EXPECT_EQ(RunRestore.savedStatusLine, 1);
  EXPECT_EQ(CurrentMiscSettings.statusLine, 0);
  EXPECT_EQ(RunRestore.toolbarToReopen, 1);
  EXPECT_FALSE(ToolbarIsOpen());
  // One level of suppression stays for the run's end to take back.
  EXPECT_EQ(CursorRingSuppression, 1);
  EXPECT_EQ(CurrentRunState.timeLapseStopRequest, 0);
  EXPECT_DOUBLE_EQ(ObserverPlace.latitude, 90.0);
  EXPECT_DOUBLE_EQ(ObserverPlace.longitude, -179.5);
}

// ---------------------------------------------------------------------------------------------
// Planet trails

TEST_F(RunsAndPansTest, TrailStepByView) {
  // Earth view: 2 years, 1 day and 6 hours give 731 days and 2 × 0.2425 + 0.25 = 0.735. A
  // solar-system extent of 2.5 gives 2 days and 0.5, and the sky view ignores both.
  struct Case {
    const char* name;
    uint16_t view;
    double solarExtent;
    int32_t days;
    double fraction;
  } cases[] = {
      {"sky view: always half a day", ViewSky, 30, 0, 0.5},
      {"solar-system view of 30 AU", ViewSolarSystem, 30, 30, 0},
      {"solar-system view of 2.5 AU", ViewSolarSystem, 2.5, 2, 0.5},
      {"Earth view: the trail settings", ViewEarth, 30, 731, 0.485 + 0.25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case starts without a run or ring suppression.
    CurrentRunState = RunState{};
    CursorRingSuppression = 0;
    SetTrailStep(2, 1, 6, 0);
    CurrentChart.viewKind = k.view;
    CurrentChart.solarExtent = k.solarExtent;
    RunPlanetTrails();
    EXPECT_EQ(int32_t{CurrentTime.trailStepDays}, k.days);
    EXPECT_NEAR(CurrentTime.trailStepFraction, k.fraction, 1e-9);
    EXPECT_EQ(CurrentRunState.trailMode, 1u);
  }
}

// Refused before anything is saved or switched off, so no trail marks are drawn.
TEST_F(RunsAndPansTest, TrailRunWithoutStepDoesNotStart) {
  CurrentChart.viewKind = ViewEarth;
  SetTrailStep(0, 0, 0, 0);
  CurrentDisplayOptions.anyBodyShown = 1;
  RunPlanetTrails();
  EXPECT_TRUE(HintShown(OpMeaninglessSettings));
  EXPECT_EQ(CurrentRunState.trailMode, 0u);
  EXPECT_EQ(CurrentRunState.busy, 0);
  EXPECT_EQ(CurrentDisplayOptions.anyBodyShown, 1) << "nothing is switched off";
  EXPECT_TRUE(TrailMarks().empty());
}

TEST_F(RunsAndPansTest, TrailRunHidesBodiesAndLegendAndClearsTheTrailState) {
  // With Earth-centred 0 the second solar switch stays 1, and with 1 it is cleared; both cases
  // save 1.
  struct Case {
    uint16_t earthCentred;
    uint16_t switch112After;
  } cases[] = {{0, 1}, {1, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.earthCentred);
    CurrentRunState = RunState{};
    RunRestore = RunRestoreState{};
    // Set to 1 to see that the start clears it.
    RunRestore.fullRedrawRequest = 1;
    TrailMarksDrawn = {};
    OpenToolbar();
    ChartSettings& c = CurrentChart;
    c.viewKind = ViewSolarSystem;
    c.solarExtent = 5;
    c.solarBodies = 1;
    c.solarSwitch112 = 1;
    c.displayFlags |= chart_flags::Legend;
    CurrentDisplayOptions.anyBodyShown = 1;
    CurrentTime.trailEarthCentred = k.earthCentred;
    // Trail bits 0x02 and 0x80 are set along with 0x01; afterwards only 0x01 may remain.
    for (int32_t i = 0; i < BodyTable.count; ++i) BodyTable[size_t(i)].flags |= 0x82 | 0x01;
    RunPlanetTrails();
    EXPECT_EQ(RunRestore.savedAnyBodyShown, 1);
    EXPECT_EQ(CurrentDisplayOptions.anyBodyShown, 0);
    EXPECT_EQ(RunRestore.savedSolarBodies, 1);
    EXPECT_EQ(c.solarBodies, 0);
    EXPECT_EQ(RunRestore.savedSolarSwitch112, 1);
    EXPECT_EQ(c.solarSwitch112, k.switch112After);
    EXPECT_EQ(RunRestore.savedLegend, 1);
    EXPECT_EQ(c.displayFlags & chart_flags::Legend, 0u);
    EXPECT_EQ(RunRestore.fullRedrawRequest, 0);
    EXPECT_EQ(RunRestore.toolbarToReopen, 1);
    EXPECT_FALSE(ToolbarIsOpen());
    EXPECT_EQ(CurrentRunState.busy, 1);
    // One drawing of first trail marks.
    EXPECT_EQ(TrailMarks(), std::vector<int32_t>{1});
    for (int32_t i = 0; i < BodyTable.count; ++i)
      EXPECT_EQ(BodyTable[size_t(i)].flags & 0x83u, 0x01u) << "body " << i;
  }
}

TEST_F(RunsAndPansTest, TrailRunWarnsOfSixteenColoursOutsideTheSkyView) {
  // 7 sets all three colour bits. 3 lacks one of them, and neither 256 colours nor the sky view
  // warn.
  struct Case {
    uint16_t view;
    uint16_t bits;
    int32_t colours;
    bool warns;
  } cases[] = {
      {ViewSolarSystem, 7, 16, true},
      {ViewSolarSystem, 3, 16, false},
      {ViewSolarSystem, 7, 256, false},
      {ViewSky, 7, 16, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.view << " " << k.bits << " " << k.colours);
    CurrentRunState = RunState{};
    host.Clear();
    CurrentChart.viewKind = k.view;
    CurrentChart.solarExtent = 5;
    CurrentTime.trailDisplayBits = k.bits;
    ChartLayout.colourCount = k.colours;
    RunPlanetTrails();
    bool warned = false;
    // Any box with the warning number counts; the caption is not checked here.
    for (const auto& b : host.boxes) warned = warned || b.number == WarnAngleIn16Colours;
    EXPECT_EQ(warned, k.warns);
    EXPECT_EQ(CurrentRunState.trailMode, 1u) << "the run starts anyway";
  }
}

// ---------------------------------------------------------------------------------------------
// Pan steps

TEST(PanFraction, ByTheModifierKeys) {
  // Exact comparisons hold, since each fraction is a power of two.
  EXPECT_EQ(PanFraction(false, false), 0.125);
  EXPECT_EQ(PanFraction(true, false), 0.25);
  EXPECT_EQ(PanFraction(false, true), 0.5);
  EXPECT_EQ(PanFraction(true, true), 1.0);
}

TEST_F(RunsAndPansTest, PanStepOnARectangularChart) {
  // The section runs from 9 h to 3 h: 6 h wide, centred on 6 h, 40° high. Left with Control adds 3
  // h, right with Shift takes 1.5 h, and right with both takes 6 h, reaching 0 h. North moves
  // 0.125 × 40 = 5°, and zoom out with Shift gives 40 × 1.25 = 50°.
  struct Case {
    const char* name;
    int32_t direction;
    bool shift, control;
    double centreRa, centreDec, decSpan;
  } cases[] = {
      // The section is 6 hours wide around 6 h, 40° high around 0°.
      {"left with Control: half the width", PanLeft, false, true, 9, 0, 40},
      {"right with Shift", PanRight, true, false, 4.5, 0, 40},
      {"right with both wraps past 0 h", PanRight, true, true, 0, 0, 40},
      {"north", PanNorth, false, false, 6, 5, 40},
      {"south with Control", PanSouth, false, true, 6, -20, 40},
      {"zoom in", PanZoomIn, false, false, 6, 0, 40 / 1.125},
      {"zoom out with Shift", PanZoomOut, true, false, 6, 0, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetSection(9, 3, 20, -20);
    // Reopened and counted per case, since each step must refresh it once.
    OpenToolbar();
    ResetToolbarRefreshes();
    // Cleared so that the raised project flag belongs to this step.
    Recompute = {};
    PanChart(k.direction, k.shift, k.control);
    EXPECT_EQ(CurrentChart.chartKind, ChartSection);
    EXPECT_NEAR(CentreRa(), k.centreRa, 1e-9);
    EXPECT_NEAR((CurrentChart.decTop + CurrentChart.decBottom) / 2, k.centreDec, 1e-9);
    EXPECT_NEAR(DecSpan(), k.decSpan, 1e-9);
    // Every section step raises the project flag through FinishPanStep.
    EXPECT_EQ(Recompute.projectChart, 1);
    EXPECT_EQ(ToolbarRefreshes(), 1);
  }
}

TEST_F(RunsAndPansTest, ZoomingOutPast180DegreesShowsTheOverview) {
  SetSection(18, 6, 80, -80);
  PanChart(PanZoomOut, false, false);  // 160° × 1.125 = 180°: still a section
  EXPECT_EQ(CurrentChart.chartKind, ChartSection);
  EXPECT_NEAR(DecSpan(), 180, 1e-9);
  // 202.5° exceeds the limit.
  PanChart(PanZoomOut, false, false);
  EXPECT_EQ(CurrentChart.chartKind, ChartOverview);
}

TEST_F(RunsAndPansTest, GnomonicStepsAndLimits) {
  // A field of 2 gives 3 when zoomed in with f = 0.5, and 1 when zoomed out with f = 1. Right with
  // f = 0.5 and m = 2 moves 0.25 h, down on kind 7 and up on kind 8. Left with f = 1 and m = 0.5
  // on kind 7 adds 2 h: 23.5 becomes 25.5, then 1.5. Direction 9 changes nothing.
  struct Case {
    const char* name;
    uint16_t kind;
    int32_t direction;
    bool shift, control;
    double field, ra, dec;  // before
    double fieldAfter, raAfter, decAfter;
  } cases[] = {
      {"zoom in", ChartGnomonic, PanZoomIn, false, true, 2, 6, 0, 3, 6, 0},
      {"zoom out", ChartGnomonic, PanZoomOut, true, true, 2, 6, 0, 1, 6, 0},
      {"zoom in stops at 40", ChartGnomonic, PanZoomIn, true, true, 30, 6, 0, 40, 6, 0},
      {"zoom out stops at 0.3", ChartGnomonic, PanZoomOut, true, true, 0.4, 6, 0, 0.3, 6, 0},
      {"right on kind 7", ChartGnomonic, PanRight, false, true, 2, 6, 0, 2, 5.75, 0},
      {"right on kind 8", ChartGnomonicHorizon, PanRight, false, true, 2, 6, 0, 2, 6.25, 0},
      {"left wraps past 24 h", ChartGnomonic, PanLeft, true, true, 0.5, 23.5, 0, 0.5, 1.5, 0},
      {"north stops at the pole", ChartGnomonic, PanNorth, true, true, 0.5, 6, 80, 0.5, 6, 90},
      {"south", ChartGnomonic, PanSouth, false, true, 2, 6, 0, 2, 6, -3.75},
      {"an unknown direction", ChartGnomonic, 9, false, false, 2, 6, 0, 2, 6, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ChartSettings& c = CurrentChart;
    c.viewKind = ViewSky;
    c.chartKind = k.kind;
    c.sectionDefined = 1;
    c.gnomonicField = k.field;
    c.gnomonicRa = k.ra;
    c.gnomonicDec = k.dec;
    PanChart(k.direction, k.shift, k.control);
    // PanGnomonic never writes the chart kind, so gnomonic steps never fall back to the overview.
    EXPECT_EQ(c.chartKind, k.kind);
    EXPECT_NEAR(c.gnomonicField, k.fieldAfter, 1e-9);
    EXPECT_NEAR(c.gnomonicRa, k.raAfter, 1e-9);
    EXPECT_NEAR(c.gnomonicDec, k.decAfter, 1e-9);
  }
}

TEST_F(RunsAndPansTest, ZoomAroundABodyKeepsDegreesMinutesSeconds) {
  // 1° in by half gives 2400 s = 40'; 2' out by a quarter gives 150 s = 2' 30"; 120° out by 1 caps
  // at 180°; 0.6" in by 2 gives 0.3", which is raised to 0.5".
  struct Case {
    const char* name;
    int32_t direction;
    bool shift, control;
    double d, m, s;
    double dAfter, mAfter, sAfter;
  } cases[] = {
      {"1° in by half", PanZoomIn, false, true, 1, 0, 0, 0, 40, 0},
      {"2' out by a quarter", PanZoomOut, true, false, 0, 2, 0, 0, 2, 30},
      {"out stops at 180°", PanZoomOut, true, true, 120, 0, 0, 180, 0, 0},
      {"seconds stay at least 0.5", PanZoomIn, true, true, 0, 0, 0.6, 0, 0, 0.5},
  };
  // The built-in bodies, so that the chart follows Mars's computed place.
  BodyTable.Allocate(BuiltInBodyCount);
  SetUpBuiltInBodies();
  UpdateSkyState(ReasonEverything);
  // Mars's geocentric place gives the right ascension the zoomed chart must be centred on.
  ComputeGeocentricPosition(BodyMars);
  const double marsRa = BodyTable[BodyMars].geoRa;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ChartSettings& c = CurrentChart;
    c.viewKind = ViewSky;
    c.chartKind = ChartSurroundings;
    c.sectionDefined = 1;
    c.centreBody = BodyMars;
    c.sectionHeight[0] = k.d;
    c.sectionHeight[1] = k.m;
    c.sectionHeight[2] = k.s;
    PanChart(k.direction, k.shift, k.control);
    EXPECT_EQ(c.chartKind, ChartSurroundings);
    EXPECT_NEAR(c.sectionHeight[0], k.dAfter, 1e-9);
    EXPECT_NEAR(c.sectionHeight[1], k.mAfter, 1e-9);
    // Seconds get a looser tolerance, since they come from subtracting degrees and minutes from a
    // seconds total.
    EXPECT_NEAR(c.sectionHeight[2], k.sAfter, 1e-6);
    EXPECT_NEAR(CentreRa(), marsRa, 1e-9) << "centred on the body";
  }
}

TEST_F(RunsAndPansTest, PanAroundABodyMovesTheSection) {
  // Control moves the centre from 6 h to 9 h, and the chart kind becomes a plain section.
  SetSection(9, 3, 20, -20);
  CurrentChart.chartKind = ChartSurroundings;
  PanChart(PanLeft, false, true);
  EXPECT_EQ(CurrentChart.chartKind, ChartSection);
  EXPECT_NEAR(CentreRa(), 9, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Pan mode and the pan step of the keys

TEST_F(RunsAndPansTest, PanModeStartsOnlyOnADefinedSection) {
  // A defined section is not enough on the overview: one beep and no pan mode.
  CurrentChart.viewKind = ViewSky;
  CurrentChart.chartKind = ChartOverview;
  CurrentChart.sectionDefined = 1;
  EnterPanMode();
  EXPECT_EQ(CurrentRunState.panMode, 0);
  EXPECT_EQ(beeps.size(), 1u);

  SetSection(9, 3, 20, -20);
  // The toolbar is opened so that the two steps' refreshes can be counted.
  OpenToolbar();
  ResetToolbarRefreshes();
  EnterPanMode();
  EXPECT_EQ(CurrentRunState.panMode, 1);
  EXPECT_EQ(CurrentRunState.busy, 1);
  EXPECT_EQ(ToolbarRefreshes(), 2) << "a step left and one right";
  EXPECT_EQ(CurrentChart.chartKind, ChartSection);
  // The first step moves an eighth of 6 hours; the section then takes the window's shape.
  EXPECT_GT(CentreRa(), 6);
  EXPECT_LT(CentreRa(), 6.75);
}

TEST_F(RunsAndPansTest, AnArrowKeysPanStepTakesTheKeysModifiers) {
  SetSection(9, 3, 20, -20);
  // Key-down messages go through the window procedure, carrying their own Shift and Control state.
  auto arrow = [&](int vk, bool shift, bool control) {
    desktop::Message m;
    m.kind = desktop::MessageKind::KeyDown;
    m.key = vk;
    m.shift = shift;
    m.control = control;
    window->send(m);
  };
  // Left with Control: half of the 6 h width, from 6 h to 9 h.
  arrow(desktop::key::Left, false, true);
  EXPECT_NEAR(CentreRa(), 9, 1e-9);
  const double centre = CentreRa();
  const double span = WrapHours(CurrentChart.raLeft - CurrentChart.raRight + 24);
  // Shift and Control together give f = 1, a whole width to the right.
  arrow(desktop::key::Right, true, true);
  EXPECT_NEAR(CentreRa(), WrapHours(centre - span), 1e-9);
  // The modifier globals are cleared so they do not reach later tests.
  ShiftState = ControlState = 0;
}

}  // namespace
}  // namespace noctar
