// Positions of the solar-system bodies at the current instant: Kepler's equation for elliptic,
// parabolic and hyperbolic orbits, heliocentric and geocentric positions, the lunar series,
// the Earth's shadow, and the placement of every shown body on the chart.
#pragma once

#include <cstdint>

#include "skyatlas/model/sky_model.h"

namespace noctar {

// Elements that an orbit can be solved with: elliptic 0 <= e < 1 and a > 0, parabolic q > 0,
// hyperbolic e > 1 and q > 0. The Sun, the Moon and the shadow need none. A body without valid
// elements is neither computed nor drawn.
bool HasValidOrbit(int32_t index);
bool HasValidElements(const BodyRecord& record);

// Solves the orbit at the current instant: returns the true anomaly (radians) and stores the
// heliocentric distance.
double SolveOrbit(BodyRecord& record);

void ComputeHeliocentricPosition(int32_t index);
void ComputeGeocentricPosition(int32_t index);
// Computes every shown body and places it on the chart or in the solar-system view.
void RecomputeAllBodies();

}  // namespace noctar
