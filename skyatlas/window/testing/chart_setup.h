// Test helpers: set the observer and the chart to a given kind and section, then the scale;
// the window's default fonts; a chart drawn into a bitmap and its pixels counted; a plain
// chart layout.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "platform/desktop/surface.h"
#include "skyatlas/model/numeric.h"
#include "skyatlas/model/sky_model.h"
#include "skyatlas/window/shell/chart_window.h"

namespace noctar::testsupport {

// The place of the sphere that a point of the current gnomonic chart's tangent plane shows,
// worked back from the chart's centre and scale, independently of the projection: X in pixels
// from the centre in the direction the longitude grows on the chart, Y in pixels up. The
// longitude (degrees; hours times 15 of the centre, azimuth on the horizon chart) and the
// latitude (degrees).
inline void GnomonicPlaneToSphere(double X, double Y, double& longitude, double& latitude) {
  const ChartSettings& c = CurrentChart;
  const double r = std::numbers::pi / 180.0;
  const double W = c.gnomonicScale, sinC = std::sin(c.gnomonicDec * r),
               cosC = std::cos(c.gnomonicDec * r);
  const double up = Y * cosC + W * sinC, ahead = W * cosC - Y * sinC;
  latitude = std::atan2(up, std::hypot(X, ahead)) / r;
  longitude = c.gnomonicRa * 15.0 + std::atan2(X, ahead) / r;
}

// The window's default font slots, with their fonts made.
inline void MakeDefaultChartFonts() {
  SetDefaultFontSlots();
  for (int i = 0; i < FontSlotCount; ++i)
    DrawingObjects.chartFonts[size_t(i)] = MakeFont(FontSlots[i].description);
}

// The chart drawn into a new bitmap of width × height pixels, the layout cleared but for the
// chart's right and bottom edges.
inline void DrawChartIntoBitmap(desktop::Bitmap& bitmap, desktop::Surface& surface, int32_t width,
                                int32_t height) {
  bitmap = desktop::Bitmap::create(width, height);
  surface = desktop::Surface::onBitmap(bitmap);
  ChartDeviceContext = &surface;
  ChartLayout = {};
  ChartLayout.right = width - 1;
  ChartLayout.bottom = height - 1;
}

// The pixels of one colour in the bitmap's rectangle from (left, top) to (right, bottom), both
// corners included.
inline int CountPixels(const desktop::Bitmap& bitmap, uint32_t colour, int left, int top, int right,
                       int bottom) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += bitmap.pixel(x, y) == colour ? 1 : 0;
  return n;
}

// A chart area of width × height pixels with its centre in the middle, the rest of the layout
// cleared.
inline void SetPlainChartLayout(int32_t width, int32_t height) {
  ChartLayoutRecord& L = ChartLayout;
  L = {};
  L.right = width - 1;
  L.bottom = height - 1;
  L.halfBottom = height / 2 - 1;
  L.width = width;
  L.height = height;
  L.centreX = width / 2;
  L.centreY = height / 2;
}

// The 800 x 600 window of the projection tests: the round charts' radius 290 about x 495.
inline void SetRoundChartLayout800By600() {
  ChartLayoutRecord& L = ChartLayout;
  L = {};
  L.right = 799;
  L.bottom = 599;
  L.fullBottom = 599;
  L.width = 800;
  L.height = 600;
  L.fullHeight = 600;
  L.centreX = 400;
  L.centreY = 300;
  L.radius = 290;
  L.roundCentreX = 495;
}

inline void SetObserverLatitude(double phi) {
  ObserverPlace.latitude = phi;
  ObserverPlace.sinLatitude = SinDeg(phi);
  ObserverPlace.cosLatitude = CosDeg(phi);
}

inline void SetSectionChart(int kind, double raLeft, double raRight, double decTop,
                            double decBottom) {
  ChartSettings& c = CurrentChart;
  c.chartKind = static_cast<uint16_t>(kind);
  c.sectionDefined = 1;
  c.raLeft = raLeft;
  c.raRight = raRight;
  c.decTop = decTop;
  c.decBottom = decBottom;
  SetUpChartScale();
}

inline void SetPolarChart(bool north, double edge) {
  ChartSettings& c = CurrentChart;
  c.chartKind = ChartPolar;
  c.sectionDefined = 0;
  c.polarNorth = north ? 1 : 0;
  c.poleDec = north ? 90.0 : -90.0;
  c.edgeDec = edge;
  SetUpChartScale();
}

// Visible sky or direction view; direction in quarter turns.
inline void SetHorizonChart(int kind, int direction = 0) {
  ChartSettings& c = CurrentChart;
  c.chartKind = static_cast<uint16_t>(kind);
  c.sectionDefined = 0;
  c.polarNorth = static_cast<int16_t>(direction);
  SetUpChartScale();
}

inline void SetGnomonicChart(int kind, double ra, double dec, double field) {
  ChartSettings& c = CurrentChart;
  c.chartKind = static_cast<uint16_t>(kind);
  c.sectionDefined = 1;
  c.gnomonicRa = ra;
  c.gnomonicDec = dec;
  c.gnomonicField = field;
  SetUpChartScale();
}

}  // namespace noctar::testsupport
