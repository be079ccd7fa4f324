// Angles between sky positions for the tests, without any library.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace noctar::testsupport {

// Angular distance in arc minutes between two positions in hours and degrees (the haversine
// form, exact for small distances).
inline double ArcminBetween(double ra1, double dec1, double ra2, double dec2) {
  constexpr double rad = std::numbers::pi / 180.0;
  const double a = (ra1 - ra2) * 15.0 * rad, d1 = dec1 * rad, d2 = dec2 * rad;
  const double s = std::sin((d1 - d2) / 2), t = std::sin(a / 2);
  const double h = s * s + std::cos(d1) * std::cos(d2) * t * t;
  return 2.0 * std::asin(std::sqrt(std::min(1.0, h))) / rad * 60.0;
}

}  // namespace noctar::testsupport
