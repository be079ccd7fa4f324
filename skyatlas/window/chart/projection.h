// The sky chart's projection: right ascension and declination (in the chart's coordinate
// system) to a chart pixel, for every chart kind, and back for the rectangular and polar charts.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/types.h"

namespace noctar {

// A rectangle with both corners included.
struct ChartRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool Contains(int32_t x, int32_t y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// While the legend occupies the chart, a pixel inside its rectangle counts as off the chart.
extern uint16_t LegendReserved;
extern ChartRect LegendRect;

// 1 when the point is to be drawn at (x, y), 0 when not. A negative chart kind (-5 to -8) writes
// the pixel even where the positive kind gives up, and still answers whether it is visible.
int16_t ProjectSkyPoint(int32_t& x, int32_t& y, double ra, double dec);

// A point of the sky as the projection takes it: right ascension in hours and declination in
// degrees (an azimuth in hours and an altitude where the horizon chart's outline is projected
// with kind -7).
struct SkyPoint {
  double ra = 0;
  double dec = 0;
};

// On the gnomonic charts (kinds 7, 8 and their negatives), a line or a closed outline of the sky
// as the chart shows it: its part on the near side of the sphere, cut to a square around the
// chart, in pixels. A point behind the observer or far off the chart has no pixel of its own, so
// such lines cannot be drawn from their projected ends. The outline is empty, and the line false,
// when nothing of it is left or the chart is not gnomonic.
std::vector<desktop::Point> ProjectGnomonicOutline(const std::vector<SkyPoint>& outline);
bool ProjectGnomonicLine(const SkyPoint& from, const SkyPoint& to, desktop::Point& a,
                         desktop::Point& b);

// 0 when a position was found, 1 when the chart cannot be inverted at that pixel; both outputs
// are always written (-1.0 when nothing was found).
int16_t UnprojectSkyPoint(int32_t x, int32_t y, double& ra, double& dec);

}  // namespace noctar
