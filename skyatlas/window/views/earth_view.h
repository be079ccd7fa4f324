// The Earth view: the globe around the observer's place or the flat map of the whole Earth,
// the night side in four steps of twilight, the coasts from the outline sketch, the place's
// cross and the cities.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/desktop/types.h"

namespace noctar {

void DrawEarthView();
// globe 1: the globe, 0: the flat map; markPlace 1 draws the cross on the observer's place.
void DrawEarthOutline(uint16_t globe, uint16_t markPlace);
// Forgets the screen positions kept in the outline points.
void InvalidateEarthOutlineCache();
// How often the outline points were projected anew (for tests and benchmarks).
extern int32_t EarthOutlineProjections;

// The antisolar point (latitude, longitude in degrees) for the current time and place.
void AntisolarPoint(double& latitude, double& longitude);
// The polygons that fill one night band of radius rho degrees around the antisolar point on
// the current globe or map: none, one, or two on the map when the band crosses its left and
// right edges; on the map a band around a pole is closed along the edge on the pole's side.
std::vector<std::vector<desktop::Point>> NightBandPolygons(bool globe, double rho,
                                                           double antisolarLatitude,
                                                           double antisolarLongitude);

}  // namespace noctar
