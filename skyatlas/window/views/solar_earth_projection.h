// Projections of the solar-system view (heliocentric positions seen from above the ecliptic or
// edge-on) and of the Earth view (a globe around the observer's place or a flat map), the
// globe's inverse for the mouse, and the clamp the orbit drawing uses for its steps.
#pragma once

#include <cstdint>

namespace noctar {

struct BodyRecord;

// Places the body by its heliocentric longitude, latitude and distance. With checkX set, a
// body left or right of the chart is not stored at all; otherwise its screen position is always
// stored. 1 when the point lies on the chart and not under the legend.
int16_t ProjectBodySolarView(BodyRecord& body, uint16_t checkX);

// globe 1: orthographic around the observer's place; 0 when the point lies on the far side
// (x = NoValueMark, y untouched). globe 0: the flat map of the whole Earth, always 1.
int16_t ProjectEarthPoint(uint16_t globe, int32_t& x, double lat, double lon, int32_t& y);

// The place on the globe under the pixel (x, y); both outputs are always written.
void UnprojectEarthPoint(int32_t x, int32_t y, double& lat, double& lon);

// Holds value within [-limit, limit]; 1 when it changed it.
int16_t ClampToLimit(int32_t& value, int32_t limit);

}  // namespace noctar
