// Conversions between rectangular and spherical coordinates used throughout the sky model.
#pragma once

namespace noctar {

constexpr double Pi = 3.141592654;
constexpr double TwoPi = 6.283185307;
constexpr double HalfPi = 1.570796327;
constexpr double RadToHours = 3.819718634;
constexpr double HoursToRad = 0.26179938781323336;

void SphericalToRectangular(double longitude, double latitude, double radius, double& x, double& y,
                            double& z);
// Longitude in [0, 2pi), latitude in [-pi/2, pi/2] (radians).
void RectangularToSpherical(double x, double y, double z, double& longitude, double& latitude,
                            double& radius);
// The same in degrees, longitude in [0, 360).
void RectangularToSphericalDeg(double x, double y, double z, double& longitude, double& latitude,
                               double& radius);

}  // namespace noctar
