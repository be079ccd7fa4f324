/*
 * Turns mouse clicks on the chart into changes of the observer's place, the marked point, object
 * labels, constellation figures or the chart section. OnLeftClick and OnMiddleClick work straight
 * from one click: an Earth-view click is converted in earthClick, while sky clicks go through
 * findObject and useLinkedStar before acting on the object found. RunZoomRectangle runs a nested
 * loop that reads the mouse messages ZoomRectangleTakesMessage queues in the shared ZoomLoop
 * state, and holds back other messages until the loop ends. ClampZoomPoint and
 * ComputeZoomSelection turn each mouse point into a section and the frame drawn for it.
 */
#include "skyatlas/window/interaction/mouse_interaction.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/object_access.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/dialogs/object_info.h"
#include "skyatlas/window/dialogs/searches.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/object_kinds.h"
#include "skyatlas/window/views/solar_earth_projection.h"

namespace noctar {

namespace {

// Every refused click in this file ends here, as operation message number 0.
void beep() {
  ShowOperationMessage(0);
}

// Asks the search for the object at the click. False when nothing was found; quiet is then
// true when the search has already told the user why (too many objects, list closed).
bool findObject(int32_t x, int32_t y, int32_t mode, int32_t& kind, int32_t& index, bool& quiet) {
  // The search returns the object's kind and fills index; kind 0 means nothing was found.
  kind = FindObjectNearClick(x, y, index, mode);
  // Kind 0 with index 1 is how the search reports that it has already shown the user a message, so
  // the caller skips its own beep.
  quiet = kind == 0 && index == 1;
  return kind != 0;
}

// With the identification switch on, an additional star linked to a main-catalogue star
// stands for that star.
void useLinkedStar(int32_t& kind, int32_t& index) {
  // A linked star is used only for an additional star, with identification switched on and an
  // index inside ZStarTable.
  if (kind != kZStar || !CurrentMiscSettings.useIdentification || !ZStarTable.IsValidIndex(index))
    return;
  const int32_t link = ZStarTable[static_cast<size_t>(index)].starLink;
  // A negative link (as ZStarTable entry 1 in the tests) or one outside StarTable leaves the
  // additional star as it is.
  if (link < 0 || !StarTable.IsValidIndex(link)) return;
  kind = kStar;
  index = link;
}

// std::fmod keeps the sign of its argument, so negatives are moved up by 24: -1 gives 23, 25 gives
// 1.
double wrap24(double hours) {
  double h = std::fmod(hours, 24.0);
  if (h < 0) h += 24.0;
  return h;
}

void earthClick(int32_t x, int32_t y) {
  const ChartLayoutRecord& L = ChartLayout;
  // On the flat map, x runs linearly over 360 degrees of longitude and y over 180 degrees of
  // latitude; with width 800 and bottom 600, (200, 150) gives longitude -90 and latitude 45.
  if (CurrentChart.displayFlags & chart_flags::EarthFlatMap) {
    // A click below the map area is refused, and a zero layout is refused too, because it would
    // make the divisions below divide by zero.
    if (y > L.bottom || L.width <= 0 || L.bottom <= 0) {
      beep();
      return;
    }
    SetTemporaryCursor(CursorByName("CursorRechner"));
    ObserverPlace.longitude = static_cast<double>(x) / L.width * 360.0 - 180.0;
    ObserverPlace.latitude = static_cast<double>(y) / L.bottom * -180.0 + 90.0;
    RestoreCursor();
    // The sky state is rebuilt from the new place before the repaint, so derived values such as
    // the sine of the latitude follow it.
    UpdateSkyState(ReasonFindOut);
    InvalidateChart();
    return;
  }
  // On the globe, a click is accepted only within globeRadius of the centre; with radius 200 and
  // centre (400, 300), a click at (601, 301) lies 201 away and beeps.
  const double dx = x - L.roundCentreX;
  // The row is taken one pixel higher before measuring, so (x, centreY + 1) counts as level with
  // the centre.
  const double dy = (y - 1) - L.centreY;
  if (std::sqrt(dx * dx + dy * dy) > CurrentChart.globeRadius) {
    beep();
    return;
  }
  SetTemporaryCursor(CursorByName("CursorRechner"));
  UnprojectEarthPoint(x, y, ObserverPlace.latitude, ObserverPlace.longitude);
  // Only the globe sets the time zone, one hour per 15 degrees of longitude: 50 gives 3, -40 gives
  // -3 and 7.5 gives 1.
  ObserverPlace.timeZone = std::round(ObserverPlace.longitude / 15.0);  // half away from zero
  RestoreCursor();
  UpdateSkyState(ReasonFindOut);
  InvalidateChart();
}

// The zoom rectangle's loop: the mouse messages taken for it and the others that wait.
struct ZoomLoopState {
  // Set only while RunZoomRectangle runs; it also keeps a second call from starting a nested loop.
  bool running = false;
  // Mouse messages in arrival order, consumed from the front by nextMouseMessage.
  std::deque<desktop::Message> mouse;
  // Messages held back until the loop ends, then sent again in their order.
  std::vector<desktop::Message> waiting;
};
// Shared by RunZoomRectangle, which reads it, and ZoomRectangleTakesMessage, which fills it from
// the window procedure.
ZoomLoopState ZoomLoop;

bool isMouseMessage(desktop::MessageKind k) {
  using K = desktop::MessageKind;
  switch (k) {
    case K::MouseMove:
    case K::LeftButtonDown:
    case K::LeftButtonUp:
    case K::LeftButtonDoubleClick:
    case K::RightButtonDown:
    case K::RightButtonUp:
    case K::MiddleButtonDown:
    case K::MiddleButtonUp:
      return true;
    default:
      return false;
  }
}

// Messages that must not run inside the loop but may run after it.
bool waitsForLoop(desktop::MessageKind k) {
  using K = desktop::MessageKind;
  switch (k) {
    case K::Paint:
    case K::Size:
    case K::Close:
    case K::Timer:
    case K::DropFiles:
    case K::KeyDown:
    case K::KeyUp:
    case K::Wheel:
    case K::Command:
      return true;
    default:
      return false;
  }
}

// The next mouse message; false when the window is gone or the program is quitting.
bool nextMouseMessage(desktop::Message& m) {
  // While the queue is empty, it keeps checking the window and the quit state and waits up to 50
  // ms for more messages, so a closed window or a quit ends the drag instead of blocking.
  while (ZoomLoop.mouse.empty()) {
    if (!MainWindowHandle || !MainWindowHandle->exists() || desktop::quitPosted()) return false;
    desktop::waitForMessages(50);
  }
  m = ZoomLoop.mouse.front();
  ZoomLoop.mouse.pop_front();
  return true;
}

void drawZoomFrame(const ZoomSelection& s) {
  // The frame is drawn in XOR mode, so drawing the same selection a second time erases it and
  // restores the chart underneath.
  if (s.wholeSky)
    DrawDoubleCornerFrame();
  else
    DrawRectangle(s.frame.left, s.frame.top, s.frame.right, s.frame.bottom);
}

}  // namespace

bool ZoomRectangleTakesMessage(const desktop::Message& m) {
  // Outside the loop, every message goes to the normal handler.
  if (!ZoomLoop.running) return false;
  if (isMouseMessage(m.kind)) {
    // Every mouse message is queued here, including middle-button ones, which the loop then
    // ignores.
    ZoomLoop.mouse.push_back(m);
    return true;
  }
  if (waitsForLoop(m.kind)) {
    ZoomLoop.waiting.push_back(m);
    return true;
  }
  return false;
}

void RunZoomRectangle() {
  desktop::Window* window = MainWindowHandle;
  // A missing or closed window, or a loop already running, makes the call do nothing.
  if (!window || !window->exists() || ZoomLoop.running) return;
  using K = desktop::MessageKind;
  // Clears anything left in the queues from an earlier run before messages are accepted again.
  ZoomLoop = {};
  ZoomLoop.running = true;

  desktop::Message m;
  bool ended = false;
  int32_t anchorX = 0, anchorY = 0;
  // Mouse messages before the first left or right button press, such as moves, are dropped; the
  // press sets the anchor.
  for (;;) {
    if (!nextMouseMessage(m)) {
      ended = true;
      break;
    }
    if (m.kind == K::LeftButtonDown || m.kind == K::RightButtonDown) break;
  }
  ZoomSelection selection;
  if (!ended) {
    anchorX = m.point.x;
    anchorY = m.point.y;
    ClampZoomPoint(anchorX, anchorY);

    // Drawing goes to the window's own surface through ChartDeviceContext, whose old value is
    // saved so it can be put back afterwards.
    desktop::Surface screen = window->surface();
    desktop::Surface* savedContext = ChartDeviceContext;
    ChartDeviceContext = &screen;
    screen.setMixMode(desktop::MixMode::Xor);
    SetTemporaryCursor(CursorByName("CursorTeleskop"));
    screen.selectPen(DrawingObjects.zoomFrame);
    screen.selectBrush(DrawingObjects.nullBrush);
    // Capturing the mouse keeps the drag's messages coming to this window while the pointer is
    // outside it.
    window->setMouseCapture(true);

    int32_t x = anchorX, y = anchorY;
    bool released = false;
    // Each round draws the frame for the current point, waits for a move or a button release, then
    // erases that same frame before taking the new point.
    while (!released) {
      selection = ComputeZoomSelection(anchorX, anchorY, x, y);
      drawZoomFrame(selection);
      bool gotOne = false;
      while (nextMouseMessage(m)) {
        // Other mouse messages, such as a second button press or the middle button, are skipped
        // without ending the drag.
        if (m.kind == K::MouseMove || m.kind == K::LeftButtonUp || m.kind == K::RightButtonUp) {
          gotOne = true;
          break;
        }
      }
      drawZoomFrame(selection);
      // No message arrived because the window closed or a quit came; the drag is abandoned and the
      // chart is left unchanged.
      if (!gotOne) {
        ended = true;
        break;
      }
      // A left or right release ends the drag, and its point becomes the last corner.
      released = m.kind != K::MouseMove;
      x = m.point.x;
      y = m.point.y;
      ClampZoomPoint(x, y);
    }
    // The frame computed inside the loop belongs to the previous point, so the selection is
    // computed again for the release point.
    if (!ended) selection = ComputeZoomSelection(anchorX, anchorY, x, y);

    // Capture, cursor, mix mode and device context are restored in reverse order of setup, and the
    // saved context is put back in Copy mode.
    window->setMouseCapture(false);
    RestoreCursor();
    screen.setMixMode(desktop::MixMode::Copy);
    ChartDeviceContext = savedContext;
    if (ChartDeviceContext) ChartDeviceContext->setMixMode(desktop::MixMode::Copy);
  }
  // The loop is marked as finished before the held messages are sent, so ZoomRectangleTakesMessage
  // lets them through instead of queuing them again.
  ZoomLoop.running = false;
  std::vector<desktop::Message> waiting;
  waiting.swap(ZoomLoop.waiting);
  // Mouse messages left over after the release are discarded.
  ZoomLoop.mouse.clear();

  // An abandoned drag changes nothing, although the held messages are still sent.
  if (!ended) {
    if (selection.wholeSky) {
      // A degenerate or unprojectable rectangle switches to overview chart 0 rather than setting a
      // section.
      SetOverviewChart(0);
    } else {
      ChartSettings& c = CurrentChart;
      c.raLeft = selection.raLeft;
      c.raRight = selection.raRight;
      c.decTop = selection.decTop;
      c.decBottom = selection.decBottom;
      c.chartKind = ChartSection;
      SetUpChartScale();
    }
    // Stars are classified and the chart projected again for the new section before the repaint
    // and the toolbar update.
    Recompute.RaiseClassifyFlags();
    Recompute.RaiseProjectFlags();
    InvalidateChart();
    RefreshToolbar();
  }
  // What waited for the loop runs now, in its order.
  for (desktop::Message& w : waiting)
    if (window->exists()) window->send(w);
}

void OnLeftClick(int32_t x, int32_t y, uint16_t shift, uint16_t control) {
  // On the Earth view, a click only moves the observer; no object search is made.
  if (CurrentChart.viewKind == ViewEarth) {
    earthClick(x, y);
    return;
  }
  // Shift marks a point only on the sky view with the marked-point switch on; otherwise, Shift
  // falls through to labelling.
  if (CurrentChart.viewKind == ViewSky && shift &&
      (CurrentChart.displayFlags & chart_flags::MarkedPointInUse)) {
    double ra = 0.0, dec = 0.0;
    // UnprojectSkyPoint returns 0 when the point could be converted; on a failure, the old marked
    // point stays and a beep follows, and the chart is repainted in both cases.
    if (UnprojectSkyPoint(x, y, ra, dec) == 0) {
      MarkedPoint.ra = ra;
      MarkedPoint.dec = dec;
      MarkedPoint.set = 1;
    } else {
      beep();
    }
    InvalidateChart();
    return;
  }
  int32_t kind = 0, index = 0;
  bool quiet = false;
  if (!findObject(x, y, ClickSearchLeft, kind, index, quiet)) {
    if (!quiet) beep();
    return;
  }
  useLinkedStar(kind, index);
  // Shift alone shows a label, and only if the object has none; Control alone removes one, and
  // only if it exists.
  if (shift && !control) {
    if (!IsObjectLabelled(kind, index)) ShowObjectLabel(kind, index, 1);
  } else if (control && !shift) {
    if (IsObjectLabelled(kind, index)) ShowObjectLabel(kind, index, 0);
  } else {
    SetObjectHighlight(kind, index, 1);
    OpenObjectInfoDialog(kind, index);
    SetObjectHighlight(kind, index, 0);
  }
}

void OnMiddleClick(int32_t x, int32_t y) {
  // Constellation figures can be toggled only on the sky view.
  if (CurrentChart.viewKind != ViewSky) {
    beep();
    return;
  }
  const bool identification = CurrentMiscSettings.useIdentification != 0;
  // Nothing is searched unless main stars are shown, or additional stars are shown with
  // identification on, since a constellation is reached through a star.
  if (!CurrentDisplayOptions.showStars && !(CurrentDisplayOptions.showZStars && identification)) {
    beep();
    return;
  }
  int32_t kind = 0, index = 0;
  bool quiet = false;
  if (!findObject(x, y, ClickSearchConstellation, kind, index, quiet)) {
    if (!quiet) beep();
    return;
  }
  int32_t constellation = -1;
  // The search can return a constellation directly; otherwise, the object must be a main star,
  // possibly reached through a linked additional star, and its constellation is used.
  if (kind == kConstellation) {
    constellation = index;
  } else {
    useLinkedStar(kind, index);
    if (kind != kStar || !StarTable.IsValidIndex(index)) {
      beep();
      return;
    }
    constellation = StarTable[static_cast<size_t>(index)].constellation;
  }
  // A star with a negative or out-of-range constellation is ignored without a beep.
  if (constellation < 0 || !ConstellationTable.IsValidIndex(constellation)) return;
  // Middle clicks with Shift or Control only open an information box that names the keys; the
  // figure is not changed.
  if (ShiftState || ControlState) {
    const char* keys = ShiftState && ControlState ? "Shift + Control"
                       : ShiftState               ? "Shift"
                                                  : "Control";
    ShowInfoBox(std::string("Die Funktion: Klick Mitte + ") + keys +
                " ist noch nicht belegt! Welche Aktion würden Sie dafür vorschlagen?");
    return;
  }
  // XOR flips the figure flag, so a second click on the same constellation hides the figure again.
  ConstellationTable[static_cast<size_t>(constellation)].flags ^= constellation_flags::FigureShown;
  // The figure's lines run across the chart, not only through its label: repaint it all.
  InvalidateChart();
  UpdateConstellationShowState(1);
}

void ClampZoomPoint(int32_t& x, int32_t& y) {
  const ChartLayoutRecord& L = ChartLayout;
  // Coordinates are first cut to signed 16 bits, so 65535 becomes -1, and are then held between 0
  // and the chart's last column and row.
  x = std::clamp<int32_t>(static_cast<int16_t>(x), 0, L.right);
  y = std::clamp<int32_t>(static_cast<int16_t>(y), 0, L.bottom);
  // Mirroring is applied after clamping: with a right edge of 799, x = 100 becomes 699.
  if (CurrentChart.displayFlags & chart_flags::MirrorHorizontal) x = L.right - x;
  if (CurrentChart.displayFlags & chart_flags::MirrorVertical) y = L.bottom - y;
}

ZoomSelection ComputeZoomSelection(int32_t anchorX, int32_t anchorY, int32_t x, int32_t y) {
  const ChartLayoutRecord& L = ChartLayout;
  const ChartSettings& c = CurrentChart;
  // The anchor and the current point may be in any order; only the smaller and larger values are
  // used.
  const int32_t xMin = std::min(anchorX, x), xMax = std::max(anchorX, x);
  const int32_t yMin = std::min(anchorY, y), yMax = std::max(anchorY, y);
  ZoomSelection s;
  double h = 0.0;
  // h stays 0 for a rectangle of zero width or an empty layout, and that later forces the
  // whole-sky result.
  if (xMin != xMax && L.width > 1 && L.height > 0) {
    // Right ascension decreases to the right; a chart from 6h to 2h has a span of 4h, and wrapping
    // keeps the span positive across 0h.
    const double span = wrap24(c.raLeft - c.raRight);
    // Columns 0 to width - 1 map linearly onto the span; with 800 columns, x = 0 gives 6h and x =
    // 400 gives 2 + 4 * 399 / 799, about 4.0h.
    s.raLeft = wrap24(span * (L.right - xMin) / (L.width - 1) + c.raRight);
    s.raRight = wrap24(span * (L.right - xMax) / (L.width - 1) + c.raRight);
    // The declination height follows the window's aspect: 2h of RA on 800 by 600 pixels gives 2 /
    // 800 * 600 * 15 = 22.5 degrees.
    h = wrap24(s.raLeft - s.raRight) / L.width * L.height * 15.0;
    if (h >= 0.0001) {
      s.wholeSky = false;
      // The middle declination is taken from the mid-row of the rectangle, linearly between the
      // chart's bottom and top.
      const double middle =
          (c.decTop - c.decBottom) * (L.bottom - (yMin + yMax) * 0.5) / L.height + c.decBottom;
      const double cosMiddle = CosDeg(middle);
      // Away from the equator the height shrinks with cos(declination); near the equator, where
      // the cosine is above 0.999, it is left unscaled.
      if (cosMiddle <= 0.999) h *= cosMiddle;
      s.decBottom = middle - h / 2;
      s.decTop = middle + h / 2;
      // A band that reaches past the chart's lower edge is moved up to start there, and one past
      // the upper edge is moved down, keeping its height.
      if (s.decBottom < c.decBottom) {
        s.decTop += c.decBottom - s.decBottom;
        s.decBottom = c.decBottom;
      }
      if (s.decTop > c.decTop) {
        s.decBottom -= s.decTop - c.decTop;
        s.decTop = c.decTop;
      }
    }
  }
  // Whole sky is from 0h to 23.98333h and from -90 to +90 degrees.
  if (s.wholeSky) {
    s.raLeft = 23.98333;
    s.raRight = 0.0;
    s.decTop = 90.0;
    s.decBottom = -90.0;
  }
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // ProjectSkyPoint returns non-zero when a corner maps onto the chart; the upper-left corner uses
  // raLeft and decTop, the lower-right raRight and decBottom.
  const bool upperLeft = ProjectSkyPoint(x1, y1, s.raLeft, s.decTop) != 0;
  const bool lowerRight = ProjectSkyPoint(x2, y2, s.raRight, s.decBottom) != 0;
  // If either corner is off the chart or the height is negligible, the result is the whole sky,
  // framed by the whole chart area.
  if (!upperLeft || !lowerRight || h < 0.0001) {
    s.wholeSky = true;
    s.raLeft = 23.98333;
    s.raRight = 0.0;
    s.decTop = 90.0;
    s.decBottom = -90.0;
    s.frame = {0, 0, L.right, L.bottom};
  } else {
    s.frame = {x1, y1, x2, y2};
  }
  return s;
}

}  // namespace noctar
