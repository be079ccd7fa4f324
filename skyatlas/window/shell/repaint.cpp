// The paint of the main window: through the off-screen bitmap, background by star style,
// drawing by view, the copy to the window, the title; the start picture before the data exist.
#include <algorithm>
#include <vector>

#include "skyatlas/model/numeric.h"
#include "skyatlas/model/text_format.h"
#include "skyatlas/model/value_format.h"
#include "skyatlas/window/chart/object_labels.h"
#include "skyatlas/window/chart/sky_chart.h"
#include "skyatlas/window/shell/art.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/views/earth_view.h"
#include "skyatlas/window/views/solar_system_view.h"

namespace noctar {

// Kept between paints and remade only when the layout's width or full height changes; the two
// sizes below record the size it was made with.
desktop::Bitmap OffscreenBitmap;
int32_t OffscreenBitmapWidth = 0;
int32_t OffscreenBitmapHeight = 0;
// Counts each successful creation of the off-screen bitmap.
int32_t OffscreenBitmapCreations = 0;
// White 0xFFFFFF for star styles 4 and above, otherwise black; set by every full paint.
uint32_t BackgroundColour = 0;
uint16_t FramePainted = 0;
uint16_t FirstPaintPending = 1;
std::string CaptionText;

namespace {

// While a paint draws through the off-screen bitmap: the parts beyond its repaint area that it
// copies to the window too.
bool revealing = false;
// Filled by RevealChartArea only while revealing is set, and emptied around each off-screen pass.
std::vector<desktop::Rect> revealed;

// The window's own surface; the chart surface points at it outside the off-screen passes.
desktop::Surface& windowSurface() {
  // One surface object is reused and refreshed from the main window on each call; with no window
  // it returns the last surface taken.
  static desktop::Surface s;
  if (MainWindowHandle) s = MainWindowHandle->surface();
  return s;
}

void paintStartPicture(const desktop::Rect& repaint) {
  desktop::Surface& s = windowSurface();
  // Uses the stock black brush only once it is solid; before the stock objects are taken, a plain
  // solid black brush stands in.
  s.fillRect(repaint, DrawingObjects.blackBrush.style == desktop::BrushStyle::Solid
                          ? DrawingObjects.blackBrush
                          : desktop::Brush::solid(0));
  // A colour count of 0 counts as many colours and picks the large picture.
  const desktop::Bitmap picture = LoadNamedBitmap(
      ChartLayout.colourCount > 256 || ChartLayout.colourCount == 0 ? "BitmapZelimGross"
                                                                    : "BitmapZelim16Gross");
  if (picture.isNull()) return;
  const desktop::Rect client = MainWindowHandle->clientRect();
  // Centred, and clamped to the top left when bigger than the client area: a 400 by 300 picture in
  // a 1024 by 700 client lands at 312, 200.
  const int32_t x = std::max(0, (client.width() - picture.width()) / 2);
  const int32_t y = std::max(0, (client.height() - picture.height()) / 2);
  s.copyFrom(x, y, picture.width(), picture.height(), picture, 0, 0);
}

}  // namespace

void DispatchPendingMessages() {
  desktop::dispatchPendingMessages();
}

// Outside an off-screen pass this does nothing.
void RevealChartArea(const desktop::Rect& area) {
  if (revealing) revealed.push_back(area);
}

std::string ComposeWindowTitle() {
  const bool running = CurrentRunState.timeLapseRunning || CurrentRunState.trailMode;
  std::string when, place;
  // FormatValue reads FormatValueLongitude as a second input: zero for the time, and the
  // observer's longitude for the place built from the latitude.
  FormatValueLongitude = 0;
  when = FormatValue(running ? 106 : 105, 0, NoValueMark);
  FormatValueLongitude = ObserverPlace.longitude;
  place = FormatValue(107, 1, ObserverPlace.latitude);
  const ChartSettings& c = CurrentChart;
  switch (c.viewKind) {
    case ViewSky:
      return FormatText("Ciel: %s %s", when.c_str(), place.c_str());
    case ViewSolarSystem: {
      const double ppa = c.pixelsPerAu, tilt = c.solarTilt;
      return FormatText("Système solaire : %s %6.2lfP./UA %ld°", when.c_str(), ppa,
                        static_cast<long>(RoundToLong(tilt)));
    }
    case ViewEarth:
      if (c.displayFlags & chart_flags::EarthFlatMap)
        return FormatText("Terre: %s %s", when.c_str(), place.c_str());
      // The radius is rounded half up, so 149.5 shows as 150.
      return FormatText("Terre, rayon %ld : %s %s",
                        static_cast<long>(RoundHalfUpToLong(c.globeRadius)), when.c_str(),
                        place.c_str());
    default:
      return {};
  }
}

void PaintMainWindow(const desktop::Rect& repaint) {
  if (!MainWindowHandle) return;
  // Until the sky data are initialised, only the start picture is painted.
  if (!CurrentRunState.initialised) {
    paintStartPicture(repaint);
    return;
  }
  desktop::Surface& window = windowSurface();
  ChartDeviceContext = &window;
  const ChartLayoutRecord& L = ChartLayout;

  if (!CurrentRunState.trailMode) {
    // The calculator and progress cursors of this paint reach the screen only if it is slow.
    const desktop::DeferredCursorChanges deferred;
    desktop::Surface memory;
    bool throughMemory = false;
    if (CurrentMiscSettings.memoryBitmap) {
      // A bitmap of a stale size is dropped here so that it is remade at the current size.
      if (!OffscreenBitmap.isNull() &&
          (OffscreenBitmapWidth != L.width || OffscreenBitmapHeight != L.fullHeight))
        OffscreenBitmap = {};
      if (OffscreenBitmap.isNull()) {
        OffscreenBitmap = desktop::Bitmap::create(L.width, L.fullHeight);
        if (!OffscreenBitmap.isNull()) ++OffscreenBitmapCreations;
      }
      // If creation fails, the paint draws straight onto the window.
      if (!OffscreenBitmap.isNull()) {
        OffscreenBitmapWidth = L.width;
        OffscreenBitmapHeight = L.fullHeight;
        memory = desktop::Surface::onBitmap(OffscreenBitmap);
        ChartDeviceContext = &memory;
        throughMemory = true;
      }
    }
    desktop::Cursor keptCursor;
    // During a time lapse the cursor is left alone, so there is nothing to restore afterwards.
    if (!CurrentRunState.timeLapseRunning) keptCursor = desktop::setCursor(Cursors.computing);
    // Drawing straight on the window hides the mouse for the whole drawing; through memory it is
    // hidden only for the copy.
    if (!throughMemory) HideMouseCursor();
    UpdateCursorRings(1);
    // The drawing is bracketed by UpdateCursorRings(1) and (2), with the suppression count raised
    // in between.
    ++CursorRingSuppression;

    const bool white = CurrentDisplayOptions.starStyle >= 4;
    const desktop::Brush& ground = white ? DrawingObjects.whiteBrush : DrawingObjects.blackBrush;
    BackgroundColour = white ? 0xFFFFFF : 0x000000;
    const ChartSettings& c = CurrentChart;
    if (c.viewKind == ViewSky || c.viewKind == ViewSolarSystem) {
      // Sky and solar views erase only when the erase setting is on.
      if (CurrentMiscSettings.erase) ChartDeviceContext->fillRect(repaint, ground);
    } else if (c.viewKind == ViewEarth) {
      // With night shading on, the earth view clears only below the chart bottom, and only in
      // title mode 2.
      if (!(c.displayFlags & chart_flags::EarthNightShade))
        ChartDeviceContext->fillRect(repaint, ground);
      else if (c.titleMode == 2)
        ChartDeviceContext->fillRect(
            {repaint.left, std::max(repaint.top, L.bottom + 1), repaint.right, repaint.bottom},
            ground);
    }

    // Messages are handled before the drawing; keyboard commands then stay off until it ends.
    DispatchPendingMessages();

    KeyboardEnabled = 0;
    ForgetDrawnLabels();
    revealed.clear();
    revealing = throughMemory;
    switch (CurrentChart.viewKind) {
      case ViewSky:
        DrawSkyChart();
        break;
      case ViewSolarSystem:
        DrawSolarSystemView();
        break;
      case ViewEarth:
        DrawEarthView();
        break;
      default:
        break;
    }
    revealing = false;
    // Only the sky view keeps its caption text.
    if (CurrentChart.viewKind != ViewSky) CaptionText.clear();
    KeyboardEnabled = 1;

    if (throughMemory) {
      HideMouseCursor();
      // Only the repaint area changes on the window (a whole paint lends it the bitmap's pixels),
      // and the labels switched on, whole.
      revealed.push_back(repaint);
      // Each area is clipped to the bitmap: a rectangle starting at left -10 is cut to start at 0,
      // and one wholly outside is skipped.
      for (const desktop::Rect& r : revealed) {
        const desktop::Rect part = r.intersected({0, 0, L.width, L.fullHeight});
        if (part.empty()) continue;
        window.copyFrom(part.left, part.top, part.width(), part.height(), OffscreenBitmap,
                        part.left, part.top);
      }
      revealed.clear();
      ChartDeviceContext = &window;
    }
    --CursorRingSuppression;
    UpdateCursorRings(2);
    if (!CurrentRunState.timeLapseRunning) desktop::setCursor(keptCursor);
    ShowMouseCursor();
    MainWindowHandle->setTitle(ComposeWindowTitle());
  } else if (CurrentTime.trailTitleUpdate) {
    MainWindowHandle->setTitle(ComposeWindowTitle());
  }

  // Set after every initialised paint, trail mode included.
  FramePainted = 1;
  DispatchPendingMessages();
  if (FirstPaintPending) {
    SetTemporaryCursor(Cursors.crosshair);
    FirstPaintPending = 0;
  }
}

}  // namespace noctar
