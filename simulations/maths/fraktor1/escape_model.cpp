/*
 * Counts how long the point c stays within radius 2 when z starts at c and steps z² + c in
 * doubles, turns the remaining count into a yellow-to-blue colour, and walks the 320 by 200 pixels
 * of a sector in float steps; ComputeEscapeCounts joins the walk and the count into a whole
 * picture.
 */
#include "simulations/maths/fraktor1/escape_model.h"

#include <cmath>

namespace fraktor1 {

int32_t EscapeCount(double cr, double ci, int32_t n) {
  double zr = cr;
  double zi = ci;
  int32_t i = n;
  for (; i >= 0; --i) {
    if (zr * zr + zi * zi > 4.0) break;
    const double next_zi = 2.0 * zr * zi + ci;
    zr = zr * zr - zi * zi + cr;
    zi = next_zi;
  }
  return i;
}

std::optional<uint32_t> EscapeColour(int32_t i, int32_t n) {
  if (i <= 0 || n <= 0) return std::nullopt;
  // With n = 20: i = 20 gives m = 1, k = 12.75, yellow 242, blue 13; i = 19 gives m = 20, k = 255,
  // pure blue.
  const int32_t m = (i % n) + 1;
  const double k = m * (255.0 / n);
  // nearbyint rounds halves to the even neighbour under the default rounding mode.
  const auto yellow = static_cast<uint32_t>(std::nearbyint(255.0 - k));
  const auto blue = static_cast<uint32_t>(std::nearbyint(k));
  return yellow | (yellow << 8) | (blue << 16);
}

PixelWalk::PixelWalk(const Sector& sector)
    : x1_(sector.x1),
      dx_((sector.x2 - sector.x1) / static_cast<float>(kImageWidth)),
      dy_((sector.y2 - sector.y1) / static_cast<float>(kImageHeight)),
      cr_(sector.x1),
      ci_(sector.y1) {}

void PixelWalk::next() {
  cr_ = cr_ + dx_;
  if (++x_ < kImageWidth) return;
  x_ = 0;
  ++y_;
  cr_ = x1_;
  ci_ = ci_ + dy_;
}

// Pixel (x, y) lands at index y * 320 + x.
void ComputeEscapeCounts(const Sector& sector, int32_t n, int32_t* counts) {
  for (PixelWalk walk(sector); !walk.done(); walk.next()) {
    counts[walk.y() * kImageWidth + walk.x()] = EscapeCount(walk.cr(), walk.ci(), n);
  }
}

}  // namespace fraktor1
