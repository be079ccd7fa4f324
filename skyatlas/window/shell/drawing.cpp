// Drawing primitives on the chart surface, the cursor rings, and the cursor routines.
#include <algorithm>
#include <cmath>

#include "skyatlas/model/numeric.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

// Draws the chart's shapes through dc(), so each lands on whichever surface ChartDeviceContext
// names at the time. Boxes include both corners, so a radius r covers 2r+1 pixels. It also runs
// the busy and progress cursors, which it leaves alone during a time-lapse. The field rings follow
// the mouse over a sky chart and are drawn by inversion straight on the window. UpdateCursorRings
// erases the old set by drawing it again at the stored RingCentreX/RingCentreY, then moves the
// centre and draws anew, so CursorRingsShown must match the screen.
int32_t CursorRingSuppression = 0;
uint16_t CursorRingsShown = 0;
int32_t RingCentreX = 0;
int32_t RingCentreY = 0;

namespace {
// With no chart surface set, a static default-constructed surface takes its place, so no primitive
// dereferences null.
desktop::Surface& dc() {
  static desktop::Surface none;
  return ChartDeviceContext ? *ChartDeviceContext : none;
}
}  // namespace

void DrawCircle(int32_t x, int32_t y, int32_t r) {
  // ellipse leaves out the box's right and bottom edges, hence the +1: radius 10 at (100,100)
  // lights columns 90 to 110.
  dc().ellipse(x - r, y - r, x + r + 1, y + r + 1);
}

void DrawLowerArc(int32_t x, int32_t y, int32_t r) {
  // From the radial through (x-r, y) to the one through (x+r+1, y-1); the test checks only rows y
  // to y+r get lit.
  dc().arc(x - r, y - r, x + r + 1, y + r + 1, x - r, y, x + r + 1, y - 1);
}

void DrawEllipse(int32_t x, int32_t y, int32_t rx, int32_t ry) {
  dc().ellipse(x - rx, y - ry, x + rx + 1, y + ry + 1);
}

void DrawRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // x2 and y2 are inclusive: (10,10)-(20,20) is an 11-by-11 outline of 40 pixels.
  dc().rectangle(x1, y1, x2 + 1, y2 + 1);
}

void FillSquare(int32_t x, int32_t y, int32_t n) {
  // Each line stops short of x+n, giving n rows of n pixels.
  for (int32_t row = y; row < y + n; ++row) dc().line(x, row, x + n, row);
}

void DrawDoubleCornerFrame() {
  const ChartLayoutRecord& L = ChartLayout;
  // rectangle leaves out r and b, so with right 199 the frame's right side falls on 196.
  const int32_t l = L.left + 2, t = L.top + 2, r = L.right - 2, b = L.bottom - 2;
  desktop::Surface& s = dc();
  s.rectangle(l, t, r, b);
  auto corner = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    s.moveTo(x0, y0);
    s.lineTo(x1, y1);
    s.lineTo(x2, y2);
  };
  // Each mark runs along a corner 2 pixels inside the frame; lineTo leaves out its end, so the
  // upper-left one ends at (l+37, t+2).
  corner(l + 2, t + 38, l + 2, t + 2, l + 38, t + 2);
  corner(r - 3, t + 38, r - 3, t + 2, r - 39, t + 2);
  corner(l + 2, b - 39, l + 2, b - 3, l + 39, b - 3);
  corner(r - 3, b - 39, r - 3, b - 3, r - 39, b - 3);
}

void DrawCrosshair(int32_t x, int32_t y) {
  desktop::Surface& s = dc();
  // Each arm covers 5 to 50 pixels off the centre, 46 pixels, leaving a clear gap round it.
  s.line(x, y - 5, x, y - 51);
  s.line(x, y + 5, x, y + 51);
  s.line(x - 5, y, x - 51, y);
  s.line(x + 5, y, x + 51, y);
}

int32_t DrawCross(int32_t x, int32_t y) {
  // symbolScale rounded, at least 1; the diagonals end one past their corners, so each is 2h+1
  // pixels: 9 pixels in all at scale 1.
  const int32_t scale = std::max(1, static_cast<int32_t>(ChartLayout.symbolScale + 0.5));
  const int32_t h = 2 * scale;
  desktop::Surface& s = dc();
  s.line(x - h, y - h, x + h + 1, y + h + 1);
  s.line(x - h, y + h, x + h + 1, y - h - 1);
  // Under inversion the centre was inverted twice: once more puts it back to inverted.
  if (s.mixMode() == desktop::MixMode::Invert) s.line(x, y, x + 1, y);
  return h;
}

// ---------------------------------------------------------------------------------------------
// Cursors

void SetTemporaryCursor(const desktop::Cursor& c) {
  if (CurrentRunState.timeLapseRunning) return;
  desktop::setTemporaryCursor(c);
}

void RestoreCursor() {
  if (CurrentRunState.timeLapseRunning) return;
  desktop::restoreCursor();
}

void StepProgressCursor(uint16_t reset, int32_t& next, int32_t total) {
  // With total 25 the step is 2: reset shows frame 0 and sets next to 2, and later calls at next
  // 2, 4 ... 18 show frames 1 to 9.
  const int32_t step = total / 10;
  if (reset) {
    if (!CurrentRunState.timeLapseRunning) desktop::setCursor(Cursors.progress[0]);
    next = step;
    return;
  }
  for (int32_t k = 1; k <= 9; ++k) {
    if (next == step * k) {
      if (!CurrentRunState.timeLapseRunning)
        desktop::setCursor(Cursors.progress[static_cast<size_t>(k)]);
      break;
    }
  }
  next += step;
}

void ShowMouseCursor() {
  desktop::showCursor(true);
}
void HideMouseCursor() {
  desktop::showCursor(false);
}

desktop::Cursor CursorByName(const std::string& name) {
  desktop::Cursor c = desktop::loadCursor(name);
  // A name that fails to load gives the standard wait cursor, never a null one.
  return c.isNull() ? desktop::Cursor::standard(desktop::StandardCursor::Wait) : c;
}

// ---------------------------------------------------------------------------------------------
// Cursor rings

void DrawCursorRings(desktop::Surface& s) {
  const desktop::Pen pen = s.selectPen(DrawingObjects.blackPen);
  const desktop::Brush brush = s.selectBrush(desktop::Brush::null());
  // The null brush and inversion mean a second call with the same centre and scale erases exactly
  // what the first drew.
  const desktop::MixMode mix = s.setMixMode(desktop::MixMode::Invert);
  const int32_t cx = RingCentreX, cy = RingCentreY;
  const double scale = ChartLayout.halfArcsecPerPixel;
  if (CurrentChart.displayFlags & chart_flags::CameraField) {
    const double focal = CurrentMiscSettings.cameraField[0];
    const double fw = CurrentMiscSettings.cameraField[1], fh = CurrentMiscSettings.cameraField[2];
    if (focal > 0 && scale > 0) {
      // halfArcsecPerPixel is twice the arcseconds per pixel, so degrees times 7200 over it are
      // pixels: focal 1000 and width 36 at 72 give atan(0.018) = 1.031 degrees, a half-width of
      // 103.
      const int32_t hw = static_cast<int32_t>(AtanDeg(fw / (2 * focal)) / scale * 7200 + 0.5);
      const int32_t hh = static_cast<int32_t>(AtanDeg(fh / (2 * focal)) / scale * 7200 + 0.5);
      if (hw >= 1 && hw <= 999 && hh >= 1 && hh <= 999)
        s.rectangle(cx - hw, cy - hh, cx + hw + 1, cy + hh + 1);
    }
  } else if (scale > 0) {
    for (int i = 0; i < 3; ++i) {
      const int32_t d = CurrentMiscSettings.fieldCircles[i];
      if (d == 0) continue;
      // fieldCircles are diameters in arcseconds, so 3600 at 72 is a radius of 50; 0 marks an
      // unused circle and only radii 2 to 999 are drawn.
      const int32_t r = static_cast<int32_t>(d / scale + 0.5);
      if (r > 1 && r < 1000) s.ellipse(cx - r, cy - r, cx + r + 1, cy + r + 1);
    }
  }
  s.setMixMode(mix);
  s.selectBrush(brush);
  s.selectPen(pen);
}

void UpdateCursorRings(int32_t mode) {
  if (!CurrentRunState.initialised || ChartLayout.halfArcsecPerPixel == 0) return;
  const bool ringSwitch = (CurrentChart.displayFlags & chart_flags::MarkedPointInUse) != 0;
  const bool skyView = CurrentChart.viewKind == ViewSky;
  if (!(((mode & 1) && CursorRingsShown) || (ringSwitch && skyView))) return;
  if (!MainWindowHandle || !MainWindowHandle->exists()) return;
  desktop::Surface screen = MainWindowHandle->surface();
  // The old rings go first, at the centre still stored; moving the centre before this would leave
  // them on screen.
  if ((mode & 1) && CursorRingsShown) {
    DrawCursorRings(screen);
    CursorRingsShown = 0;
  }
  if (ringSwitch && skyView && (mode & 2) && CursorRingSuppression == 0) {
    const desktop::Point p = desktop::cursorScreenPosition();
    // Only a mouse within the chart rows, caption bar left out, gets rings.
    RingCentreX = p.x - ChartLayout.originX;
    RingCentreY = p.y - ChartLayout.originY;
    if (RingCentreX >= 0 && RingCentreX <= ChartLayout.right && RingCentreY >= 0 &&
        RingCentreY <= ChartLayout.bottom) {
      DrawCursorRings(screen);
      CursorRingsShown = 1;
    } else {
      CursorRingsShown = 0;
    }
  }
}

}  // namespace noctar
