// The zoom rectangle dragged over the drawn picture and the sector corners it
// gives, measured against the last drawn sector. Free of controls.
#pragma once

#include <cstdint>

#include "simulations/maths/fraktor1/escape_model.h"

namespace fraktor1 {

struct ZoomRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

// Whole number nearest to v, halves to the even neighbour (the run time's rounding).
int32_t RoundHalfEven(double v);

class RubberBand {
 public:
  // The rectangle on the screen, (0, 0, 0, 0) for none.
  const ZoomRect& rect() const { return rect_; }
  // A drawing ended: the rectangle is forgotten (the new picture no longer has it).
  void Forget() { rect_ = ZoomRect{}; }

  // Press at (x, y) pixels of a picture w by h: anchors the rectangle and gives the
  // new top-left corner in sector->x1, sector->y1.
  void Press(float x, float y, float w, float h, const Sector& drawn, Sector* sector);
  // Drag to x with the button state buttons: true when the rectangle moved (the old
  // one must be erased and the new one drawn). Only the left button alone drags, and
  // only after a press off the pixel (0, 0).
  bool Drag(float x, int32_t buttons, float w, float h);
  // Release: the bottom-right corner into sector->x2, sector->y2.
  void Release(float w, float h, const Sector& drawn, Sector* sector) const;

  float pixelStepX() const { return pixel_step_x_; }
  float pixelStepY() const { return pixel_step_y_; }

 private:
  ZoomRect rect_;
  float pixel_step_x_ = 0;
  float pixel_step_y_ = 0;
};

}  // namespace fraktor1
