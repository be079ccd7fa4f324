// Precession of equatorial positions between two dates by the rigorous method (angles zeta, z
// and theta), used for the catalogues when they are loaded and when the chart's date moves.
#pragma once

#include <cstdint>

namespace noctar {

struct PrecessionAngles {
  double zeta = 0, z = 0, theta = 0;  // radians
  double sinTheta = 0, cosTheta = 1;
};

// The angles from Julian day number fromDay to toDay.
PrecessionAngles ComputePrecessionAngles(int32_t fromDay, int32_t toDay);

// Precesses one position (right ascension in hours, declination in degrees) in place; the
// right ascension stays within 0 to 24 hours.
void PrecessPosition(const PrecessionAngles& angles, double& ra, double& dec);

}  // namespace noctar
