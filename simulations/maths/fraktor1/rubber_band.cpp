/*
 * Maps a dragged zoom rectangle from picture pixels to sector coordinates. Press anchors the
 * rectangle and stores the sector size of one pixel. Drag moves the right edge and derives the
 * bottom from the picture's shape. Release turns the bottom-right pixel into the far corner using
 * the steps Press stored, so Press must come first.
 */
#include "simulations/maths/fraktor1/rubber_band.h"

#include <cmath>
#include <limits>

namespace fraktor1 {

int32_t RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, which is half to even by default; NaN fails both
  // comparisons and gives the minimum.
  const double r = std::nearbyint(v);
  if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (!(r <= std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

void RubberBand::Press(float x, float y, float w, float h, const Sector& drawn, Sector* sector) {
  rect_.left = rect_.right = RoundHalfEven(x);
  rect_.top = rect_.bottom = RoundHalfEven(y);
  pixel_step_x_ = (drawn.x2 - drawn.x1) / w;
  pixel_step_y_ = (drawn.y2 - drawn.y1) / h;
  sector->x1 = x * pixel_step_x_ + drawn.x1;
  sector->y1 = y * pixel_step_y_ + drawn.y1;
}

bool RubberBand::Drag(float x, int32_t buttons, float w, float h) {
  if ((rect_.left == 0 && rect_.top == 0) || buttons != 1) return false;
  // The height follows the width in the picture's shape; the pointer's y is not used.
  const double bottom = static_cast<double>(h) / w * (x - rect_.left) + rect_.top;
  rect_.right = RoundHalfEven(x);
  rect_.bottom = RoundHalfEven(bottom);
  return true;
}

void RubberBand::Release(float w, float h, const Sector& drawn, Sector* sector) const {
  sector->x2 = drawn.x2 - (w - static_cast<float>(rect_.right)) * pixel_step_x_;
  sector->y2 = drawn.y2 - (h - static_cast<float>(rect_.bottom)) * pixel_step_y_;
}

}  // namespace fraktor1
