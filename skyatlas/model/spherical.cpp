/*
 * Converts between rectangular coordinates and longitude, latitude and radius, in radians or in
 * degrees. The two inverse conversions share one template, which takes the quarter, half and full
 * turn in the wanted unit and the matching arctangent, so both units run the same branches.
 */
#include "skyatlas/model/spherical.h"

#include <cmath>

#include "skyatlas/model/numeric.h"

namespace noctar {

void SphericalToRectangular(double longitude, double latitude, double radius, double& x, double& y,
                            double& z) {
  x = radius * std::cos(latitude) * std::cos(longitude);
  y = radius * std::cos(latitude) * std::sin(longitude);
  z = radius * std::sin(latitude);
}

namespace {

template <class Atan>
void ToSpherical(double x, double y, double z, double quarter, double half, double full, Atan atan,
                 double& longitude, double& latitude, double& radius) {
  radius = std::sqrt(x * x + y * y + z * z);
  double rho = std::sqrt(x * x + y * y);
  // On the z axis rho is 0, so latitude is taken as plus or minus a quarter turn by the sign of z
  // rather than dividing by zero.
  latitude = rho == 0.0 ? SignOf(z) * quarter : atan(z / rho);
  if (x == 0.0 && y == 0.0) {
    longitude = 0.0;
    return;
  }
  // Longitude comes from the half-angle form 2·atan(y/(|x|+rho)). For x=1, y=1: s=1+√2,
  // y/s≈0.4142, atan=22.5°, doubled to 45°. For x=-1, y=1 the same 45° becomes 180−45=135°. For
  // x=1, y=-1, −45° becomes 315°.
  double s = std::fabs(x) + rho;
  longitude = s == 0.0 ? half : 2.0 * atan(y / s);
  if (x < 0.0)
    longitude = half - longitude;
  else if (y < 0.0)
    longitude += full;
}

}  // namespace

void RectangularToSpherical(double x, double y, double z, double& longitude, double& latitude,
                            double& radius) {
  ToSpherical(x, y, z, HalfPi, Pi, TwoPi, AtanRad, longitude, latitude, radius);
}

void RectangularToSphericalDeg(double x, double y, double z, double& longitude, double& latitude,
                               double& radius) {
  ToSpherical(x, y, z, 90.0, 180.0, 360.0, AtanDeg, longitude, latitude, radius);
  // The degree result is then passed through WrapModulo with 360.
  longitude = WrapModulo(longitude, 360.0);
}

}  // namespace noctar
