// One complete sky chart, layer by layer: the day sky, deep-sky objects, constellation figures
// and labels, stars, additional stars and bodies, the grid and horizon, the outline, the chart
// texts or caption bar, the legend, the highlighted object and the marked point.
#pragma once

#include <cstdint>

namespace noctar {

void DrawSkyChart();

// The limiting magnitude (thousandths) by the Sun's altitude in degrees.
int32_t TwilightLimit(double sunAltitude);
// The blue of the day sky by the Sun's altitude (0x00BBGGRR); -1 below -18 degrees.
int32_t DaySkyColour(double sunAltitude);

}  // namespace noctar
