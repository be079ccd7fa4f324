// The main window's message handling: paint with the steps of time-lapse and trail runs, close
// and session end, size limits, the real-time clock, keys, mouse, wheel, pan mode and dropped
// settings files.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/message_box.h"
#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/calendar.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/computer_clock.h"
#include "skyatlas/model/data_files.h"
#include "skyatlas/model/descriptions.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/chart_titles.h"
#include "skyatlas/window/chart/object_pass.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/interaction/commands.h"
#include "skyatlas/window/interaction/keyboard_commands.h"
#include "skyatlas/window/interaction/mouse_interaction.h"
#include "skyatlas/window/interaction/run_restore.h"
#include "skyatlas/window/interaction/runs_and_pans.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/trail_marks.h"

namespace noctar {

// While zero, key and wheel messages are dropped. Run and pan-mode keys are handled before this
// check and still work.
uint16_t KeyboardEnabled = 1;
// ShiftState and ControlState are set to 0 or 1 from the last key or button message. The click,
// key and gnomonic pan handlers read them.
uint16_t ShiftState = 0;
uint16_t ControlState = 0;
// LastObjectKind and LastObjectIndex hold the object last named in the caption bar. NoValueMark
// means none. mouseMove leaves the bar alone while the mouse stays on the same object.
int32_t LastObjectKind = NoValueMark;
int32_t LastObjectIndex = 0;
// Set by mouseMove: 1 while the bar shows the caption, 2 while it shows an object's status line.
int32_t CaptionBarState = 1;
// Set when a close or session end arrives during a paint. The paint carries the close out once it
// is over.
uint16_t CloseDeferred = 0;
// Empty until the first tick or TakeClockReading. realTimeTick compares each new reading against
// it.
std::optional<ComputerClockReading> LastClockReading;
PanState Pan;
RunRestoreState RunRestore;

namespace {

// A longer dropped path is refused with the same message as a wrong extension.
constexpr size_t kMaxDroppedPath = 260;

// True during a time-lapse, a trail run, pan mode or any busy state. Naming objects, cursor rings
// and the wheel stay off while it holds.
bool occupied() {
  const RunState& r = CurrentRunState;
  return r.trailMode || r.timeLapseRunning || r.panMode || r.busy;
}

void precessWhenDue() {
  PrecessCatalogues();
}

// The flag is cleared either way, so a second end cannot reopen the toolbar.
void reopenToolbarIfKept() {
  if (RunRestore.toolbarToReopen) OpenToolbar();
  RunRestore.toolbarToReopen = 0;
}

// Only sets stop requests. The next paint's step ends the run, so a run always ends between
// frames.
void stopRun() {
  desktop::beep(desktop::Beep::Plain);
  if (CurrentRunState.timeLapseRunning) CurrentRunState.timeLapseStopRequest = 1;
  if (CurrentRunState.trailMode) CurrentRunState.trailStopRequest = 1;
}

// Destroying the window triggers the Destroy message, which shuts the program down and posts the
// quit.
void closeWindow(desktop::Window& w) {
  if (w.isMinimised()) w.restore();
  w.destroy();
}

// The end of a time-lapse: what its start changed is given back, with the time of the last
// good step.
void endTimeLapse(const TimeSettings& kept) {
  // These lines undo what the run's start changed; CursorRingSuppression drops by the one its
  // start added, which the tests expect back at 0.
  CurrentMiscSettings.statusLine = RunRestore.savedStatusLine;
  --CursorRingSuppression;
  UpdateCursorRings(2);
  CurrentRunState.timeLapseRunning = 0;
  CurrentRunState.timeLapseStopRequest = 0;
  CurrentRunState.busy = 0;
  reopenToolbarIfKept();
  // kept is the time before the failing step, or before the stop request, so a step refused at the
  // date limit leaves no trace.
  CurrentTime = kept;
}

// The end of a planet-trail run: the legend and the display switches come back.
void endTrailRun(const TimeSettings& kept) {
  --CursorRingSuppression;
  UpdateCursorRings(2);
  // The legend is restored both on and off, from the saved flag.
  if (RunRestore.savedLegend)
    CurrentChart.displayFlags |= chart_flags::Legend;
  else
    CurrentChart.displayFlags &= ~chart_flags::Legend;
  CurrentRunState.busy = 0;
  RunRestore.savedLegend = 0;
  CurrentRunState.trailMode = 0;
  CurrentRunState.trailStopRequest = 0;
  reopenToolbarIfKept();
  // Only non-zero saved values are written back. A zero saved value leaves the switch as the run
  // left it, and all three are cleared for the next run.
  if (RunRestore.savedAnyBodyShown)
    CurrentDisplayOptions.anyBodyShown = RunRestore.savedAnyBodyShown;
  if (RunRestore.savedSolarBodies) CurrentChart.solarBodies = RunRestore.savedSolarBodies;
  if (RunRestore.savedSolarSwitch112) CurrentChart.solarSwitch112 = RunRestore.savedSolarSwitch112;
  RunRestore.savedAnyBodyShown = RunRestore.savedSolarBodies = RunRestore.savedSolarSwitch112 = 0;
  CurrentTime = kept;
  // Time and switches may have changed, so positions are projected again.
  Recompute.RaiseProjectFlags();
  precessWhenDue();
}

// A close request ends a running time-lapse or trail run first, as its stop would, so that the
// window closes with everything given back. Pan mode still refuses to close.
bool endRunsForClose() {
  // CurrentTime is passed as the kept time, so closing keeps the time the run reached.
  if (CurrentRunState.timeLapseRunning) endTimeLapse(CurrentTime);
  if (CurrentRunState.trailMode) endTrailRun(CurrentTime);
  // False while still busy, for example in pan mode or some other busy state, and then the window
  // stays open.
  return !CurrentRunState.busy;
}

// One frame of a time-lapse, after the paint.
void timeLapseStep() {
  bool stop = false;
  TimeSettings kept = CurrentTime;
  if (CurrentRunState.timeLapseStopRequest) {
    CurrentRunState.timeLapseStopRequest = 0;
    stop = true;
  } else {
    PlaceSettings& p = ObserverPlace;
    // Each frame moves the observer by the drift: latitude is clamped and longitude wrapped.
    if (p.latitudeDrift != 0) {
      double lat = p.latitude + p.latitudeDrift;
      ClampLatitude(lat);
      p.latitude = lat;
    }
    if (p.longitudeDrift != 0) {
      double lon = p.longitude + p.longitudeDrift;
      WrapLongitude(lon);
      p.longitude = lon;
    }
    if (CurrentTime.lapseStepDays != 0 || CurrentTime.lapseStepFraction != 0) {
      // kept is taken just before the step. For example, with julianDay at MaxJulianDay - 5 and a
      // 10-day step, AdvanceTime fails, the message shows and the run ends at MaxJulianDay - 5.
      kept = CurrentTime;
      if (!AdvanceTime(CurrentTime.lapseStepDays, CurrentTime.lapseStepFraction)) {
        ShowOperationMessage(OpLapseDateLimit);
        stop = true;
      }
    }
  }
  if (stop) endTimeLapse(kept);
  UpdateSkyState(ReasonFindOut);
  precessWhenDue();
  // Invalidating asks for the next paint, and that paint takes the next step; this is what drives
  // the run.
  InvalidateChart();
}

// One frame of a planet-trail run, after the paint (the paint is still open here).
void trailStep() {
  const TimeSettings kept = CurrentTime;
  bool stop = false;
  if (CurrentRunState.trailStopRequest) {
    CurrentRunState.trailStopRequest = 0;
    stop = true;
  } else {
    // For example, 2 days plus 0.5 gives a step of 2.5 days.
    double step = CurrentTime.trailStepDays + CurrentTime.trailStepFraction;
    bool take = true;
    if (CurrentTime.mouseTrailSpeed) {
      // The factor comes from the cursor's x across the screen. Near the centre it is 0 and no
      // step is taken; left of the centre it is negative and time runs back.
      const double factor =
          TrailSpeedFactor(desktop::cursorScreenPosition().x, desktop::screenSize().width);
      step *= factor;
      take = factor != 0;
    }
    if (take) {
      // The cast truncates toward zero: -2.5 becomes -2 days and a fraction of -0.5.
      const int32_t days = static_cast<int32_t>(step);
      if (!AdvanceTime(days, step - days)) {
        ShowOperationMessage(OpTrailDateLimit);
        stop = true;
      }
    }
  }
  if (stop) endTrailRun(kept);
  // After endTrailRun, trailMode is 0 and no marks are drawn.
  if (CurrentRunState.trailMode) {
    // Mode 1 marks the run's first frame: it becomes 2 and asks for a whole redraw.
    if (CurrentRunState.trailMode == 1) {
      CurrentRunState.trailMode = 2;
      RunRestore.fullRedrawRequest = 1;
    }
    if (RunRestore.fullRedrawRequest) {
      const uint32_t mode = CurrentRunState.trailMode;
      // trailMode is cleared while the chart is painted whole, as an ordinary paint, then put back
      // before the marks are drawn.
      CurrentRunState.trailMode = 0;
      LayOutChart();
      if (ChartLayout.width != LayoutAtLastPass.width ||
          ChartLayout.height != LayoutAtLastPass.height) {
        Recompute.projectBodies = 1;
        if (CurrentChart.viewKind == ViewSky) FitChartSection();
      }
      PaintMainWindow(MainWindowHandle->clientRect());
      RunRestore.fullRedrawRequest = 0;
      CurrentRunState.trailMode = mode;
      RecomputeAllBodies();
      DrawTrailMarks(1);
    } else {
      RecomputeAllBodies();
      DrawTrailMarks(2);
    }
  }
  InvalidateChart();
  // paint() leaves painting set during a trail run, so nested paints stay deferred until the trail
  // step is done.
  CurrentRunState.painting = 0;
}

void paint(desktop::Window& w, const desktop::Rect& rect) {
  RunState& run = CurrentRunState;
  // A paint reached from this paint's own message pump only records that it is wanted. The outer
  // paint asks for it once it is done.
  if (run.painting) {
    run.repaintPending = 1;
    return;
  }
  run.painting = 1;
  LayOutChart();
  // The window's size differs from the last projection pass, so positions are projected again and
  // a section is refitted to the new shape.
  if (run.initialised && (ChartLayout.width != LayoutAtLastPass.width ||
                          ChartLayout.height != LayoutAtLastPass.height)) {
    Recompute.RaiseProjectFlags();
    if (CurrentChart.viewKind == ViewSky) {
      if (CurrentChart.chartKind == ChartSurroundings) CentreChartOn(0, 0, -1);
      if (CurrentChart.chartKind == ChartSection) FitChartSection();
    }
  }
  PaintMainWindow(rect);
  // During a trail run painting stays set until trailStep ends.
  if (!run.trailMode) {
    run.painting = 0;
    if (run.repaintPending) {
      run.repaintPending = 0;
      InvalidateChart();
    }
  }
  // Steps follow the paint, so each frame shows the time set by the previous step.
  if (run.timeLapseRunning) timeLapseStep();
  if (run.trailMode) trailStep();
  run.painting = 0;
  // A close or session end that came while the paint pumped messages is carried out now,
  // when nothing of the paint is in use any more.
  if (CloseDeferred) {
    CloseDeferred = 0;
    if (endRunsForClose()) closeWindow(w);
  }
}

void moveCursorRings() {
  // Rings follow the mouse only once the chart has a scale, nothing is occupied, the marked point
  // is in use and the sky view is shown.
  if (CurrentRunState.initialised && ChartLayout.halfArcsecPerPixel != 0 && !occupied() &&
      (CurrentChart.displayFlags & chart_flags::MarkedPointInUse) &&
      CurrentChart.viewKind == ViewSky)
    UpdateCursorRings(3);
}

// Pan mode: the mouse pans or zooms the chart, Tab leaves.
void panHandler(const desktop::Message& m) {
  desktop::setCursor(Cursors.move);
  using K = desktop::MessageKind;
  // Among keys only Tab counts in pan mode. It resets the pan state, clears busy and gives back
  // the crosshair.
  if (m.kind == K::KeyDown) {
    if (m.key != desktop::key::Tab) return;
    Pan = PanState{};
    CurrentRunState.panMode = 0;
    CurrentRunState.busy = 0;
    desktop::setCursor(Cursors.crosshair);
    RefreshToolbar();
    return;
  }
  switch (m.kind) {
    case K::LeftButtonDown:
      // The sky branch reads leftHeld and the gnomonic branch reads leftHeldGnomonic. Both are
      // kept in step.
      Pan.leftHeld = Pan.leftHeldGnomonic = 1;
      break;
    case K::LeftButtonUp:
      Pan.leftHeld = Pan.leftHeldGnomonic = 0;
      break;
    case K::RightButtonDown:
      Pan.rightHeld = Pan.rightHeldGnomonic = 1;
      break;
    case K::RightButtonUp:
      Pan.rightHeld = Pan.rightHeldGnomonic = 0;
      break;
    case K::LeftButtonDoubleClick:
      return;
    default:
      break;
  }
  const bool tick = m.kind == K::Timer;
  // Mouse events wait until the last pan step's frame is painted; timer ticks do not wait.
  if (!tick && !FramePainted) return;
  int32_t dx = 0, dy = 0;
  // While lastX is NoValueMark there is no earlier point, and the move counts as zero.
  if (!tick && Pan.lastX != NoValueMark) {
    dx = m.point.x - Pan.lastX;
    dy = m.point.y - Pan.lastY;
  }
  const bool left = Pan.leftHeld, right = Pan.rightHeld;
  // With nothing to do, only the point is remembered.
  if (dx == 0 && dy == 0 && !left && !right) {
    if (!tick) {
      Pan.lastX = m.point.x;
      Pan.lastY = m.point.y;
    }
    return;
  }
  ChartSettings& c = CurrentChart;
  bool stepped = false;
  if (c.chartKind != ChartGnomonic && c.chartKind != ChartGnomonicHorizon) {
    const double raLeft = c.raLeft, raRight = c.raRight;
    // For example, raLeft 8 and raRight 4 give a span of 4h and a centre of 6h.
    const double raSpan = WrapHours(raLeft - raRight + 24);
    double raCentre = WrapHours(raRight + raSpan / 2);
    double decSpan = c.decTop - c.decBottom;
    double decCentre = (c.decTop + c.decBottom) / 2;
    // Zoom wins over moving. Each event with the left button held widens the span by a tenth (40
    // becomes 44), and the right button narrows it by 1/1.1.
    if (left) {
      decSpan *= 1.1;
    } else if (right) {
      decSpan *= 0.9090909;
    } else {
      // Each pixel dragged shifts the centre by 0.5% of the span, against the mouse. For example,
      // dx 10 on a 4h span moves the centre by -0.2h.
      raCentre += dx * raSpan * -0.005;
      decCentre += dy * decSpan * -0.005;
    }
    raCentre = WrapHours(raCentre);
    decCentre = std::clamp(decCentre, -90.0, 90.0);
    // Repeated widening therefore stops at a span of 180 degrees.
    if (decSpan < 0.0001 || decSpan > 180) return;  // nothing changes, the last point neither
    CentreChartOn(raCentre, decCentre, decSpan);
    Recompute.RaiseProjectFlags();
    SetUpChartScale();
    RunObjectPass();
    InvalidateChart();
    stepped = true;
  } else {
    // Gnomonic charts take one PanChart step per direction per event, however far the mouse moved.
    const bool shift = ShiftState != 0, control = ControlState != 0;
    if (Pan.leftHeldGnomonic) PanChart(PanZoomOut, shift, control);
    if (Pan.rightHeldGnomonic) PanChart(PanZoomIn, shift, control);
    if (dx > 0) PanChart(PanRight, shift, control);
    if (dx < 0) PanChart(PanLeft, shift, control);
    if (dy > 0) PanChart(PanSouth, shift, control);
    if (dy < 0) PanChart(PanNorth, shift, control);
    stepped = true;
  }
  // Cleared so that the next mouse event waits for the repaint.
  if (stepped) FramePainted = 0;
  if (!tick) {
    Pan.lastX = m.point.x;
    Pan.lastY = m.point.y;
  }
}

void realTimeTick() {
  const ComputerClockReading r = ReadComputerClock();
  // exchange stores the new reading and returns the previous one.
  const std::optional<ComputerClockReading> last = std::exchange(LastClockReading, r);
  // The minutes count from the first reading: the model keeps the computer's minute.
  if (!last) return;
  // One minute is added per change of the reading's minute, however long since: 21:30:00 to
  // 21:30:30 adds nothing, 21:31:00 adds one.
  if (r.minute == last->minute && r.hour == last->hour && r.day == last->day &&
      r.month == last->month && r.year == last->year)
    return;
  AdvanceTime(0, 1.0 / 1440.0);
  precessWhenDue();
  // The text is forgotten so the object under the mouse is named again with the new time.
  ForgetStatusLine();
  InvalidateChart();
}

// Drops that arrived while a paint was drawing (from its message pump or a box it showed): the
// file would change the chart under the drawing, so they are read once the paint is over.
std::vector<std::vector<std::string>> DropsDuringPaint;

void dropFiles(const std::vector<std::string>& files) {
  // Only the first file of a drop is looked at.
  if (files.empty()) return;
  const std::string& path = files.front();
  if (path.size() > kMaxDroppedPath || !IsSettingsFilePath(path)) {
    ShowOperationMessage(OpDropExtensions);
    return;
  }
  // A file that leaves the real-time clock on gets a fresh reading, so the current minute is not
  // stepped again.
  if (LoadSettingsFile(path, true) && CurrentTime.realTimeClock) TakeClockReading();
  precessWhenDue();
  InvalidateChart();
  RefreshToolbar();
}

void readDropsHeldByPaint() {
  // The list is swapped out first, so a drop queued while these are read cannot change the list
  // being walked.
  if (DropsDuringPaint.empty() || CurrentRunState.painting) return;
  std::vector<std::vector<std::string>> waiting;
  waiting.swap(DropsDuringPaint);
  for (const auto& files : waiting) dropFiles(files);
}

void mouseMove(const desktop::Message& m) {
  ToolbarMouseLeft();
  // Client-to-screen offset of the window, from the message's two points.
  ChartLayout.originX = m.screenPoint.x - m.point.x;
  ChartLayout.originY = m.screenPoint.y - m.point.y;
  // Objects are named only with title mode 2, in a non-Earth view, with the status-line option on
  // and nothing occupied.
  if (CurrentChart.titleMode != 2 || occupied() || CurrentChart.viewKind == ViewEarth ||
      !CurrentMiscSettings.statusLine)
    return;
  int32_t index = 0;
  const int32_t kind = FindObjectNearClick(m.point.x, m.point.y, index, ClickSearchNearest);
  if (kind != 0) {
    // Still the same object: nothing is redrawn.
    if (kind == LastObjectKind && index == LastObjectIndex) return;
    LastObjectKind = kind;
    LastObjectIndex = index;
    ComposeObjectStatusLine(kind, index);
    CaptionBarState = 2;
  } else {
    // Nothing was named, or the text naming it was emptied: the bar goes back to the caption.
    if (LastObjectKind == NoValueMark && CaptionBarState != 2) return;
    CaptionBarState = 1;
    LastObjectKind = NoValueMark;
  }
  // Only the caption bar is drawn again.
  desktop::Surface surface = MainWindowHandle->surface();
  DrawCaptionBar(surface);
}

}  // namespace

// After this, the next tick steps only when the minute changes from this reading.
void TakeClockReading() {
  LastClockReading = ReadComputerClock();
}

// Clearing the kind as well makes mouseMove compose the text again even for the same object.
void ForgetStatusLine() {
  StatusLineText.clear();
  LastObjectKind = NoValueMark;
}

// The test looks from the first dot anywhere in the path, case-insensitively.
// "CARTES.EIN/SOIR.TXT" and "a.b.ein.x" pass; "EIN", with no dot, fails.
bool IsSettingsFilePath(const std::string& path) {
  const size_t dot = path.find('.');
  if (dot == std::string::npos) return false;
  std::string tail = path.substr(dot);
  for (char& ch : tail) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return tail.find(".EIN") != std::string::npos;
}

// Gives a factor from -1 to 1. The outer 2 pixels give ±1 and 5 pixels either side of the centre
// give 0; other points are moved 5 pixels toward the centre and divided by w - 5. For w = 1000, x
// = 700 gives 695, so (695 - 500) / 995 = 195/995.
double TrailSpeedFactor(int32_t x, int32_t w) {
  const int32_t c = w / 2;
  if (x < 2) return -1;
  if (x >= w - 2) return 1;
  if (w <= 5) return 0;
  if (x >= c - 5 && x <= c + 5)
    x = c;
  else if (x > c)
    x -= 5;
  else
    x += 5;
  return static_cast<double>(x - c) / (w - 5);
}

std::int64_t MainWindowProc(desktop::Window& window, desktop::Message& m) {
  using K = desktop::MessageKind;
  RunState& run = CurrentRunState;
  // An open zoom rectangle gets first claim on every message.
  if (ZoomRectangleTakesMessage(m)) return 0;
  switch (m.kind) {
    case K::Wheel:
      if (!occupied() && KeyboardEnabled)
        HandleKeyCommand(m.wheelDelta > 0 ? 0xDE : 0xC0, ShiftState, ControlState);
      return 0;
    case K::Size:
      // The window's background is never erased: a trail run draws its next frame whole.
      if (run.trailMode) RunRestore.fullRedrawRequest = 1;
      return 0;
    case K::Create:
    case K::KeyUp:
      return 0;
    case K::Destroy:
      // Shutdown happens first; the posted quit then ends the program's message loop.
      ShutdownApplication();
      desktop::postQuit(0);
      return 0;
    case K::Paint:
      paint(window, m.rect);
      UpdateSystemMenuState();
      // Work held back while the paint drew is done here, now that nothing of the paint is in use.
      RunDeferredCommands();
      readDropsHeldByPaint();
      return 0;
    case K::Close:
      // Pan mode refuses the close without a word.
      if (run.panMode) return 0;
      if (run.painting) {
        CloseDeferred = 1;
        return 0;
      }
      if (endRunsForClose()) closeWindow(window);
      return 0;
    case K::QueryEndSession:
      // A busy program refuses the session end with a box; returning 0 refuses it.
      if (run.busy) {
        desktop::beep(desktop::Beep::Exclamation);
        ShowInfoBox(
            "Noctar est en cours d'utilisation,\nimpossible de quitter Windows maintenant !");
        return 0;
      }
      // The session may end. A paint under way still finishes before the window closes.
      if (run.painting) CloseDeferred = 1;
      return 1;
    case K::MinMaxInfo:
      m.minTrackSize = {270, 200};
      return 0;
    case K::KeyDown:
      if (run.panMode) {
        panHandler(m);
        return 0;
      }
      // During a time-lapse, plain F1 or F2 opens help; any other key stops the run.
      if (run.timeLapseRunning) {
        if ((m.key == desktop::key::F1 || m.key == desktop::key::F2) && !m.alt && !m.shift &&
            !m.control) {
          RunDialog(DialogHelpPage, m.key == desktop::key::F1 ? "DialogHilfeBedienung"
                                                              : "DialogHilfeTastenbelegung");
          return 0;
        }
        stopRun();
        return 0;
      }
      if (run.trailMode) {
        stopRun();
        return 0;
      }
      if (!KeyboardEnabled) return 0;
      ShiftState = m.shift ? 1 : 0;
      ControlState = m.control ? 1 : 0;
      // Alt keys keep the system's own handling.
      if (m.alt) return window.defaultHandling(m);
      // Only plain Tab in the sky view enters pan mode; Shift+Tab goes to the key commands.
      if (m.key == desktop::key::Tab && !m.shift && !m.control &&
          CurrentChart.viewKind == ViewSky) {
        EnterPanMode();
        return 0;
      }
      // Keys the commands do not take go to the default handling.
      if (HandleKeyCommand(m.key, ShiftState, ControlState)) return 0;
      return window.defaultHandling(m);
    case K::Command:
      DispatchCommand(m.command);
      UpdateSystemMenuState();
      return 0;
    case K::Timer: {
      const uint16_t view = CurrentChart.viewKind;
      // Without the real-time clock, or in other views, ticks do nothing, pan mode included.
      if (!CurrentTime.realTimeClock || (view != 1 && view != 2 && view != 4)) return 0;
      if (run.panMode)
        panHandler(m);
      else
        realTimeTick();
      return 0;
    }
    case K::MouseMove:
      moveCursorRings();
      if (run.panMode) {
        panHandler(m);
        return 0;
      }
      mouseMove(m);
      return 0;
    case K::LeftButtonDown:
    case K::RightButtonDown:
    case K::MiddleButtonDown:
      // Any button stops a running time-lapse or trail.
      if (run.timeLapseRunning || run.trailMode) {
        stopRun();
        return 0;
      }
      if (run.panMode) {
        // The middle button does nothing in pan mode.
        if (m.kind != K::MiddleButtonDown) panHandler(m);
        return 0;
      }
      // While busy, clicks get only the default handling, so no menu opens.
      if (run.busy) return window.defaultHandling(m);
      ShiftState = m.shift ? 1 : 0;
      ControlState = m.control ? 1 : 0;
      // Rings are held off while the click is handled and released afterwards, leaving
      // CursorRingSuppression as it was.
      UpdateCursorRings(1);
      ++CursorRingSuppression;
      if (m.kind == K::LeftButtonDown)
        OnLeftClick(m.point.x, m.point.y, ShiftState, ControlState);
      else if (m.kind == K::RightButtonDown)
        ShowChartPopupMenu(m.point.x, m.point.y, ShiftState, ControlState);
      else if (m.kind == K::MiddleButtonDown)
        OnMiddleClick(m.point.x, m.point.y);
      --CursorRingSuppression;
      UpdateCursorRings(2);
      return 0;
    case K::LeftButtonUp:
    case K::RightButtonUp:
      // Button releases matter only in pan mode.
      if (run.panMode) panHandler(m);
      return 0;
    case K::DropFiles:
      // Drops during a paint are queued and read after it.
      if (run.painting)
        DropsDuringPaint.push_back(m.files);
      else
        dropFiles(m.files);
      return 0;
    default:
      return window.defaultHandling(m);
  }
}

}  // namespace noctar
