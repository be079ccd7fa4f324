#include "tools/catalogue/corona_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace catalogue {

namespace {

void put32(std::vector<unsigned char>& f, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) f[at + size_t(k)] = static_cast<unsigned char>(v >> (8 * k));
}

// Brightness 0..1 of the corona at distance d (in solar radii) and position angle a (radians):
// a bright inner ring, long streamers near the equator, short plumes at the poles.
double brightness(double d, double a) {
  if (d < 1.0) return 1.0;  // covered by the Moon
  const double x = d - 1.0;
  // Two long streamers towards opposite corners, a weaker pair across them, fine rays.
  const double streamers = std::pow(std::fabs(std::cos(a - 0.70)), 10) +
                           0.45 * std::pow(std::fabs(std::cos(a + 0.95)), 14);
  const double rays = 0.75 + 0.25 * std::cos(17.0 * a + 1.3) * std::cos(29.0 * a);
  const double reach = 0.05 + 0.25 * streamers;
  // Round, not square: only the streamers run out towards the corners.
  const double end = 1.13 + 0.45 * streamers;
  const double fade = std::clamp((end - d) / (0.04 + 0.3 * streamers), 0.0, 1.0);
  return std::clamp(rays * std::exp(-x / reach) * (0.9 + 0.3 * streamers) * fade, 0.0, 1.0);
}

}  // namespace

std::vector<unsigned char> CoronaPictureBytes(int32_t side) {
  const int32_t row = (side * 3 + 3) / 4 * 4;
  const uint32_t size = 54u + uint32_t(row) * uint32_t(side);
  std::vector<unsigned char> f(size, 0);
  f[0] = 'B';
  f[1] = 'M';
  put32(f, 2, size);
  put32(f, 10, 54);
  put32(f, 14, 40);
  put32(f, 18, uint32_t(side));
  put32(f, 22, uint32_t(side));
  f[26] = 1;
  f[28] = 24;
  put32(f, 34, uint32_t(row) * uint32_t(side));
  put32(f, 38, 3780);  // 96 dots per inch
  put32(f, 42, 3780);
  const double radius = side / 2.29592;
  const double centre = (side - 1) / 2.0;
  for (int32_t y = 0; y < side; ++y) {
    for (int32_t x = 0; x < side; ++x) {
      const double dx = x - centre, dy = y - centre;
      const double d = std::hypot(dx, dy) / radius;
      const double a = std::atan2(dy, dx);
      // Faded to black before the square's edges, so that no square shows on the sky.
      const double edge = std::max(std::fabs(dx), std::fabs(dy)) / centre;
      const double b = brightness(d, a) * std::clamp((0.97 - edge) / 0.12, 0.0, 1.0);
      // Pearl white, a little warmer near the limb.
      const double warm = std::clamp(1.0 - (d - 1.0) * 6.0, 0.0, 1.0);
      const auto channel = [&](double base) {
        return static_cast<unsigned char>(std::lround(255.0 * std::clamp(b * base, 0.0, 1.0)));
      };
      // Rows are stored bottom-up, each pixel blue, green, red.
      const size_t at = 54 + size_t(side - 1 - y) * size_t(row) + size_t(x) * 3;
      f[at] = channel(0.92 - 0.12 * warm);
      f[at + 1] = channel(0.96 - 0.02 * warm);
      f[at + 2] = channel(1.0);
    }
  }
  return f;
}

void WriteCoronaPicture(const std::string& path) {
  const std::vector<unsigned char> bytes = CoronaPictureBytes();
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0)
    throw std::runtime_error("cannot write " + path);
}

}  // namespace catalogue
