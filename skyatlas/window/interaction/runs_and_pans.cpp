/*
 * Starts the popup menu's time-lapse and planet-trail runs, and performs one pan step of the sky
 * chart. A run refuses a zero step, stores its step in the time settings and saves in RunRestore
 * what it hides. It then enters the busy state through EnterRun and shows a first frame; later
 * frames and the restore belong to the window procedure. A pan step picks one of three handlers by
 * chart kind, each writing into CurrentChart, and then always ends in FinishPanStep.
 */
#include "skyatlas/window/interaction/runs_and_pans.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/message_box.h"
#include "platform/desktop/window.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/interaction/run_restore.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/trail_marks.h"

namespace noctar {

namespace {

constexpr double DaysPerYearPart = 0.2425;  // a year counts 365.2425 days
// Clamp for the gnomonic field: 30 zoomed in with f = 1 gives 60, which is stored as 40.
constexpr double MinGnomonicMagnification = 0.3, MaxGnomonicMagnification = 40.0;
constexpr double MaxSectionSeconds = 648000.0;  // 180°
// Span limits in degrees; a pan step that ends outside them shows the overview instead.
constexpr double MinSectionSpan = 0.0001, MaxSectionSpan = 180.0;

// Bits of the trail display word that ask for the most colours.
constexpr uint16_t TrailColourBits = 1 | 2 | 4;
// Body flag bits that hold the trail state of the last step.
constexpr uint32_t TrailStateBits = 0x02 | 0x80;

// A step of years, days, hours and minutes as whole days and a day fraction; the fraction's
// whole part goes to the days.
void ComputeStep(const int16_t step[4], int32_t& days, double& fraction) {
  // Example: 2 years, 1 day and 6 hours give f = 0.735 and days = 731. trunc rounds towards zero,
  // so -1 day -6 hours keeps the fraction at -0.25.
  double f = step[0] * DaysPerYearPart + step[2] / 24.0 + step[3] / 1440.0;
  const double whole = std::trunc(f);
  days = step[0] * 365 + step[1] + static_cast<int32_t>(whole);
  fraction = f - whole;
}

// Erases the cursor rings and keeps them off during the run; closes the toolbar when open and
// remembers whether it was.
void EnterRun() {
  CurrentRunState.busy = 1;
  UpdateCursorRings(1);
  // A counter, so the failure path of RunTimeLapse takes back exactly one level.
  ++CursorRingSuppression;
  const bool open = ToolbarIsOpen();
  RunRestore.toolbarToReopen = open ? 1 : 0;
  if (open) CloseToolbar();
}

// Runs after every pan step; the tests expect one toolbar refresh and a raised project flag per
// step.
void FinishPanStep() {
  Recompute.RaiseProjectFlags();
  SetUpChartScale();
  RunObjectPass();
  InvalidateChart();
  RefreshToolbar();
}

// A larger field m makes a step smaller: right ascension moves f/m hours and declination 15·f/m
// degrees, e.g. f = 0.5 and m = 2 give 0.25 h or 3.75°.
void PanGnomonic(int32_t d, double f) {
  ChartSettings& c = CurrentChart;
  double m = c.gnomonicField;
  const double east = c.chartKind == ChartGnomonic ? -1.0 : 1.0;  // kind 8 turns the other way
  switch (d) {
    case PanZoomIn:
      m *= 1 + f;
      break;
    case PanZoomOut:
      m /= 1 + f;
      break;
    case PanRight:
      c.gnomonicRa += east * f / m;
      break;
    case PanLeft:
      c.gnomonicRa -= east * f / m;
      break;
    case PanSouth:
      c.gnomonicDec -= 15 * f / m;
      break;
    case PanNorth:
      c.gnomonicDec += 15 * f / m;
      break;
    default:
      break;
  }
  // The settings are packed: work on copies.
  const double dec = c.gnomonicDec;
  // 80° north by 15·1/0.5 gives 110°, which is stored as 90°.
  c.gnomonicField = std::clamp(m, MinGnomonicMagnification, MaxGnomonicMagnification);
  c.gnomonicRa = WrapHours(c.gnomonicRa);
  c.gnomonicDec = std::clamp(dec, -90.0, 90.0);
}

void ZoomSurroundings(int32_t d, double f) {
  ChartSettings& c = CurrentChart;
  // The height as seconds; e.g. 1° zoomed in by half gives 3600 / 1.5 = 2400 s, stored as 0° 40'
  // 0".
  double seconds = c.sectionHeight[0] * 3600 + c.sectionHeight[1] * 60 + c.sectionHeight[2];
  seconds = d == PanZoomIn ? seconds / (1 + f) : seconds * (1 + f);
  seconds = std::min(seconds, MaxSectionSeconds);
  const double degrees = std::max(std::floor(seconds / 3600), 0.0);
  double rest = seconds - degrees * 3600;
  const double minutes = std::max(std::floor(rest / 60), 0.0);
  rest = std::max(rest - minutes * 60, 0.0);
  // Keeps at least half a second so that zoom-ins never reach zero: 0.6" in by 2 gives 0.3",
  // stored as 0.5".
  if (degrees == 0 && minutes == 0) rest = std::max(rest, 0.5);
  c.sectionHeight[0] = degrees;
  c.sectionHeight[1] = minutes;
  c.sectionHeight[2] = rest;
  CentreChartOn(0, 0, -1);
}

void PanSection(int32_t d, double f) {
  const ChartSettings& c = CurrentChart;
  // Adding 24 before wrapping measures the width across 0 h: edges at 1 h and 23 h give 2 h
  // centred on 0 h.
  const double raSpan = WrapHours(c.raLeft - c.raRight + 24);
  double ra = WrapHours(c.raRight + raSpan / 2);
  double span = c.decTop - c.decBottom;
  double dec = (c.decTop + c.decBottom) / 2;
  switch (d) {
    case PanZoomIn:
      span /= 1 + f;
      break;
    case PanZoomOut:
      span *= 1 + f;
      break;
    case PanRight:
      // Right lowers right ascension: with Control, the 6 h section centred on 6 h moves to 3 h.
      ra -= f * raSpan;
      break;
    case PanLeft:
      ra += f * raSpan;
      break;
    case PanSouth:
      dec -= f * span;
      break;
    case PanNorth:
      dec += f * span;
      break;
    default:
      break;
  }
  ra = WrapHours(ra);
  dec = std::clamp(dec, -90.0, 90.0);
  // Only a zoom changes the span: 160° × 1.125 = 180° still fits, while 202.5° falls back to the
  // overview.
  if (span >= MinSectionSpan && span <= MaxSectionSpan)
    CentreChartOn(ra, dec, span);
  else
    SetOverviewChart(0);
}

}  // namespace

double PanFraction(bool shift, bool control) {
  if (shift && control) return 1.0;
  if (control) return 0.5;
  if (shift) return 0.25;
  return 0.125;
}

void RunTimeLapse() {
  TimeSettings& t = CurrentTime;
  PlaceSettings& p = ObserverPlace;
  int32_t days = 0;
  double fraction = 0;
  ComputeStep(t.lapseStep, days, fraction);
  // In the solar-system view, a zero step is refused even when the place drifts.
  const bool noStep = days == 0 && fraction == 0;
  if ((noStep && p.latitudeDrift == 0 && p.longitudeDrift == 0) ||
      (noStep && CurrentChart.viewKind == ViewSolarSystem)) {
    ShowOperationMessage(OpMeaninglessSettings);
    return;
  }
  t.lapseStepDays = days;
  t.lapseStepFraction = fraction;
  CurrentRunState.timeLapseRunning = 1;
  CurrentRunState.timeLapseStopRequest = 0;
  RunRestore.savedStatusLine = CurrentMiscSettings.statusLine;
  CurrentMiscSettings.statusLine = 0;
  EnterRun();

  // The first frame at once; the paints take the next ones. A first step out of the calendar's
  // range ends the run at once, as any later one would, and leaves the time where it was.
  p.latitude = std::clamp(p.latitude + p.latitudeDrift, -90.0, 90.0);
  // A single 360° correction: 179.5 + 1 = 180.5 becomes -179.5.
  double lon = p.longitude + p.longitudeDrift;
  if (lon > 180.0) lon -= 360.0;
  if (lon < -180.0) lon += 360.0;
  p.longitude = lon;
  // The copy lets a refused step put the time back exactly; the stored lapse step stays set.
  const TimeSettings kept = t;
  if (!AdvanceTime(days, fraction)) {
    // Undoes the start: the status line, the running and busy flags, one level of ring
    // suppression, the rings and the toolbar.
    t = kept;
    ShowOperationMessage(OpLapseDateLimit);
    CurrentMiscSettings.statusLine = RunRestore.savedStatusLine;
    CurrentRunState.timeLapseRunning = 0;
    CurrentRunState.busy = 0;
    --CursorRingSuppression;
    UpdateCursorRings(2);
    if (RunRestore.toolbarToReopen) OpenToolbar();
    RunRestore.toolbarToReopen = 0;
  }
  InvalidateChart();
}

void RunPlanetTrails() {
  TimeSettings& t = CurrentTime;
  ChartSettings& c = CurrentChart;
  int32_t days = 0;
  double fraction = 0;
  // In the sky view the step is half a day whatever the trail settings; in the solar-system view
  // it is the extent read as days.
  if (c.viewKind == ViewSky) {
    fraction = 0.5;
  } else if (c.viewKind == ViewSolarSystem) {
    fraction = c.solarExtent;
  } else {
    ComputeStep(t.trailStep, days, fraction);
  }
  // Needed for the extent, which can exceed a day: 2.5 gives 2 days and a fraction of 0.5.
  const double whole = std::trunc(fraction);
  days += static_cast<int32_t>(whole);
  fraction -= whole;
  if (days == 0 && fraction == 0) {
    ShowOperationMessage(OpMeaninglessSettings);
    return;
  }
  if (c.viewKind != ViewSky && (t.trailDisplayBits & TrailColourBits) == TrailColourBits &&
      ChartLayout.colourCount == 16)
    ShowWarningMessage(WarnAngleIn16Colours);

  // The bodies themselves and the legend are hidden while their trails are drawn.
  RunRestore.savedAnyBodyShown = CurrentDisplayOptions.anyBodyShown;
  CurrentDisplayOptions.anyBodyShown = 0;
  RunRestore.savedSolarBodies = c.solarBodies;
  c.solarBodies = 0;
  RunRestore.savedSolarSwitch112 = c.solarSwitch112;
  // Saved always, but cleared only for an Earth-centred trail.
  if (t.trailEarthCentred) c.solarSwitch112 = 0;
  RunRestore.savedLegend = (c.displayFlags & chart_flags::Legend) ? 1 : 0;
  c.displayFlags &= ~chart_flags::Legend;

  t.trailStepDays = days;
  t.trailStepFraction = fraction;
  CurrentRunState.trailStopRequest = 0;
  RunRestore.fullRedrawRequest = 0;
  EnterRun();

  // Painted before trailMode is set: once with the bodies and legend already hidden and no trails
  // yet.
  RecomputeAndPaintNow();  // once without trails

  CurrentRunState.trailMode = 1;
  // Bounded by the allocated slots; only the two trail-state bits are cleared, and the other flag
  // bits are kept.
  const int32_t bodies = std::min(BodyTable.count, BodyTable.SlotCount());
  for (int32_t i = 0; i < bodies; ++i) BodyTable[static_cast<size_t>(i)].flags &= ~TrailStateBits;
  RecomputeAllBodies();
  DrawTrailMarks(1);
  InvalidateChart();
}

void PanChart(int32_t direction, bool shift, bool control) {
  const double f = PanFraction(shift, control);
  const uint16_t kind = CurrentChart.chartKind;
  // Surroundings charts zoom by their height but pan as a section, which turns them into a section
  // chart.
  if (kind == ChartGnomonic || kind == ChartGnomonicHorizon)
    PanGnomonic(direction, f);
  else if (kind == ChartSurroundings && (direction == PanZoomIn || direction == PanZoomOut))
    ZoomSurroundings(direction, f);
  else
    PanSection(direction, f);
  FinishPanStep();
}

void EnterPanMode() {
  const ChartSettings& c = CurrentChart;
  if (!c.sectionDefined || c.chartKind == ChartOverview) {
    desktop::beep(desktop::Beep::Plain);
    return;
  }
  const desktop::Size screen = desktop::screenSize();
  desktop::setCursorScreenPosition({screen.width / 2, screen.height / 2});
  // Two full pan steps recompute and repaint on entry. They need not cancel: the test expects the
  // centre to lie between 6 h and 6.75 h afterwards.
  PanChart(PanLeft, false, false);
  PanChart(PanRight, false, false);
  SetTemporaryCursor(Cursors.move);
  CurrentRunState.panMode = 1;
  CurrentRunState.busy = 1;
}

void RecomputeAndPaintNow() {
  UpdateSkyState(ReasonEverything);
  PrecessCatalogues();
  InvalidateChart();
  // Cleared before the dispatch, so a paint during the dispatch starts from a cleared flag.
  FramePainted = 0;
  DispatchPendingMessages();
}

}  // namespace noctar
