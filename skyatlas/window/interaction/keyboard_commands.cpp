/*
 * Turns a key press in the main window into a change of the chart, the observer's place, the time
 * or a display switch, then runs one common end that marks what must be recomputed and redrawn.
 * HandleKeyCommand chooses the steps for the held modifiers and tries the function keys first,
 * then the other keys. Each handler edits the shared global settings (CurrentChart, CurrentTime,
 * ObserverPlace and others) directly and notes in a KeyEffects what the end must do. The end then
 * raises projection flags, updates the sky state, precesses the catalogues, sets up the chart
 * scale again and invalidates the chart and toolbar as needed. What a key does depends on the
 * view: sky, solar system or Earth.
 */
#include "skyatlas/window/interaction/keyboard_commands.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/desktop/window.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/computer_clock.h"
#include "skyatlas/model/coordinate_systems.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/dialogs/dialog_framework.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/interaction/commands.h"
#include "skyatlas/window/interaction/runs_and_pans.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

namespace {

namespace key = desktop::key;

// Letter keys are matched by their uppercase character codes, which is what the key codes for
// letters are.
constexpr int32_t KeyB = 'B', KeyD = 'D', KeyE = 'E', KeyG = 'G', KeyH = 'H', KeyJ = 'J',
                  KeyO = 'O', KeyR = 'R', KeyS = 'S', KeyU = 'U', KeyW = 'W', KeyZ = 'Z';
// F9 to F11 are given by value so that switch cases can match them next to key::F1, key::F2 and
// key::F12.
constexpr int32_t KeyF9 = 0x78, KeyF10 = 0x79, KeyF11 = 0x7A;
// The main-keyboard plus and minus keys are taken like the keypad's Add and Subtract. KeyOemMinus
// is also the top of the range that HandleKeyCommand accepts.
constexpr int32_t KeyOemPlus = 0xBB, KeyOemMinus = 0xBD;

// The polar chart's edge stops one arcminute short of either pole. MovePolarEdge clamps the edge
// to plus or minus this value.
constexpr double PolarEdgeLimit = 89.0 + 59.0 / 60.0;  // 89°59'
// The plus key divides the extent by the zoom step, down to MinSolarExtent at the least. The minus
// key multiplies it, up to MaxSolarExtent at the most.
constexpr double MinSolarExtent = 0.2, MaxSolarExtent = 999.99;
// Once globeRadius reaches either bound, ZoomGlobe refuses any further step in that direction.
constexpr double MaxGlobeRadius = 16300.0, MinGlobeRadius = 25.0;

// What a key asks of the common end.
struct KeyEffects {
  // Set when the time or the observer's place changed. The end then reclassifies the bodies and,
  // for some chart kinds, forces a full recompute.
  bool timeOrPlace = false;
  // Raises every projection flag and makes the end set up the chart scale again.
  bool fullRecompute = false;
  // Invalidates the chart and refreshes the toolbar even when no recompute flag is set.
  bool redraw = false;
  bool stopAtOnce = false;  // no common end
};

bool IsMirroredX() {
  return (CurrentChart.displayFlags & chart_flags::MirrorHorizontal) != 0;
}
bool IsMirroredY() {
  return (CurrentChart.displayFlags & chart_flags::MirrorVertical) != 0;
}
// Both gnomonic kinds keep their centre declination in gnomonicDec, so the Up and Down pole limits
// read that field instead of decTop or decBottom.
bool IsGnomonic(uint16_t kind) {
  return kind == ChartGnomonic || kind == ChartGnomonicHorizon;
}

// A pan step sized by the modifier keys of the last key message.
void PanStep(int32_t direction) {
  // The step size comes from the global ShiftState and ControlState, not from the shift and
  // control values passed to HandleKeyCommand.
  PanChart(direction, ShiftState != 0, ControlState != 0);
}

// Keeps dayFraction in [0, 1) by carrying whole days into julianDay. For example, a fraction of
// 0.01 minus one hour (about 0.0417) gives -0.0317. One pass of the second loop turns this into
// 0.9683 and lowers the day by one.
void StepTime(double days) {
  CurrentTime.dayFraction += days;
  while (CurrentTime.dayFraction >= 1.0) {
    CurrentTime.dayFraction -= 1.0;
    ++CurrentTime.julianDay;
  }
  while (CurrentTime.dayFraction < 0.0) {
    CurrentTime.dayFraction += 1.0;
    --CurrentTime.julianDay;
  }
}

// Latitude is clamped at the poles, not wrapped. For example, 85 plus a Control step of 10 gives
// 90.
void MoveLatitude(double degrees) {
  double lat = ObserverPlace.latitude + degrees;
  if (lat > 90.0) lat = 90.0;
  if (lat < -90.0) lat = -90.0;
  ObserverPlace.latitude = lat;
}

// A single wrap is enough, because the largest step KeyStepsFor gives is 30 degrees. For example,
// 170 + 30 = 200, which becomes -160.
void MoveLongitude(double degrees) {
  double lon = ObserverPlace.longitude + degrees;
  if (lon > 180.0) lon -= 360.0;
  if (lon < -180.0) lon += 360.0;
  ObserverPlace.longitude = lon;
}

// Kind 4: the edge declination towards (sign 1) or away from (-1) the pole.
void MovePolarEdge(double sign, double zoom) {
  ChartSettings& c = CurrentChart;
  // The edge moves by zoom × 0.1 of its remaining gap to the pole, so repeated presses approach
  // the pole in shrinking steps. For example, with the pole at 90, the edge at 50 and zoom 1.33,
  // the new edge is 50 + 40 × 0.133 = 55.32.
  double edge = c.edgeDec + sign * (c.poleDec - c.edgeDec) * zoom * 0.1;
  if (edge > PolarEdgeLimit) edge = PolarEdgeLimit;
  if (edge < -PolarEdgeLimit) edge = -PolarEdgeLimit;
  c.edgeDec = edge;
}

void SetSolarExtent(double extent) {
  ChartSettings& c = CurrentChart;
  c.solarExtent = extent;
  // Half the chart height spans the extent. For example, a height of 600 and an extent of 0.55
  // give 545.45 pixels per AU.
  c.pixelsPerAu = ChartLayout.height / extent * 0.5;
  c.solarPart = 5;
}

void SetSolarTilt(double tilt) {
  ChartSettings& c = CurrentChart;
  c.solarTilt = tilt > 90.0 ? 90.0 : (tilt < -90.0 ? -90.0 : tilt);
  c.solarPart = 5;
}

// Earth globe zoom; false when the key stops at once (flat map, radius at its limit).
bool ZoomGlobe(bool in, double factor) {
  ChartSettings& c = CurrentChart;
  if (c.displayFlags & chart_flags::EarthFlatMap) return false;
  const double base = c.globeBaseRadius;
  if (in) {
    // The check reads the radius stored by the previous step. A step is refused only after the
    // radius has reached the limit, and an overshoot in this step is clamped below.
    if (!(c.globeRadius < MaxGlobeRadius)) return false;
    c.earthZoom *= factor;
  } else {
    if (!(c.globeRadius > MinGlobeRadius)) return false;
    c.earthZoom /= factor;
  }
  // Rounds the radius to the nearest whole number. For example, base 250 and zoom 60 × 3 = 180
  // give 45000, which is over the maximum.
  const double radius = std::floor(base * c.earthZoom + 0.5);
  if (radius > MaxGlobeRadius) {
    // The radius is stored just past the limit, so the next plus key fails the check above and
    // stops at once. earthZoom is reset so that base × earthZoom equals the limit; with base 250
    // this gives 65.2. A zero base leaves earthZoom unchanged.
    c.globeRadius = MaxGlobeRadius + 0.1;
    c.earthZoom = base != 0 ? MaxGlobeRadius / base : c.earthZoom;
  } else if (radius < MinGlobeRadius) {
    // The radius is stored just under the limit, so the next minus key fails its check. For
    // example, base 250 and zoom 0.12 / 1.33 give about 22.6, which rounds to 23. That is under
    // 25, so the radius becomes 24.9999 and the zoom 0.1.
    c.globeRadius = MinGlobeRadius - 0.0001;
    c.earthZoom = base != 0 ? MinGlobeRadius / base : c.earthZoom;
  } else {
    // Kept current here so that the next key sees the new radius before the globe is drawn.
    c.globeRadius = radius;
  }
  return true;
}

void ToggleToolbar() {
  // The stored setting is flipped first. The window is then opened or closed only when its state
  // differs from the setting.
  CurrentMiscSettings.toolbarShown = CurrentMiscSettings.toolbarShown ? 0 : 1;
  const bool open = ToolbarIsOpen();
  if (CurrentMiscSettings.toolbarShown && !open)
    OpenToolbar();
  else if (!CurrentMiscSettings.toolbarShown && open)
    CloseToolbar();
}

// Shift with F1 to F12: the object search for a solar-system body by its name (F1 Mercury to
// F9 Pluto, F10 the Sun, F11 the Earth's shadow, F12 the comet; F3 the Moon on the sky chart).
void SearchBodyByKey(int32_t k) {
  const uint16_t view = CurrentChart.viewKind;
  if (view != ViewSky && view != ViewSolarSystem) return;
  // F1 to F9 give body indices 1 to 9. F10 is then reset to 0, and F11 and F12 give 11 and 12.
  int32_t body = k - key::F1 + 1;
  if (k == KeyF10) body = 0;
  if (k == KeyF11 && view != ViewSky) return;
  // On the sky chart, F3 looks up index 10 instead of 3.
  if (body == 3 && view == ViewSky) body = 10;
  // An index the table does not hold ends the key without a search.
  if (!BodyTable.IsValidIndex(body)) return;
  const char* name = BodyTable[static_cast<size_t>(body)].name;
  // A name may fill its whole field without a terminating zero. strnlen is therefore bounded by
  // the field's size.
  RunObjectSearch(0, std::string(name, strnlen(name, sizeof BodyRecord{}.name)));
}

// The common end uses this to decide whether the chart and toolbar need refreshing. A flag raised
// by any earlier step counts, not only one this key set.
bool AnyRecomputeFlag() {
  const RecomputeFlags& r = Recompute;
  return r.classifyStars || r.classifyDeepSky || r.classifyZStars || r.classifyBodies ||
         r.projectStars || r.projectDeepSky || r.projectZStars || r.projectBodies ||
         r.projectFiguresByStars || r.projectFiguresByZStars || r.projectChart;
}

// The function keys; true when the key is one of them.
bool FunctionKey(int32_t k, uint16_t shift, uint16_t control, KeyEffects& e) {
  // The range test relies on F1 to F12 having consecutive codes.
  if (k < key::F1 || k > key::F12) return false;
  // Shift is tested before Control, so Shift+Control acts as Shift.
  if (shift) {
    SearchBodyByKey(k);
    return true;
  }
  // Control alone takes the function key and does nothing.
  if (control) return true;
  switch (k) {
    case key::F1:
      RunDialog(DialogHelpPage, "DialogHilfeBedienung");
      break;
    case key::F2:
      RunDialog(DialogHelpPage, "DialogHilfeTastenbelegung");
      break;
    case KeyF9:
      CurrentChart.displayFlags ^= chart_flags::Legend;
      e.fullRecompute = true;
      break;
    case key::F12:
      ToggleToolbar();
      break;
    // F3 to F8, F10 and F11 without modifiers are taken but do nothing.
    default:
      break;
  }
  return true;
}

// The keys of the table but the function keys; false for a key not in it.
bool TableKey(int32_t k, const KeySteps& step, uint16_t shift, KeyEffects& e) {
  ChartSettings& c = CurrentChart;
  const uint16_t view = c.viewKind;
  const bool sky = view == ViewSky, solar = view == ViewSolarSystem, earth = view == ViewEarth;
  const uint16_t kind = c.chartKind;
  // Panning happens only when a section is defined. Without one, the arrow and zoom keys leave the
  // sky chart where it is.
  const bool defined = c.sectionDefined != 0;
  switch (k) {
    case key::Home:
      if (!sky) SetViewKind(ViewSky);
      // Shift is passed on as the flag of SetSkyChartKind. Insert below always passes 0.
      SetSkyChartKind(ChartOverview, shift);
      return true;
    case key::Insert:
      if (!sky) SetViewKind(ViewSky);
      SetSkyChartKind(ChartVisibleSky, 0);
      return true;
    case key::Left:
    case key::Right: {
      const bool left = k == key::Left;
      if (sky && kind == ChartDirection) {
        // Adding 3 modulo 4 turns one quarter back without a negative remainder; Right adds 1. For
        // example, polarNorth 0 with Left becomes 3 and poleDec becomes 270.
        c.polarNorth = static_cast<int16_t>((c.polarNorth + (left ? 3 : 1)) % 4);
        c.poleDec = c.polarNorth * 90.0;
        e.fullRecompute = true;
      } else if (sky && defined) {
        // Left pans with direction 4 on an unmirrored chart. A chart mirrored in x swaps the two
        // directions.
        PanStep(left != IsMirroredX() ? 4 : 3);
      } else if (earth) {
        MoveLongitude(left ? -step.degrees : step.degrees);
        e.timeOrPlace = true;
      }
      return true;
    }
    case key::Up:
    case key::Down: {
      const bool up = k == key::Up;
      if (sky && defined) {
        // On a chart mirrored in y the key moves the view the other way.
        const bool north = up != IsMirroredY();
        if (north) {
          // A pan north stops once the top edge, or the gnomonic centre, is at 90 degrees.
          const double limit = IsGnomonic(kind) ? c.gnomonicDec : c.decTop;
          if (limit < 90.0) PanStep(6);
        } else {
          const double limit = IsGnomonic(kind) ? c.gnomonicDec : c.decBottom;
          if (limit > -90.0) PanStep(5);
        }
      } else if (solar) {
        // At either tilt limit nothing changes, and no recompute is asked for.
        if (up ? c.solarTilt < 90.0 : c.solarTilt > -90.0) {
          SetSolarTilt(c.solarTilt + (up ? step.degrees : -step.degrees));
          e.fullRecompute = true;
        }
      } else if (earth) {
        // Exactly at the pole the key does nothing. An overshoot short of the pole is clamped by
        // MoveLatitude.
        if (ObserverPlace.latitude != (up ? 90.0 : -90.0)) {
          MoveLatitude(up ? step.degrees : -step.degrees);
          e.timeOrPlace = true;
        }
      }
      return true;
    }
    case key::Add:
    case KeyOemPlus:
      if (sky && kind == ChartPolar) {
        MovePolarEdge(1.0, step.zoom);
        e.fullRecompute = true;
      } else if (sky && defined) {
        PanStep(1);
      } else if (solar) {
        // For example, an extent of 1.65 divided by the Control zoom of 3 gives 0.55. A second
        // press gives about 0.183, which is raised to 0.2.
        SetSolarExtent(std::max(c.solarExtent / step.zoom, MinSolarExtent));
        e.fullRecompute = true;
      } else if (earth) {
        // A refused zoom sets stopAtOnce. The fullRecompute flag is then never read.
        e.stopAtOnce = !ZoomGlobe(true, step.zoom);
        e.fullRecompute = true;
      }
      return true;
    case key::Subtract:
    case KeyOemMinus:
      if (sky && kind == ChartPolar) {
        MovePolarEdge(-1.0, step.zoom);
        e.fullRecompute = true;
      } else if (sky && kind == ChartDirection) {
        // Minus on the direction chart returns to the visible sky instead of panning.
        c.chartKind = ChartVisibleSky;
        e.fullRecompute = true;
      } else if (sky && kind != ChartOverview && defined) {
        PanStep(2);
      } else if (solar) {
        SetSolarExtent(std::min(c.solarExtent * step.zoom, MaxSolarExtent));
        e.fullRecompute = true;
      } else if (earth) {
        e.stopAtOnce = !ZoomGlobe(false, step.zoom);
        e.fullRecompute = true;
      }
      return true;
    case KeyB:
      if (sky) {
        const DisplayOptions& d = CurrentDisplayOptions;
        // The figures key needs the stars shown, or the additional stars shown while
        // identification is on.
        if (d.showStars || (d.showZStars && CurrentMiscSettings.useIdentification)) {
          UpdateConstellationShowState(d.figureSummary == 0 ? 2 : 0);
          e.redraw = true;
        }
      } else if (solar) {
        // No KeyEffects are set here, so the end refreshes only if some other flag is already
        // raised.
        c.solarSwitch154 = c.solarSwitch154 ? 0 : 1;
      }
      return true;
    case KeyD:
    case KeyE:
      if (sky || earth) {
        // E and D move the latitude in both the sky and the Earth views. The arrow keys do this
        // only in the Earth view.
        MoveLatitude(k == KeyE ? step.degrees : -step.degrees);
        e.timeOrPlace = true;
      }
      return true;
    case KeyR:
    case KeyW:
      if (sky || earth) {
        MoveLongitude(k == KeyR ? step.degrees : -step.degrees);
        e.timeOrPlace = true;
      }
      return true;
    case KeyG:
      if (sky) {
        CurrentDisplayOptions.gridShown = CurrentDisplayOptions.gridShown ? 0 : 1;
        e.redraw = true;
      }
      return true;
    case KeyH:
    case KeyJ:
    case KeyZ:
      if (sky || solar || earth) {
        if (k == KeyZ) {
          // Switching the clock on takes a clock reading first. In both directions the time is
          // then stepped forward, like J.
          CurrentTime.realTimeClock = CurrentTime.realTimeClock ? 0 : 1;
          if (CurrentTime.realTimeClock) TakeClockReading();
        }
        StepTime(k == KeyH ? -step.days : step.days);
        e.timeOrPlace = true;
      }
      return true;
    case KeyO:
      if (sky || solar) RunObjectSearch(1, "");
      return true;
    case KeyS:
      if (earth) {
        // A cityMode of 0 becomes 2, and any other value becomes 0.
        c.cityMode = c.cityMode == 0 ? 2 : 0;
        e.redraw = true;
      } else if (sky && ConstellationTable.figuresValid &&
                 (!CurrentDisplayOptions.showZStars || CurrentMiscSettings.useIdentification)) {
        RunConstellationSearch();
      }
      return true;
    case KeyU:
      if (sky || solar || earth) {
        SetTimeToComputerClock(1);
        e.timeOrPlace = true;
      }
      return true;
    default:
      // Returning false lets HandleKeyCommand return 0, which sends the key to the default
      // handling.
      return false;
  }
}

}  // namespace

KeySteps KeyStepsFor(uint16_t shift, uint16_t control) {
  if (shift && control) return {30.0, 5.0, 1.0};
  if (control) return {10.0, 3.0, 1.0 / 24.0};
  if (shift) return {3.0, 2.0, 1.0 / 144.0};
  return {1.0, 1.33, 1.0 / 1440.0};
}

// Other kinds only run the refresh steps below. These steps raise the projection flags, set up the
// scale and invalidate the chart and toolbar directly, without HandleKeyCommand's end.
void SetSkyChartKind(uint16_t kind, uint16_t flag) {
  ChartSettings& c = CurrentChart;
  if (kind == ChartOverview) {
    SetOverviewChart(flag);
  } else if (kind == ChartVisibleSky) {
    c.chartKind = ChartVisibleSky;
    KeepHorizonChartEquatorial();
    // Clearing sectionDefined stops the arrow and zoom keys from panning the visible sky.
    c.sectionDefined = 0;
  }
  Recompute.RaiseProjectFlags();
  SetUpChartScale();
  InvalidateChart();
  RefreshToolbar();
}

int32_t HandleKeyCommand(int32_t k, uint16_t shift, uint16_t control) {
  // Keys outside Home (0x24) to OemMinus (0xBD) go to the default handling before the busy check,
  // so a busy state does not swallow them.
  if (k < 0x24 || k > 0xBD) return 0;
  // While busy, every key in the range is taken without acting, including letters no handler
  // knows, such as 'A'.
  if (CurrentRunState.busy) return 1;
  const KeySteps step = KeyStepsFor(shift, control);
  KeyEffects e;
  // TableKey is tried only when the key is not a function key.
  if (!FunctionKey(k, shift, control, e) && !TableKey(k, step, shift, e)) return 0;
  if (e.stopAtOnce) return 1;

  if (e.timeOrPlace) {
    const uint16_t kind = CurrentChart.chartKind;
    // On these three chart kinds, a time or place change forces a full recompute. Other kinds only
    // reclassify the bodies.
    if (kind == ChartSurroundings || kind == ChartVisibleSky || kind == ChartDirection)
      e.fullRecompute = true;
    Recompute.classifyBodies = 1;
  }
  if (e.fullRecompute) Recompute.RaiseProjectFlags();
  // The sky state update and the catalogue precession run for every key that reaches this point,
  // even when the handler changed nothing.
  UpdateSkyState(ReasonFindOut);
  PrecessCatalogues();
  if (e.fullRecompute) SetUpChartScale();
  // The chart and toolbar are refreshed only when there is something to recompute or redraw.
  if (AnyRecomputeFlag() || e.redraw) {
    InvalidateChart();
    RefreshToolbar();
  }
  return 1;
}

}  // namespace noctar
