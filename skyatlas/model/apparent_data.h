// How a body looks: apparent diameter, phase angle, Saturn's ring tilt, magnitude; and
// horizontal coordinates (azimuth from the south through the west).
#pragma once

#include <cstdint>

namespace noctar {

void ComputeApparentData(int32_t index);
void ComputeBodyAltAz(int32_t index);
// With the local sidereal time and the latitude of the current state.
void EquatorialToHorizontal(double raHours, double dec, double& altitude, double& azimuth);

}  // namespace noctar
