// Layout of the client area, the chart scale by view and chart kind, the overview chart, the
// view switch, the movement buttons' availability, and the chart sections.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "skyatlas/model/body_positions.h"
#include "skyatlas/model/catalogue_upkeep.h"
#include "skyatlas/model/messages.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/time_state.h"
#include "skyatlas/window/interaction/toolbar.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar {

// Shared layout state. LayOutChart fills ChartLayout from the main window's client rectangle and
// the Screen capabilities; ChartDeviceContext is the surface MeasureText measures through.
ChartLayoutRecord ChartLayout;
desktop::Surface* ChartDeviceContext = nullptr;
desktop::Window* MainWindowHandle = nullptr;
LastPassSize LayoutAtLastPass;
ScreenCapabilities Screen;

namespace {
// 23h59m as hours (23.59 in hours.minutes).
const double kMaxRaWidth = 23.0 + 0.59 / 0.6;
}  // namespace

// Recomputes the chart rectangle, the round-chart geometry, the colour depth and the globe radius
// from the current window. SetUpChartScale, FitChartSection and CentreChartOn read the values
// written here, so it must run after a resize or a change of title mode and before them.
void LayOutChart() {
  ChartLayoutRecord& L = ChartLayout;
  L.symbolScale = 1.0;

  // Measure on a screen surface of the window, then put the chart surface back.
  desktop::Surface screen = MainWindowHandle
                                ? MainWindowHandle->surface()
                                : desktop::Surface::onBitmap(desktop::Bitmap::create(1, 1));
  // MeasureText measures through ChartDeviceContext, so the global points at the screen surface
  // for the two measurements and is then restored. Without a window a 1 x 1 bitmap surface is
  // measured.
  desktop::Surface* kept = ChartDeviceContext;
  ChartDeviceContext = &screen;
  const int32_t captionHeight = MeasureText(1, CaptionFont, "W");
  const int32_t labelWidth = MeasureText(0, DrawingObjects.chartFonts[FontChartTexts - 1], "W");
  ChartDeviceContext = kept;

  const desktop::Rect client = MainWindowHandle ? MainWindowHandle->clientRect() : desktop::Rect{};
  L.left = client.left;
  L.top = client.top;
  // Right and bottom are inclusive pixel coordinates: an 800 x 600 client gives right 799 and
  // bottom 599. Right and bottom are kept at 1 or more.
  L.right = std::max(client.right - 1, 1);
  L.fullBottom = client.bottom - 1;
  L.bottom = L.fullBottom;
  // Title mode 2 takes the caption height off the bottom of the chart. fullBottom and fullHeight
  // keep the whole client height.
  if (CurrentChart.titleMode == 2) L.bottom -= captionHeight;
  L.bottom = std::max(L.bottom, 1);
  L.halfBottom = L.bottom / 2;
  L.width = L.right - L.left + 1;
  L.height = L.bottom - L.top + 1;
  L.fullBottom = std::max(L.fullBottom, 1);
  L.fullHeight = L.fullBottom - L.top + 1;
  L.centreX = L.left + L.width / 2;
  L.centreY = L.top + L.height / 2;

  // The round chart leaves a label width free at the side. A 1000 x 400 window gives radius 200,
  // and the centre sits at 999 - label - 200, right of the middle.
  L.radius = std::min(L.width / 2 - labelWidth, L.height / 2);
  L.roundCentreX = L.right - labelWidth - L.radius;

  L.colourPlanes = Screen.planes;
  L.bitsPerPixel = std::min(Screen.bitsPerPixel, 24);
  // The colour count is the larger of the reported count and 2 to the depth. The depth is clamped
  // to 0..30 so the shift stays inside 64 bits, and a 16-colour screen is counted as 4 bits.
  const int64_t byDepth = int64_t{1} << std::clamp(L.bitsPerPixel, 0, 30);
  L.colourCount = static_cast<int32_t>(std::max<int64_t>(Screen.colours, byDepth));
  if (L.colourCount == 16) L.bitsPerPixel = 4;

  // The Earth globe: radius held between 24.9999 and 16300.1 pixels.
  CurrentChart.globeBaseRadius = static_cast<int16_t>(std::clamp(L.radius, -32768, 32767));
  const int16_t base = CurrentChart.globeBaseRadius;
  // The globe radius is the base times the zoom, held in range, and the zoom is written back to
  // match. A base of 300 with zoom 100 gives radius 16300.1 and zoom about 54.33.
  double globe = base * CurrentChart.earthZoom;
  if (globe > 16300.2) globe = 16300.1;
  if (globe < 24.9998) globe = 24.9999;
  CurrentChart.globeRadius = globe;
  // A window too small for a round chart keeps its zoom rather than divide by nothing.
  if (base > 0) CurrentChart.earthZoom = globe / base;

  // Half the chart height spans the solar extent in AU, so an extent of 2 on a 400-pixel chart
  // gives 100 pixels per AU.
  if (CurrentChart.solarExtent > 0)
    CurrentChart.pixelsPerAu = L.height / CurrentChart.solarExtent * 0.5;
}

// Derives the scale factors of the sky and solar-system views from ChartLayout and the chart
// settings. Any other view is left untouched.
void SetUpChartScale() {
  ChartSettings& c = CurrentChart;
  const ChartLayoutRecord& L = ChartLayout;
  if (c.viewKind == ViewSky) {
    switch (c.chartKind) {
      case ChartPolar: {
        const double poleDec = c.poleDec, edgeDec = c.edgeDec;
        // Polar charts use pixels per degree between pole and edge; equal declinations keep the
        // old x scale. The y scale is pi/12 per hour of RA, negative for a north pole and positive
        // for a south one.
        if (poleDec != edgeDec) c.xScale = L.radius / (poleDec - edgeDec);
        c.yScale = SignOf(poleDec) * -std::numbers::pi / 12.0;
        break;
      }
      case ChartDirection:
        c.xScale = L.height / 90.0;
        c.yScale = L.height * 2.0 / std::numbers::pi;
        // The pole declination is simply polarNorth times 90, so 3 gives 270.
        c.poleDec = static_cast<double>(c.polarNorth) * 90.0;
        break;
      case ChartGnomonic:
      case ChartGnomonicHorizon:
        c.xScale = SinDeg(c.gnomonicDec);
        c.yScale = CosDeg(c.gnomonicDec);
        // The gnomonic scale is the larger window side times the field factor.
        c.gnomonicScale = std::max(L.width, L.height) * c.gnomonicField;
        break;
      default: {
        const double raLeft = c.raLeft, raRight = c.raRight;
        // These are hours and degrees per pixel step across the inclusive width and height.
        // WrapHours keeps a section across 0h positive: raLeft 2 and raRight 22 give 4 h over 800
        // steps. raReversed is 1 when the left edge has the larger RA.
        c.xScale = WrapHours(raLeft - raRight) / std::max(L.width - 1, 1);
        c.yScale = (c.decTop - c.decBottom) / std::max(L.height - 1, 1);
        c.raReversed = raLeft > raRight ? 1 : 0;
        break;
      }
    }
  } else if (c.viewKind == ViewSolarSystem) {
    switch (c.solarPart) {
      // Parts 1 and 2 span 1.65 AU and parts 3 and 4 span 48 AU; odd parts are tilted 90 and even
      // parts 0. Any other part keeps the stored extent and tilt.
      case 1:
        c.solarExtent = 1.65;
        c.solarTilt = 90;
        break;
      case 2:
        c.solarExtent = 1.65;
        c.solarTilt = 0;
        break;
      case 3:
        c.solarExtent = 48;
        c.solarTilt = 90;
        break;
      case 4:
        c.solarExtent = 48;
        c.solarTilt = 0;
        break;
      default:
        break;
    }
    if (c.solarExtent > 0) c.pixelsPerAu = L.height / c.solarExtent * 0.5;
    c.sinSolarTilt = SinDeg(c.solarTilt);
    c.cosSolarTilt = CosDeg(c.solarTilt);
  }
}

// Sets the whole-sky overview and its scale without changing the view kind. A non-zero startAtNoon
// puts 11h59m at the left edge and 12h at the right; zero gives 23h59m to 0h.
void SetOverviewChart(uint16_t startAtNoon) {
  ChartSettings& c = CurrentChart;
  if (startAtNoon) {
    c.raLeft = 11.0 + 0.59 / 0.6;
    c.raRight = 12;
  } else {
    c.raLeft = kMaxRaWidth;
    c.raRight = 0;
  }
  c.decTop = 90;
  c.decBottom = -90;
  c.chartKind = ChartOverview;
  c.sectionDefined = 1;
  SetUpChartScale();
}

// Entering the solar-system view with precession on warns, turns precession off, puts the current
// coordinates back and marks the equinox not computed. Because an unchanged view returns at once,
// this happens once per switch. The sky state, the chart and the toolbar are refreshed afterwards.
void SetViewKind(uint16_t view) {
  if (CurrentChart.viewKind == view) return;
  CurrentChart.viewKind = view;
  if (CurrentTime.precessionOn && view == ViewSolarSystem) {
    ShowWarningMessage(WarnSolarNeedsNoPrecession);
    CurrentTime.precessionOn = 0;
    ResetCurrentCoordinates();
    CurrentTime.equinoxJulianDay = NotComputedMark;
  }
  UpdateSkyState(ReasonEverything);
  InvalidateChart();
  RefreshToolbar();
}

// Each output is 1 when that movement is offered and 0 otherwise. All five are 0 while a run is
// busy.
void GetMovementAvailability(uint16_t& zoomIn, uint16_t& zoomOut, uint16_t& leftRight, uint16_t& up,
                             uint16_t& down) {
  zoomIn = zoomOut = leftRight = up = down = 0;
  if (CurrentRunState.busy) return;
  const ChartSettings& c = CurrentChart;
  const bool sky = c.viewKind == ViewSky, solar = c.viewKind == ViewSolarSystem,
             earth = c.viewKind == ViewEarth;
  const bool globe = earth && !(c.displayFlags & chart_flags::EarthFlatMap);
  const bool defined = c.sectionDefined != 0;
  const double globeRadius = c.globeRadius, tilt = c.solarTilt;
  const double latitude = ObserverPlace.latitude;
  // Kinds are compared by number here. Kind 1 never zooms out, even when defined. Kind 4 zooms
  // both ways without a defined section, and kind 6 zooms out and moves sideways without one.
  zoomIn = solar || (globe && globeRadius < 16300) || (sky && (defined || c.chartKind == 4));
  zoomOut = solar || (globe && globeRadius > 25) ||
            (sky && ((defined && c.chartKind != 1) || c.chartKind == 4 || c.chartKind == 6));
  leftRight = earth || (sky && (defined || c.chartKind == 6));
  // For kind 7 up and down follow the gnomonic centre. Otherwise a defined section may move while
  // its edge is short of the pole.
  const bool skyNorth = c.chartKind == 7 ? c.gnomonicDec < 90 : (defined && c.decTop < 90);
  const bool skySouth = c.chartKind == 7 ? c.gnomonicDec > -90 : (defined && c.decBottom > -90);
  // The Earth view moves with the observer's latitude and the solar system with its tilt, each
  // limited to ±90.
  up = (earth && latitude < 90) || (sky && skyNorth) || (solar && tilt < 90);
  down = (earth && latitude > -90) || (sky && skySouth) || (solar && tilt > -90);
}

void InvalidateChart() {
  if (MainWindowHandle) MainWindowHandle->invalidate();
}

void InvalidateChartArea(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The area is inclusive, so right and bottom gain one for the window's exclusive rectangle: (10,
  // 20, 30, 40) invalidates up to 31, 41.
  if (MainWindowHandle) MainWindowHandle->invalidate({left, top, right + 1, bottom + 1});
}

// ---------------------------------------------------------------------------------------------
// Chart sections

void CentreChartOn(double ra, double dec, double h) {
  ChartSettings& c = CurrentChart;
  // A centre body index at or past the table's count is set back to 0, reported, and replaced by
  // the overview.
  if (c.centreBody >= BodyTable.count) {
    c.centreBody = 0;
    ShowOperationMessage(OpCentreObjectMissing);
    SetOverviewChart(0);
    return;
  }
  // A non-negative height makes a plain section at the given place. A negative height acts only on
  // ChartSurroundings, using the centre body's geocentric place and the stored height in degrees,
  // minutes and seconds; any other kind returns unchanged.
  if (h >= 0) c.chartKind = ChartSection;
  if (h < 0) {
    if (c.chartKind != ChartSurroundings) return;
    if (BodyTable.IsValidIndex(c.centreBody)) {
      ComputeGeocentricPosition(c.centreBody);
      const BodyRecord& b = BodyTable[static_cast<size_t>(c.centreBody)];
      ra = b.geoRa;
      dec = b.geoDec;
    }
    // For example, 10, 30, 0 gives 10.5 degrees.
    h = c.sectionHeight[0] + c.sectionHeight[1] / 60.0 + c.sectionHeight[2] / 3600.0;
  }
  c.sectionDefined = 1;
  h = std::min(h, 180.0);
  c.decTop = dec + h / 2;
  c.decBottom = dec - h / 2;
  const ChartLayoutRecord& L = ChartLayout;
  // The RA half-width in hours is the height times the aspect, over 15 for hours and over 2 for
  // half. An 800 x 400 window with height 20 gives 1.333 h each side.
  const double aspect = static_cast<double>(L.width) / std::max(L.height, 1);
  double w = aspect * h / 30.0;
  // Each pass takes 1 % off; a few thousand passes bring any height down to nothing.
  for (int guard = 0; w > kMaxRaWidth / 2 && guard < 5000; ++guard) {
    h *= 0.99;
    c.decTop = dec + h / 2;
    c.decBottom = dec - h / 2;
    w = aspect * h / 30.0;
  }
  // FitChartSection then slides the section off the poles and widens it for its declination.
  c.raLeft = WrapHours(ra + w);
  c.raRight = WrapHours(ra - w);
  FitChartSection();
}

// Fits a defined section only. It slides inside ±90 keeping its height, and its RA width comes
// from the window's aspect over the cosine of the central declination. The height shrinks by 1%
// steps until it is at most 180 and the width at most 23h59m.
void FitChartSection() {
  ChartSettings& c = CurrentChart;
  if (!c.sectionDefined) return;
  double top = c.decTop, bottom = c.decBottom;
  const double height0 = top - bottom;
  // The section slides rather than being clipped, so 70 to 100 becomes 60 to 90. A height above
  // 180 is still cut at -90 by the next check.
  if (bottom < -90) {
    bottom = -90;
    top = -90 + height0;
  }
  if (top > 90) {
    top = 90;
    bottom = 90 - height0;
  }
  if (bottom < -90) bottom = -90;
  const double centreDec = (top + bottom) / 2;
  const double k = CosDeg(centreDec);
  const double raLeft = c.raLeft, raRight = c.raRight;
  // The RA centre is the midpoint of the old section, taken across 0h through WrapHours.
  const double centreRa = WrapHours(raRight + WrapHours(raLeft - raRight) / 2);
  double h = top - bottom;
  const ChartLayoutRecord& L = ChartLayout;
  auto widthFor = [&](double hh) {
    // The full width in hours is the aspect times the height over 15, widened by 1/cos of the
    // centre declination. At 75 degrees, with height 30 on a square window, that gives about 7.73
    // h.
    return static_cast<double>(L.width) / (std::max(L.height, 1) * k) * hh / 15.0;
  };
  // A section on a pole has no width to fit (k = 0): it is left as it is.
  if (std::fabs(k) < 1e-12) {
    c.decTop = top;
    c.decBottom = bottom;
    SetUpChartScale();
    return;
  }
  double W = widthFor(h);
  // The guard stops the shrinking after 5000 passes.
  for (int guard = 0; (h > 180 || W > kMaxRaWidth) && guard < 5000; ++guard) {
    h *= 0.99;
    top = centreDec + h / 2;
    bottom = centreDec - h / 2;
    W = widthFor(h);
  }
  c.decTop = top;
  c.decBottom = bottom;
  // The new width is centred on the old RA centre, and the scale is then recomputed from the new
  // edges.
  c.raLeft = WrapHours(centreRa + W / 2);
  c.raRight = WrapHours(centreRa - W / 2);
  SetUpChartScale();
}

}  // namespace noctar
