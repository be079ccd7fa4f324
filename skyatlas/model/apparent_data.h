// How a body looks: apparent diameter, phase angle, Saturn's ring tilt, magnitude; and
// horizontal coordinates (azimuth from the south through the west).
#pragma once

#include <cstdint>

namespace noctar {

void ComputeApparentData(int32_t index);
// From the body's position of the date, whatever the chart's equinox.
void ComputeBodyAltAz(int32_t index);
// With the local sidereal time and the latitude of the current state; right ascension and
// declination of the date's equinox.
void EquatorialToHorizontal(double raHours, double dec, double& altitude, double& azimuth);
// The same for a position as the chart holds it: in its coordinate system and equinox.
void ChartPositionToHorizontal(double first, double second, double& altitude, double& azimuth);
// A body's apparent right ascension and declination of the date's equinox.
void BodyPositionOfDate(int32_t index, double& raHours, double& dec);

}  // namespace noctar
