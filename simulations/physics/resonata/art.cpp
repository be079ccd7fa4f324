#include "simulations/physics/resonata/art.h"

#include "platform/forms/canvas.h"

namespace resonata {

namespace {

void Letter(forms::Canvas& c, double x, double y, const char* text) {
  c.setCurrentX(x);
  c.setCurrentY(y);
  c.print(text);
}

}  // namespace

forms::Picture CircuitPicture() {
  return forms::Picture::draw(120, 70, forms::kBlack, [](forms::Canvas& c) {
    constexpr forms::Colour w = forms::kWhite;
    c.setForeColor(w);
    // The loop: top wire with the resistor, right wire with the coil, left wire
    // with the capacitor, bottom wire plain.
    c.line(15, 15, 30, 15, w);
    c.box(30, 10, 56, 20, w);
    c.line(56, 15, 105, 15, w);
    c.line(105, 15, 105, 20, w);
    for (int k = 0; k < 4; ++k) c.circle(105, 23.75 + 7.5 * k, 3.75, w, 4.712389, 1.570796);
    c.line(105, 50, 105, 55, w);
    c.line(105, 55, 15, 55, w);
    c.line(15, 55, 15, 38, w);
    c.line(6, 38, 25, 38, w);
    c.line(6, 32, 25, 32, w);
    c.line(15, 32, 15, 15, w);
    Letter(c, 40, 21, "R");
    Letter(c, 90, 29, "L");
    Letter(c, 30, 28, "C");
  });
}

}  // namespace resonata
