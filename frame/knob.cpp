/*
 * Sets a knob's picture on press and release, and paints two disc pictures pixel by pixel, leaving
 * the rest of each 32 x 32 picture unpainted.
 */
#include "frame/knob.h"

#include "platform/forms/canvas.h"

namespace frame {

void ShowKnob(forms::Image& knob, const forms::Picture& picture) {
  if (knob.picture().data() != picture.data()) knob.setPicture(picture);
}

void PressKnob(forms::Image& knob, const forms::Picture& active, std::int16_t button, float pointer,
               float& grab) {
  // Other buttons leave both the picture and the grab point unchanged.
  if (button != forms::kLeftButton) return;
  ShowKnob(knob, active);
  grab = pointer;
}

void ReleaseKnob(forms::Image& knob, const forms::Picture& rest) {
  ShowKnob(knob, rest);
  knob.refresh();
}

forms::Picture KnobDisc(forms::Colour colour) {
  return forms::Picture::draw(
      32, 32, forms::kBlack,
      [colour](forms::Canvas& c) {
        for (int y = 0; y < 32; ++y) {
          for (int x = 0; x < 32; ++x) {
            const int dx = x - 16;
            const int dy = y - 16;
            // A radius just over 7 (r² ≤ 56) around (16, 16) spans x from 9 to 23, the 15 pixels
            // across.
            if (dx * dx + dy * dy <= 7 * 7 + 7) c.pset(x, y, colour);
          }
        }
      },
      true);
}

forms::Picture RimmedKnobDisc(forms::Colour colour) {
  return forms::Picture::draw(
      32, 32, forms::kBlack,
      [colour](forms::Canvas& c) {
        for (int y = 0; y < 32; ++y) {
          for (int x = 0; x < 32; ++x) {
            // Centred between pixels at 15.5, so the disc is symmetric over the 32 pixels; points
            // from 10.5 to 12 away from the centre form the white rim.
            const double dx = x - 15.5;
            const double dy = y - 15.5;
            const double r2 = dx * dx + dy * dy;
            if (r2 <= 10.5 * 10.5)
              c.pset(x, y, colour);
            else if (r2 <= 12 * 12)
              c.pset(x, y, forms::kWhite);
          }
        }
      },
      true);
}

}  // namespace frame
