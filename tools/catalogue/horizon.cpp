#include "tools/catalogue/horizon.h"

#include <algorithm>
#include <cmath>

namespace catalogue {

namespace {

// Distance between two azimuths in degrees, -180 to 180.
double Offset(int azimuth, double centre) {
  double d = azimuth - centre;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

}  // namespace

std::vector<double> HorizonProfile() {
  std::vector<double> h(360);
  constexpr double rad = M_PI / 180.0;
  // Rolling hills: a few long waves, never below half a degree.
  for (int a = 0; a < 360; ++a) {
    const double v = 1.6 + 1.1 * std::sin(2 * a * rad + 0.7) + 0.7 * std::sin(5 * a * rad + 1.9) +
                     0.3 * std::sin(11 * a * rad + 0.4);
    h[static_cast<std::size_t>(a)] = std::max(0.5, v);
  }
  // Tree crowns: round tops standing on the hills.
  struct Tree {
    double azimuth, radius, height;
  };
  const Tree trees[] = {{38, 2.5, 5.5},  {42, 2.0, 6.5},  {46.5, 2.5, 5.0}, {203, 3.0, 4.5},
                        {208, 2.0, 6.0}, {281, 2.5, 5.0}, {318, 3.0, 7.0},  {323, 2.0, 4.0}};
  for (const Tree& t : trees)
    for (int a = 0; a < 360; ++a) {
      const double d = Offset(a, t.azimuth) / t.radius;
      if (std::fabs(d) >= 1) continue;
      double& v = h[static_cast<std::size_t>(a)];
      v = std::max(v, v + t.height * std::sqrt(1 - d * d) - 0.5);
    }
  // A farmstead: two houses with their walls and gables.
  struct House {
    double from, to, wall, gable;
  };
  const House houses[] = {{104, 112, 2.5, 4.5}, {114, 119, 2.0, 3.5}};
  for (const House& house : houses) {
    const double ground = h[static_cast<std::size_t>(house.from)];
    const double middle = (house.from + house.to) / 2, half = (house.to - house.from) / 2;
    for (int a = static_cast<int>(house.from); a <= static_cast<int>(house.to); ++a) {
      const double roof =
          house.wall + (house.gable - house.wall) * (1 - std::fabs(a - middle) / half);
      double& v = h[static_cast<std::size_t>(a)];
      v = std::max(v, ground + roof);
    }
  }
  // A church tower with its spire.
  const double ground = h[150];
  for (int a = 148; a <= 152; ++a)
    h[static_cast<std::size_t>(a)] = std::max(h[static_cast<std::size_t>(a)], ground + 6.0);
  h[150] = ground + 11.0;
  return h;
}

}  // namespace catalogue
