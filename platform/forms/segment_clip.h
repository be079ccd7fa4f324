// Cutting a straight segment to an upright box along its own line.
#pragma once

#include <algorithm>

namespace forms {

// Narrows [t0, t1] (start it at [0, 1]) to the part of the segment from (x, y) by (dx, dy)
// that lies in the box from (left, top) to (right, bottom), edges included; the points are
// (x + t dx, y + t dy). False when no part of it lies there.
inline bool ClipSegmentToBox(double x, double y, double dx, double dy, double left, double top,
                             double right, double bottom, double& t0, double& t1) {
  // Liang-Barsky: the parameter range inside each edge in turn.
  auto inside = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  return inside(-dx, x - left) && inside(dx, right - x) && inside(-dy, y - top) &&
         inside(dy, bottom - y);
}

}  // namespace forms
