// The sky chart's projection: right ascension and declination (in the chart's coordinate
// system) to a chart pixel, for every chart kind, and back for the rectangular and polar charts.
#pragma once

#include <cstdint>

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

// 0 when a position was found, 1 when the chart cannot be inverted at that pixel; both outputs
// are always written (-1.0 when nothing was found).
int16_t UnprojectSkyPoint(int32_t x, int32_t y, double& ra, double& dec);

}  // namespace noctar
