// The chart legend: a box in a corner of the sky chart or the solar-system view with the
// symbol and name of each body and, on the sky chart, the star symbols of the whole
// magnitudes. While it is on, its rectangle (LegendRect, LegendReserved) is off the chart.
#pragma once

#include <array>
#include <cstdint>

#include "skyatlas/window/chart/projection.h"

namespace noctar {

// drawIt 0 draws the legend, 1 only reserves its rectangle. A box that does not fit wholly
// inside the chart rectangle is neither reserved nor drawn.
void DrawLegend(uint16_t drawIt);

// The legend box for a corner (7 top left, 8 top right, 9 bottom left, other bottom right) of
// the chart rectangle; false when it does not lie wholly inside.
bool LegendBox(uint16_t corner, const ChartRect& chart, ChartRect& box);

// The stars column: the magnitudes (thousandths) of its rows, in order, with the class or
// colour each is drawn in, for the current display options.
struct LegendStarRow {
  int32_t magnitude = 0;
  uint32_t value = 0;
};
struct LegendStarRows {
  std::array<LegendStarRow, 10> rows{};
  int32_t count = 0;
};
LegendStarRows ComputeLegendStarRows();

}  // namespace noctar
